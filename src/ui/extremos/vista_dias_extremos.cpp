#include "ui/extremos/vista_dias_extremos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>

#include "extreme_days/dias_extremos.h"
#include "ui/espacio/for_programas.h"
#include "ui/plataforma/plataforma.h"

namespace orvena {

namespace {

QStringList Lista(const std::vector<std::string>& v) {
    QStringList r;
    r.reserve(static_cast<qsizetype>(v.size()));
    for (const auto& s : v) r.push_back(Q(s));
    return r;
}

}  // namespace

VistaDiasExtremos::VistaDiasExtremos(DiasExtremos* objeto, TforProgramas* ventana)
    : objeto_(objeto), ventana_(ventana) {
    objeto_->PonerVista(this);
    ventana_->pcProgramas->setTabVisible(
        ventana_->pcProgramas->indexOf(ventana_->tsResultadosDiasExtremos), false);
    objeto_->ListaProvincias(provincias_);
    std::sort(provincias_.begin(), provincias_.end());
}

VistaDiasExtremos::~VistaDiasExtremos() {
    if (objeto_ != nullptr && objeto_->DameVista() == this) objeto_->QuitarVista();
}

void VistaDiasExtremos::Liberar() { ventana_ = nullptr; }

void VistaDiasExtremos::MostrarDatos() {
    if (ventana_ == nullptr) return;
    Texto provincia;
    objeto_->DameTexto("Provincia", provincia);
    {
        const QSignalBlocker bloqueo(ventana_->cbProvincias);
        ventana_->cbProvincias->clear();
        ventana_->cbProvincias->addItems(Lista(provincias_));
        ventana_->cbProvincias->setCurrentIndex(ventana_->cbProvincias->findText(Q(provincia)));
    }
    localidades_.clear();
    objeto_->ListaLocalidades(provincia, localidades_);
    ventana_->setWindowTitle(Q(provincia));
    Texto localidad;
    objeto_->DameTexto("Localidad", localidad);
    {
        const QSignalBlocker bloqueo(ventana_->cbLocalidades);
        ventana_->cbLocalidades->clear();
        ventana_->cbLocalidades->addItems(Lista(localidades_));
        ventana_->cbLocalidades->setCurrentIndex(ventana_->cbLocalidades->findText(Q(localidad)));
    }
    MostrarLatitud();
}

bool VistaDiasExtremos::LeerControles() { return false; }

void VistaDiasExtremos::CalcularYMostrar() {}

void VistaDiasExtremos::AplicarSeleccion() {}

void VistaDiasExtremos::CambiarProvincia() {
    if (ventana_ == nullptr) return;
    const std::string provincia = S(ventana_->cbProvincias->currentText());
    localidades_.clear();
    objeto_->ListaLocalidades(provincia, localidades_);
    {
        const QSignalBlocker bloqueo(ventana_->cbLocalidades);
        ventana_->cbLocalidades->clear();
        ventana_->cbLocalidades->addItems(Lista(localidades_));
        ventana_->cbLocalidades->setCurrentIndex(localidades_.empty() ? -1 : 0);
    }
    ventana_->setWindowTitle(Q(provincia));
}

void VistaDiasExtremos::MostrarLatitud() {
    if (ventana_ == nullptr) return;
    std::string latitud;
    objeto_->ConsultarLocalidad("Latitud", S(ventana_->cbProvincias->currentText()), latitud);
    ventana_->edLatitud->setText(Q(latitud));
}

void VistaDiasExtremos::VerFicheros() {}

}  // namespace orvena
