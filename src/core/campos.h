// Bounded parsing of numeric fields: a text becomes a number only when it lies
// within [minimo, maximo]; otherwise the default is taken, a warning shown and
// the object's error flags raised.
#pragma once

#include <cstdint>

#include "core/objeto_base.h"

namespace orvena {

float LeerNumeroReal(ObjetoBase& objeto, Texto texto, float minimo, float maximo, float defecto);
std::int32_t LeerNumeroEntero(ObjetoBase& objeto, Texto texto, std::int32_t minimo,
                              std::int32_t maximo, std::int32_t defecto);

void PonCampoReal(ObjetoBase& objeto, float& campo, std::int32_t& estado, const Texto& texto,
                  float minimo, float maximo, float defecto);
void PonCampoEntero(ObjetoBase& objeto, std::int32_t& campo, std::int32_t& estado,
                    const Texto& texto, std::int32_t minimo, std::int32_t maximo,
                    std::int32_t defecto);
void PonCampoTexto(Texto& campo, std::int32_t& estado, const Texto& nuevo, const Texto& defecto);

}  // namespace orvena
