// Monthly temperature distributions of the design-day generator: 1 °C bins,
// the normal integral, the histogram of a month rebuilt from its mean daily
// extremes and their deviations, cumulative tables and percentiles.
#pragma once

#include <array>
#include <cstdint>

namespace orvena {

// Bins -49..50 (1 °C wide); table entry i belongs to bin i - 49.
inline constexpr int kCasillaMinima = -49;
inline constexpr int kCasillaMaxima = 50;
inline constexpr int kNumCasillas = 100;
using TablaCasillas = std::array<float, kNumCasillas>;

inline constexpr std::size_t Entrada(int casilla) {
    return static_cast<std::size_t>(casilla - kCasillaMinima);
}

// Occupied range [inferior, superior] of a table, in bins. Empty while
// inferior > superior.
struct RangoCasillas {
    std::int32_t inferior = 0;
    std::int32_t superior = 0;
    static RangoCasillas Vacio() { return {kCasillaMaxima, kCasillaMinima}; }
    bool EstaVacio() const { return inferior > superior; }
    void Ampliar(const RangoCasillas& otro);
    bool operator==(const RangoCasillas&) const = default;
};

// Bin of a temperature: the whole part truncated toward zero, minus 1 for a
// negative value (so -3.0 falls into -4), clamped to -49..50.
int CasillaTemperatura(float temperatura);

struct IntegralNormal {
    float z = 0;             // score with 1 - Φ(z) = p, when alcanzado
    float acumulado = 0;     // Φ(n·h)
    bool alcanzado = false;  // false when no node reaches 1 - p (or it lies below the first)
};
// Φ by Simpson's rule on n intervals of width h from 0 (toward negative
// scores for a negative h), and the score whose upper tail is p, by linear
// interpolation between the odd nodes that bracket 1 - p.
IntegralNormal IntegrarNormal(int intervalos, float paso, float cola);

// Everything a month's histogram depends on.
struct DatosMes {
    int dias = 31;
    float mediaMaxima = 0, mediaMinima = 0;      // mean daily maximum and minimum, °C
    float desvMaxima = 0, desvMinima = 0;        // their standard deviations, °C
    float factorMuestra = 0;                     // days per month * factor: days cut from the tails
    float a1 = 0, fase1 = 0, a2 = 0, fase2 = 0;  // daily profile harmonics (phases in degrees)
};

struct HistogramaMensual {
    TablaCasillas horas{};  // expected hours of the month per bin
    RangoCasillas rango = RangoCasillas::Vacio();
    bool valido = false;    // false when the sample factor puts the tail out of reach
    float colaExtrema = 0;  // z_e
};
// The 15 classes of the standard normal variable between ±z_e, where
// 1 - Φ(z_e) = 1/N: class 1 the warmest, class 8 centred on 0, 9..15 mirroring
// 7..1; the middle class also takes the two tails beyond ±z_e.
struct ClasesNormales {
    std::array<float, 16> puntuacion{};    // X[j], mean score inside class j (index 0 unused)
    std::array<float, 16> probabilidad{};  // P[j]
    float colaExtrema = 0;                 // z_e
    bool valido = false;  // false when 1/N lies out of the nodes' reach (N <= 2 or N > ~31 500)
};
ClasesNormales CalcularClases(float dias);

// Each class day sampled every 20 minutes along the two-harmonic profile.
// The classes depend only on N = days * sample factor, so months of the same
// length may share them.
HistogramaMensual HistogramaMes(const DatosMes& datos, const ClasesNormales& clases);
HistogramaMensual HistogramaMes(const DatosMes& datos);

// Makes a table cumulative over [inferior, superior]: entries below stay as
// they are (0), entries above hold the last cumulative value.
void Acumular(TablaCasillas& tabla, const RangoCasillas& rango);

enum class ModoPercentil { Interpolar, Leer };
// Interpolar: temperature at which the cumulative table reaches x, linear
// between bin edges; beyond the distribution, its edge (superior + 1 for x at
// or above the top, inferior below the bottom). Leer: the table value at the
// bin x truncated toward zero names, clamped to the table.
float BuscarPercentil(ModoPercentil modo, float x, const TablaCasillas& tabla,
                      const RangoCasillas& rango);

}  // namespace orvena
