// Reader of EPW weather files (the EnergyPlus hourly format: eight header
// lines, then one row of 35 comma-separated fields per hour of a year in local
// standard time, each row stamped with the hour that ends it).
//
// The reader explains every problem it meets by line, field and reason, fills
// short gaps of missing or out-of-range values by linear interpolation and
// refuses the file when a gap is too long or the row count is wrong.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendario.h"

namespace orvena::importacion {

// Longest run of missing values in one column that is filled in.
inline constexpr int kHuecoMaximo = 6;

// The EPW columns the importer uses. The value is the field's position in the
// row, counted from 0.
enum class ColumnaEpw : int {
    Seca = 6,              // dry-bulb temperature, °C
    Rocio = 7,             // dew-point temperature, °C
    Presion = 9,           // station pressure, Pa
    Infrarroja = 12,       // horizontal infrared radiation from the sky, W·h/m²
    Global = 13,           // global horizontal irradiation over the hour, W·h/m²
    Difusa = 15,           // diffuse horizontal irradiation, W·h/m²
    DireccionViento = 20,  // degrees from north
    VelocidadViento = 21,  // m/s
    NubosidadTotal = 22,   // tenths
    NubosidadOpaca = 23,   // tenths
};
inline constexpr int kColumnasLeidas = 10;
inline constexpr int kCamposFila = 35;

// Position of a column in DatosEpw::columnas.
int Posicion(ColumnaEpw c);
ColumnaEpw ColumnaEn(int posicion);
// Spanish name of the column as reports show it ("temperatura seca").
const char* NombreColumna(ColumnaEpw c);

struct CabeceraEpw {
    std::string ciudad, region, pais, fuente, wmo;  // UTF-8
    double latitud = 0;                             // degrees, north positive
    double longitud = 0;                            // degrees, east positive
    double husoHorario = 0;                         // hours east of Greenwich
    double altitud = 0;                             // metres
    std::string condicionesDiseno;         // the whole DESIGN CONDITIONS line, kept as read
    std::string periodoDatos;              // the whole DATA PERIODS line
    std::vector<std::string> comentarios;  // the COMMENTS lines
    std::vector<std::string> lineas;       // every header line as read, LOCATION to DATA PERIODS
    int anosFuente = 0;  // years of the source record when the file states them, else 0
};

// One problem found in the file. `linea` counts from 1; `campo` is the field
// position counted from 1 (0 when the problem concerns the whole line or the
// file). A gap spans `linea` to `lineaFinal`.
struct Incidencia {
    int linea = 0;
    int lineaFinal = 0;
    int campo = 0;
    std::string motivo;
};

struct InformeEpw {
    std::string fichero;               // as given by the caller, for the messages
    std::vector<Incidencia> errores;   // any error refuses the file
    std::vector<Incidencia> rellenos;  // gaps filled by interpolation
    std::vector<Incidencia> avisos;    // notes that change nothing (leap day dropped…)
    bool Aceptado() const { return errores.empty(); }
    // One line per incidence: "FICHERO:LINEA: campo N (nombre): motivo".
    std::vector<std::string> Lineas() const;
};

struct DatosEpw {
    CabeceraEpw cabecera;
    // kHorasAno values per column, in row order (local standard time, hour
    // ending), after gap filling. Columns that the file leaves entirely
    // missing and the importer can do without are flagged in `ausente`.
    std::array<std::vector<float>, kColumnasLeidas> columnas;
    std::array<std::vector<bool>, kColumnasLeidas> ausente;  // per hour, after filling
    const std::vector<float>& Columna(ColumnaEpw c) const { return columnas[Posicion(c)]; }
};

// Parses an EPW file held in memory. The bytes may be UTF-8 or Windows-1252
// (Latin-1), with CRLF or LF line ends. Returns true when the file is usable
// (informe.errores empty); `datos` is only meaningful then.
bool LeerEpw(std::string_view bytes, DatosEpw& datos, InformeEpw& informe);

}  // namespace orvena::importacion
