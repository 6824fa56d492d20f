// Reader of GDR.TXT, the monthly climatological summaries of the localities.
//
// Record layout: consecutive records of seven lines each, fields separated by
// blanks or tabs, numbers with a decimal point, lines of any length, LF or
// CRLF line ends; blank lines may stand before a record's header.
//   line 1 (header): SHORTNAME ZONE LATITUDE X1 X2 SAMPLEFACTOR [anything]
//       SHORTNAME  one word, the key the catalogue's "Localidad Corta" names;
//       ZONE       "COSTA" (exactly, in capitals) for a coastal locality, any
//                  other word for an inland one;
//       LATITUDE   degrees, north positive;
//       X1 X2      two numbers, read and not used;
//       SAMPLEFACTOR  days cut from the tails of the month's distribution are
//                  days-of-month * SAMPLEFACTOR (useful values give 3 to 30 000
//                  days);
//       whatever follows the sixth field is ignored.
//   lines 2-7: twelve numbers each, January to December (extra text after the
//       twelfth is ignored):
//       2 mean daily maximum temperature, °C
//       3 mean daily minimum temperature, °C
//       4 standard deviation of the daily maximum, °C
//       5 standard deviation of the daily minimum, °C
//       6 mean daily global irradiation on the horizontal, kJ/m² per day
//       7 mean humidity ratio, g/kg
// Only the first 177 records are examined. The file is Windows-1252 (or
// UTF-8); short names are compared exactly, case and accents included.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvena {

inline constexpr int kRegistrosGDR = 177;

struct RegistroGDR {
    std::string corta;
    std::string zona;
    float latitud = 0;
    float factorMuestra = 0;
    // Rows: 0 max, 1 min, 2 sd max, 3 sd min, 4 irradiation (kJ/m²), 5 humidity (g/kg).
    std::array<std::array<float, 12>, 6> mensual{};
};

enum class LecturaGDR {
    Encontrado,
    SinFichero,   // the file cannot be opened
    SinRegistro,  // no record of that short name among the first 177
    Danado,       // the record was found but cannot be read; see the reason
};

// Looks the short name up in the file. On Danado `motivo` names the file, the
// line and what is wrong; `registro` is only written on Encontrado.
LecturaGDR BuscarRegistroGDR(const std::string& ruta, const std::string& corta,
                             RegistroGDR& registro, std::string* motivo = nullptr);
// The same over text already in memory (UTF-8); `nombre` names it in reasons.
LecturaGDR BuscarRegistroGDREnTexto(std::string_view texto, const std::string& nombre,
                                    const std::string& corta, RegistroGDR& registro,
                                    std::string* motivo = nullptr);

}  // namespace orvena
