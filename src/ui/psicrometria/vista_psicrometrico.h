// The view of the "Psicrométrico  " tab: the psychrometric chart at the
// site's pressure, the readout under the pointer and the hourly states. It
// also carries the preparation of the weather data and the operations of the
// hourly-file and statistics tabs, which it hands to their own modules.
#pragma once

#include <QColor>
#include <memory>
#include <string>

#include "ui/espacio/vista.h"

namespace orvena {

class LeerMet;
class Psicrometrico;
class TforProgramas;
class VistaDiagramaPsicro;

class VistaPsicrometrico : public Vista {
public:
    VistaPsicrometrico(Psicrometrico* diagrama, LeerMet* datos, TforProgramas* ventana);
    ~VistaPsicrometrico() override;

    // Draws the chart (which wipes the plotted points).
    void Presentar() override;
    void Refrescar() override {}
    void Liberar() override;

    void MoverPsicro(int x, int y);
    void PulsarPsicro(int x, int y);
    void SoltarPsicro(int x, int y);
    void Representar();
    void ColorPunto(const QColor& color);
    const QColor& DameColorPunto() const;

    // The preparation of the weather data from the workspace's controls,
    // with the horizon profile (x azimuths, y altitudes, n points). False
    // when it stopped (its notices have been shown).
    bool PrepararDatos(const float* x, const float* y, int n);
    // The "Escribir" of the hourly-file tab with the horizon profile.
    void EscribirHorarios(const float* x, const float* y, int n);
    // The hourly-file tab from the weather store.
    void RefrescarArchivosHorarios();
    // The statistics tab.
    void ElegirMagnitud(const std::string& etiqueta);
    void ElegirTemperatura(const std::string& etiqueta, bool seca);
    void Estadisticas();

private:
    Psicrometrico* diagrama_;
    LeerMet* datos_;
    TforProgramas* ventana_;
    // The chart, its readout and the plotted hours.
    std::unique_ptr<VistaDiagramaPsicro> diagramaVista_;
};

}  // namespace orvena
