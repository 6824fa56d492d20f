// Sun geometry of a whole day: declination, eccentricity factor, sunset hour
// angle, daily extraterrestrial irradiation on the horizontal, the daily
// diffuse fraction and the coefficients of the hourly global ratio. The solar
// position calculator, the design days and the importer all build on these.
//
// Conventions: day numbers n count from 1 January (n = 1) and may be
// fractional (the design days use a mid-month n); angles passed in and out
// are radians except the declination, which is returned in degrees as it is
// reported; irradiation in W·h/m² per day.
#pragma once

namespace orvena {

// Solar constants, W/m². The design-day correlations (daily clearness
// distributions, diffuse fraction, hourly ratios) were fitted against
// extraterrestrial irradiation computed with 1353; the importer's clearness
// of measured days uses the current value 1367.
inline constexpr double kConstanteSolarCorrelaciones = 1353.0;
inline constexpr double kConstanteSolar = 1367.0;

// Cooper's declination of day n, degrees: 23.45 sin(2π (284 + n) / 365).
double Declinacion(double n);

// Eccentricity correction of the Earth's orbit on day n: 1 + 0.033 cos(2π n / 365).
double FactorExcentricidad(double n);

// Argument of the sunset hour angle, cos(ωs) = -tan(φ) tan(δ). |x| >= 1 means
// polar day (x <= -1) or polar night (x >= 1).
double CosenoPuesta(double latitudRad, double declinacionRad);

// Sunset hour angle (radians) from its cosine; needs |x| <= 1.
double AnguloPuesta(double coseno);

// Daily extraterrestrial irradiation on the horizontal (W·h/m²) for a solar
// constant Isc, eccentricity factor E0 and sunset hour angle ωs:
//     H0 = 24/π · E0 · Isc · (cos φ cos δ sin ωs + ωs sin φ sin δ).
double RadiacionExtraterrestreDiaria(double constanteSolar, double excentricidad, double latitudRad,
                                     double declinacionRad, double omegaS);

// Daily diffuse fraction Hd / H of Collares-Pereira and Rabl as a function of
// the daily clearness index K. The thresholds are compared in the argument's
// own precision, so a float index is classed as a float.
template <class T>
double FraccionDifusaDiaria(T k) {
    if (k <= T(0.17)) return 0.99;
    if (k <= T(0.75))
        return 1.188 - 2.272 * k + 9.473 * k * k - 21.856 * k * k * k + 14.648 * k * k * k * k;
    if (k < T(0.8)) return 0.632 - 0.54 * k;
    return 0.2;
}

// Coefficients a and b of the hourly global ratio of Collares-Pereira and
// Rabl, rt = (π/24)(a + b cos ω)(cos ω − cos ωs)/(sin ωs − ωs cos ωs).
struct CoeficientesGlobalHoraria {
    double a = 0, b = 0;
};
CoeficientesGlobalHoraria CoeficientesGlobal(double omegaS);

}  // namespace orvena
