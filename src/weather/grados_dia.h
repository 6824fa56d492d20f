// Degree-days by two methods. The hourly method (the statistics' own, see
// LeerMet::CalcularValores) sums the hourly deficits below the base and
// divides by 24. The daily method, that of published degree-days, takes each
// day's mean temperature first: HDD = Σ max(0, base − T̄d), CDD = Σ max(0,
// T̄d − base). Far from the mean the two differ a lot: a mild day whose
// afternoon exceeds the cooling base adds cooling degree-hours but no
// cooling degree-day.
#pragma once

#include <string>

#include "weather/leer_met.h"

namespace orvena {

enum class MetodoGradosDia { Horario, Diario };

// "horario" or "diario".
const char* NombreMetodo(MetodoGradosDia metodo);
// What the method computes, in words, for the output.
const char* DescripcionMetodo(MetodoGradosDia metodo);

struct GradosDia {
    int dias = 0;  // whole days counted
    float calefaccion = 0, refrigeracion = 0;
};

// The daily method over `dias` whole days of 24 values each.
GradosDia GradosDiaDiarios(const float* valores, int dias, float baseCalefaccion,
                           float baseRefrigeracion);

// The daily method over the store's range for a temperature magnitude.
// False, with the reason, when the magnitude is not a temperature or the
// range or the hour window is not made of whole days (the range must start
// at hour 1 and end at hour 24, the window must be 1 to 24).
bool CalcularGradosDiaDiarios(LeerMet& met, const Texto& etiqueta, float baseCalefaccion,
                              float baseRefrigeracion, GradosDia& r, std::string* motivo = nullptr);

}  // namespace orvena
