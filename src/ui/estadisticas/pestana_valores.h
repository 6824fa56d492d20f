// The "Valores medios y globales" tab: the chosen magnitude's minimum,
// maximum and mean over the range and the hour window, and the degree-days
// of the temperatures, computed on the workspace's weather store.
#pragma once

#include <string>

#include "weather/preparacion.h"

namespace orvena {

class TforProgramas;

// The request from the tab's controls and the header.
PeticionEstadisticas PeticionDe(const TforProgramas& ventana);
// A radio button chosen: computed and shown; the degree-day controls follow
// the magnitude whether or not the computation ran.
void ElegirMagnitudValores(TforProgramas& ventana, LeerMet& datos, const std::string& etiqueta);
// The magnitude chosen before, recomputed (window, location, "Actualizar").
void RecalcularValores(TforProgramas& ventana, LeerMet& datos);
// Empties the six result fields.
void BorrarValores(TforProgramas& ventana);
// Enables the degree-day labels and bases, and the depression labels, as the
// magnitude asks.
void HabilitarGradosDia(TforProgramas& ventana, const std::string& etiqueta);

}  // namespace orvena
