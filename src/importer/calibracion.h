// importar-epw --calibrar: the monthly figures of an imported file are
// calibrated against the design conditions of its own header before they go
// into GDR.TXT (extreme_days/calibracion.h), and the origin table records it.
#pragma once

#include "importer/importar.h"

namespace orvena::importacion {

// Calibrates an accepted file in place: its monthly summary and its
// `calibracion` text; a note goes into its report. A file whose header has no
// readable design conditions, or whose figures cannot be brought to them, is
// refused with the reason (nothing of it is installed). A refused file is
// left as it is.
void CalibrarPreparado(EpwPreparado& preparado);

}  // namespace orvena::importacion
