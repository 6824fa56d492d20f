#include "ui/espacio/vista_programa.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>

#include "core/avisos.h"
#include "core/directorios.h"
#include "core/mensajes.h"
#include "locations/ciudad.h"
#include "ui/datos/vista_entorno.h"
#include "ui/espacio/for_programas.h"
#include "ui/estadisticas/pestana_valores.h"
#include "ui/extremos/vista_dias_extremos.h"
#include "ui/psicrometria/vista_psicrometrico.h"
#include "ui/solar/vista_posicion_solar.h"

namespace orvena {

VistaPrograma::VistaPrograma(const Programa& contenedor, QMdiArea* area) : Programa(contenedor) {
    auto* ventana = new TforProgramas(area, this);
    ventana_ = ventana;
    if (area != nullptr) area->addSubWindow(ventana);
    ventana->hide();
    extremos_ = std::make_unique<VistaDiasExtremos>(DameDiasExtremos(), ventana);
    solar_ = std::make_unique<VistaPosicionSolar>(*DamePosicionSolar(), ventana);
    entorno_ = std::make_unique<VistaEntorno>(DameLeerMet(), DameColores(), ventana);
    psicro_ = std::make_unique<VistaPsicrometrico>(DamePsicro(), DameLeerMet(), ventana);
    PonerVista(this);
    ventana->pcProgramas->setCurrentWidget(ventana->tsDatosGenerales);
}

VistaPrograma::~VistaPrograma() {
    if (ventana_ != nullptr) {
        TforProgramas* ventana = ventana_;
        ventana->OlvidarVista();
        Liberar();
        delete ventana;
    }
    Liberar();
}

void VistaPrograma::Presentar() {
    if (ventana_ == nullptr) return;
    TforProgramas& v = *ventana_;
    // The heating chart takes half the results tab less 3 pixels.
    const int ancho = v.tsResultadosDiasExtremos->width();
    v.spDiasExtremos->setSizes({ancho / 2 - 3, ancho - (ancho / 2 - 3)});
    extremos_->Presentar();
    solar_->Presentar();
    entorno_->Presentar();
    psicro_->Presentar();
    psicro_->RefrescarArchivosHorarios();
    FijarPerfil();
    // Without any location there is no weather file to read: the catalogue
    // has said why (a missing catalogue when it was loaded, an empty one
    // here), and the workspace opens with empty lists.
    if (v.cbProvincias->count() > 0) {
        PrepararDatos();
    } else {
        auto catalogo = Ciudad::Instancia();
        if (catalogo->Cargado())
            Avisar("El catálogo de localidades " +
                       Directorios::Instancia().RutaMET("LocalidadesCC") +
                       " no contiene ninguna localidad.",
                   "Información", Icono::Informacion);
    }
    DibujarEntorno();
    Limpiar();
    v.showMaximized();
}

void VistaPrograma::Liberar() {
    ventana_ = nullptr;
    // The views forget the window before any of them goes, so that none
    // reaches a deleted control while the others are deleted.
    for (Vista* vista : std::initializer_list<Vista*>{extremos_.get(), solar_.get(), entorno_.get(),
                                                      psicro_.get()})
        if (vista != nullptr) vista->Liberar();
    extremos_.reset();
    solar_.reset();
    entorno_.reset();
    psicro_.reset();
}

// --- Extreme days ---------------------------------------------------------------

bool VistaPrograma::LeerDiasExtremos() { return extremos_ ? extremos_->LeerControles() : true; }
void VistaPrograma::RefrescarDiasExtremos() {
    if (extremos_) extremos_->Refrescar();
}
void VistaPrograma::CalcularDiasExtremos() {
    if (extremos_) extremos_->CalcularYMostrar();
}
void VistaPrograma::SeleccionDiasExtremos() {
    if (extremos_) extremos_->AplicarSeleccion();
}
void VistaPrograma::VerFicherosExtremos() {
    if (extremos_) extremos_->VerFicheros();
}

// --- Location, range and the data chart --------------------------------------------

void VistaPrograma::CambiarUbicacion() {
    if (!extremos_) return;
    extremos_->CambiarProvincia();
    CambiarLatitud();
}

void VistaPrograma::CambiarLatitud() {
    if (!extremos_) return;
    extremos_->MostrarLatitud();
    Actualizar();
    Limpiar();
}

void VistaPrograma::Actualizar() {
    if (!entorno_) return;
    entorno_->LeerIntervalo();
    FijarPerfil();
    PrepararDatos();
    DibujarEntorno();
    entorno_->ActualizarVisibilidad();
}

void VistaPrograma::DibujarEntorno() {
    if (entorno_) entorno_->Dibujar();
}

void VistaPrograma::MostrarSeries() {
    if (entorno_) entorno_->ActualizarVisibilidad();
}

void VistaPrograma::CambiarIntervalo() {
    if (entorno_) entorno_->IntervaloEditado();
}

void VistaPrograma::Limpiar() {
    if (!entorno_) return;
    entorno_->LeerIntervalo();
    entorno_->Dibujar();
    psicro_->Presentar();
    entorno_->ActualizarVisibilidad();
}

void VistaPrograma::Colores() {
    if (entorno_) entorno_->Colores();
}

// --- Solar position -------------------------------------------------------------------

void VistaPrograma::Momento() {
    if (solar_) solar_->Momento();
}
void VistaPrograma::Dia() {
    if (solar_) solar_->Dia();
}
void VistaPrograma::Meses() {
    if (solar_) solar_->Meses();
}
void VistaPrograma::AbrirPerfil() {
    if (solar_) solar_->AbrirPerfil();
}
void VistaPrograma::GuardarPerfil() {
    if (solar_) solar_->GuardarPerfil();
}
void VistaPrograma::FijarPerfil() {
    if (solar_) solar_->FijarPerfil();
}
void VistaPrograma::PulsarGrafico(double x, double y) {
    if (solar_) solar_->PulsarGrafico(x, y);
}
void VistaPrograma::SoltarGrafico(bool, double x, double y) {
    if (solar_) solar_->SoltarGrafico(false, x, y);
}

// --- Weather data, psychrometric chart, export and statistics -------------------

void VistaPrograma::Horizonte(std::vector<float>& x, std::vector<float>& y) const {
    std::int32_t n = 0;
    solar_->DameEntero("Tamaño horizonte", n);
    x.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0.0f);
    y.assign(x.size(), 0.0f);
    if (x.empty()) return;
    solar_->ObtenerHorizonte("Horizonte X", x.data());
    solar_->ObtenerHorizonte("Horizonte Y", y.data());
}

bool VistaPrograma::PrepararDatos() {
    if (!solar_ || !psicro_) return false;
    std::vector<float> x, y;
    Horizonte(x, y);
    return psicro_->PrepararDatos(x.data(), y.data(), static_cast<int>(x.size()));
}

void VistaPrograma::EscribirHorarios() {
    if (ventana_ == nullptr || !psicro_) return;
    if (ventana_->lbListaVariables->count() == 0) {
        Error::Instancia().Mostrar(57, "");
        return;
    }
    std::vector<float> x, y;
    Horizonte(x, y);
    psicro_->EscribirHorarios(x.data(), y.data(), static_cast<int>(x.size()));
}

void VistaPrograma::PulsarPsicro(int x, int y) {
    if (psicro_) psicro_->PulsarPsicro(x, y);
}
void VistaPrograma::MoverPsicro(int x, int y) {
    if (psicro_) psicro_->MoverPsicro(x, y);
}
void VistaPrograma::SoltarPsicro(int x, int y) {
    if (psicro_) psicro_->SoltarPsicro(x, y);
}
void VistaPrograma::Representar() {
    if (psicro_) psicro_->Representar();
}
void VistaPrograma::ColorPunto(const QColor& color) {
    if (psicro_) psicro_->ColorPunto(color);
}
void VistaPrograma::ElegirMagnitud(const std::string& etiqueta) {
    if (psicro_) psicro_->ElegirMagnitud(etiqueta);
}
void VistaPrograma::ElegirTemperatura(const std::string& etiqueta, bool seca) {
    if (psicro_) psicro_->ElegirTemperatura(etiqueta, seca);
}
void VistaPrograma::Estadisticas() {
    if (psicro_) psicro_->Estadisticas();
}

void VistaPrograma::HorarioValores() {
    if (ventana_ == nullptr) return;
    if (ventana_->csVHorIni->value() > ventana_->csVHorFin->value())
        ventana_->csVHorFin->setValue(ventana_->csVHorIni->value());
}

void VistaPrograma::BorrarValores() {
    if (ventana_ != nullptr) orvena::BorrarValores(*ventana_);
}

void VistaPrograma::Titulo() {
    if (ventana_ == nullptr) return;
    TforProgramas& v = *ventana_;
    QWidget* hoja = v.pcProgramas->currentWidget();
    QString titulo = v.cbProvincias->currentText();
    if (hoja == v.tsDiasExtremos || hoja == v.tsResultadosDiasExtremos)
        titulo += "-" + v.cbLocalidades->currentText();
    v.setWindowTitle(titulo);
}

}  // namespace orvena
