// Synthesising the hourly files of an installation's localities from their
// GDR.TXT records (sintesis.h does one year), with the choice of localities,
// the checks and the commit: the command line and the desktop both call it.
#pragma once

#include <string>
#include <vector>

#include "importer/importar.h"
#include "importer/sintesis.h"

namespace orvena::importacion {

// The widest monthly mean wind speed accepted, m/s: well above any station's
// monthly mean; beyond it a value is a typing mistake.
inline constexpr float kVientoMaximo = 50.0f;

struct PeticionSintesis {
    std::string localidad;      // one locality of the catalogue (exact name)...
    bool todas = false;         // ...or every one with a record and no hourly file
    bool sobrescribir = false;  // replace existing hourly files (never imported ones with todas)
    OpcionesSintesis opciones;
};

struct Sintetizada {
    std::string localidad, ruta;
};

struct InformeSintesis {
    std::vector<Sintetizada> escritas;
    std::vector<std::string> errores;   // "Locality: reason"
    std::vector<std::string> omitidas;  // with todas: "Locality: why it was left"
};

// Why the request cannot be carried out as asked (neither or both of a
// locality and todas; a wind speed that is not a finite number within 0 to
// kVientoMaximo m/s); empty when it can.
std::string MotivoPeticionNoValida(const PeticionSintesis& peticion);

// Synthesises the requested localities' years and commits them: every hourly
// file, then the origin table (which records them as synthesised), so that a
// crash leaves no file recorded as synthesised that is not. A locality whose
// hourly file came from an import (by the origin table) is never touched by
// `todas`; a single named one is replaced only with `sobrescribir`. The
// caller holds the installation's lock. True when every requested locality
// was written; false with the reasons in `informe.errores` (a request that
// MotivoPeticionNoValida refuses, or a damaged catalogue, GDR.TXT or origin
// table, writes nothing).
bool SintetizarLocalidades(const Instalacion& instalacion, const PeticionSintesis& peticion,
                           InformeSintesis& informe);

}  // namespace orvena::importacion
