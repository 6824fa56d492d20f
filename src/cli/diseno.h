// What the design-day commands share: the hemisphere's default seasons and
// design months, and the description of the settings a calculation used.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "extreme_days/dias_extremos.h"

namespace orvena::cli {

// South of the equator the seasons swap: the southern TemporadasPorDefecto
// (winter June to August, summer December to March) with the design months
// July and January. North of it the calculator's own defaults stand. True
// when the southern set was put.
bool AplicarHemisferio(DiasExtremos& dias, float latitud);

// The months of a season, "1, 2, 12" (or "1; 2; 12" under a decimal comma).
std::string ListaMeses(const Temporada& t);

// The settings in force in `dias`: percentiles, seasons and design months.
std::string AjustesEnTexto(const DiasExtremos& dias);
nlohmann::ordered_json AjustesEnJson(const DiasExtremos& dias);

}  // namespace orvena::cli
