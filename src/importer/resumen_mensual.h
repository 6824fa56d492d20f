// Monthly climatological summary of a year of hourly weather, as the design
// days use it. The summary and its GDR.TXT record are those of
// extreme_days/gdr.h.
#pragma once

#include "extreme_days/gdr.h"
#include "importer/serie_horaria.h"

namespace orvena::importacion {

// From the hourly series (solar time): the daily maximum and minimum are those
// of the day's 24 hourly dry-bulb values; the deviations are population
// standard deviations over the days of the month; the daily global is the sum
// of direct and diffuse over the day (W·h/m² × 3.6 = kJ/m²); the humidity is
// the mean of the month's hourly humidity ratios.
ResumenMensual Resumir(const SerieHoraria& serie);

}  // namespace orvena::importacion
