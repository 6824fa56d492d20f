#include "solar/geometria.h"

#include <cmath>
#include <numbers>

namespace orvena {

namespace {
constexpr double kPi = std::numbers::pi;
}

double Declinacion(double n) { return 23.45 * std::sin(2 * kPi * (284 + n) / 365.0); }

double FactorExcentricidad(double n) { return 1 + 0.033 * std::cos(2 * kPi * n / 365.0); }

double CosenoPuesta(double latitudRad, double declinacionRad) {
    return -std::tan(latitudRad) * std::tan(declinacionRad);
}

double AnguloPuesta(double coseno) { return std::acos(coseno); }

double RadiacionExtraterrestreDiaria(double constanteSolar, double excentricidad, double latitudRad,
                                     double declinacionRad, double omegaS) {
    return 24 / kPi * excentricidad * constanteSolar *
           (std::cos(latitudRad) * std::cos(declinacionRad) * std::sin(omegaS) +
            omegaS * std::sin(latitudRad) * std::sin(declinacionRad));
}

CoeficientesGlobalHoraria CoeficientesGlobal(double omegaS) {
    const double s = std::sin(omegaS - 1.047);
    return {0.409 + 0.5016 * s, 0.6609 - 0.4767 * s};
}

}  // namespace orvena
