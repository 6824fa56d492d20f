// Fast fixed-decimal formatting of hourly values for the export and the
// command line. It gives exactly the text of FormatearNumero (nearest value,
// halves away from zero, never "-0") without going through printf.
#pragma once

#include <string>

namespace orvena {

// Appends `valor` with `decimales` (0 to 4) decimals and `separador` as the
// decimal mark.
void AnadirFijo(std::string& salida, float valor, int decimales, char separador);

}  // namespace orvena
