// The hourly table of `orvena-cli horario` for a whole year, as CSV and as
// JSON, written into memory: the JSON must not cost much more than the CSV
// (every number is formatted once in both).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "cli/tabla_horaria.h"
#include "core/directorios.h"
#include "ficheros.h"
#include "generador.h"
#include "instalacion_pequena.h"
#include "weather/leer_met.h"
#include "weather/preparacion.h"

namespace fs = std::filesystem;
using namespace orvena;

namespace {

// A year of the sample installation when the build made it, else a generated
// plausible one, prepared for the whole range.
struct Ano {
    LeerMet met;
    Ano() {
        const fs::path dir =
            fs::temp_directory_path() / ("orvena_bench_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path fichero = dir / "ano.met";
        prueba::EscribirAnoDeMuestra(fichero);
        if (!met.LeerFichero(fichero.string())) std::abort();
        fs::remove_all(dir);
        met.PonerIntervalo(1, 1, 1, 12, 31, 24);
        met.CalcularPsicrometria(101325.0f);
        const float x[] = {-180.0f, 180.0f}, y[] = {0.0f, 0.0f};
        met.CalcularRadiacion(x, y, 2);
    }
};

const LeerMet& Datos() {
    static Ano a;
    return a.met;
}

std::size_t bytes = 0;
void Descartar(std::string& s) {
    bytes += s.size();
    benchmark::DoNotOptimize(s.data());
    s.clear();
}

void BM_HorarioCsv(benchmark::State& state) {
    const LeerMet& met = Datos();
    std::string s;
    for (auto _ : state) {
        bytes = 0;
        cli::TablaHorariaCsv(met, '.', s, Descartar);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HorarioCsv)->Unit(benchmark::kMillisecond);

void BM_HorarioJson(benchmark::State& state) {
    const LeerMet& met = Datos();
    std::string s;
    for (auto _ : state) {
        bytes = 0;
        cli::TablaHorariaJson(met, s, Descartar);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HorarioJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
