// orvena-cli localidades: the catalogue's provinces, a province's localities,
// or every field of one record.
#include <iostream>

#include "cli/contexto.h"
#include "cli/opciones.h"
#include "locations/ciudad.h"

namespace orvena::cli {

namespace {

// The catalogue's fields with the label the text shows (JSON keeps the
// field names).
const std::pair<const char*, const char*> kCampos[] = {
    {"Localidad", "Localidad"},           {"Localidad Corta", "Nombre corto (GDR.TXT)"},
    {"Provincia", "Provincia"},           {"LocalidadRef", "Localidad de referencia"},
    {"Fichero", "Fichero meteorológico"}, {"Latitud", "Latitud (º)"},
    {"Longitud", "Longitud (º)"},         {"LongitudRef", "Longitud de referencia (º)"},
};

int Ejecutar(const Contexto& ctx, const std::string& provincia, const std::string& localidad) {
    ctx.Preparar();
    auto catalogo = Ciudad::Instancia();
    if (!catalogo->Cargado()) return kSalidaDatos;
    if (!localidad.empty()) {
        const ObjetoCiudad* r = BuscarLocalidad(*catalogo, localidad);
        if (!r) return kSalidaDatos;
        if (ctx.json) {
            nlohmann::json j;
            j["Localidad"] = r->Localidad();
            j["Localidad Corta"] = r->LocalidadCorta();
            j["Provincia"] = r->Provincia();
            std::string v;
            r->DameCampo("LocalidadRef", v);
            j["LocalidadRef"] = v;
            j["Fichero"] = r->Fichero();
            j["Latitud"] = NumeroJson(r->Latitud());
            j["Longitud"] = NumeroJson(r->Longitud());
            j["LongitudRef"] = NumeroJson(r->LongitudRef());
            ImprimirJson(j);
        } else {
            for (const auto& [campo, etiqueta] : kCampos) {
                std::string v;
                r->DameCampo(campo, v);
                std::cout << etiqueta << ": " << v << '\n';
            }
        }
        return kSalidaBien;
    }
    std::vector<std::string> lista;
    if (provincia.empty()) {
        catalogo->DameLista("Provincias", lista);
    } else {
        const std::string encontrada = BuscarProvincia(*catalogo, provincia);
        if (encontrada.empty()) return kSalidaDatos;
        catalogo->DameListaDe("Localidades", encontrada, lista);
    }
    if (ctx.json) {
        ImprimirJson(nlohmann::json(lista));
    } else {
        for (const auto& e : lista) std::cout << e << '\n';
    }
    return kSalidaBien;
}

}  // namespace

void RegistrarLocalidades(CLI::App& app, Contexto& ctx) {
    auto* sub =
        app.add_subcommand("localidades", "Provincias, localidades y registros del catálogo");
    auto provincia = std::make_shared<std::string>();
    auto localidad = std::make_shared<std::string>();
    sub->add_option("--provincia", *provincia, "Lista las localidades de esta provincia");
    sub->add_option("--localidad", *localidad, "Muestra todos los campos de esta localidad");
    sub->callback(
        [&ctx, provincia, localidad] { ctx.codigo = Ejecutar(ctx, *provincia, *localidad); });
}

}  // namespace orvena::cli
