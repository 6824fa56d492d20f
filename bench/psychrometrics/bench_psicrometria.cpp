// Moist-air state, saturation and wet-bulb searches, and the chart drawing.
// The states cycle through a year-like spread of dry bulbs and humidities so
// that no single input's iteration count dominates.
#include <benchmark/benchmark.h>

#include <vector>

#include "psychrometrics/corriente_aire.h"
#include "psychrometrics/lienzo.h"
#include "psychrometrics/psicrometrico.h"

namespace {

using orvena::CorrienteAire;

struct Estado {
    float t, w;
};

const std::vector<Estado>& Estados() {
    static const std::vector<Estado> estados = [] {
        std::vector<Estado> v;
        for (int i = 0; i < 64; ++i) {
            const float t = -10.0f + 0.7f * static_cast<float>(i);  // -10 to 34 °C
            CorrienteAire a;
            a.pont_hr(t, 20.0f + static_cast<float>(i % 8) * 10.0f, 101325.0f);
            v.push_back({t, static_cast<float>(a.dame("w"))});
        }
        return v;
    }();
    return estados;
}

// pont_w, then the dew point, wet bulb, enthalpy and specific volume: what
// the hourly magnitudes compute for every hour.
void BM_EstadoCompleto(benchmark::State& state) {
    const auto& estados = Estados();
    CorrienteAire aire;
    std::size_t i = 0;
    for (auto _ : state) {
        const Estado& e = estados[i++ % estados.size()];
        aire.pont_w(e.t, e.w, 95000.0f);
        benchmark::DoNotOptimize(aire.dame("tr"));
        benchmark::DoNotOptimize(aire.dame("th"));
        benchmark::DoNotOptimize(aire.dame("h"));
        benchmark::DoNotOptimize(aire.dame("ve"));
    }
}
BENCHMARK(BM_EstadoCompleto);

void BM_pSatVap(benchmark::State& state) {
    float t = -20.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvena::pSatVap(t));
        t = t > 40.0f ? -20.0f : t + 0.37f;
    }
}
BENCHMARK(BM_pSatVap);

void BM_tSatVap(benchmark::State& state) {
    std::vector<float> presiones;
    for (const auto& e : Estados()) presiones.push_back(95000.0f * e.w / (0.622f + e.w));
    std::size_t i = 0;
    long pasos = 0;
    for (auto _ : state) {
        int n = 0;
        benchmark::DoNotOptimize(orvena::tSatVap(presiones[i++ % presiones.size()], n));
        pasos += n;
    }
    state.counters["pasos"] =
        benchmark::Counter(static_cast<double>(pasos), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_tSatVap);

void BM_tBulboHumedo(benchmark::State& state) {
    const auto& estados = Estados();
    std::size_t i = 0;
    long pasos = 0;
    for (auto _ : state) {
        const Estado& e = estados[i++ % estados.size()];
        int n = 0;
        benchmark::DoNotOptimize(orvena::tBulboHumedo(e.t, e.w, n));
        pasos += n;
    }
    state.counters["pasos"] =
        benchmark::Counter(static_cast<double>(pasos), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_tBulboHumedo);

// Keeps every vertex, as a painter would receive them.
class LienzoGrabador : public orvena::Lienzo {
public:
    void MoverA(int x, int y) override { puntos.push_back({x, y, false}); }
    void LineaA(int x, int y) override { puntos.push_back({x, y, true}); }
    void PonColorLapiz(std::uint32_t c) override { color = c; }
    struct Punto {
        int x, y;
        bool linea;
    };
    std::vector<Punto> puntos;
    std::uint32_t color = 0;
};

void BM_DibujarDiagrama(benchmark::State& state) {
    orvena::Psicrometrico psicro;
    psicro.PonerAltitud(650.0f);
    psicro.PonerOrigen(0, 0, 0, 0, 1);
    LienzoGrabador lienzo;
    for (auto _ : state) {
        lienzo.puntos.clear();
        psicro.DibujarDiagrama(lienzo, 900.0f, 600.0f);
        benchmark::DoNotOptimize(lienzo.puntos.data());
    }
    state.counters["vertices"] = static_cast<double>(lienzo.puntos.size());
}
BENCHMARK(BM_DibujarDiagrama)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
