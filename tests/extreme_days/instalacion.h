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
#include "temporal.h"

namespace orvena::prueba {

class Instalacion {
public:
    // gdr: contents of GDR.TXT (the shared fixture when omitted).
    explicit Instalacion(const std::string& gdr = DatoComun("instalacion/GDR.TXT")) {
        std::filesystem::create_directories(raiz_ / "meteo");
        std::filesystem::create_directories(raiz_ / "resultados");
        EscribirTodo(raiz_ / "config.ini",
                     "Directorios\r\nMET = meteo\\\r\nRES = resultados\\\r\nEXE = .\\\r\n");
        EscribirTodo(raiz_ / "meteo" / "LocalidadesCC", DatoComun("instalacion/LocalidadesCC"));
        if (!gdr.empty()) EscribirTodo(raiz_ / "GDR.TXT", gdr);
        Directorios::PonDirectorioPrograma(raiz_.string() + "/");
        Directorios::Liberar();
        Ciudad::Liberar();
        Directorios::Instancia();
    }
    ~Instalacion() {
        Ciudad::Liberar();
        Directorios::Liberar();
        Directorios::PonDirectorioPrograma("");
    }
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;

    const std::filesystem::path& Raiz() const { return raiz_; }
    std::filesystem::path Resultado(const std::string& f) const { return raiz_ / "resultados" / f; }
    std::string Leer(const std::string& relativo) const { return LeerTodo(raiz_ / relativo); }
    void Escribir(const std::string& relativo, const std::string& bytes) const {
        EscribirTodo(raiz_ / relativo, bytes);
    }

private:
    DirectorioTemporal tmp_;
    const std::filesystem::path& raiz_ = tmp_.Raiz();
};

}  // namespace orvena::prueba
