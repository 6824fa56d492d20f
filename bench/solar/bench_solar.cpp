// Solar position and sun-path diagrams.
#include <benchmark/benchmark.h>

#include "solar/horizonte.h"

namespace {

using orvena::PosicionSolar;

// One position per call, walking the hours of a year as the hourly
// magnitudes do, so that day and night moments mix as in real use.
void BM_CalcularPosicion(benchmark::State& state) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    int mes = 1, dia = 1, hora = 1;
    float acimut, altura, cenit;
    for (auto _ : state) {
        c.CalcularPosicion(36.82f, mes, dia, static_cast<float>(hora) - 0.5f, acimut, altura,
                           cenit);
        benchmark::DoNotOptimize(acimut);
        benchmark::DoNotOptimize(altura);
        benchmark::DoNotOptimize(cenit);
        if (++hora > 24) {
            hora = 1;
            if (++dia > 28) {
                dia = 1;
                mes = mes % 12 + 1;
            }
        }
    }
}
BENCHMARK(BM_CalcularPosicion);

// Daytime only: the full path through the vector and the angles.
void BM_CalcularPosicionDeDia(benchmark::State& state) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    float hora = 8.0f;
    float acimut, altura, cenit;
    for (auto _ : state) {
        c.CalcularPosicion(36.82f, 6, 21, hora, acimut, altura, cenit);
        benchmark::DoNotOptimize(acimut);
        benchmark::DoNotOptimize(altura);
        hora = hora >= 16.0f ? 8.0f : hora + 0.37f;
    }
}
BENCHMARK(BM_CalcularPosicionDeDia);

// Worst case: a new date on every call, so nothing of the day is reused.
void BM_CalcularPosicionFechaNueva(benchmark::State& state) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    int mes = 1, dia = 1;
    float hora = 8.0f;
    float acimut, altura, cenit;
    for (auto _ : state) {
        c.CalcularPosicion(36.82f, mes, dia, hora, acimut, altura, cenit);
        benchmark::DoNotOptimize(acimut);
        benchmark::DoNotOptimize(altura);
        hora = hora >= 16.0f ? 8.0f : hora + 0.37f;
        if (++dia > 28) {
            dia = 1;
            mes = mes % 12 + 1;
        }
    }
}
BENCHMARK(BM_CalcularPosicionFechaNueva);

void BM_CalcularVectorSolar(benchmark::State& state) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    float hora = 8.0f;
    double x, y, z;
    for (auto _ : state) {
        c.CalcularVectorSolar(36.82f, 6, 21, hora, x, y, z);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(z);
        hora = hora >= 16.0f ? 8.0f : hora + 0.37f;
    }
}
BENCHMARK(BM_CalcularVectorSolar);

// Twelve paths at 0.01 h steps plus the 24 hour-mark lists.
void BM_DiagramaMeses(benchmark::State& state) {
    for (auto _ : state) {
        auto d = orvena::DiagramaMeses(36.82f, 21);
        benchmark::DoNotOptimize(d.trayectorias.data());
    }
}
BENCHMARK(BM_DiagramaMeses)->Unit(benchmark::kMillisecond);

void BM_DiagramaDia(benchmark::State& state) {
    for (auto _ : state) {
        auto d = orvena::DiagramaDia(36.82f, 6, 21);
        benchmark::DoNotOptimize(d.trayectorias.data());
    }
}
BENCHMARK(BM_DiagramaDia)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
