#include "cli/contexto.h"

#include <iostream>

#include "core/directorios.h"
#include "core/regional.h"

namespace orvena::cli {

void Contexto::Preparar() const {
    if (separador.empty())
        SeparadorDesdeLocale();
    else
        PonSeparadorDecimal(separador[0]);
    if (!instalacion.empty()) Directorios::PonDirectorioPrograma(instalacion);
    Directorios::Instancia();
}

void ImprimirJson(const nlohmann::json& valor) { std::cout << valor.dump(2) << '\n'; }

}  // namespace orvena::cli
