// From local standard time to solar time.
//
// EPW rows are stamped in local standard time with the hour that ends them;
// the hourly weather file is in solar time. For day n of the year
//
//     solar time = standard time + Δ,   Δ = (4 (λ − 15 Z) + E(n)) / 60 hours,
//
// with λ the longitude (degrees east), Z the time zone (hours east, so 15 Z is
// the zone's meridian, 4 minutes of time per degree) and E the equation of
// time in minutes (Spencer 1971, as given by Iqbal 1983 and by Duffie and
// Beckman, eq. 1.5.3):
//
//     B = 2π (n − 1) / 365
//     E = 229.18 (0.000075 + 0.001868 cos B − 0.032077 sin B
//                 − 0.014615 cos 2B − 0.040849 sin 2B).
//
// Δ is taken once per day (at its noon); it varies by under a minute from
// one day to the next.
//
// Solar hour h of day d covers standard time [24 d + h − 1 − Δ, 24 d + h − Δ]
// (hours from 1 January 00:00). Each EPW quantity is carried over by its
// nature:
//  - state values (temperature, dew point, pressure, wind) are instantaneous
//    at the row's stamp, the end of its hour: the value at the solar hour's
//    midpoint is interpolated linearly between the two stamps around it
//    (wind direction along the shorter arc);
//  - irradiation (global, diffuse, and the infrared sky radiation) is the
//    energy received over the row's hour: the solar hour receives the share
//    of each standard hour it overlaps (the irradiance held constant within an
//    hour), so no energy is created or lost;
//  - a solar hour in which the sun stays below the horizon throughout gets no
//    irradiation; the energy that the re-binning had put there (a sunrise or
//    sunset hour spilling over) goes back to the day's sunlit hours in
//    proportion, so that each day keeps its total.
// The year wraps: the hours before 1 January 00:00 are those of 31 December.
#pragma once

#include "importer/epw.h"
#include "importer/serie_horaria.h"

namespace orvena::importacion {

// Equation of time, minutes, of day n (1..365).
double EcuacionDelTiempo(int diaAno);

// Hours to add to standard time to get solar time on day n (1..365).
double DesfaseSolar(int diaAno, double longitud, double husoHorario);

// The EPW year in solar time: dry bulb; sky temperature from the infrared
// radiation, or from dew point and cloud cover where it is missing; direct
// (global − diffuse, not below 0) and diffuse horizontal irradiation;
// humidity ratio from dew point and station pressure; relative humidity;
// wind; solar azimuth and zenith.
SerieHoraria ConvertirAHoraSolar(const DatosEpw& datos);

// Mean solar hour at which the irradiation of the clear days is centred
// (days whose direct share of the global is at least 70 %); NaN when there
// are fewer than 10 such days. A well-timed file gives about 12: a file whose
// irradiation is stamped off its hours shows here.
double CentroRadiacionDespejada(const SerieHoraria& serie);
inline constexpr double kDesfaseTolerado = 0.25;  // hours

// Sky temperature (°C) from the horizontal infrared radiation (W/m²):
// (IR / σ)^¼ − 273.15.
double TemperaturaCieloInfrarroja(double infrarroja);
// Horizontal infrared radiation (W/m²) of a sky at dry bulb T and dew point
// Td (°C) with cloud cover N (tenths): emissivity of Clark and Allen,
// (0.787 + 0.764 ln(Td/273)) (1 + 0.0224 N − 0.0035 N² + 0.00028 N³),
// times σ T⁴, temperatures in kelvin.
double InfrarrojaEstimada(double seca, double rocio, double nubosidad);

}  // namespace orvena::importacion
