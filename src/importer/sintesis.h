// A typical year of hourly weather synthesised from a locality's monthly
// summary alone (its GDR.TXT record), for localities without hourly data.
//
// The method reuses the design-day physics:
//  - daily maximum and minimum temperatures: two lag-one autoregressive
//    series of standard anomalies (correlation 0.6 from one day to the next),
//    their innovations correlated 0.6 between maximum and minimum, or more
//    (up to 0.98) in a month whose mean daily range is small against the
//    deviations, so that the range keeps a deviation of at most a third of
//    its mean; standardised within each month so that the month's mean and
//    standard deviation of the daily maximum and minimum are the record's. A
//    month whose draw gives a day with a maximum less than 0.5 °C above its
//    minimum is drawn again from the same starting state;
//  - hourly temperature: the two half cosines of the design day with that
//    day's sunrise, the maximum at 14 h on the coast and 15 h inland, the
//    previous day's maximum driving the night before sunrise; each day's 24
//    values are then stretched linearly so that their extremes are exactly
//    the day's drawn maximum and minimum;
//  - daily irradiation: a daily clearness index read from the distribution of
//    daily clearness of the month's mean clearness (Bendt, Collares-Pereira
//    and Rabl) at a cumulative frequency drawn half from the day's maximum
//    anomaly (warm days tend to be clear) and half at random, times the day's
//    extraterrestrial irradiation, rescaled within each month to the record's
//    mean daily irradiation;
//  - hourly direct and diffuse: the daily diffuse fraction of Collares-Pereira
//    and Rabl, the hourly ratios of Liu and Jordan (diffuse) and of
//    Collares-Pereira and Rabl (global) over every hour whose midpoint lies
//    between sunrise and sunset, normalised so that each day keeps its totals;
//  - humidity: the design-day rule (the month's humidity ratio, 90 % relative
//    humidity where the air comes within 1 °C of its dew point), then every
//    hour of the month scaled by one factor, never above saturation, so that
//    the month's mean humidity ratio is the record's; relative humidity and
//    dew point follow at the standard pressure; sky temperature from dew
//    point and the day's clearness (the design-day rule);
//  - wind: a monthly table when given, else kVientoConstante from the north;
//  - solar angles from the solar position calculator.
// The random numbers come from a Mersenne twister seeded with a hash of the
// short name, through our own uniform and normal transforms, so that the same
// record gives the same year on every platform.
#pragma once

#include <optional>
#include <string>

#include "importer/resumen_mensual.h"
#include "importer/serie_horaria.h"

namespace orvena::importacion {

inline constexpr float kVientoConstante = 3.0f;  // m/s

struct OpcionesSintesis {
    std::optional<Meses> viento;  // monthly mean wind speeds, m/s
};

// False (with the reason) when the record's latitude has days without sunrise
// or sunset, where the solar formulas do not hold.
bool Sintetizar(const RegistroGDR& registro, const OpcionesSintesis& opciones, SerieHoraria& serie,
                std::string* motivo = nullptr);

// The 32-bit FNV-1a hash of a text: the seed of a locality's synthesis.
std::uint32_t Semilla(const std::string& texto);

}  // namespace orvena::importacion
