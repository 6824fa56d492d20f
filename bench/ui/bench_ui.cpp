// The desktop's chart operations at their working sizes: the psychrometric
// chart, a year of hourly crosses and one readout; all months on the sun-path
// chart with its replot; a design-day calculation with both files and both
// charts. Run under the offscreen platform.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QLabel>
#include <filesystem>
#include <fstream>

#include "core/directorios.h"
#include "extreme_days/dias_extremos.h"
#include "ficheros.h"
#include "generador.h"
#include "instalacion_pequena.h"
#include "locations/ciudad.h"
#include "psychrometrics/psicrometrico.h"
#include "ui/extremos/graficos_dias_extremos.h"
#include "ui/psicrometria/imagen_psicro.h"
#include "ui/psicrometria/lectura_psicro.h"
#include "ui/solar/grafico_posicion_solar.h"
#include "weather/leer_met.h"

namespace {

namespace fs = std::filesystem;

void BM_DiagramaPsicrometrico(benchmark::State& state) {
    orvena::Psicrometrico diagrama;
    orvena::ImagenPsicro imagen;
    imagen.PonerDiagrama(&diagrama);
    imagen.resize(1200, 800);
    for (auto _ : state) {
        imagen.DibujarDiagrama();
        benchmark::DoNotOptimize(imagen.Imagen().constBits());
    }
}
BENCHMARK(BM_DiagramaPsicrometrico)->Unit(benchmark::kMillisecond);

void BM_RepresentarAno(benchmark::State& state) {
    const fs::path ruta = fs::temp_directory_path() / "orvena_bench_ui_ano.met";
    orvena::prueba::EscribirTodo(ruta, orvena::prueba::TextoPlausible());
    orvena::LeerMet met;
    if (!met.LeerFichero(ruta.string())) state.SkipWithError("the weather file was not read");
    fs::remove(ruta);
    orvena::Psicrometrico diagrama;
    orvena::ImagenPsicro imagen;
    imagen.PonerDiagrama(&diagrama);
    imagen.resize(1200, 800);
    const orvena::IntervaloPsicro ano;
    for (auto _ : state) {
        state.PauseTiming();
        imagen.DibujarDiagrama();
        state.ResumeTiming();
        imagen.AnadirCruces(orvena::EstadosHorarios(met, ano), 0xFF0000);
    }
    state.counters["cruces"] = static_cast<double>(imagen.NumeroCruces());
}
BENCHMARK(BM_RepresentarAno)->Unit(benchmark::kMillisecond);

void BM_LecturaPuntero(benchmark::State& state) {
    orvena::Psicrometrico diagrama;
    orvena::ImagenPsicro imagen;
    imagen.PonerDiagrama(&diagrama);
    imagen.resize(1200, 800);
    imagen.DibujarDiagrama();
    float x = 100;
    for (auto _ : state) {
        auto lectura = orvena::LeerPunto(diagrama, x, 600);
        benchmark::DoNotOptimize(lectura);
        x = x < 1100 ? x + 7 : 100;
    }
}
BENCHMARK(BM_LecturaPuntero)->Unit(benchmark::kMicrosecond);

void BM_TodosLosMeses(benchmark::State& state) {
    QCustomPlot grafico;
    orvena::GraficoPosicionSolar sol(&grafico, new QLabel);
    grafico.resize(1000, 600);
    for (auto _ : state) sol.MostrarMeses(36.82f, 21);
}
BENCHMARK(BM_TodosLosMeses)->Unit(benchmark::kMillisecond);

// A temporary installation built from the shared fixture.
fs::path PrepararInstalacion() {
    const fs::path raiz = fs::temp_directory_path() / "orvena_bench_ui_extremos";
    orvena::prueba::PonerInstalacionPequena(raiz);
    return raiz;
}

void BM_CalcularDiasExtremos(benchmark::State& state) {
    const fs::path raiz = PrepararInstalacion();
    orvena::DiasExtremos d;
    d.PonTexto("Localidad", "Madrid");
    QCustomPlot cal, ref;
    cal.resize(600, 400);
    ref.resize(600, 400);
    orvena::GraficosDiasExtremos graficos(&cal, &ref);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(raiz / "salida.txt");
        state.ResumeTiming();
        const bool bien = d.Calcular() && d.EscribirFicherosExtremos();
        graficos.CrearSeries();
        graficos.Dibujar(d.Resultado());
        graficos.AplicarSeleccion({true});
        if (!bien) state.SkipWithError("the calculation failed");
    }
    orvena::Ciudad::Liberar();
    orvena::Directorios::Liberar();
    fs::remove_all(raiz);
}
BENCHMARK(BM_CalcularDiasExtremos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
