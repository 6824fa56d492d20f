#include "extreme_days/comparacion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/calendario.h"
#include "core/regional.h"

namespace orvena {

float PercentilHoras(std::vector<float> v, double f) {
    if (v.empty()) return std::numeric_limits<float>::quiet_NaN();
    std::sort(v.begin(), v.end());
    const double n = static_cast<double>(v.size());
    const double x = f * n - 0.5;
    if (x <= 0) return v.front();
    if (x >= n - 1) return v.back();
    const auto i = static_cast<std::size_t>(std::floor(x));
    const double t = x - static_cast<double>(i);
    return static_cast<float>(v[i] + t * (static_cast<double>(v[i + 1]) - v[i]));
}

namespace {

// The hours of the months of a season.
std::vector<float> HorasDe(const std::vector<float>& seca, const Temporada& t) {
    std::vector<float> r;
    for (std::size_t m = 0; m < 12; ++m) {
        if (t[m] == 0) continue;
        const auto i0 = static_cast<std::size_t>(kDiasAntes[m] * 24);
        const auto i1 = i0 + static_cast<std::size_t>(kDiasMes[m] * 24);
        r.insert(r.end(), seca.begin() + static_cast<std::ptrdiff_t>(i0),
                 seca.begin() + static_cast<std::ptrdiff_t>(i1));
    }
    return r;
}

std::string Grados(float t) { return FormatearNumero(t, "0.0") + " ºC"; }
std::string Kelvin(float t) { return FormatearNumero(t, "0.0") + " K"; }
std::string Valor(float t) { return FormatearNumero(t, "0.0"); }
std::string Diferencia(float t) { return (t > 0 ? "+" : "") + FormatearNumero(t, "0.0"); }
// A share of the hours in percent, "99,6 %" or "99.6 %" as the mark in force.
std::string Porcentaje(double p) { return FormatearNumero(p, "0.##") + " %"; }

}  // namespace

std::string DefinicionTemporada(const ComparacionDiseno& c) {
    return "temporada: la temperatura que deja por debajo el " +
           FormatearNumero(100 * c.fraccionCal, "0.##") +
           " % de las horas de la temporada de calefacción y por encima el " +
           FormatearNumero(100 * (1 - c.fraccionRef), "0.##") +
           " % de las de la temporada de refrigeración";
}

std::string DefinicionAnual() {
    return "anual: la temperatura superada por el " +
           Porcentaje(100 * (1 - kFraccionAnualCalefaccion)) +
           " de las 8760 horas del año (calefacción) y por el " +
           Porcentaje(100 * (1 - kFraccionAnualRefrigeracion)) + " (refrigeración)";
}

std::string TituloComparacion() {
    return "Comparación de las temperaturas de diseño (ºC; diferencias en K, las del programa "
           "menos la referencia)";
}

std::vector<FilaComparacion> FilasComparacion(const ComparacionDiseno& c) {
    std::vector<FilaComparacion> f;
    f.push_back({"programa, temporada", Valor(c.temporada.cal), Valor(c.temporada.ref)});
    f.push_back(
        {"programa, mes (" + std::to_string(c.mesCal) + " y " + std::to_string(c.mesRef) + ")",
         Valor(c.mes.cal), Valor(c.mes.ref)});
    if (c.cabecera) {
        f.push_back({"cabecera, " + Porcentaje(99.6) + " y " + Porcentaje(0.4),
                     Valor(c.cabecera->seca996), Valor(c.cabecera->seca004)});
        f.push_back(
            {"  diferencia", Diferencia(c.difCabecera->cal), Diferencia(c.difCabecera->ref)});
        f.push_back(
            {"cabecera, 99 % y 1 %", Valor(c.cabecera->seca990), Valor(c.cabecera->seca010)});
    } else {
        f.push_back({"cabecera", "sin condiciones de diseño", "", true});
    }
    if (c.hayHorario) {
        f.push_back({"año horario, temporada", Valor(c.horarioTemporada.cal),
                     Valor(c.horarioTemporada.ref)});
        f.push_back(
            {"  diferencia", Diferencia(c.difTemporada.cal), Diferencia(c.difTemporada.ref)});
        f.push_back({"año horario, anual", Valor(c.horarioAnual.cal), Valor(c.horarioAnual.ref)});
        f.push_back({"  diferencia", Diferencia(c.difAnual.cal), Diferencia(c.difAnual.ref)});
    } else {
        f.push_back({"año horario", "no se puede leer", "", true});
    }
    return f;
}

std::vector<std::string> NotasComparacion(const ComparacionDiseno& c) {
    std::vector<std::string> n;
    if (c.hayHorario)
        n.push_back("Definiciones: " + DefinicionTemporada(c) + "; " + DefinicionAnual() + ".");
    if (c.cabecera) n.push_back("Cabecera: " + c.cabecera->fuente + ".");
    n.push_back("Cifras mensuales: " +
                (c.calibracion ? DescripcionCalibracion(*c.calibracion)
                               : std::string("sin calibrar (las del año tipo)")) +
                ".");
    return n;
}

ComparacionDiseno CompararDiseno(const EntradaComparacion& e) {
    ComparacionDiseno c;
    const ValoresDiasExtremos& v = e.valores;
    c.temporada = {v.tc0, v.tr0};
    c.mes = {v.tc, v.tr};
    c.mesCal = e.mesCal;
    c.mesRef = e.mesRef;
    c.fraccionCal = v.pc;
    c.fraccionRef = v.pr;
    c.anoSintetizado = e.anoSintetizado;
    c.fuenteSintetica = e.fuenteSintetica;
    c.calibracion = e.calibracion;
    c.cabecera = e.cabecera;
    if (e.cabecera) {
        c.cabecera996 = ParDiseno{e.cabecera->seca996, e.cabecera->seca004};
        c.difCabecera = ParDiseno{v.tc0 - e.cabecera->seca996, v.tr0 - e.cabecera->seca004};
    }
    if (e.seca.size() == static_cast<std::size_t>(kDiasAno) * 24) {
        c.hayHorario = true;
        c.horarioTemporada = {PercentilHoras(HorasDe(e.seca, e.temporadaCal), v.pc),
                              PercentilHoras(HorasDe(e.seca, e.temporadaRef), v.pr)};
        c.horarioAnual = {PercentilHoras(e.seca, kFraccionAnualCalefaccion),
                          PercentilHoras(e.seca, kFraccionAnualRefrigeracion)};
        c.difTemporada = {v.tc0 - c.horarioTemporada.cal, v.tr0 - c.horarioTemporada.ref};
        c.difAnual = {v.tc0 - c.horarioAnual.cal, v.tr0 - c.horarioAnual.ref};
        const auto [lo, hi] = std::minmax_element(e.seca.begin(), e.seca.end());
        c.minimoAnual = *lo;
        c.maximoAnual = *hi;
    }

    // Warnings.
    auto& a = c.avisos;
    if (c.difCabecera) {
        if (std::fabs(c.difCabecera->cal) > kDiferenciaAviso)
            a.push_back("La temperatura de diseño de calefacción de la temporada (" +
                        Grados(v.tc0) + ") se aparta " + Kelvin(c.difCabecera->cal) +
                        " de la seca al " + Porcentaje(99.6) + " de la cabecera del fichero (" +
                        Grados(e.cabecera->seca996) + ").");
        if (std::fabs(c.difCabecera->ref) > kDiferenciaAviso)
            a.push_back("La temperatura de diseño de refrigeración de la temporada (" +
                        Grados(v.tr0) + ") se aparta " + Kelvin(c.difCabecera->ref) +
                        " de la seca al " + Porcentaje(0.4) + " de la cabecera del fichero (" +
                        Grados(e.cabecera->seca004) + ").");
    }
    if (c.hayHorario) {
        const float tcMin = std::min(v.tc0, v.tc), trMax = std::max(v.tr0, v.tr);
        if (tcMin < c.minimoAnual)
            a.push_back("La temperatura de diseño de calefacción (" + Grados(tcMin) +
                        ") queda por debajo de la mínima del año horario (" +
                        Grados(c.minimoAnual) + ").");
        if (trMax > c.maximoAnual)
            a.push_back("La temperatura de diseño de refrigeración (" + Grados(trMax) +
                        ") queda por encima de la máxima del año horario (" +
                        Grados(c.maximoAnual) + ").");
    }
    if (e.anoSintetizado)
        a.push_back(
            "El año horario de la localidad está sintetizado a partir de sus cifras "
            "mensuales: sus percentiles no son los de un año observado.");
    if (e.fuenteSintetica)
        a.push_back(
            "El fichero de origen es un año típico sintético (lo dice su cabecera): le "
            "faltan los extremos del registro de la estación; compárese con los "
            "valores de la cabecera.");
    if (v.tc0 > kSinCalefaccion || v.tc > kSinCalefaccion)
        a.push_back("La temperatura de diseño de calefacción (" + Grados(std::max(v.tc0, v.tc)) +
                    ") supera 18 ºC: la localidad no tiene temporada de calefacción y su día de "
                    "diseño de calefacción no describe ningún invierno.");
    return c;
}

}  // namespace orvena
