// Range statistics of one magnitude: minimum, maximum and mean over the range
// and the hour-of-day window, and for temperatures the degree-days and the
// depression below the dry bulb.
#include "weather/leer_met.h"

namespace orvena {

bool LeerMet::CalcularValores(const Texto& etiqueta, float baseCalefaccion, float baseRefrigeracion,
                              Estadisticas& r) {
    r = Estadisticas{};
    const Magnitud* m = BuscarMagnitud(etiqueta);
    if (!m || !m->ConEstadistica()) return false;
    r.formato = Texto(m->formatoEstadistica);
    AsegurarDerivadas(*m);
    if (m->tipo == TipoEstadistica::DiurnaSuperficie)
        AsegurarDerivadas(*BuscarMagnitud("Difusa (W/m²)"));

    const float* col = DameColumna(m->columna);
    const float* seca = DameColumna(Columna::Seca);
    const float* filtro = nullptr;
    if (m->tipo == TipoEstadistica::DiurnaHorizontal) filtro = DameColumna(Columna::Difusa);
    if (m->tipo == TipoEstadistica::DiurnaSuperficie)
        filtro = DameColumna(Columna::DifusaSuperficie);
    const bool temperatura = m->tipo == TipoEstadistica::Temperatura;
    const float factor = m->factor;
    const double baseCal = baseCalefaccion, baseRef = baseRefrigeracion;

    double suma = 0.0, calefaccion = 0.0, refrigeracion = 0.0, depresion = 0.0;
    float maximo = r.maximo, minimo = r.minimo;
    int horas = 0;
    const int ini = ventanaIni_, fin = ventanaFin_;
    RecorrerIntervalo([&](int i, int, int, int hora) {
        if (hora < ini || hora > fin) return;
        if (filtro && filtro[i] == 0.0f) return;
        const float v = factor == 1.0f ? col[i] : col[i] * factor;
        // The first counted hour seeds both extremes, so no magnitude can be
        // hidden behind a starting value.
        if (horas == 0 || v > maximo) maximo = v;
        if (horas == 0 || v < minimo) minimo = v;
        suma += v;
        ++horas;
        if (temperatura) {
            const double d = static_cast<double>(v);
            if (baseCal - d > 0) calefaccion += baseCal - d;
            if (d - baseRef > 0) refrigeracion += d - baseRef;
            const double s = static_cast<double>(seca[i]);
            if (s - d > 0) depresion += s - d;
        }
    });
    r.horas = horas;
    if (horas == 0) return true;
    r.maximo = maximo;
    r.minimo = minimo;
    r.media = static_cast<float>(suma / horas);
    if (temperatura) {
        // Hourly degree sums become degree-days.
        r.gradosDiaCalefaccion = static_cast<float>(calefaccion / 24.0);
        r.gradosDiaRefrigeracion = static_cast<float>(refrigeracion / 24.0);
        r.depresion = static_cast<float>(depresion / 24.0);
    }
    return true;
}

}  // namespace orvena
