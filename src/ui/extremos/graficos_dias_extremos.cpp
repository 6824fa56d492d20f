#include "ui/extremos/graficos_dias_extremos.h"

#include <qcustomplot.h>

#include <algorithm>

namespace orvena {

const std::array<MagnitudDiaExtremo, kMagnitudesDia> kMagnitudesDiaExtremo{{
    {"Temperatura Exterior", "T.Ext", kTextCal, kTextRef, false},
    {"Temperatura de Rocío", "T.Rocío", kTrocioCal, kTrocioRef, false},
    {"Temperatura de Cielo", "T.Cielo", kTcieloCal, kTcieloRef, false},
    {"Radiación Directa (Eje derecho)", "R.Dir", kRdirCal, kRdirRef, true},
    {"Radiación Difusa (Eje derecho)", "R.Dif", kRdifCal, kRdifRef, true},
    {"Humedad Absoluta", "H.Abs", kHabsCal, kHabsRef, false},
    {"Humedad Relativa", "H.Rel", kHrelCal, kHrelRef, false},
}};

namespace {

// One colour per magnitude, the same on both charts.
const std::array<QColor, kMagnitudesDia> kColores{
    QColor(200, 30, 30), QColor(30, 90, 200), QColor(120, 60, 160), QColor(230, 140, 0),
    QColor(200, 180, 0), QColor(0, 140, 120), QColor(90, 90, 90)};

// The legend sits in a row under the axis rect while it is shown, and leaves
// the layout while hidden so that the chart keeps the whole height.
void PonerLeyenda(QCustomPlot* grafico, bool visible) {
    QCPLayoutGrid* rejilla = grafico->plotLayout();
    const bool dentro = rejilla->hasElement(1, 0) && rejilla->element(1, 0) == grafico->legend;
    if (visible && !dentro) {
        for (int i = 0; i < rejilla->elementCount(); ++i) {
            if (rejilla->elementAt(i) == grafico->legend) rejilla->take(grafico->legend);
        }
        rejilla->simplify();
        rejilla->addElement(1, 0, grafico->legend);
        rejilla->setRowStretchFactor(1, 0.001);
    } else if (!visible && dentro) {
        rejilla->take(grafico->legend);
        rejilla->simplify();
    }
    grafico->legend->setVisible(visible);
}

void Preparar(QCustomPlot* grafico) {
    grafico->setInteractions(QCP::Interactions());
    grafico->yAxis2->setVisible(true);
    grafico->xAxis->setRange(0, 23);
    grafico->legend->setFillOrder(QCPLegend::foColumnsFirst);
    grafico->legend->setWrap(4);
    // The default legend lives inset in the axis rect; it moves to its own
    // row under the chart.
    grafico->axisRect()->insetLayout()->take(grafico->legend);
    grafico->legend->setVisible(false);
}

}  // namespace

GraficosDiasExtremos::GraficosDiasExtremos(QCustomPlot* calefaccion, QCustomPlot* refrigeracion)
    : cal_(calefaccion), ref_(refrigeracion) {
    Preparar(cal_);
    Preparar(ref_);
    CrearSeries();
}

void GraficosDiasExtremos::CrearSeries() {
    for (QCustomPlot* g : {cal_, ref_}) g->clearGraphs();
    for (int i = 0; i < kMagnitudesDia; ++i) {
        const auto k = static_cast<std::size_t>(i);
        for (auto [g, serie] : {std::pair{cal_, &seriesCal_[k]}, std::pair{ref_, &seriesRef_[k]}}) {
            *serie = g->addGraph();
            (*serie)->setPen(QPen(kColores[k], 2));
            (*serie)->setVisible(false);
            (*serie)->removeFromLegend();
        }
    }
}

void GraficosDiasExtremos::Dibujar(const ResultadoDiasExtremos& resultado) {
    QVector<double> horas(24);
    for (int k = 0; k < 24; ++k) horas[k] = k;
    for (int i = 0; i < kMagnitudesDia; ++i) {
        const auto& m = kMagnitudesDiaExtremo[static_cast<std::size_t>(i)];
        for (bool cal : {true, false}) {
            QCPGraph* serie = Serie(cal, i);
            QCustomPlot* g = Grafico(cal);
            const Horas24& datos = resultado.series[cal ? m.calefaccion : m.refrigeracion];
            QVector<double> valores(datos.begin(), datos.end());
            if (m.ejeDerecho) {
                serie->setValueAxis(g->yAxis2);
            } else {
                serie->setValueAxis(g->yAxis);
            }
            serie->setData(horas, valores, true);
            serie->setName(QString::fromUtf8(m.titulo));
        }
    }
}

RangosDiaExtremo GraficosDiasExtremos::AplicarSeleccion(const SeleccionDiaExtremo& marcadas) {
    RangosDiaExtremo r;
    double izqMax = 1, izqMin = 0, derMax = 1, derMin = 0;
    int cuenta = 0;
    for (int i = 0; i < kMagnitudesDia; ++i) {
        const bool marcada = marcadas[static_cast<std::size_t>(i)];
        const bool derecho = kMagnitudesDiaExtremo[static_cast<std::size_t>(i)].ejeDerecho;
        for (bool cal : {true, false}) {
            QCPGraph* serie = Serie(cal, i);
            serie->setVisible(marcada);
            if (marcada) {
                serie->addToLegend();
            } else {
                serie->removeFromLegend();
            }
            if (!marcada) continue;
            double& maximo = derecho ? derMax : izqMax;
            double& minimo = derecho ? derMin : izqMin;
            for (auto it = serie->data()->constBegin(); it != serie->data()->constEnd(); ++it) {
                maximo = std::max(maximo, it->value);
                minimo = std::min(minimo, it->value);
            }
        }
        if (marcada) ++cuenta;
    }
    r.leyendas = cuenta != 1;
    r.izquierdoMin = izqMin - 3;
    r.izquierdoMax = izqMax * 1.1;
    r.derechoMin = derMin - 3;
    r.derechoMax = derMax * 1.1;
    for (QCustomPlot* g : {cal_, ref_}) {
        PonerLeyenda(g, r.leyendas);
        g->yAxis->setRange(r.izquierdoMin, r.izquierdoMax);
        g->yAxis2->setRange(r.derechoMin, r.derechoMax);
        g->replot();
    }
    return r;
}

QCPGraph* GraficosDiasExtremos::Serie(bool calefaccion, int i) const {
    const auto k = static_cast<std::size_t>(i);
    return calefaccion ? seriesCal_[k] : seriesRef_[k];
}

}  // namespace orvena
