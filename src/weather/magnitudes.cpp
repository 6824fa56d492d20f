#include "weather/magnitudes.h"

namespace orvena {

namespace {

using T = TipoEstadistica;
using C = Columna;

constexpr std::array<Magnitud, 22> kTabla{{
    {"Temperatura seca (ºC)", C::Seca, 1.0f, "ts", "0.0", "0.0", T::Temperatura},
    {"Radiación solar directa (W/m²)", C::Directa, 1.0f, "rd", "0", "0", T::DiurnaHorizontal},
    {"Radiación solar difusa (W/m²)", C::Difusa, 1.0f, "rdif", "0", "0", T::DiurnaHorizontal},
    {"Humedad absoluta (kg/kg)", C::Humedad, 1.0f, "w", "0.0000", "", T::Ninguna},
    {"Humedad absoluta (g/kg)", C::Humedad, 1000.0f, "", "", "0.00", T::Simple},
    {"Velocidad del viento (m/s)", C::VelocidadViento, 1.0f, "vv", "0.0", "0", T::Simple},
    {"Dirección del viento (º N)", C::DireccionViento, 1.0f, "dv", "0", "0", T::Simple},
    {"Cenith (º)", C::Cenit, 1.0f, "cenit", "0.0", "0.0", T::Simple},
    {"Altura (º)", C::Altura, 1.0f, "h", "0.0", "0.0", T::Simple},
    {"Azimuth (º)", C::Acimut, 1.0f, "azimuth", "0.0", "0.0", T::Simple},
    {"Temperatura de rocío (ºC)", C::Rocio, 1.0f, "tr", "0.0", "0.0", T::Temperatura},
    {"Temperatura de cielo (ºC)", C::Cielo, 1.0f, "tc", "0.0", "0.0", T::Temperatura},
    {"Temperatura húmeda (ºC)", C::Humeda, 1.0f, "th", "0.0", "0.0", T::Temperatura},
    {"Humedad relativa (%)", C::HumedadRelativa, 1.0f, "hr", "0.0", "0.0", T::Simple},
    {"Entalpía (J/kg)", C::Entalpia, 1.0f, "entalpia", "0", "0", T::Simple},
    {"Volumen específico (m³/kg)", C::Volumen, 1.0f, "vol_esp", "0.000", "0.000", T::Simple},
    {"Calor específico (J/(kg K))", C::CalorEspecifico, 1.0f, "cal_esp", "0", "0.0", T::Simple},
    {"Directa normal (W/m²)", C::DirectaNormal, 1.0f, "Dir_nor", "0", "0", T::DiurnaSuperficie},
    {"Directa (W/m²)", C::DirectaSuperficie, 1.0f, "directa", "0", "0", T::DiurnaSuperficie},
    {"Difusa (W/m²)", C::DifusaSuperficie, 1.0f, "difusa", "0", "0", T::DiurnaSuperficie},
    {"Reflejada (W/m²)", C::ReflejadaSuperficie, 1.0f, "refle", "0", "0", T::DiurnaSuperficie},
    {"Global (W/m²)", C::GlobalSuperficie, 1.0f, "global", "0", "0", T::DiurnaSuperficie},
}};

}  // namespace

const std::array<Magnitud, 22>& TablaMagnitudes() { return kTabla; }

const Magnitud* BuscarMagnitud(std::string_view etiqueta) {
    for (const auto& m : kTabla)
        if (m.etiqueta == etiqueta) return &m;
    return nullptr;
}

const Magnitud* BuscarPorClave(std::string_view clave) {
    if (clave.empty()) return nullptr;
    for (const auto& m : kTabla)
        if (m.clave == clave) return &m;
    return nullptr;
}

int DecimalesDe(std::string_view patron) {
    auto p = patron.find('.');
    if (p == std::string_view::npos) return 0;
    return static_cast<int>(patron.size() - p - 1);
}

}  // namespace orvena
