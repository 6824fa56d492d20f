// The hourly magnitudes the program offers everywhere (chart, export,
// statistics): one table that gives each label its column, its export key and
// formats and the hours its statistics count.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvena {

// The hourly columns: the ten read from the weather file, then the eleven
// derived from them.
enum class Columna : std::uint8_t {
    // From the file.
    Seca,             // dry-bulb temperature, °C
    Cielo,            // sky temperature, °C
    Directa,          // direct radiation on the horizontal, W/m²
    Difusa,           // diffuse radiation on the horizontal, W/m²
    Humedad,          // humidity ratio, kg/kg
    HumedadRelativa,  // %
    VelocidadViento,  // m/s
    DireccionViento,  // degrees from north
    Acimut,           // solar azimuth, degrees
    Cenit,            // solar zenith angle, degrees
    // Derived.
    Altura,           // solar altitude, degrees
    Rocio,            // dew point, °C
    Humeda,           // wet bulb, °C
    Entalpia,         // J per kg dry air
    Volumen,          // specific volume, m³ per kg dry air
    CalorEspecifico,  // humid specific heat, J per kg dry air and K
    DirectaNormal,    // direct normal irradiance, W/m²
    DirectaSuperficie,
    DifusaSuperficie,
    ReflejadaSuperficie,
    GlobalSuperficie,
};

inline constexpr int kColumnasFichero = 10;
inline constexpr int kColumnasDerivadas = 11;

inline constexpr bool EsDerivada(Columna c) { return static_cast<int>(c) >= kColumnasFichero; }
// Columns filled by the irradiance computation (the rest of the derived ones
// come from the psychrometric pass).
inline constexpr bool EsDeRadiacion(Columna c) { return c >= Columna::DirectaNormal; }

// Which hours the statistics of a magnitude count, and its extra results.
enum class TipoEstadistica : std::uint8_t {
    Ninguna,           // not offered by the statistics
    Simple,            // every hour in the window
    DiurnaHorizontal,  // hours whose file diffuse radiation is not 0
    DiurnaSuperficie,  // hours whose diffuse irradiance on the surface is not 0
    Temperatura,       // every hour, plus degree-days and depression
};

struct Magnitud {
    std::string_view etiqueta;
    Columna columna;
    float factor;                         // applied to the column (1000 for g/kg)
    std::string_view clave;               // export key; empty: not exported
    std::string_view formatoExportacion;  // display pattern of the export
    std::string_view formatoEstadistica;  // empty: not offered by the statistics
    TipoEstadistica tipo;

    bool Exportable() const { return !clave.empty(); }
    bool ConEstadistica() const { return tipo != TipoEstadistica::Ninguna; }
    // Sky, dew-point and wet-bulb temperatures report their depression below
    // the dry bulb; the dry bulb itself does not.
    bool ConDepresion() const {
        return tipo == TipoEstadistica::Temperatura && columna != Columna::Seca;
    }
};

// The 22 magnitudes in the order the program lists them.
const std::array<Magnitud, 22>& TablaMagnitudes();

// The magnitude of a label, or nullptr. Labels are compared byte for byte.
const Magnitud* BuscarMagnitud(std::string_view etiqueta);
// The exported magnitude of an export key ("ts", "Dir_nor"…), or nullptr.
const Magnitud* BuscarPorClave(std::string_view clave);

// Number of decimals of a display pattern ("0.00" → 2).
int DecimalesDe(std::string_view patron);

}  // namespace orvena
