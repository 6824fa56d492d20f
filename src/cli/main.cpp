// orvena-cli: the command-line twin of the desktop program. Every command
// works on an installation tree (config.ini, meteo/, GDR.TXT, resultados/),
// by default the one beside the executable.
#include <iostream>

#include "cli/contexto.h"

int main(int argc, char** argv) {
    using namespace orvena::cli;
    CLI::App app{"Orvena: climatic data for building design", "orvena-cli"};
    app.require_subcommand(1);
    Contexto ctx;
    app.add_option("--instalacion", ctx.instalacion, "Installation directory (config.ini)");
    app.add_option("--separador-decimal", ctx.separador, "Decimal separator: , or .")
        ->check(CLI::IsMember({",", "."}));
    app.add_flag("--json", ctx.json, "Write JSON on standard output");

    RegistrarLocalidades(app, ctx);
    RegistrarInforme(app, ctx);
    RegistrarPsicrometria(app, ctx);
    RegistrarSolar(app, ctx);
    RegistrarMeteo(app, ctx);
    RegistrarDiasExtremos(app, ctx);
    RegistrarImportar(app, ctx);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int r = app.exit(e);
        return r == 0 ? 0 : kSalidaUso;
    }
    return ctx.codigo;
}
