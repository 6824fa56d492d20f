#include "ui/psicrometria/vista_psicrometrico.h"

#include "psychrometrics/psicrometrico.h"
#include "ui/espacio/for_programas.h"
#include "ui/estadisticas/pestana_valores.h"
#include "ui/exportacion/pestana_horarios.h"
#include "ui/plataforma/plataforma.h"
#include "ui/psicrometria/vista_diagrama_psicro.h"
#include "weather/leer_met.h"

namespace orvena {

VistaPsicrometrico::VistaPsicrometrico(Psicrometrico* diagrama, LeerMet* datos,
                                       TforProgramas* ventana)
    : diagrama_(diagrama),
      datos_(datos),
      ventana_(ventana),
      diagramaVista_(std::make_unique<VistaDiagramaPsicro>(diagrama, datos, ventana)) {
    diagrama_->PonerVista(this);
}

VistaPsicrometrico::~VistaPsicrometrico() {
    if (diagrama_ != nullptr && diagrama_->DameVista() == this) diagrama_->QuitarVista();
}

void VistaPsicrometrico::Liberar() {
    ventana_ = nullptr;
    diagramaVista_->Liberar();
}

void VistaPsicrometrico::Presentar() { diagramaVista_->Presentar(); }

void VistaPsicrometrico::MoverPsicro(int x, int y) { diagramaVista_->MoverPsicro(x, y); }
// A press or a release on the chart has no effect of its own.
void VistaPsicrometrico::PulsarPsicro(int, int) {}
void VistaPsicrometrico::SoltarPsicro(int, int) {}
void VistaPsicrometrico::Representar() { diagramaVista_->Representar(); }

void VistaPsicrometrico::ColorPunto(const QColor& color) { diagramaVista_->ColorPunto(color); }
const QColor& VistaPsicrometrico::DameColorPunto() const {
    return diagramaVista_->DameColorPunto();
}

bool VistaPsicrometrico::PrepararDatos(const float* x, const float* y, int n) {
    if (ventana_ == nullptr) return false;
    const DatosPreparacion d = DatosDe(*ventana_, x, y, n);
    return ConMotivo(
        [&](std::string* motivo) { return orvena::PrepararDatos(*datos_, d, motivo); });
}

void VistaPsicrometrico::EscribirHorarios(const float* x, const float* y, int n) {
    if (ventana_ == nullptr) return;
    EscribirArchivoHorario(*ventana_, *datos_, DatosDe(*ventana_, x, y, n));
}

void VistaPsicrometrico::RefrescarArchivosHorarios() {
    if (ventana_ != nullptr) orvena::RefrescarArchivosHorarios(*ventana_, *datos_);
}

void VistaPsicrometrico::ElegirMagnitud(const std::string& etiqueta) {
    if (ventana_ != nullptr) ElegirMagnitudValores(*ventana_, *datos_, etiqueta);
}

void VistaPsicrometrico::ElegirTemperatura(const std::string& etiqueta, bool) {
    if (ventana_ != nullptr) ElegirMagnitudValores(*ventana_, *datos_, etiqueta);
}

void VistaPsicrometrico::Estadisticas() {
    if (ventana_ != nullptr) RecalcularValores(*ventana_, *datos_);
}

}  // namespace orvena
