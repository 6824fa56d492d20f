#include "extreme_days/estadistica.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace orvena {

namespace {

constexpr std::size_t kClases = 15;
constexpr int kMuestrasDia = 72;  // one every 20 minutes
constexpr double kGradoHorario = 0.017453292;
constexpr int kIntervalosNormal = 80;

double Densidad(double z) { return std::exp(-z * z / 2.0) / std::sqrt(2.0 * std::numbers::pi); }

}  // namespace

void RangoCasillas::Ampliar(const RangoCasillas& otro) {
    inferior = std::min(inferior, otro.inferior);
    superior = std::max(superior, otro.superior);
}

int CasillaTemperatura(float temperatura) {
    const double t = temperatura;
    if (!(t < kCasillaMaxima + 1.0)) return t != t ? kCasillaMinima : kCasillaMaxima;
    if (t < kCasillaMinima - 1.0) return kCasillaMinima;
    int b = static_cast<int>(std::trunc(t));
    if (t < 0) --b;
    return std::clamp(b, kCasillaMinima, kCasillaMaxima);
}

IntegralNormal IntegrarNormal(int intervalos, float paso, float cola) {
    IntegralNormal r;
    const float q = 1.0f - cola;
    const double h = paso;
    // Odd nodes i = 1, 3, ... (x = (i - 1) h) carry the cumulative values.
    float anterior = 0.5f;  // C at node i - 2
    float xAnterior = 0;
    float f0 = static_cast<float>(Densidad(0.0));  // density at node i - 2
    bool buscando = true;
    if (anterior > q) buscando = false;  // target below the first node: out of reach
    for (int i = 3; i <= intervalos + 1; i += 2) {
        const float x1 = static_cast<float>((i - 2) * h);
        const float x2 = static_cast<float>((i - 1) * h);
        const float f1 = static_cast<float>(Densidad(x1));
        const float f2 = static_cast<float>(Densidad(x2));
        const float c = static_cast<float>(anterior + h / 3.0 * (f0 + 4.0 * f1 + f2));
        f0 = f2;
        if (buscando && c > q) {
            r.z = static_cast<float>(xAnterior + 2.0 * h * (q - anterior) / (c - anterior));
            r.alcanzado = true;
            buscando = false;
        }
        anterior = c;
        xAnterior = x2;
    }
    r.acumulado = anterior;
    return r;
}

ClasesNormales CalcularClases(float n) {
    ClasesNormales c;
    const IntegralNormal extremo = IntegrarNormal(kIntervalosNormal, 0.05f, 1.0f / n);
    if (!extremo.alcanzado || !(extremo.z > 0)) return c;
    const float ze = extremo.z;
    c.colaExtrema = ze;

    const float dz = 2.0f * ze / 15.0f;
    std::array<float, kClases + 1> limites{};
    limites[0] = ze;
    for (std::size_t j = 1; j <= kClases; ++j) limites[j] = limites[j - 1] - dz;

    auto& x = c.puntuacion;
    auto& p = c.probabilidad;
    float phiInferior = 0;
    for (std::size_t j = 1; j <= 8; ++j) {
        const float u = limites[j - 1];
        const float l = limites[j];
        const float phiU =
            j == 1 ? IntegrarNormal(kIntervalosNormal, u / kIntervalosNormal, 0.5f).acumulado
                   : phiInferior;
        const float phiL = IntegrarNormal(kIntervalosNormal, l / kIntervalosNormal, 0.5f).acumulado;
        phiInferior = phiL;
        p[j] = std::fabs(phiU - phiL);
        x[j] = static_cast<float>((Densidad(l) - Densidad(u)) / (phiU - phiL));
    }
    for (std::size_t j = 9; j <= kClases; ++j) {
        x[j] = -x[16 - j];
        p[j] = p[16 - j];
    }
    float suma = 0;
    for (std::size_t j = 1; j <= kClases; ++j) suma += p[j];
    p[8] = p[8] + 1.0f - suma;
    c.valido = true;
    return c;
}

HistogramaMensual HistogramaMes(const DatosMes& d) {
    return HistogramaMes(d, CalcularClases(static_cast<float>(d.dias) * d.factorMuestra));
}

HistogramaMensual HistogramaMes(const DatosMes& d, const ClasesNormales& clases) {
    HistogramaMensual r;
    if (!clases.valido) return r;
    r.colaExtrema = clases.colaExtrema;
    const auto& x = clases.puntuacion;
    const auto& p = clases.probabilidad;

    // The normalised daily profile at the 72 sample times is the same for
    // every class day.
    std::array<double, kMuestrasDia + 1> perfil{};
    for (int k = 1; k <= kMuestrasDia; ++k) {
        const float tau = static_cast<float>(k) / 3.0f;
        perfil[static_cast<std::size_t>(k)] =
            d.a1 * std::cos((15.0 * tau - d.fase1) * kGradoHorario) +
            d.a2 * std::cos((30.0 * tau - d.fase2) * kGradoHorario);
    }
    std::array<std::array<std::int16_t, kNumCasillas>, kClases + 1> cuentas{};
    for (std::size_t j = 1; j <= kClases; ++j) {
        const float tMax = d.mediaMaxima + d.desvMaxima * x[j];
        const float tMin = d.mediaMinima + d.desvMinima * x[j];
        const float media = (tMax + tMin) / 2.0f;
        const float semi = (tMax - tMin) / 2.0f;
        for (int k = 1; k <= kMuestrasDia; ++k) {
            const float t = static_cast<float>(perfil[static_cast<std::size_t>(k)] * semi + media);
            const int b = CasillaTemperatura(t);
            r.rango.inferior = std::min(r.rango.inferior, b);
            r.rango.superior = std::max(r.rango.superior, b);
            ++cuentas[j][Entrada(b)];
        }
    }
    const float horasMes = 24.0f * static_cast<float>(d.dias);
    for (int b = r.rango.inferior; b <= r.rango.superior; ++b) {
        float s = 0;
        for (std::size_t j = 1; j <= kClases; ++j)
            s += static_cast<float>(cuentas[j][Entrada(b)]) * p[j];
        r.horas[Entrada(b)] = horasMes * s / static_cast<float>(kMuestrasDia);
    }
    r.valido = true;
    return r;
}

void Acumular(TablaCasillas& tabla, const RangoCasillas& rango) {
    if (rango.EstaVacio()) return;
    const int lo = std::max(rango.inferior, kCasillaMinima);
    const int hi = std::min(rango.superior, kCasillaMaxima);
    float suma = 0;
    for (int b = lo; b <= hi; ++b) {
        suma += tabla[Entrada(b)];
        tabla[Entrada(b)] = suma;
    }
    // Above the range every hour is colder: the share stays at its total.
    for (int b = hi + 1; b <= kCasillaMaxima; ++b) tabla[Entrada(b)] = suma;
}

float BuscarPercentil(ModoPercentil modo, float x, const TablaCasillas& tabla,
                      const RangoCasillas& rango) {
    if (modo == ModoPercentil::Leer) {
        const double t = std::trunc(static_cast<double>(x));
        int b = kCasillaMinima;
        if (t >= kCasillaMaxima)
            b = kCasillaMaxima;
        else if (t > kCasillaMinima)
            b = static_cast<int>(t);
        return tabla[Entrada(b)];
    }
    const int lo = std::max(rango.inferior, kCasillaMinima);
    const int hi = std::min(rango.superior, kCasillaMaxima);
    for (int b = lo; b <= hi; ++b) {
        const float c = tabla[Entrada(b)];
        if (c > x) {
            const float debajo = b > kCasillaMinima ? tabla[Entrada(b - 1)] : 0.0f;
            return static_cast<float>(static_cast<double>(b) + (x - debajo) / (c - debajo));
        }
    }
    // No bin exceeds x: x lies at or beyond the top of the distribution (or
    // the range is empty), so its upper edge is the answer; a target below an
    // all-zero table gets the lower edge.
    const float cima = lo <= hi ? tabla[Entrada(hi)] : 0.0f;
    return x >= cima ? static_cast<float>(hi + 1) : static_cast<float>(lo);
}

}  // namespace orvena
