// Helpers shared by the weather tests: a store read from a generated file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "generador.h"
#include "temporal.h"
#include "weather/leer_met.h"

namespace orvena::prueba {

// Reads `texto` as a weather file into `met`; fails the test when refused.
inline void Cargar(LeerMet& met, const DirectorioTemporal& dir, const std::string& texto,
                   const std::string& nombre = "ano.met") {
    EscribirTodo(dir / nombre, texto);
    std::string motivo;
    ASSERT_TRUE(met.LeerFichero((dir / nombre).string(), &motivo)) << motivo;
}

}  // namespace orvena::prueba
