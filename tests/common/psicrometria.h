// An independent solution of moist-air states for checking the model's
// figures: the saturation pressure over water of Hyland and Wexler (ASHRAE
// Handbook, Fundamentals 2017, ch. 1, eq. 6) with its published coefficients
// in double precision, the humidity ratio W = 0.621945 p_w / (p - p_w)
// (eq. 20), and a plain bisection. None of it shares code, constants or
// search method with the calculators it checks.
#pragma once

#include <cmath>

namespace orvena::prueba {

// Saturation pressure of water vapour over liquid water at t °C, Pa.
inline double PresionSaturacionAgua(double t) {
    const double T = t + 273.15;
    return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                    1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
}

// Partial pressure of the vapour of humidity ratio w (kg/kg) at pressure p, Pa.
inline double PresionVapor(double w, double p) { return p * w / (0.621945 + w); }

// The root of f in [a, b], where f changes sign, to double precision.
template <class F>
double Biseccion(F f, double a, double b) {
    const bool negativoEnA = f(a) < 0;
    for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (a + b);
        ((f(m) < 0) == negativoEnA ? a : b) = m;
    }
    return 0.5 * (a + b);
}

// Dew point of a vapour partial pressure pv (Pa), °C.
inline double PuntoDeRocio(double pv) {
    return Biseccion([&](double x) { return PresionSaturacionAgua(x) - pv; }, -80.0, 100.0);
}

}  // namespace orvena::prueba
