// Editing of the horizon profile with clicks on the sun-path chart, and the
// sun paths of one day or of the same day in every month.
#include "solar/horizonte.h"

#include <algorithm>
#include <cmath>

namespace orvena {

namespace {

constexpr float kSeparacionMinima = 5.0f;  // degrees of azimuth between points
constexpr float kTolerancia = 0.5f;        // degrees, for a right click

}  // namespace

PerfilHorizonte::PerfilHorizonte() : puntos_{{-180.0f, 0.0f}, {180.0f, 0.0f}} {}

bool PerfilHorizonte::AnadirPunto(float x, float y) {
    if (y > 100.0f || y < 0.0f || x < -180.0f || x > 180.0f) return false;
    for (const auto& p : puntos_)
        if (std::fabs(p.acimut - x) < kSeparacionMinima) return false;
    // The first click on the flat horizon raises all of it.
    if (puntos_.size() == 2)
        for (auto& p : puntos_) p.altura = y;
    auto sitio =
        std::upper_bound(puntos_.begin(), puntos_.end(), x,
                         [](float acimut, const PuntoHorizonte& p) { return acimut < p.acimut; });
    puntos_.insert(sitio, PuntoHorizonte{x, y});
    return true;
}

void PerfilHorizonte::QuitarEn(float x, float y) {
    if (puntos_.empty()) return;
    // The two ends are never removed, only lowered.
    if (std::fabs(x - -180.0f) < kTolerancia) {
        puntos_.front().altura = 0.0f;
        return;
    }
    if (std::fabs(x - 180.0f) < kTolerancia) {
        puntos_.back().altura = 0.0f;
        return;
    }
    for (std::size_t i = 0; i < puntos_.size(); ++i) {
        const auto& p = puntos_[i];
        if (std::fabs(p.acimut - x) < kTolerancia && std::fabs(p.altura - y) < kTolerancia)
            puntos_.erase(puntos_.begin() + static_cast<std::ptrdiff_t>(i));
        // The walk goes on with the next index, so the point that slid into
        // the deleted place is not examined: of two neighbouring points under
        // the cursor one click removes the first and the next click the other.
    }
}

void PerfilHorizonte::CopiarA(PosicionSolar& calculadora) const {
    calculadora.DimensionarHorizonte(static_cast<double>(puntos_.size()));
    for (std::size_t i = 0; i < puntos_.size(); ++i)
        calculadora.PonerPuntoHorizonte(static_cast<int>(i), puntos_[i].acimut, puntos_[i].altura);
}

void PerfilHorizonte::MostrarDesde(const PosicionSolar& calculadora) {
    std::int32_t n = 0;
    calculadora.DameEntero("Tamaño horizonte", n);
    std::vector<float> xs(static_cast<std::size_t>(std::max(n, 0)));
    std::vector<float> ys(xs.size());
    calculadora.ObtenerHorizonte("Horizonte X", xs.data());
    calculadora.ObtenerHorizonte("Horizonte Y", ys.data());
    puntos_.clear();
    for (std::size_t i = 0; i < xs.size(); ++i) puntos_.push_back({xs[i], ys[i]});
}

namespace {

// Samples the path every 0.01 h from sunrise + 0.01 while t <= sunset. The
// time is a float accumulated by repeated addition, so the number of samples
// is that of the float sequence. Moments the day test counts as night (just
// before sunset, or past it when the sun does not set) are left out: their
// position is (0, 0), a point on the horizon that is not on the path.
TrayectoriaSolar Trayectoria(PosicionSolar& calculadora, float latitud, int mes, int dia,
                             float salida, float puesta) {
    TrayectoriaSolar puntos;
    if (puesta > salida) puntos.reserve(static_cast<std::size_t>((puesta - salida) * 100.0f) + 2);
    float acimut, altura, cenit;
    for (float t = static_cast<float>(salida + 0.01); t <= puesta;
         t = static_cast<float>(t + 0.01)) {
        calculadora.CalcularPosicion(latitud, mes, dia, t, acimut, altura, cenit);
        if (calculadora.EsDeDia()) puntos.push_back({acimut, altura});
    }
    return puntos;
}

// Adds the position at the whole hours strictly between sunrise and sunset
// that the day test counts as day.
void MarcasHorarias(PosicionSolar& calculadora, float latitud, int mes, int dia, float salida,
                    float puesta, DiagramaSolar& diagrama) {
    float acimut, altura, cenit;
    for (int h = 0; h < 24; ++h) {
        const auto hora = static_cast<float>(h);
        if (!(salida < hora && hora < puesta)) continue;
        calculadora.CalcularPosicion(latitud, mes, dia, hora, acimut, altura, cenit);
        if (calculadora.EsDeDia())
            diagrama.horas[static_cast<std::size_t>(h)].push_back({acimut, altura});
    }
}

}  // namespace

DiagramaSolar DiagramaDia(float latitud, int mes, int dia) {
    PosicionSolar calculadora(latitud, mes, dia, 12.0f);
    float salida, puesta;
    calculadora.CalcularSalidaPuesta(latitud, mes, dia, salida, puesta);
    DiagramaSolar diagrama;
    diagrama.trayectorias.push_back(Trayectoria(calculadora, latitud, mes, dia, salida, puesta));
    MarcasHorarias(calculadora, latitud, mes, dia, salida, puesta, diagrama);
    return diagrama;
}

DiagramaSolar DiagramaMeses(float latitud, int dia) {
    PosicionSolar calculadora(latitud, 1, dia, 12.0f);
    DiagramaSolar diagrama;
    float salida[12], puesta[12];
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        calculadora.CalcularSalidaPuesta(latitud, m, dia, salida[i], puesta[i]);
        diagrama.trayectorias.push_back(
            Trayectoria(calculadora, latitud, m, dia, salida[i], puesta[i]));
    }
    // Each hour's list joins that hour's positions over the year, in month
    // order.
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        MarcasHorarias(calculadora, latitud, m, dia, salida[i], puesta[i], diagrama);
    }
    return diagrama;
}

}  // namespace orvena
