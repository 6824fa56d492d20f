// One design-day calculation as the view runs it: Calcular (GDR.TXT lookup,
// twelve monthly histograms, both days, trace) and the two hourly files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/directorios.h"
#include "extreme_days/dias_extremos.h"
#include "instalacion_pequena.h"
#include "locations/ciudad.h"

namespace {

namespace fs = std::filesystem;

// A temporary installation built from the shared fixture.
fs::path PrepararInstalacion() {
    const fs::path raiz = fs::temp_directory_path() / "orvena_bench_dias_extremos";
    orvena::prueba::PonerInstalacionPequena(raiz);
    return raiz;
}

void BM_CalcularDiasExtremos(benchmark::State& state) {
    const fs::path raiz = PrepararInstalacion();
    orvena::DiasExtremos d;
    d.PonTexto("Localidad", "Madrid");
    for (auto _ : state) {
        // The trace grows by 106 lines a run; keep it from growing without end.
        state.PauseTiming();
        fs::remove(raiz / "salida.txt");
        state.ResumeTiming();
        bool bien = d.Calcular() && (state.range(0) == 0 || d.EscribirFicherosExtremos());
        benchmark::DoNotOptimize(bien);
        if (!bien) state.SkipWithError("the calculation failed");
    }
    orvena::Ciudad::Liberar();
    orvena::Directorios::Liberar();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(raiz);
}
// Argument 1: with the two hourly files, as the view does after every
// calculation; 0: the calculation and its trace alone.
BENCHMARK(BM_CalcularDiasExtremos)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
