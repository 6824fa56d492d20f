// Monthly climatological summary of a year of hourly weather, as the design
// days use it, and the GDR.TXT record that holds it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "importer/serie_horaria.h"

namespace orvena::importacion {

using Meses = std::array<float, 12>;

struct ResumenMensual {
    Meses mediaMaxima{};  // mean of the daily maximum temperature, °C
    Meses mediaMinima{};  // mean of the daily minimum temperature, °C
    Meses desvMaxima{};   // standard deviation of the daily maximum, °C
    Meses desvMinima{};   // standard deviation of the daily minimum, °C
    Meses radiacion{};    // mean daily global horizontal irradiation, kJ/m² per day
    Meses humedad{};      // mean humidity ratio, g/kg
};

// From the hourly series (solar time): the daily maximum and minimum are those
// of the day's 24 hourly dry-bulb values; the deviations are population
// standard deviations over the days of the month; the daily global is the sum
// of direct and diffuse over the day (W·h/m² × 3.6 = kJ/m²); the humidity is
// the mean of the month's hourly humidity ratios.
ResumenMensual Resumir(const SerieHoraria& serie);

// One record of GDR.TXT: a header line "SHORT ZONE latitude longitude
// altitude factor", then six lines of twelve monthly values in the order of
// ResumenMensual.
struct RegistroGdr {
    std::string corta;              // short name, one ASCII word: the record's key
    std::string zona = "INTERIOR";  // "COSTA" for a coastal locality
    float latitud = 0, longitud = 0, altitud = 0;
    float factorMuestra = 10;  // years of record behind the monthly figures
    ResumenMensual valores;
};

// The record as text, CRLF line ends, every line well under 200 characters.
std::string TextoRegistroGdr(const RegistroGdr& r);

// Reads every record of a GDR.TXT text. Blank lines between records are
// skipped. False, with the line and the reason, when a record is cut short or
// a value is not a number.
bool LeerRegistrosGdr(std::string_view texto, std::vector<RegistroGdr>& registros,
                      std::string* motivo = nullptr);

// Replaces in a GDR.TXT text the records whose short names match those given,
// in place, and appends the others; the other lines are kept as they were
// (with CRLF line ends).
std::string ReemplazarRegistrosGdr(std::string_view texto, const std::vector<RegistroGdr>& nuevos);

}  // namespace orvena::importacion
