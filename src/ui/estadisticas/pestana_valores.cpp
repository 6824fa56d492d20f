#include "ui/estadisticas/pestana_valores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "ui/espacio/for_programas.h"
#include "ui/plataforma/plataforma.h"
#include "weather/leer_met.h"

namespace orvena {

namespace {

void Mostrar(TforProgramas& v, const PresentacionEstadisticas& r) {
    v.edValMin->setText(Q(r.minimo));
    v.edValMax->setText(Q(r.maximo));
    v.edValMed->setText(Q(r.media));
    if (r.calefaccion) v.edCalBas->setText(Q(*r.calefaccion));
    if (r.refrigeracion) v.edRefBas->setText(Q(*r.refrigeracion));
    if (r.depresion) v.edDep->setText(Q(*r.depresion));
}

}  // namespace

PeticionEstadisticas PeticionDe(const TforProgramas& v) {
    PeticionEstadisticas p;
    p.localidad = S(v.cbProvincias->currentText());
    p.intervalo = {v.csMesIni->value(), v.csDiaIni->value(), v.csHorIni->value(),
                   v.csMesFin->value(), v.csDiaFin->value(), v.csHorFin->value()};
    p.horaIni = v.csVHorIni->value();
    p.horaFin = v.csVHorFin->value();
    p.baseCalefaccion = S(v.edGraCalBas->text());
    p.baseRefrigeracion = S(v.edGraRefBas->text());
    return p;
}

void ElegirMagnitudValores(TforProgramas& v, LeerMet& datos, const std::string& etiqueta) {
    const PeticionEstadisticas p = PeticionDe(v);
    std::optional<PresentacionEstadisticas> r;
    ConMotivo([&](std::string* motivo) {
        r = ElegirMagnitud(datos, etiqueta, p, motivo);
        return r.has_value();
    });
    if (r) Mostrar(v, *r);
    HabilitarGradosDia(v, etiqueta);
}

void RecalcularValores(TforProgramas& v, LeerMet& datos) {
    // Before any magnitude is chosen there is nothing to recompute, and no
    // weather file to read (whose failure the action that changed the
    // location has already reported).
    Texto variable;
    datos.DameTexto("Variable", variable);
    if (variable.empty() || variable == "0") return;
    const PeticionEstadisticas p = PeticionDe(v);
    std::optional<PresentacionEstadisticas> r;
    ConMotivo([&](std::string* motivo) {
        r = RecalcularEstadisticas(datos, p, motivo);
        return r.has_value();
    });
    if (r) Mostrar(v, *r);
}

void BorrarValores(TforProgramas& v) {
    for (QLineEdit* e : {v.edValMin, v.edValMax, v.edValMed, v.edCalBas, v.edRefBas, v.edDep})
        e->clear();
}

void HabilitarGradosDia(TforProgramas& v, const std::string& etiqueta) {
    const ControlesGradosDia c = ControlesDe(etiqueta);
    for (QWidget* w :
         std::initializer_list<QWidget*>{v.lbTemperaturas, v.lbGraCal, v.lbGraCalM, v.lbGraRef,
                                         v.lbGraRefM, v.edGraCalBas, v.edGraRefBas})
        w->setEnabled(c.gradosDia);
    v.lbDep->setEnabled(c.depresion);
    v.lbDepM->setEnabled(c.depresion);
}

}  // namespace orvena
