// The annual figures of a locality's weather file: dry-bulb extremes and
// mean, and heating and cooling degree-days at base 20 °C by the hourly and
// the daily method (weather/grados_dia.h).
#pragma once

#include <string>

#include "weather/leer_met.h"

namespace orvena {

inline constexpr float kBaseResumen = 20.0f;  // °C

struct ResumenAnual {
    float minimo = 0, maximo = 0, media = 0;  // dry bulb, °C
    float gradosDiaCalefaccion = 0;           // base 20 °C, hourly method
    float gradosDiaRefrigeracion = 0;         // base 20 °C, hourly method
    float gradosDiaCalefaccionDiarios = 0;    // base 20 °C, daily method
    float gradosDiaRefrigeracionDiarios = 0;  // base 20 °C, daily method
};

// Over the whole year of a store already read. Sets the store's range to the
// year and its window to 1..24.
ResumenAnual ResumenAnualDe(LeerMet& met);

// Reads the locality's weather file through the catalogue (no notice shown)
// and summarises it. False, with the reason naming the file and line, when
// the locality is unknown or its file cannot be read.
bool ResumenAnualLocalidad(const std::string& localidad, ResumenAnual& r,
                           std::string* motivo = nullptr);

}  // namespace orvena
