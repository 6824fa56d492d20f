// The dispatcher of one workspace: it is the workspace's calculator container
// (a copy of the container the main window made for it, sharing its
// calculators), creates the workspace window and the four tab views, and
// runs the window's events as view operations.
#pragma once

#include <QColor>
#include <QPointer>
#include <memory>

#include "programa/programa.h"
#include "ui/espacio/vista.h"

class QMdiArea;

namespace orvena {

class TforProgramas;
class VistaDiasExtremos;
class VistaPosicionSolar;
class VistaEntorno;
class VistaPsicrometrico;

class VistaPrograma : public Vista, public Programa {
public:
    // Creates the hidden window in `area`, the four views (extreme days,
    // solar position, data chart, psychrometric) on the container's
    // calculators, and shows the first tab sheet. Presentar shows the window.
    VistaPrograma(const Programa& contenedor, QMdiArea* area);
    ~VistaPrograma() override;
    VistaPrograma(const VistaPrograma&) = delete;
    VistaPrograma& operator=(const VistaPrograma&) = delete;

    // The window; null once it has been closed.
    TforProgramas* Ventana() const { return ventana_; }
    TforProgramas* DameVentana() const { return ventana_; }
    VistaDiasExtremos* DameVistaDiasExtremos() const { return extremos_.get(); }
    VistaPosicionSolar* DameVistaPosicionSolar() const { return solar_.get(); }
    VistaEntorno* DameVistaEntorno() const { return entorno_.get(); }
    VistaPsicrometrico* DameVistaPsicrometrico() const { return psicro_.get(); }

    // --- Vista ------------------------------------------------------------------
    void Presentar() override;  // the start sequence
    void Refrescar() override {}
    void Liberar() override;  // forgets the window, deletes the views

    // --- Extreme days -------------------------------------------------------------
    bool LeerDiasExtremos();  // true when an entry was rejected
    void RefrescarDiasExtremos();
    void CalcularDiasExtremos();
    void SeleccionDiasExtremos();
    void VerFicherosExtremos();

    // --- Location, range and the data chart ----------------------------------
    void CambiarUbicacion();
    void CambiarLatitud();
    void Actualizar();
    void DibujarEntorno();
    void MostrarSeries();
    void CambiarIntervalo();
    void Limpiar();
    void Colores();

    // --- Solar position -----------------------------------------------------------
    void Momento();
    void Dia();
    void Meses();
    void AbrirPerfil();
    void GuardarPerfil();
    void FijarPerfil();
    void PulsarGrafico(double x, double y);
    void SoltarGrafico(bool marca, double x, double y);

    // --- Weather data, psychrometric chart, export and statistics -----------
    // The horizon hand-over, then the preparation of the weather data.
    bool PrepararDatos();
    // Message 57 with an empty selection; otherwise the horizon hand-over
    // and the export.
    void EscribirHorarios();
    void PulsarPsicro(int x, int y);
    void MoverPsicro(int x, int y);
    void SoltarPsicro(int x, int y);
    void Representar();
    void ColorPunto(const QColor& color);
    void ElegirMagnitud(const std::string& etiqueta);
    void ElegirTemperatura(const std::string& etiqueta, bool seca);
    void Estadisticas();
    void HorarioValores();
    void BorrarValores();
    void Titulo();

private:
    // The solar position view's working horizon profile as two arrays.
    void Horizonte(std::vector<float>& x, std::vector<float>& y) const;

    QPointer<TforProgramas> ventana_;
    std::unique_ptr<VistaDiasExtremos> extremos_;
    std::unique_ptr<VistaPosicionSolar> solar_;
    std::unique_ptr<VistaEntorno> entorno_;
    std::unique_ptr<VistaPsicrometrico> psicro_;
};

}  // namespace orvena
