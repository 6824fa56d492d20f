// A throw-away installation tree for one test: config.ini, meteo/LocalidadesCC,
// GDR.TXT in the program directory and an empty resultados/.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/directorios.h"
#include "locations/ciudad.h"

namespace orvena::prueba {

inline std::string LeerFichero(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void EscribirFichero(const std::filesystem::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

inline std::string Dato(const std::string& nombre) {
    return LeerFichero(std::filesystem::path(ORVENA_TEST_DATA) / nombre);
}

class Instalacion {
public:
    // gdr: contents of GDR.TXT (the fixture when omitted).
    explicit Instalacion(const std::string& gdr = Dato("GDR.TXT")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nombre = std::string("dias_") + (info ? info->test_suite_name() : "x") + "_" +
                             (info ? info->name() : "x") + "_" + std::to_string(::getpid());
        for (char& c : nombre)
            if (c == '/') c = '_';
        raiz_ = std::filesystem::path(::testing::TempDir()) / nombre;
        std::filesystem::remove_all(raiz_);
        std::filesystem::create_directories(raiz_ / "meteo");
        std::filesystem::create_directories(raiz_ / "resultados");
        EscribirFichero(raiz_ / "config.ini",
                        "Directorios\r\nMET = meteo\\\r\nRES = resultados\\\r\nEXE = .\\\r\n");
        EscribirFichero(raiz_ / "meteo" / "LocalidadesCC", Dato("LocalidadesCC"));
        if (!gdr.empty()) EscribirFichero(raiz_ / "GDR.TXT", gdr);
        Directorios::PonDirectorioPrograma(raiz_.string() + "/");
        Directorios::Liberar();
        Ciudad::Liberar();
        Directorios::Instancia();  // makes the tree current
    }
    ~Instalacion() {
        Ciudad::Liberar();
        Directorios::Liberar();
        Directorios::PonDirectorioPrograma("");
        std::error_code e;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), e);
        std::filesystem::remove_all(raiz_, e);
    }
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;

    const std::filesystem::path& Raiz() const { return raiz_; }
    std::filesystem::path Resultado(const std::string& f) const { return raiz_ / "resultados" / f; }
    std::string Leer(const std::string& relativo) const { return LeerFichero(raiz_ / relativo); }
    void Escribir(const std::string& relativo, const std::string& bytes) const {
        EscribirFichero(raiz_ / relativo, bytes);
    }

private:
    std::filesystem::path raiz_;
};

}  // namespace orvena::prueba
