// The design temperatures of a run set beside what an engineer checks them
// against: the design conditions of the weather file's header (the station's
// long record), and the same percentiles computed straight from the
// locality's own hourly year, by the program's seasonal definition and by the
// annual one. With the differences and the warnings that call for a look.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "extreme_days/calibracion.h"
#include "extreme_days/condiciones_diseno.h"
#include "extreme_days/dias_extremos.h"

namespace orvena {

// A gap between the program's and the header's value that deserves a warning, K.
inline constexpr float kDiferenciaAviso = 2.0f;
// A heating design temperature above this means a site with no heating season, °C.
inline constexpr float kSinCalefaccion = 18.0f;
// The annual definition: dry bulb exceeded by 99.6 % (heating) and by 0.4 %
// (cooling) of the year's hours.
inline constexpr double kFraccionAnualCalefaccion = 0.004;
inline constexpr double kFraccionAnualRefrigeracion = 0.996;

struct EntradaComparacion {
    ValoresDiasExtremos valores;  // the run: season and month design temperatures, targets
    Temporada temporadaCal{}, temporadaRef{};
    int mesCal = 1, mesRef = 7;
    // The hourly year's dry bulb, 8760 values in the weather file's order
    // (hour h of day d at 24 d + h - 1); empty when the locality has none.
    std::vector<float> seca;
    std::optional<CondicionesDiseno> cabecera;  // from the imported file's header
    bool anoSintetizado = false;   // the hourly year was synthesised from the monthly record
    bool fuenteSintetica = false;  // the source file says its typical year is synthetic
    std::optional<Calibracion> calibracion;  // the monthly figures were calibrated
};

// One pair of heating and cooling values, °C (or K for differences).
struct ParDiseno {
    float cal = 0, ref = 0;
};

struct ComparacionDiseno {
    ParDiseno temporada;  // the program's season design temperatures (Tc0, Tr0)
    ParDiseno mes;        // and those of the design months (Tc, Tr)
    int mesCal = 1, mesRef = 7;
    float fraccionCal = 0.01f, fraccionRef = 0.99f;  // the run's targets (pc, pr)

    std::optional<CondicionesDiseno> cabecera;
    std::optional<ParDiseno> cabecera996;  // header: dry bulb 99.6 % and 0.4 %
    std::optional<ParDiseno> difCabecera;  // season values minus the header's

    bool hayHorario = false;
    ParDiseno horarioTemporada;        // hourly year, the run's fractions of the seasons' hours
    ParDiseno horarioAnual;            // hourly year, 99.6 % and 0.4 % of the year's hours
    ParDiseno difTemporada, difAnual;  // season values minus each
    float minimoAnual = 0, maximoAnual = 0;

    bool anoSintetizado = false, fuenteSintetica = false;
    std::optional<Calibracion> calibracion;
    std::vector<std::string> avisos;  // Spanish, one sentence each
};

// The temperature below which the fraction f (0..1) of the values lies: the
// values sorted, value i standing at (i + 0.5) / n, linear interpolation
// between neighbours and the extremes beyond. NaN for no values.
float PercentilHoras(std::vector<float> valores, double fraccion);

ComparacionDiseno CompararDiseno(const EntradaComparacion& entrada);

// The definitions the comparison uses, in words, for the output.
std::string DefinicionTemporada(const ComparacionDiseno& c);
std::string DefinicionAnual();

// The comparison as a table, the same for every front end: a caption, two
// value columns (heating, cooling) and one row per reference. Values with
// one decimal and the decimal mark in force; differences signed. A row
// without a reference to show carries one text across both columns.
struct FilaComparacion {
    std::string etiqueta, cal, ref;
    bool unaCelda = false;
};
std::string TituloComparacion();
std::vector<FilaComparacion> FilasComparacion(const ComparacionDiseno& c);
// The lines that go under the table: the definitions (when the hourly year
// was read), the header's source and where the monthly figures come from.
std::vector<std::string> NotasComparacion(const ComparacionDiseno& c);

}  // namespace orvena
