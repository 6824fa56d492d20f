#include "ui/marco/capturas.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QSpinBox>
#include <QTabWidget>

#include "core/avisos.h"
#include "ui/extremos/capturas_extremos.h"
#include "ui/marco/ayuda.h"
#include "ui/marco/presentacion.h"
#include "ui/marco/ventana_principal.h"

namespace orvena {

namespace {

// Size of the main window in the pictures, whatever the screen.
constexpr QSize kTamanoCapturas{1400, 900};

void Procesar() {
    // Twice: a step's handlers may post further events (replots, layouts).
    QApplication::processEvents();
    QApplication::processEvents();
}

// Ticks a check box unless it is ticked already, as the user would.
bool Marcar(ContextoCaptura& c, const QString& nombre, QString& motivo) {
    auto* b = c.Control<QAbstractButton>(nombre, motivo);
    if (b == nullptr) return false;
    if (!b->isChecked()) b->click();
    if (!b->isChecked()) {
        motivo = "la casilla " + nombre + " no queda marcada";
        return false;
    }
    return true;
}

}  // namespace

QWidget* ContextoCaptura::Control(const QString& nombre, QString& motivo) const {
    QWidget* w = ventana != nullptr ? ventana->findChild<QWidget*>(nombre) : nullptr;
    if (w == nullptr) motivo = "no se encuentra el control " + nombre;
    return w;
}

bool ContextoCaptura::MostrarHoja(const QString& hoja, QString& motivo) const {
    auto* pc = Control<QTabWidget>("pcProgramas", motivo);
    if (pc == nullptr) return false;
    for (int i = 0; i < pc->count(); ++i)
        if (pc->widget(i)->objectName() == hoja) {
            pc->setCurrentIndex(i);
            Procesar();
            return true;
        }
    motivo = "no se encuentra la pestaña " + hoja;
    return false;
}

bool ContextoCaptura::Pulsar(const QString& nombre, QString& motivo) const {
    auto* b = Control<QAbstractButton>(nombre, motivo);
    if (b == nullptr) return false;
    b->click();
    Procesar();
    return true;
}

bool ContextoCaptura::PonerValor(const QString& nombre, int valor, QString& motivo) const {
    auto* s = Control<QSpinBox>(nombre, motivo);
    if (s == nullptr) return false;
    s->setValue(valor);
    Procesar();
    if (s->value() != valor) {
        motivo = QString("%1 vale %2 en lugar de %3").arg(nombre).arg(s->value()).arg(valor);
        return false;
    }
    return true;
}

bool ContextoCaptura::Guardar(const QString& nombre, QString& motivo, QWidget* w) {
    Procesar();
    QWidget* origen = w != nullptr ? w : principal;
    const QString ruta = carpeta.filePath(nombre + ".png");
    if (!origen->grab().save(ruta, "PNG")) {
        motivo = "no se puede escribir " + ruta;
        return false;
    }
    ficheros << ruta;
    return true;
}

std::vector<PasoCaptura> PasosDatos() {
    return {
        {"inicio", [](ContextoCaptura&, QString&) { return true; }},
        {"datos-magnitudes",
         [](ContextoCaptura& c, QString& m) {
             return c.MostrarHoja("tsDatosGenerales", m) && Marcar(c, "cbTS", m) &&
                    Marcar(c, "cbTR", m) && Marcar(c, "cbG", m);
         }},
        {"datos-semana-julio",
         [](ContextoCaptura& c, QString& m) {
             // The month first: the day limits follow the month.
             return c.PonerValor("csMesIni", 7, m) && c.PonerValor("csDiaIni", 1, m) &&
                    c.PonerValor("csHorIni", 1, m) && c.PonerValor("csMesFin", 7, m) &&
                    c.PonerValor("csDiaFin", 7, m) && c.PonerValor("csHorFin", 24, m);
         }},
        {"datos-visualizar",
         [](ContextoCaptura& c, QString& m) {
             if (!c.Pulsar("btnSimulacion", m)) return false;
             auto* grafico = c.Control<QCustomPlot>("graEntorno", m);
             if (grafico == nullptr) return false;
             // A week is 168 hours: every shown series must hold them all.
             int visibles = 0;
             for (int i = 0; i < grafico->plottableCount(); ++i) {
                 QCPAbstractPlottable* p = grafico->plottable(i);
                 if (!p->visible()) continue;
                 ++visibles;
                 auto* g = qobject_cast<QCPGraph*>(p);
                 if (g != nullptr && g->dataCount() != 168) {
                     m = QString("la serie %1 tiene %2 puntos en lugar de 168")
                             .arg(g->name())
                             .arg(g->dataCount());
                     return false;
                 }
             }
             if (visibles != 3) {
                 m = QString("el gráfico muestra %1 series en lugar de 3").arg(visibles);
                 return false;
             }
             return true;
         }},
    };
}

std::vector<PasoCaptura> PasosEstadisticas() {
    return {
        {"valores-temperatura-seca",
         [](ContextoCaptura& c, QString& m) {
             if (!c.MostrarHoja("tsValores", m) || !c.Pulsar("rbTS", m)) return false;
             auto* minimo = c.Control<QLineEdit>("edValMin", m);
             if (minimo == nullptr) return false;
             if (minimo->text().isEmpty()) {
                 m = "edValMin queda vacío tras elegir la temperatura seca";
                 return false;
             }
             return true;
         }},
    };
}

std::vector<PasoCaptura> PasosExportacion() {
    return {
        {"archivos-horarios-seleccion",
         [](ContextoCaptura& c, QString& m) {
             if (!c.MostrarHoja("tsArchivosHorarios", m) || !Marcar(c, "cbTemSec", m) ||
                 !Marcar(c, "cbHumRel", m))
                 return false;
             auto* lista = c.Control<QListWidget>("lbListaVariables", m);
             if (lista == nullptr) return false;
             if (lista->count() != 2) {
                 m = QString("lbListaVariables tiene %1 elementos en lugar de 2")
                         .arg(lista->count());
                 return false;
             }
             return true;
         }},
    };
}

std::vector<PasoCaptura> PasosPestanas() {
    return {
        {"pestanas",
         [](ContextoCaptura& c, QString& m) {
             auto* pc = c.Control<QTabWidget>("pcProgramas", m);
             if (pc == nullptr) return false;
             for (int i = 0; i < pc->count(); ++i) {
                 // A hidden tab (the design-day results before a calculation)
                 // is not what the user sees.
                 if (!pc->isTabVisible(i)) continue;
                 pc->setCurrentIndex(i);
                 if (!c.Guardar("pestana-" + pc->widget(i)->objectName(), m)) return false;
             }
             pc->setCurrentIndex(0);
             return true;
         }},
        {"acerca-de",
         [](ContextoCaptura& c, QString& m) {
             TforAcercade acercade(c.principal);
             acercade.show();
             const bool bien = c.Guardar("acerca-de", m, &acercade);
             acercade.close();
             return bien;
         }},
        {"ayuda",
         [](ContextoCaptura& c, QString& m) {
             c.principal->MostrarAyuda(31);
             TforAyuda* ayuda = c.principal->Ayuda();
             if (ayuda == nullptr || ayuda->Carpeta().isEmpty()) {
                 m = "no se encuentran las páginas de ayuda";
                 return false;
             }
             const bool bien = c.Guardar("ayuda", m, ayuda);
             ayuda->close();
             return bien;
         }},
    };
}

std::vector<PasoCaptura> PasosDelRecorrido() {
    std::vector<PasoCaptura> pasos;
    // Each tab's steps, in the order of the tabs; the pictures of every tab
    // come last so that they show the tabs filled in.
    for (auto&& parte : {PasosDatos(), PasosEstadisticas(), PasosExportacion(), PasosExtremos(),
                         PasosSolar(), PasosPsicrometrico(), PasosPestanas()})
        pasos.insert(pasos.end(), parte.begin(), parte.end());
    return pasos;
}

bool EjecutarRecorrido(TforPrincipal& principal, const QString& carpeta,
                       const std::vector<PasoCaptura>& pasos, QString& motivo) {
    ContextoCaptura c;
    c.principal = &principal;
    c.carpeta = QDir(carpeta);
    if (!c.carpeta.mkpath(".")) {
        motivo = "no se puede crear la carpeta " + carpeta;
        return false;
    }
    if (principal.EnPresentacion()) principal.FinPresentacion();
    principal.setWindowState(Qt::WindowNoState);
    principal.resize(kTamanoCapturas);
    Procesar();
    c.ventana = principal.Marco() != nullptr ? principal.Marco()->currentSubWindow() : nullptr;
    if (c.ventana == nullptr) {
        motivo = "no hay ningún espacio de trabajo abierto";
        return false;
    }

    // A notice would stop the tour on a modal box: record them instead, and
    // count any as a failure of the step that raised it.
    SumideroGrabador avisos;
    SumideroTemporal temporal(avisos);
    int n = 0;
    for (const PasoCaptura& paso : pasos) {
        ++n;
        QString razon;
        const bool bien = paso.accion(c, razon);
        Procesar();
        if (bien && !avisos.avisos.empty())
            razon = "aviso: " + QString::fromStdString(avisos.Formateados().front());
        if (!bien || !avisos.avisos.empty()) {
            motivo = QString("paso %1 (%2): %3").arg(n).arg(paso.nombre, razon);
            return false;
        }
        if (!c.Guardar(QString("%1-%2").arg(n, 2, 10, QChar('0')).arg(paso.nombre), razon)) {
            motivo = QString("paso %1 (%2): %3").arg(n).arg(paso.nombre, razon);
            return false;
        }
    }
    return true;
}

}  // namespace orvena
