#include "cli/errores.h"

#include <cstring>
#include <regex>

namespace orvena::cli {

namespace {

// The help texts that the parser writes itself.
void Etiquetas(CLI::App& app) {
    auto f = std::make_shared<CLI::Formatter>();
    f->label("Usage", "Uso");
    f->label("OPTIONS", "OPCIONES");
    f->label("SUBCOMMAND", "ORDEN");
    f->label("SUBCOMMANDS", "ÓRDENES");
    f->label("REQUIRED", "(obligatoria)");
    f->label("Excludes", "Excluye");
    f->label("Needs", "Requiere");
    f->label("Positionals", "Argumentos");
    f->label("TEXT", "TEXTO");
    f->label("INT", "ENTERO");
    f->label("FLOAT", "NÚMERO");
    f->label("TEXT ...", "TEXTO ...");
    f->label("TEXT x 2", "TEXTO TEXTO");
    f->label("TEXT x 3", "TEXTO TEXTO TEXTO");
    f->column_width(34);
    app.formatter(f);
}

void Ayuda(CLI::App& app) {
    Etiquetas(app);
    // A checked option shows its type with the check's name ("TEXT:FILE");
    // the choices are in the option's own help.
    auto* f = app.get_formatter().get();
    for (const auto* o : app.get_options()) {
        const std::string tipo = o->get_type_name();
        if (tipo.rfind("TEXT:", 0) == 0)
            f->label(tipo, tipo.find("FILE") != std::string::npos ? "FICHERO" : "TEXTO");
    }
    if (auto* h = app.get_help_ptr()) h->description("Muestra esta ayuda y termina");
    for (auto* o : app.get_options())
        if (o->get_group() == "Options") o->group("Opciones");
    for (auto* sub : app.get_subcommands({})) {
        sub->group("Órdenes");
        Ayuda(*sub);
    }
}

}  // namespace

CLI::Validator UnoDe(std::vector<std::string> admitidos) {
    std::string lista;
    for (std::size_t i = 0; i < admitidos.size(); ++i)
        lista += (i == 0                      ? ""
                  : i + 1 == admitidos.size() ? " o "
                                              : ", ") +
                 ("«" + admitidos[i] + "»");
    return CLI::Validator(
        [admitidos, lista](std::string& v) -> std::string {
            for (const auto& a : admitidos)
                if (v == a) return {};
            return "valor no admitido «" + v + "»; se admite " + lista;
        },
        lista);
}

void AyudaEnEspanol(CLI::App& app) {
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    Ayuda(app);
}

std::string TraducirError(const CLI::ParseError& e, const CLI::App& app) {
    const std::string m = e.what();
    std::smatch g;
    auto busca = [&](const char* patron) { return std::regex_search(m, g, std::regex(patron)); };
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        busca("not expected: (.*)$");
        return (m.find("arguments were") != std::string::npos ? "Argumentos no esperados: "
                                                              : "Argumento no esperado: ") +
               g[1].str();
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        if (m.rfind("A subcommand", 0) == 0) {
            const auto resto = app.remaining();
            if (!resto.empty()) return "Orden desconocida: " + resto.front();
            return "Falta la orden; vea las órdenes con --help";
        }
        if (busca(R"(\[(.*)\])"))
            return "Hace falta exactamente una de estas opciones: " + g[1].str();
        if (busca("^(.*) is required$")) return "Falta la opción obligatoria " + g[1].str();
        return "Falta una opción obligatoria";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        if (busca(R"(exactly (\d+) arguments to (\S+), got (\d+))") ||
            busca(R"(^(\S+): At least (\d+) required but received (\d+))") ||
            busca(R"(^(\S+): At Most (\d+) required but received (\d+))")) {
            // The first two patterns name the count first.
            const bool cuentaPrimero = std::isdigit(static_cast<unsigned char>(g[1].str()[0]));
            const std::string opcion = cuentaPrimero ? g[2].str() : g[1].str();
            const std::string cuenta = cuentaPrimero ? g[1].str() : g[2].str();
            return opcion + " lleva " + cuenta + (cuenta == "1" ? " valor" : " valores") +
                   " y se han dado " + g[3].str();
        }
        if (busca(R"(^(\S+): \d+ required)")) return g[1].str() + " necesita un valor";
        if (busca(R"(^(\S+?):)")) return g[1].str() + " lleva un número de valores distinto";
        return "Número de valores incorrecto en una opción";
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
        if (busca(R"(^(\S+) excludes (\S+))"))
            return g[1].str() + " y " + g[2].str() + " no pueden darse juntas";
        return "Opciones incompatibles";
    }
    if (dynamic_cast<const CLI::RequiresError*>(&e)) {
        if (busca(R"(^(\S+) requires (\S+))"))
            return g[1].str() + " necesita también " + g[2].str();
        return "Falta una opción que otra necesita";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&e)) {
        if (busca(R"(Could not convert: (\S+) = (.*)$)"))
            return g[1].str() + ": valor no válido «" + g[2].str() + "»";
        if (busca(R"(The value (.*) is not an allowed value for (\S+))"))
            return g[2].str() + ": valor no admitido «" + g[1].str() + "»";
        if (busca(R"(^(\S+?):)")) return g[1].str() + ": valor no válido";
        return "Valor no válido en una opción";
    }
    if (dynamic_cast<const CLI::ValidationError*>(&e)) {
        if (busca(R"(^(\S+): (.*) not in \{.*\}$)"))
            return g[1].str() + ": valor no admitido «" + g[2].str() + "»";
        // The file and directory checks.
        static const std::pair<const char*, const char*> kFicheros[] = {
            {"File does not exist: ", "no existe"},
            {"File is actually a directory: ", "es un directorio, no un fichero"},
            {"Directory does not exist: ", "no existe"},
            {"Directory is actually a file: ", "es un fichero, no un directorio"},
            {"Path does not exist: ", "no existe"},
        };
        for (const auto& [ingles, espanol] : kFicheros) {
            const auto p = m.find(ingles);
            if (p == std::string::npos) continue;
            const std::string opcion = p >= 2 ? m.substr(0, p - 2) : std::string();
            const std::string ruta = m.substr(p + std::strlen(ingles));
            return (opcion.empty() ? "" : opcion + ": ") + "«" + ruta + "» " + espanol;
        }
        // The command line's own checks already speak Spanish.
        return m;
    }
    if (dynamic_cast<const CLI::FileError*>(&e)) return "No se puede leer el fichero de opciones";
    return "Línea de órdenes no válida";
}

}  // namespace orvena::cli
