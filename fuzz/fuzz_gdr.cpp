// GDR.TXT: the record lookup by short name (the first word of the input and a
// fixed name), then, for a record found, the whole design-day calculation in a
// private installation whose program directory holds the input as GDR.TXT.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/directorios.h"
#include "core/ficheros.h"
#include "extreme_days/dias_extremos.h"
#include "extreme_days/gdr.h"
#include "fuzz_util.h"
#include "locations/ciudad.h"

namespace {

// config.ini pointing every directory at the program directory itself.
const std::string& Instalacion() {
    static const std::string raiz = [] {
        std::string plantilla = orvena::fuzz::DirectorioTemporal() + "orvena_fuzz_gdr_XXXXXX";
        std::string dir = ::mkdtemp(plantilla.data()) ? plantilla : "/tmp";
        dir += "/";
        // The private installation goes with the process.
        static std::string borrar;
        borrar = dir;
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(borrar, e);
        });
        orvena::EscribirAtomico(dir + "config.ini",
                                "Directorios\r\nMET = .\\\r\nRES = .\\\r\nEXE = .\\\r\n");
        orvena::EscribirAtomico(dir + "LocalidadesCC", "0, vacio\r\n");
        orvena::Directorios::PonDirectorioPrograma(dir);
        orvena::Directorios::Liberar();
        orvena::Directorios::Instancia();
        return dir;
    }();
    return raiz;
}

std::string PrimeraPalabra(const std::string& s) {
    std::size_t i = s.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string::npos) return {};
    std::size_t j = s.find_first_of(" \t\r\n\v\f", i);
    return s.substr(i, j == std::string::npos ? std::string::npos : j - i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    orvena::fuzz::Silenciar();
    const std::string& raiz = Instalacion();
    const std::string bytes(reinterpret_cast<const char*>(datos), tam);
    const std::string ruta = raiz + "GDR.TXT";
    {
        std::FILE* f = std::fopen(ruta.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    static auto catalogo = std::make_shared<orvena::Ciudad>(raiz + "LocalidadesCC");
    static orvena::DiasExtremos dias(catalogo);
    for (const std::string& corta : {PrimeraPalabra(bytes), std::string("Almeria")}) {
        orvena::RegistroGDR r;
        std::string motivo;
        if (orvena::BuscarRegistroGDR(ruta, corta, r, &motivo) != orvena::LecturaGDR::Encontrado)
            continue;
        // The trace salida.txt goes to the installation directory, raiz.
        dias.GenerarDiasExtremos(corta, 99.0f, 1.0f, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                 {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0}, 1, 7);
        (void)dias.TextoFichero(true);
        std::remove((raiz + "salida.txt").c_str());
    }
    return 0;
}
