#include "ui/extremos/capturas_extremos.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>

#include "psychrometrics/psicrometrico.h"
#include "ui/psicrometria/imagen_psicro.h"

namespace orvena {

namespace {

void Procesar() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// A mouse event at a pixel of a widget, as the window system delivers it.
void Raton(QWidget* w, QEvent::Type tipo, Qt::MouseButton boton, const QPointF& p) {
    QMouseEvent e(tipo, p, w->mapToGlobal(p), boton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(boton),
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

bool Escribir(ContextoCaptura& c, const char* nombre, const QString& texto, QString& m) {
    auto* e = c.Control<QLineEdit>(nombre, m);
    if (e == nullptr) return false;
    e->setText(texto);
    return true;
}

// The plottable of the horizon: the one on its own layer above the paths.
int PuntosHorizonte(QCustomPlot* g) {
    for (int i = 0; i < g->plottableCount(); ++i) {
        if (g->plottable(i)->layer() == g->layer(QStringLiteral("horizonte"))) {
            if (auto* serie = qobject_cast<QCPGraph*>(g->plottable(i))) return serie->dataCount();
        }
    }
    return 0;
}

}  // namespace

std::vector<PasoCaptura> PasosExtremos() {
    return {
        {"extremos-ajustes",
         [](ContextoCaptura& c, QString& m) { return c.MostrarHoja("tsDiasExtremos", m); }},
        {"extremos-resultados",
         [](ContextoCaptura& c, QString& m) {
             if (!c.Pulsar("btnCalDiaExt", m)) return false;
             auto* pc = c.Control<QTabWidget>("pcProgramas", m);
             auto* lista = c.Control<QListWidget>("CheckListBox1", m);
             if (pc == nullptr || lista == nullptr) return false;
             if (pc->currentWidget()->objectName() != "tsResultadosDiasExtremos") {
                 m = "«Calcular» no muestra la pestaña de resultados";
                 return false;
             }
             if (lista->count() != 7) {
                 m = QString("CheckListBox1 tiene %1 elementos en lugar de 7").arg(lista->count());
                 return false;
             }
             lista->item(3)->setCheckState(Qt::Checked);
             Procesar();
             auto* cal = c.Control<QCustomPlot>("graDiaExtCal", m);
             if (cal == nullptr) return false;
             if (!cal->legend->visible()) {
                 m = "con dos magnitudes marcadas graDiaExtCal no muestra la leyenda";
                 return false;
             }
             return true;
         }},
    };
}

std::vector<PasoCaptura> PasosSolar() {
    return {
        {"solar-momento",
         [](ContextoCaptura& c, QString& m) {
             if (!c.MostrarHoja("tsPosicionSolar", m) || !Escribir(c, "edMes", "6", m) ||
                 !Escribir(c, "edDia", "21", m) || !Escribir(c, "edHora", "10", m) ||
                 !c.Pulsar("btnMomento", m))
                 return false;
             auto* momento = c.Control<QLabel>("lbMomento", m);
             if (momento == nullptr) return false;
             if (momento->text() != QStringLiteral("¡Es de día!")) {
                 m = "lbMomento dice «" + momento->text() + "» a las 10 del 21 de junio";
                 return false;
             }
             return true;
         }},
        {"solar-dia-horizonte",
         [](ContextoCaptura& c, QString& m) {
             if (!c.Pulsar("btnDia", m)) return false;
             auto* g = c.Control<QCustomPlot>("graPosSol", m);
             if (g == nullptr) return false;
             g->replot();
             // A few obstructions, clicked as the user would.
             const QPointF puntos[] = {{-120, 10}, {-60, 18}, {20, 8}, {75, 24}, {130, 12}};
             for (const QPointF& p : puntos) {
                 const QPointF pixel(g->xAxis->coordToPixel(p.x()), g->yAxis->coordToPixel(p.y()));
                 Raton(g, QEvent::MouseButtonPress, Qt::LeftButton, pixel);
                 Raton(g, QEvent::MouseButtonRelease, Qt::LeftButton, pixel);
             }
             Procesar();
             const int n = PuntosHorizonte(g);
             if (n != 7) {
                 m = QString("el perfil de horizonte tiene %1 puntos en lugar de 7").arg(n);
                 return false;
             }
             return true;
         }},
        {"solar-meses",
         [](ContextoCaptura& c, QString& m) {
             if (!c.Pulsar("btnMeses", m)) return false;
             auto* meses = c.Control<QLabel>("stMeses", m);
             if (meses == nullptr) return false;
             if (!meses->isVisible()) {
                 m = "«Todos los Meses» no muestra stMeses";
                 return false;
             }
             return true;
         }},
    };
}

std::vector<PasoCaptura> PasosPsicrometrico() {
    return {
        {"psicrometrico-representar",
         [](ContextoCaptura& c, QString& m) {
             if (!c.MostrarHoja("tsPsicrometrico", m) || !c.Pulsar("btnNubes", m)) return false;
             auto* imagen = c.Control<ImagenPsicro>("imgPsicro", m);
             auto* t = c.Control<QLineEdit>("edT", m);
             if (imagen == nullptr || t == nullptr) return false;
             if (imagen->NumeroCruces() == 0) {
                 m = "«Representar» no dibuja ningún punto";
                 return false;
             }
             // The pointer over 24 °C and 0.010 kg/kg.
             const Psicrometrico* d = imagen->Diagrama();
             const QPointF p(d->XdeT(24.0f), d->YdeW(0.010f));
             Raton(imagen, QEvent::MouseMove, Qt::NoButton, p);
             Procesar();
             if (t->text().isEmpty()) {
                 m = "la lectura bajo el puntero deja edT vacío";
                 return false;
             }
             return true;
         }},
    };
}

}  // namespace orvena
