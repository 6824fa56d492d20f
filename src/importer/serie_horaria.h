// A typical year of hourly weather in solar time, as the hourly weather file
// holds it: 8760 hours of a 365-day year, hour h (1..24) of a day covering
// h - 1 .. h solar time, solar quantities evaluated at h - 0.5.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/calendario.h"

namespace orvena::importacion {

// Month (1..12) and day of month of a day of the year counted from 0.
void MesYDia(int diaAno, int& mes, int& dia);

struct SerieHoraria {
    std::vector<float> seca;       // dry-bulb temperature, °C
    std::vector<float> cielo;      // sky temperature, °C
    std::vector<float> directa;    // direct irradiation on the horizontal, W·h/m² per hour
    std::vector<float> difusa;     // diffuse irradiation on the horizontal, W·h/m² per hour
    std::vector<float> humedad;    // humidity ratio, kg/kg
    std::vector<float> relativa;   // relative humidity, %
    std::vector<float> velocidad;  // wind speed, m/s
    std::vector<float> direccion;  // wind direction, degrees from north
    std::vector<float> acimut;     // solar azimuth, degrees (from the equator, west positive)
    std::vector<float> cenit;      // solar zenith angle, degrees

    // Every column sized to 8760 hours, zero.
    void Dimensionar();
};

// Where the series belongs; written on the second line of the hourly file.
struct Emplazamiento {
    double latitud = 0;   // degrees, north positive
    double longitud = 0;  // degrees, east positive
    double altitud = 0;   // metres
};

// The hourly weather file: a title line, "latitude longitude altitude", a
// heading line, then one line per hour with month, day and hour, the ten
// columns in the order above and two unused zeros. Numbers use a point;
// the title is converted to Windows-1252.
std::string TextoFicheroHorario(const SerieHoraria& serie, const Emplazamiento& lugar,
                                const std::string& titulo);

// Solar azimuth and zenith of every hour at its midpoint (solar time).
void CalcularAngulosSolares(SerieHoraria& serie, double latitud);

}  // namespace orvena::importacion
