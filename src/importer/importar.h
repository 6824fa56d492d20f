// Adding EPW weather files to an installation: for each file an hourly
// weather file in the weather directory, a record in the location catalogue
// and a record in GDR.TXT.
//
// The work is split in two: PrepararEpw reads and converts one file in memory
// (safe to run on many files at once), Instalar writes the accepted ones into
// the installation in one go. A refused file changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "importer/epw.h"
#include "importer/resumen_mensual.h"

namespace orvena::importacion {

struct OpcionesImportacion {
    std::string nombre;                 // locality; empty: the EPW city name
    std::string provincia;              // empty: the locality itself
    std::string zona = "INTERIOR";      // "COSTA" or "INTERIOR"
    float factorMuestra = 0;            // > 0 overrides the years stated by the file (else 10)
    std::optional<double> husoHorario;  // replaces the LOCATION time zone (hours east)
    std::optional<double> altitud;      // replaces the LOCATION elevation (metres)
};

// Altitude (m) of a pressure (Pa) in the standard atmosphere:
// 44330.8 (1 − (p / 101325)^0.190263).
double AltitudDePresion(double presion);
inline constexpr double kDiscrepanciaAltitud = 150;  // metres

// Paths of the three files an import touches.
struct Instalacion {
    std::string localidades;  // LocalidadesCC
    std::string gdr;          // GDR.TXT
    std::string meteo;        // weather directory, ending with '/'
    // The installation of the shared Directorios.
    static Instalacion Actual();
};

struct EpwPreparado {
    std::string ruta;  // the EPW file
    InformeEpw informe;
    CabeceraEpw cabecera;
    std::string localidad, provincia, zona;
    float factorMuestra = 10;
    ResumenMensual resumen;
    std::string textoHorario;  // the hourly weather file, ready to write
    bool Aceptado() const { return informe.Aceptado(); }
};

// Reads and converts one EPW file. Never throws; a file that cannot be read
// or is refused comes back with its reasons in `informe`.
EpwPreparado PrepararEpw(const std::string& ruta, const OpcionesImportacion& opciones);

// PrepararEpw over many files at once, one task per file on the machine's
// cores; results in the order of `rutas`.
std::vector<EpwPreparado> PrepararEnParalelo(const std::vector<std::string>& rutas,
                                             const OpcionesImportacion& opciones);

// What Instalar did with one accepted file.
struct Instalado {
    std::string localidad, corta, fichero;
    bool reemplazado = false;  // the locality was already in the catalogue
};

// Writes the accepted files of `preparados` into the installation: the hourly
// files (plus a ".cab" file beside each with the EPW header lines), then
// GDR.TXT, then LocalidadesCC, each replaced atomically. A locality already
// in the catalogue keeps its short name and has its records replaced. On
// failure nothing of the installation is changed (a GDR.TXT already written
// is put back), and false is returned with the reason.
bool Instalar(const Instalacion& instalacion, const std::vector<EpwPreparado>& preparados,
              std::vector<Instalado>& instalados, std::string* motivo = nullptr);

}  // namespace orvena::importacion
