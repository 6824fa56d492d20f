// The comparison of a design-day run with the weather file's design
// conditions and the hourly year's percentiles, as the design-day commands
// print it: a table of text lines, or the JSON objects "comparacion" and
// "avisos".
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "extreme_days/comparacion.h"

namespace orvena::cli {

nlohmann::ordered_json ComparacionEnJson(const ComparacionDiseno& c);
nlohmann::ordered_json AvisosEnJson(const ComparacionDiseno& c);

// The table and, after it, each warning on a line of its own marked "AVISO:".
void ImprimirComparacion(const ComparacionDiseno& c, std::ostream& os);

}  // namespace orvena::cli
