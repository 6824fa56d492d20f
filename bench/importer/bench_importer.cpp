// EPW import throughput: one file read and converted in memory, every shared
// file imported at once (in parallel) into a fresh installation, and the
// synthesis of one year.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "importer/importar.h"
#include "importer/sintesis.h"

namespace {

namespace fs = std::filesystem;
using namespace orvena::importacion;

const fs::path kEpw = fs::path(ORVENA_SHARED_DATA) / "epw";

std::vector<std::string> TodosLosEpw() {
    std::vector<std::string> r;
    if (!fs::exists(kEpw)) return r;
    for (const auto& e : fs::recursive_directory_iterator(kEpw))
        if (e.path().extension() == ".epw") r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
}

void BM_PrepararUnEpw(benchmark::State& state) {
    std::string ruta = (kEpw / "swec" / "ESP_Almeria.084870_SWEC.epw").string();
    if (!fs::exists(ruta)) {
        state.SkipWithError("sin datos compartidos");
        return;
    }
    for (auto _ : state) {
        EpwPreparado p = PrepararEpw(ruta, {});
        benchmark::DoNotOptimize(p.textoHorario.data());
    }
}
BENCHMARK(BM_PrepararUnEpw)->Unit(benchmark::kMillisecond);

// A fresh, empty installation of the benchmark's own (removed afterwards).
class InstalacionVacia {
public:
    InstalacionVacia()
        : dir_(fs::temp_directory_path() /
               ("orvena_bench_importer_" + std::to_string(::getpid()))) {}
    ~InstalacionVacia() { fs::remove_all(dir_); }
    Instalacion Vaciar() const {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "meteo");
        return {(dir_ / "meteo" / "LocalidadesCC").string(), (dir_ / "GDR.TXT").string(),
                (dir_ / "meteo").string() + "/", ""};
    }

private:
    fs::path dir_;
};

void Contadores(benchmark::State& state, std::size_t ficheros, std::size_t instalados) {
    state.counters["ficheros"] = static_cast<double>(ficheros);
    state.counters["instalados"] = static_cast<double>(instalados);
    // Seconds of wall time per file.
    state.counters["por_fichero"] = benchmark::Counter(
        static_cast<double>(ficheros),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every file, read, converted and committed (hourly files, origin table,
// GDR.TXT, catalogue, each synced) into an empty installation; `preparar`
// converts the files.
template <class Preparar>
void ImportarTodos(benchmark::State& state, Preparar preparar) {
    auto rutas = TodosLosEpw();
    if (rutas.empty()) {
        state.SkipWithError("sin datos compartidos");
        return;
    }
    InstalacionVacia vacia;
    std::size_t instalados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Instalacion ins = vacia.Vaciar();
        state.ResumeTiming();
        auto preparados = preparar(ins, rutas);
        std::vector<Instalado> hechos;
        if (!Instalar(ins, preparados, hechos)) state.SkipWithError("no se pudo instalar");
        instalados = hechos.size();
    }
    Contadores(state, rutas.size(), instalados);
}

// As importar-epw does it: each hourly file is written as soon as it is
// converted, while the others still are.
void BM_ImportarTodos(benchmark::State& state) {
    ImportarTodos(state, [](const Instalacion& ins, const auto& rutas) {
        return PrepararEscribiendo(ins, rutas, {});
    });
}
BENCHMARK(BM_ImportarTodos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with every file converted first and then written in one batch.
void BM_ImportarTodosDespues(benchmark::State& state) {
    ImportarTodos(
        state, [](const Instalacion&, const auto& rutas) { return PrepararEnParalelo(rutas, {}); });
}
BENCHMARK(BM_ImportarTodosDespues)->Unit(benchmark::kMillisecond)->UseRealTime();

// The write phase alone: the files already converted in memory.
void BM_ConfirmarTodos(benchmark::State& state) {
    auto rutas = TodosLosEpw();
    if (rutas.empty()) {
        state.SkipWithError("sin datos compartidos");
        return;
    }
    const auto preparados = PrepararEnParalelo(rutas, {});
    InstalacionVacia vacia;
    std::size_t instalados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Instalacion ins = vacia.Vaciar();
        auto copia = preparados;
        state.ResumeTiming();
        std::vector<Instalado> hechos;
        if (!Instalar(ins, copia, hechos)) state.SkipWithError("no se pudo instalar");
        instalados = hechos.size();
    }
    Contadores(state, rutas.size(), instalados);
}
BENCHMARK(BM_ConfirmarTodos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sintetizar(benchmark::State& state) {
    orvena::RegistroGDR r;
    r.corta = "Banco";
    r.zona = "INTERIOR";
    r.latitud = 40.4f;
    r.valores.mediaMaxima = {10, 12, 16, 18, 22, 28, 32, 31, 27, 20, 14, 10};
    r.valores.mediaMinima = {1, 2, 4, 6, 10, 15, 18, 18, 15, 10, 5, 2};
    r.valores.desvMaxima.fill(3);
    r.valores.desvMinima.fill(2.5f);
    r.valores.radiacion = {7000,  10000, 15000, 19000, 23000, 26000,
                           27000, 23000, 17000, 12000, 8000,  6000};
    r.valores.humedad = {4, 4, 5, 6, 7, 8, 8, 8, 8, 7, 5, 4};
    for (auto _ : state) {
        SerieHoraria s;
        Sintetizar(r, {}, s);
        benchmark::DoNotOptimize(s.seca.data());
    }
}
BENCHMARK(BM_Sintetizar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
