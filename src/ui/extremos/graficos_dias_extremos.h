// The two design-day charts, heating (graDiaExtCal) and cooling
// (graDiaExtRef), with one line series per magnitude of the day, and the rule
// that shows the ticked magnitudes: both charts share their vertical ranges so
// that the two days can be compared at a glance.
#pragma once

#include <QString>
#include <array>

#include "extreme_days/dias_extremos.h"

class QCustomPlot;
class QCPGraph;

namespace orvena {

// One magnitude of the check list: its text, the series title, the result
// series of each day and whether it goes on the right axis.
struct MagnitudDiaExtremo {
    const char* lista;
    const char* titulo;
    SerieDia calefaccion;
    SerieDia refrigeracion;
    bool ejeDerecho;
};

inline constexpr int kMagnitudesDia = 7;
extern const std::array<MagnitudDiaExtremo, kMagnitudesDia> kMagnitudesDiaExtremo;

// The vertical ranges both charts share after a selection.
struct RangosDiaExtremo {
    double izquierdoMin = 0, izquierdoMax = 0;
    double derechoMin = 0, derechoMax = 0;
    bool leyendas = false;
};

using SeleccionDiaExtremo = std::array<bool, kMagnitudesDia>;

class GraficosDiasExtremos {
public:
    // Sets up both charts (no title, legend at the bottom, right axis shown)
    // and their seven empty, hidden series. The charts are not owned.
    GraficosDiasExtremos(QCustomPlot* calefaccion, QCustomPlot* refrigeracion);

    // Replaces the series of both charts by new empty, hidden ones.
    void CrearSeries();
    // Gives every series its 24 hours from the result and its title; the
    // radiation series go on the right axis.
    void Dibujar(const ResultadoDiasExtremos& resultado);
    // Shows the ticked magnitudes on both charts and hides the others;
    // legends only when more or fewer than one is ticked; both axes of both
    // charts from (minimum - 3) to (maximum * 1.1) of the ticked values of
    // both days, the extremes starting at 0 and 1.
    RangosDiaExtremo AplicarSeleccion(const SeleccionDiaExtremo& marcadas);

    QCPGraph* Serie(bool calefaccion, int i) const;
    QCustomPlot* Grafico(bool calefaccion) const { return calefaccion ? cal_ : ref_; }

private:
    QCustomPlot* cal_;
    QCustomPlot* ref_;
    std::array<QCPGraph*, kMagnitudesDia> seriesCal_{};
    std::array<QCPGraph*, kMagnitudesDia> seriesRef_{};
};

}  // namespace orvena
