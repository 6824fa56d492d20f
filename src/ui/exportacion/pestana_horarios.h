// The "Archivos horarios" tab: the user's ordered selection of magnitudes,
// the separator and header settings, and the export of the range to a
// delimited file. Also the preparation data that every weather operation
// reads from the workspace.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "weather/preparacion.h"

class QListWidget;

namespace orvena {

class TforProgramas;

// A check box of the tab changed: its caption is appended to the list when
// checked (unless already there) and removed when unchecked.
void CambiarSeleccion(QListWidget& lista, const QString& etiqueta, bool marcada);
// The first selected item that is not the first moves up one place.
void Subir(QListWidget& lista);
// The first selected item moves down one place, unless it is the last.
void Bajar(QListWidget& lista);
std::vector<Texto> Seleccion(const QListWidget& lista);

// The separator of the checked radio button (empty when none is).
Texto SeparadorElegido(const TforProgramas& ventana);
// Location, surface, range, separator and header from the workspace, with
// the horizon profile (n points).
DatosPreparacion DatosDe(const TforProgramas& ventana, const float* x, const float* y, int n);

// The tab from the weather store: header flag, separator, selection boxes
// and the surface fields in their status colours.
void RefrescarArchivosHorarios(TforProgramas& ventana, const LeerMet& datos);
// "Escribir" once the selection is known not to be empty: prepare, ask for
// the file (starting in the results directory) and write it.
void EscribirArchivoHorario(TforProgramas& ventana, LeerMet& datos, const DatosPreparacion& d);

}  // namespace orvena
