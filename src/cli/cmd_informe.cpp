// orvena-cli informe: a summary of one locality from the installation.
#include <iostream>

#include "cli/contexto.h"
#include "core/regional.h"
#include "locations/ciudad.h"

namespace orvena::cli {

namespace {

int Ejecutar(const Contexto& ctx, const std::string& localidad) {
    ctx.Preparar();
    auto catalogo = Ciudad::Instancia();
    if (!catalogo->Cargado()) return kSalidaDatos;
    const ObjetoCiudad* r = catalogo->Busca(localidad);
    if (!r) {
        std::cerr << "Localidad desconocida: " << localidad << '\n';
        return kSalidaDatos;
    }
    nlohmann::json j;
    j["localidad"] = r->Localidad();
    j["provincia"] = r->Provincia();
    j["fichero"] = r->Fichero();
    j["latitud"] = r->Latitud();
    j["longitud"] = r->Longitud();
    if (ctx.json) {
        ImprimirJson(j);
        return kSalidaBien;
    }
    std::cout << "Localidad: " << r->Localidad() << '\n'
              << "Provincia: " << r->Provincia() << '\n'
              << "Fichero meteorológico: " << r->Fichero() << '\n'
              << "Latitud: " << FormatearNumero(r->Latitud(), "0.00") << '\n'
              << "Longitud: " << FormatearNumero(r->Longitud(), "0.00") << '\n';
    return kSalidaBien;
}

}  // namespace

void RegistrarInforme(CLI::App& app, Contexto& ctx) {
    auto* sub = app.add_subcommand("informe", "Summary of a locality");
    auto localidad = std::make_shared<std::string>("Almería");
    sub->add_option("--localidad", *localidad, "Locality (default Almería)");
    sub->callback([&ctx, localidad] { ctx.codigo = Ejecutar(ctx, *localidad); });
}

}  // namespace orvena::cli
