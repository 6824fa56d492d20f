// What the psychrometric chart shows of the moist air under the pointer, and
// the hourly states of the weather store that it plots.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvena {

class Psicrometrico;
class LeerMet;

// The eight readout texts, with the regional decimal separator.
struct LecturaPsicro {
    std::string t;        // dry bulb, "#0.##"
    std::string w;        // humidity ratio, "#0.####"
    std::string hr;       // relative humidity, "#0.##"
    std::string th;       // wet bulb, "#0.##"
    std::string tr;       // dew point, "#0.##"
    std::string h;        // enthalpy, "#0.##"
    std::string ve;       // specific volume, "#0.####"
    std::string presion;  // chart pressure, "#0"
};

// The state at pixel (x, y) through the chart's mapping of its last drawing;
// nothing above the saturation curve, where no moist air exists, nor before
// the chart has been drawn.
std::optional<LecturaPsicro> LeerPunto(const Psicrometrico& diagrama, float x, float y);

// A plotted hourly state: dry bulb (°C) and humidity ratio (kg/kg).
struct EstadoHorario {
    float t = 0.0f;
    float w = 0.0f;
};

// The range from (mesIni, diaIni, horaIni) to (mesFin, diaFin, horaFin),
// keeping the hours of the day within horaDesde..horaHasta. An end before the
// start gives nothing.
struct IntervaloPsicro {
    int mesIni = 1, diaIni = 1, horaIni = 1;
    int mesFin = 12, diaFin = 31, horaFin = 24;
    int horaDesde = 1, horaHasta = 24;
};

// The dry bulb and humidity ratio of the weather store's hours in the range.
std::vector<EstadoHorario> EstadosHorarios(const LeerMet& met, const IntervaloPsicro& intervalo);

}  // namespace orvena
