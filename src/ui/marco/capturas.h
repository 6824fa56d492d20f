// The capture tour: a fixed list of the steps a user takes first, with a PNG
// of the main window after each step and one of every tab at the end. It
// makes the pictures of the documentation and checks that the desktop runs
// end to end.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMdiSubWindow;
class QWidget;

namespace orvena {

class TforPrincipal;
class VistaPrograma;

struct ContextoCaptura {
    TforPrincipal* principal = nullptr;
    QMdiSubWindow* ventana = nullptr;  // the first workspace's window
    QDir carpeta;                      // where the pictures go
    QStringList ficheros;              // every picture written, in order

    // The control of the workspace window with this object name, or nullptr
    // with `motivo` saying which one is missing.
    QWidget* Control(const QString& nombre, QString& motivo) const;
    template <class T>
    T* Control(const QString& nombre, QString& motivo) const {
        QWidget* w = Control(nombre, motivo);
        T* t = qobject_cast<T*>(w);
        if (w != nullptr && t == nullptr)
            motivo = "el control " + nombre + " no es del tipo esperado";
        return t;
    }
    // Shows the tab sheet of this object name.
    bool MostrarHoja(const QString& hoja, QString& motivo) const;
    // Clicks the button (push, check or radio button) of this object name.
    bool Pulsar(const QString& nombre, QString& motivo) const;
    // Sets a spin box as its arrows would.
    bool PonerValor(const QString& nombre, int valor, QString& motivo) const;
    // Writes the picture of `w` (the main window when nullptr) as
    // "<nombre>.png" into the folder.
    bool Guardar(const QString& nombre, QString& motivo, QWidget* w = nullptr);
};

// A step of the tour: `accion` does what the user does and returns false with
// the reason when something cannot be done. The tour writes
// "NN-<nombre>.png" of the main window after every step.
struct PasoCaptura {
    QString nombre;
    std::function<bool(ContextoCaptura&, QString& motivo)> accion;
};

// The data, statistics and export tabs' steps.
std::vector<PasoCaptura> PasosDatos();
std::vector<PasoCaptura> PasosEstadisticas();
std::vector<PasoCaptura> PasosExportacion();
// One picture of every tab sheet of the workspace, "pestana-<hoja>.png", and
// of the about box and the help window.
std::vector<PasoCaptura> PasosPestanas();

// The whole tour, in order.
std::vector<PasoCaptura> PasosDelRecorrido();

// Runs the steps on the main window's current workspace. False with the
// failing step and its reason in `motivo`.
bool EjecutarRecorrido(TforPrincipal& principal, const QString& carpeta,
                       const std::vector<PasoCaptura>& pasos, QString& motivo);

}  // namespace orvena
