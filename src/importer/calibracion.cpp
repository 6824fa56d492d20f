#include "importer/calibracion.h"

#include "extreme_days/calibracion.h"
#include "extreme_days/condiciones_diseno.h"

namespace orvena::importacion {

namespace {

// The line of the header that holds the design conditions (counted from 1).
int LineaCondiciones(const CabeceraEpw& c) {
    for (std::size_t i = 0; i < c.lineas.size(); ++i)
        if (c.lineas[i].rfind("DESIGN CONDITIONS", 0) == 0) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

void CalibrarPreparado(EpwPreparado& p) {
    if (!p.Aceptado()) return;
    const int linea = LineaCondiciones(p.cabecera);
    auto rechazar = [&](const std::string& que) {
        p.informe.errores.push_back({linea, linea, 0, "no se puede calibrar: " + que});
    };
    CondicionesDiseno condiciones;
    std::string motivo;
    switch (LeerCondicionesDiseno(p.cabecera.condicionesDiseno, condiciones, &motivo)) {
        case LecturaCondiciones::Leidas:
            break;
        case LecturaCondiciones::Ausentes:
            return rechazar("la cabecera no trae condiciones de diseño");
        case LecturaCondiciones::Danadas:
            return rechazar(motivo);
    }
    RegistroGDR r;
    r.corta = "calibracion";
    r.zona = p.zona;
    r.latitud = static_cast<float>(p.cabecera.latitud);
    r.factorMuestra = p.factorMuestra;
    r.valores = p.resumen;
    Calibracion c;
    if (!Calibrar(r, condiciones, c, &motivo)) return rechazar(motivo);
    p.resumen = r.valores;
    p.calibracion = TextoCalibracion(c);
    p.informe.avisos.push_back({linea, linea, 0, "cifras mensuales " + DescripcionCalibracion(c)});
}

}  // namespace orvena::importacion
