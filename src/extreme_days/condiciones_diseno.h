// The climatic design conditions that an EPW header carries on its
// DESIGN CONDITIONS line: the values a weather service derived from the
// station's long record, which an engineer checks a design temperature
// against.
//
// The line is comma separated: "DESIGN CONDITIONS", the number of sets (0
// when the file has none), then, for each set, its source text, an empty
// field, and labelled groups. Only the first set is read. Each group starts
// with its label; the editions of the source differ in how many values follow
// a label and in what comes last, but the values read here sit at the same
// offsets after their label in every edition:
//   "Heating": coldest month, dry bulb 99.6 %, dry bulb 99 %, ...
//   "Cooling": hottest month, mean daily range, then dry bulb and mean
//              coincident wet bulb at 0.4 %, 1 % and 2 %, ...
// So the groups are found by their labels, not by counting fields from the
// start of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvena {

struct CondicionesDiseno {
    std::string fuente;  // the set's source, as the file names it
    int mesFrio = 0;     // coldest month, 1..12
    int mesCalido = 0;   // hottest month, 1..12
    // Heating: dry bulb exceeded by 99.6 % and 99 % of the year's hours, °C.
    float seca996 = 0, seca990 = 0;
    // Cooling: dry bulb exceeded by 0.4 %, 1 % and 2 % of the year's hours
    // and the mean coincident wet bulb of each, °C.
    float seca004 = 0, humeda004 = 0;
    float seca010 = 0, humeda010 = 0;
    float seca020 = 0, humeda020 = 0;
    bool operator==(const CondicionesDiseno&) const = default;
};

enum class LecturaCondiciones {
    Leidas,    // the first set was read
    Ausentes,  // "DESIGN CONDITIONS,0" (or no set)
    Danadas,   // a set is announced but cannot be read; see the reason
};

// Reads one DESIGN CONDITIONS line (UTF-8, with or without its line end).
// `condiciones` is only written on Leidas; the reason names the field.
LecturaCondiciones LeerCondicionesDiseno(std::string_view linea, CondicionesDiseno& condiciones,
                                         std::string* motivo = nullptr);

// True when an EPW header says that its year is synthetic rather than
// observed: the LOCATION line's data source is "SWEC", or a COMMENTS line
// says "synthetic…" (any letter case).
bool CabeceraDeAnoSintetico(const std::vector<std::string>& lineasCabecera);

}  // namespace orvena
