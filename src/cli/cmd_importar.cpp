// orvena-cli importar-epw: adds EPW weather files to the installation.
// orvena-cli sintetizar: writes the hourly file of a locality that only has
// its monthly summary in GDR.TXT.
#include <filesystem>
#include <future>
#include <iostream>

#include "cli/contexto.h"
#include "core/directorios.h"
#include "core/ficheros.h"
#include "importer/importar.h"
#include "importer/sintesis.h"
#include "locations/ciudad.h"

namespace orvena::cli {

namespace {

using namespace orvena::importacion;

struct OpcionesImportarCli {
    std::vector<std::string> ficheros;
    OpcionesImportacion importacion;
    bool crear = false;
};

nlohmann::json Incidencias(const std::vector<Incidencia>& lista) {
    nlohmann::json r = nlohmann::json::array();
    for (const auto& i : lista)
        r.push_back({{"linea", i.linea},
                     {"linea_final", i.lineaFinal},
                     {"campo", i.campo},
                     {"motivo", i.motivo}});
    return r;
}

int ImportarEpw(const Contexto& ctx, OpcionesImportarCli op) {
    ctx.Preparar(op.crear);
    if (!op.importacion.nombre.empty() && op.ficheros.size() > 1) {
        std::cerr << "--nombre solo vale para un fichero\n";
        return kSalidaUso;
    }
    std::vector<EpwPreparado> preparados = PrepararEnParalelo(op.ficheros, op.importacion);
    ctx.Bloquear();
    std::vector<Instalado> instalados;
    std::string motivo;
    bool escrito = Instalar(Instalacion::Actual(), preparados, instalados, &motivo);
    bool todos = escrito;

    nlohmann::json salida = nlohmann::json::array();
    std::size_t k = 0;
    for (const auto& p : preparados) {
        nlohmann::json j;
        j["epw"] = p.ruta;
        j["aceptado"] = p.Aceptado();
        j["errores"] = Incidencias(p.informe.errores);
        j["rellenos"] = Incidencias(p.informe.rellenos);
        j["avisos"] = Incidencias(p.informe.avisos);
        const Instalado* inst = p.Aceptado() && escrito ? &instalados[k++] : nullptr;
        if (inst) {
            j["localidad"] = inst->localidad;
            j["provincia"] = p.provincia;
            j["localidad_corta"] = inst->corta;
            j["fichero"] = inst->fichero;
            j["reemplazado"] = inst->reemplazado;
        }
        salida.push_back(j);
        if (!p.Aceptado()) todos = false;
        if (ctx.json) continue;
        if (!p.Aceptado()) {
            std::cerr << p.informe.fichero << ": rechazado, la instalación no cambia\n";
            for (const auto& l : p.informe.Lineas()) std::cerr << "  " << l << '\n';
            continue;
        }
        if (inst)
            std::cout << p.informe.fichero << ": " << (inst->reemplazado ? "reemplaza" : "añade")
                      << " " << inst->localidad << " (" << inst->corta << ", " << inst->fichero
                      << ")\n";
        for (const auto& l : p.informe.Lineas()) std::cout << "  " << l << '\n';
    }
    if (!escrito) std::cerr << "No se ha podido escribir la instalación: " << motivo << '\n';
    if (ctx.json) ImprimirJson(salida);
    return todos ? kSalidaBien : kSalidaDatos;
}

struct OpcionesSintetizarCli {
    std::string localidad;
    bool todas = false;
    bool sobrescribir = false;
    std::vector<float> viento;
};

struct Encargo {
    std::string localidad, ruta;
    RegistroGDR registro;
    double longitud = 0;
};

int Sintetizar(const Contexto& ctx, const OpcionesSintetizarCli& op) {
    ctx.Preparar();
    ctx.Bloquear();
    if (op.todas == !op.localidad.empty()) {
        std::cerr << "Indique --localidad LOC o --todas\n";
        return kSalidaUso;
    }
    OpcionesSintesis opciones;
    if (op.viento.size() == 1) {
        Meses m;
        m.fill(op.viento[0]);
        opciones.viento = m;
    } else if (op.viento.size() == 12) {
        Meses m;
        std::copy(op.viento.begin(), op.viento.end(), m.begin());
        opciones.viento = m;
    } else if (!op.viento.empty()) {
        std::cerr << "--viento lleva 1 valor o 12 (uno por mes)\n";
        return kSalidaUso;
    }

    auto catalogo = Ciudad::Instancia();
    if (!catalogo->Cargado()) return kSalidaDatos;
    const Directorios& dirs = Directorios::Instancia();
    std::string bytes, motivo;
    std::vector<RegistroGDR> registros;
    if (!LeerBytes(dirs.RutaEXE("GDR.TXT"), bytes, &motivo) ||
        !LeerRegistrosGDR(bytes, registros, &motivo)) {
        std::cerr << motivo << '\n';
        return kSalidaDatos;
    }
    auto registroDe = [&](const std::string& corta) -> const RegistroGDR* {
        for (const auto& r : registros)
            if (r.corta == corta) return &r;
        return nullptr;
    };

    std::vector<Encargo> encargos;
    bool bien = true;
    for (const ObjetoCiudad& c : catalogo->Registros()) {
        if (!op.todas && c.Localidad() != op.localidad) continue;
        if (op.todas) {
            bool repetida = false;
            for (const auto& e : encargos) repetida = repetida || e.localidad == c.Localidad();
            if (repetida) continue;
        }
        const RegistroGDR* r = registroDe(c.LocalidadCorta());
        std::string ruta = dirs.RutaMET(c.Fichero());
        if (!FicheroMeteoSeguro(c.Fichero())) {
            std::cerr << c.Localidad()
                      << ": nombre de fichero meteorológico no válido: " << c.Fichero() << '\n';
            bien = false;
        } else if (!r) {
            if (!op.todas) {
                std::cerr << c.Localidad() << ": GDR.TXT no tiene registro para "
                          << c.LocalidadCorta() << '\n';
                bien = false;
            }
        } else if (std::filesystem::exists(ruta) && !op.sobrescribir) {
            if (!op.todas) {
                std::cerr << c.Localidad() << ": ya tiene datos horarios (" << ruta
                          << "); use --sobrescribir para reemplazarlos\n";
                bien = false;
            }
        } else {
            encargos.push_back({c.Localidad(), ruta, *r, c.Longitud()});
        }
        if (!op.todas) break;
    }
    if (!op.todas && encargos.empty() && bien) {
        std::cerr << "Localidad desconocida: " << op.localidad << '\n';
        return kSalidaDatos;
    }

    // One task per locality; each writes its own file.
    std::vector<std::future<std::string>> tareas;
    for (const auto& e : encargos)
        tareas.push_back(std::async(std::launch::async, [&e, &opciones] {
            SerieHoraria serie;
            std::string fallo;
            if (!importacion::Sintetizar(e.registro, opciones, serie, &fallo)) return fallo;
            Emplazamiento lugar{e.registro.latitud, e.longitud, e.registro.altitud};
            std::string texto = TextoFicheroHorario(
                serie, lugar, e.localidad + ": año tipo sintetizado de su resumen mensual");
            if (!EscribirAtomico(e.ruta, texto, &fallo)) return fallo;
            return std::string();
        }));
    nlohmann::json salida = nlohmann::json::array();
    for (std::size_t i = 0; i < encargos.size(); ++i) {
        std::string fallo = tareas[i].get();
        if (!fallo.empty()) {
            std::cerr << encargos[i].localidad << ": " << fallo << '\n';
            bien = false;
            continue;
        }
        salida.push_back({{"localidad", encargos[i].localidad}, {"fichero", encargos[i].ruta}});
        if (!ctx.json) std::cout << encargos[i].localidad << ": " << encargos[i].ruta << '\n';
    }
    if (ctx.json) ImprimirJson(salida);
    return bien ? kSalidaBien : kSalidaDatos;
}

}  // namespace

void RegistrarImportar(CLI::App& app, Contexto& ctx) {
    auto imp = std::make_shared<OpcionesImportarCli>();
    auto* sub = app.add_subcommand("importar-epw", "Add EPW weather files to the installation");
    sub->add_option("ficheros", imp->ficheros, "EPW files")->required()->check(CLI::ExistingFile);
    sub->add_flag("--crear", imp->crear,
                  "Create a new, empty installation in --instalacion DIR when it has none");
    sub->add_option("--provincia", imp->importacion.provincia,
                    "Province (default: the locality itself)");
    sub->add_option("--nombre", imp->importacion.nombre,
                    "Locality name (default: the EPW city; one file only)");
    sub->add_option("--zona", imp->importacion.zona, "Zone of the design days")
        ->check(CLI::IsMember({"COSTA", "INTERIOR"}));
    sub->add_option("--factor-muestra", imp->importacion.factorMuestra,
                    "Years behind the monthly figures (default: from the file, else 10)")
        ->check(CLI::PositiveNumber);
    sub->add_option_function<double>(
           "--huso", [imp](double h) { imp->importacion.husoHorario = h; },
           "Time zone of the file's stamps, hours east (default: the LOCATION line)")
        ->check(CLI::Range(-12.0, 14.0));
    sub->add_option_function<double>(
           "--altitud", [imp](double z) { imp->importacion.altitud = z; },
           "Altitude of the site, metres (default: the LOCATION line)")
        ->check(CLI::Range(-500.0, 9000.0));
    sub->callback([&ctx, imp] { ctx.codigo = ImportarEpw(ctx, *imp); });

    auto sin = std::make_shared<OpcionesSintetizarCli>();
    auto* s = app.add_subcommand("sintetizar",
                                 "Write a typical hourly year from a locality's GDR.TXT record");
    s->add_option("--localidad", sin->localidad, "Locality of the catalogue");
    s->add_flag("--todas", sin->todas,
                "Every locality with a GDR.TXT record and no hourly file yet");
    s->add_flag("--sobrescribir", sin->sobrescribir, "Replace an existing hourly file");
    s->add_option("--viento", sin->viento, "Wind speed, m/s: one value or twelve (per month)")
        ->expected(1, 12);
    s->callback([&ctx, sin] { ctx.codigo = Sintetizar(ctx, *sin); });
}

}  // namespace orvena::cli
