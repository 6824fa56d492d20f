// The importer's editors of an installation's own files: the bytes stand for
// an existing GDR.TXT and an existing LocalidadesCC into which one new
// locality is put. Besides not crashing, neither editor may lose a line of
// what was there (the catalogue may rewrite its group counts and drop blank
// lines); a lost line aborts the run so that the fuzzer keeps the input.
//
// Then the whole import is run on a real installation whose GDR.TXT or
// catalogue (by the input's length) holds the bytes, with a crash simulated
// at one of its writes or renames (also chosen by the length): a damaged
// file must stop the import with nothing changed, and whatever the crash
// leaves must be consistent: the old catalogue, or a new one whose new
// locality has its hourly file and its GDR.TXT record in place.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ficheros.h"
#include "core/lineas.h"
#include "fuzz_util.h"
#include "importer/catalogo.h"
#include "importer/importar.h"
#include "importer/resumen_mensual.h"

namespace {

// Every line of `antes` accepted by `cuenta` is a line of `despues`, in order.
template <class F>
void Conservadas(std::string_view antes, std::string_view despues, F cuenta) {
    const auto nuevas = orvena::DividirLineas(despues);
    std::size_t j = 0;
    for (std::string_view l : orvena::DividirLineas(antes)) {
        if (!cuenta(l)) continue;
        while (j < nuevas.size() && nuevas[j] != l) ++j;
        if (j == nuevas.size()) std::abort();
        ++j;
    }
}

namespace fs = std::filesystem;

std::string Leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

void Escribir(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A locality ready to be installed, as PrepararEpw would give it.
orvena::importacion::EpwPreparado Preparado() {
    orvena::importacion::EpwPreparado p;
    p.ruta = "zz.epw";
    p.informe.fichero = "zz.epw";
    p.localidad = p.provincia = "Zz Nueva";
    p.zona = "INTERIOR";
    p.cabecera.pais = "ESP";
    p.cabecera.latitud = 40;
    p.cabecera.lineas = {"LOCATION,Zz Nueva,,ESP,,0,40,-3,1,600"};
    p.textoHorario = "horario de Zz Nueva\r\n";
    return p;
}

// The import with a crash at operation `n`, on `gdr` and `catalogo`.
void ImportarConCaida(std::string_view gdr, std::string_view catalogo, long n) {
    using namespace orvena::importacion;
    // One private directory for the run, removed when the process ends.
    static const struct Directorio {
        fs::path ruta;
        Directorio() {
            std::string plantilla = orvena::fuzz::DirectorioTemporal() + "fuzz_instalacion_XXXXXX";
            if (!::mkdtemp(plantilla.data())) std::abort();
            ruta = plantilla;
        }
        ~Directorio() {
            std::error_code ec;
            fs::remove_all(ruta, ec);
        }
    } temporal;
    const fs::path& dir = temporal.ruta;
    fs::remove_all(dir / "meteo");
    fs::create_directories(dir / "meteo");
    Escribir(dir / "config.ini", "MET = meteo\\\r\nEXE = .\\\r\n");
    Escribir(dir / "GDR.TXT", gdr);
    Escribir(dir / "meteo" / "LocalidadesCC", catalogo);
    std::vector<EpwPreparado> preparados = {Preparado()};
    std::vector<Instalado> hechos;
    std::string motivo;
    orvena::pruebas::FallarOperacion(n, true);
    const bool bien = Instalar(Instalacion::De(dir.string()), preparados, hechos, &motivo);
    const long hechas = orvena::pruebas::OperacionesContadas();
    orvena::pruebas::QuitarFallos();
    const std::string cat = Leer(dir / "meteo" / "LocalidadesCC");
    if (hechas == 0) {
        // Refused before writing (a damaged file, or the locality known):
        // nothing changed.
        if (cat != catalogo || Leer(dir / "GDR.TXT") != gdr) std::abort();
        if (bien && !hechos.empty()) std::abort();
        return;
    }
    if (cat == catalogo) return;  // the crash came before the catalogue
    if (!fs::exists(dir / "meteo" / "ESP_ZzNueva.met")) std::abort();
    if (Leer(dir / "GDR.TXT").find("ZzNueva ") == std::string::npos) std::abort();
}

const char* const kGdrValido =
    "Almeria COSTA 36.85 -2.38 21 10\r\n"
    "16 17 19 21 24 28 31 31 29 24 20 17\r\n8 9 10 12 15 18 21 22 19 15 12 9\r\n"
    "2 2 2 2 2 2 2 2 2 2 2 2\r\n2 2 2 2 2 2 2 2 2 2 2 2\r\n"
    "9000 12000 16000 20000 24000 26000 27000 24000 18000 13000 9000 8000\r\n"
    "7 7 8 9 10 12 14 15 13 11 9 8\r\n";
const char* const kCatalogoValido =
    "1, Andalucia\r\nAlmeria,Almeria,Almeria,ESP,Almeria,ESP_Almeria.met,36.85,-2.38,15,21,0\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    using namespace orvena;
    using namespace orvena::importacion;
    const std::string_view texto(reinterpret_cast<const char*>(datos), tam);

    std::vector<RegistroGDR> leidos;
    LeerRegistrosGDR(texto, leidos);
    RegistroGDR nuevo;
    nuevo.corta = "ZzNuevaLocalidad";
    const std::string gdr = ReemplazarRegistrosGDR(texto, {nuevo});
    // A record of the new name is replaced, so the check only holds without one.
    if (texto.find(nuevo.corta) == std::string_view::npos)
        Conservadas(texto, gdr, [](std::string_view) { return true; });

    Catalogo catalogo(texto);
    (void)catalogo.CortaDe("Almería");
    catalogo.Poner({"Zz Nueva", "ZzNueva", "Zz", "ESP", "Zz Nueva", "ESP_ZzNueva.met", "1", "2",
                    "0", "3", "0"});
    const std::string cat = catalogo.Texto();
    // The commit, on either file, with a crash at one of its ten operations.
    orvena::fuzz::Silenciar();
    const long n = 1 + static_cast<long>(tam % 11);
    if (tam % 2 == 0)
        ImportarConCaida(texto, kCatalogoValido, n);
    else
        ImportarConCaida(kGdrValido, texto, n);

    // Lines that may be group headers are rewritten with their true counts.
    if (texto.find("Zz Nueva") != std::string_view::npos) return 0;
    Conservadas(texto, cat, [](std::string_view l) {
        const auto p = l.find_first_not_of(" \t");
        if (p == std::string_view::npos) return false;
        const char c = l[p];
        return !(c >= '0' && c <= '9') && c != '-' && c != '+';
    });
    return 0;
}
