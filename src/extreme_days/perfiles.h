// Hourly profiles of a design day: temperature, daily and hourly solar
// irradiation, humidity and sky temperature. Plain functions, no state and no
// files, so that the design-day generator and a typical-year synthesiser can
// share them.
//
// Conventions:
//  - hour h = 1..24 covers h-1..h solar time and is evaluated at t = h - 0.5;
//    arrays of 24 hold hour h in entry h-1;
//  - temperatures in °C (°F only inside the humidity formulas, where said);
//  - irradiation in W·h/m² (per day for daily values, per hour for hourly);
//  - humidity ratio in kg/kg at the input of HumedadHoraria, g/kg at its
//    output; relative humidity in % at the output;
//  - latitudes in degrees, north positive; months 1..12.
//
// The solar formulas need a sunrise and a sunset on the 15th of the month at
// the given latitude; GeometriaDiaria tells whether they exist, and callers
// must not feed the other functions a day without them.
#pragma once

#include <array>

namespace orvena {

using Horas24 = std::array<float, 24>;

// Solar quantities of the representative day of a month (day number
// n = 15 + (m - 1) * 30.4, the usual mid-month approximation).
struct GeometriaDia {
    double n = 0;            // day number
    double declinacion = 0;  // degrees
    double x = 0;            // -tan(latitude) * tan(declination)
    double omegaS = 0;       // sunset hour angle, radians
    double e0 = 0;           // eccentricity factor
    double h0 = 0;           // daily extraterrestrial irradiation on the horizontal, W·h/m²
    bool valida = false;     // false when the sun does not rise or does not set (|x| >= 1)
};
GeometriaDia GeometriaDiaria(int mes, double latitud);

// Two half cosines: rising from the minimum Tn at sunrise sr to the maximum Tx
// at hour tx, falling through the night with period 2 * (24 - tx + sr).
// Hours in solar time; needs sr < tx.
Horas24 PerfilTemperatura(float tn, float tx, float horaMaxima, float salidaSol);

// Daily clearness index at cumulative frequency F (0..1) of the exponential
// distribution of daily clearness indices of row r (1..5) of the table for
// monthly mean clearness 0.3, 0.4, 0.5, 0.6, 0.7 (Bendt, Collares-Pereira and
// Rabl). F = 0 gives the minimum 0.05, F = 1 the row's maximum.
float ClaridadDiaria(int fila, float frecuencia);

// Monthly mean clearness of month m: H̄ / H0 (H̄ in W·h/m² per day). NaN when
// the day has no sunrise or sunset.
float ClaridadMensual(int mes, float latitud, float mediaDiaria);

// Daily clearness index of the design day from the monthly mean clearness K̄
// and the cumulative frequency F: row 1 alone up to K̄ = 0.3, row 5 alone
// above 0.7, linear interpolation between the two neighbouring rows between.
float ClaridadDiseno(float claridadMensual, float frecuencia);

// Daily global irradiation (W·h/m²) of a design day of month m whose
// temperature sits at cumulative frequency F in its month: the clearness index
// read at F from the distribution selected (and interpolated between rows) by
// the month's mean clearness.
float RadiacionDiaria(int mes, float latitud, float mediaDiaria, float frecuencia);

struct RadiacionHorariaDia {
    Horas24 directa{};   // direct irradiation on the horizontal, W·h/m² per hour
    Horas24 difusa{};    // diffuse irradiation on the horizontal, W·h/m² per hour
    float claridad = 0;  // daily clearness index K = H / H0
};
// Splits a daily global irradiation H (W·h/m²) into hourly direct and diffuse
// values for every hour whose midpoint lies between sunrise and sunset of the
// representative day (the others stay 0): daily diffuse fraction of
// Collares-Pereira and Rabl, hourly diffuse ratio of Liu and Jordan, hourly
// global ratio of Collares-Pereira and Rabl; symmetric about noon, the direct
// part never falling toward noon. Values may be -0 where the ratios vanish;
// the caller keeps only the positive ones.
RadiacionHorariaDia RadiacionHoraria(int mes, float latitud, float radiacionDiaria);

// Saturation pressure of water vapour (inches of mercury) at a temperature in
// °F: Goff-Gratch over water at and above 273.16 K, over ice below.
double PresionSaturacion(double temperaturaF);

// Dew point (°F) of a vapour pressure (inHg), the two-range fit of the
// ASHRAE handbook. Needs pv > 0.
double PuntoRocioF(double presionVapor);

struct HumedadHorariaDia {
    Horas24 rocio{};     // dew point, °C
    Horas24 humedad{};   // humidity ratio, g/kg
    Horas24 relativa{};  // relative humidity, %
};
// From the month's mean humidity ratio W̄ (kg/kg, > 0) at the standard
// pressure 29.921 inHg: hours warmer than the reference dew point + 1 °C keep
// W̄ and that dew point; the others are held at 90 % relative humidity.
HumedadHorariaDia HumedadHoraria(const Horas24& temperatura, float humedadMedia);

// Sky temperature (°C) from the daily clearness index K (cloud cover
// 1 - (K - 0.25) * 2.0833333 in tenths, clamped to 0..1) and the hourly dew
// points and temperatures (°C).
Horas24 TemperaturaCielo(float claridad, const Horas24& rocio, const Horas24& temperatura);

}  // namespace orvena
