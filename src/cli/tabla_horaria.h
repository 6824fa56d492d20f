// The hourly table of `orvena-cli horario`: every exportable magnitude of
// every hour of the store's range, as CSV or as a JSON array. The text is
// built in `salida` and handed to `vaciar` in pieces, so that a year never
// sits whole in memory.
#pragma once

#include <string>

#include "weather/leer_met.h"

namespace orvena::cli {

using Vaciado = void (*)(std::string& salida);

// CSV with a header of labels. Under a decimal comma the columns are
// separated by ';', otherwise by ','; values at their export decimals.
void TablaHorariaCsv(const LeerMet& met, char separadorDecimal, std::string& salida,
                     Vaciado vaciar);

// JSON: one object per hour (mes, dia, hora and the export keys), each value
// the shortest decimal that reads back to the stored float; laid out as
// nlohmann::json's dump(2) would lay it out.
void TablaHorariaJson(const LeerMet& met, std::string& salida, Vaciado vaciar);

}  // namespace orvena::cli
