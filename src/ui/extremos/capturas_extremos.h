// The capture tour's steps on the design-day, solar position and
// psychrometric chart tabs.
#pragma once

#include <vector>

#include "ui/marco/capturas.h"

namespace orvena {

// "Calcular" with the defaults: the settings tab, then the results tab with
// "T.Ext" and "Radiación Directa (Eje derecho)" ticked.
std::vector<PasoCaptura> PasosExtremos();
// "Este momento", "Este día" with a horizon of a few points added with the
// mouse, and "Todos los Meses".
std::vector<PasoCaptura> PasosSolar();
// The psychrometric chart after "Representar" of the range, with one
// readout under the pointer.
std::vector<PasoCaptura> PasosPsicrometrico();

}  // namespace orvena
