#include "cli/contexto.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "core/directorios.h"
#include "core/regional.h"

namespace orvena::cli {

void Contexto::Preparar() const {
    if (separador.empty())
        SeparadorDesdeLocale();
    else
        PonSeparadorDecimal(separador[0]);
    // Made absolute before the directory becomes current, so that a relative
    // --instalacion names the same tree afterwards.
    if (!instalacion.empty()) {
        std::error_code ec;
        auto absoluta = std::filesystem::absolute(instalacion, ec);
        Directorios::PonDirectorioPrograma(ec ? instalacion : absoluta.string());
    }
    Directorios::Instancia();
}

double NumeroJson(float valor) {
    char buf[64];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, valor);
    double d = valor;
    if (ec == std::errc()) std::from_chars(buf, fin, d);
    return d;
}

void ImprimirJson(const nlohmann::json& valor) { std::cout << valor.dump(2) << '\n'; }

}  // namespace orvena::cli
