// Provisional stand-in for the workspace window and its dispatcher, used only
// until the real ones are in the library.
#pragma once

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>

#include "programa/programa.h"

namespace orvena {

class VistaPrograma;

class TforProgramas : public QMdiSubWindow {
public:
    TforProgramas(QMdiArea* marco, VistaPrograma* despachador);
    VistaPrograma* Despachador() const { return despachador_; }

private:
    VistaPrograma* despachador_;
};

class VistaPrograma : public Programa {
public:
    VistaPrograma(const Programa& contenedor, QMdiArea* marco);
    void Presentar();
    void Liberar() { ventana_ = nullptr; }
    void Colores() {}
    TforProgramas* DameVentana() const { return ventana_; }

private:
    QPointer<TforProgramas> ventana_;
};

inline TforProgramas::TforProgramas(QMdiArea* marco, VistaPrograma* despachador)
    : despachador_(despachador) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* pc = new QTabWidget(this);
    pc->setObjectName("pcProgramas");
    const char* hojas[][2] = {{"tsDatosGenerales", "Visualizar datos"},
                              {"tsDiasExtremos", "Dias extremos  "},
                              {"tsResultadosDiasExtremos", "Resultados Dias extremos"},
                              {"tsPosicionSolar", "Posicion solar  "},
                              {"tsPsicrometrico", "Psicrométrico  "},
                              {"tsArchivosHorarios", "Archivos horarios  "},
                              {"tsValores", "Valores medios y globales  "}};
    for (auto& h : hojas) {
        auto* w = new QLabel(h[1]);
        w->setObjectName(h[0]);
        pc->addTab(w, h[1]);
    }
    setWidget(pc);
    marco->addSubWindow(this);
    QObject::connect(this, &QObject::destroyed, [d = despachador_] { d->Liberar(); });
}

inline VistaPrograma::VistaPrograma(const Programa& contenedor, QMdiArea* marco)
    : Programa(contenedor), ventana_(new TforProgramas(marco, this)) {
    ventana_->setWindowTitle("Almería");
}

inline void VistaPrograma::Presentar() { ventana_->showMaximized(); }

}  // namespace orvena
