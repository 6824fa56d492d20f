#include "weather/resumen.h"

#include "core/directorios.h"
#include "locations/ciudad.h"
#include "weather/grados_dia.h"

namespace orvena {

ResumenAnual ResumenAnualDe(LeerMet& met) {
    met.PonerIntervalo(1, 1, 1, 12, 31, 24);
    met.PonerHorario(1, 24);
    Estadisticas e;
    met.CalcularValores("Temperatura seca (ºC)", kBaseResumen, kBaseResumen, e);
    ResumenAnual r;
    r.minimo = e.minimo;
    r.maximo = e.maximo;
    r.media = e.media;
    r.gradosDiaCalefaccion = e.gradosDiaCalefaccion;
    r.gradosDiaRefrigeracion = e.gradosDiaRefrigeracion;
    GradosDia g;
    if (CalcularGradosDiaDiarios(met, "Temperatura seca (ºC)", kBaseResumen, kBaseResumen, g)) {
        r.gradosDiaCalefaccionDiarios = g.calefaccion;
        r.gradosDiaRefrigeracionDiarios = g.refrigeracion;
    }
    return r;
}

bool ResumenAnualLocalidad(const std::string& localidad, ResumenAnual& r, std::string* motivo) {
    auto catalogo = Ciudad::Instancia();
    const ObjetoCiudad* registro = catalogo->Busca(localidad);
    if (!registro) {
        if (motivo) *motivo = "la localidad " + localidad + " no está en el catálogo";
        return false;
    }
    if (!FicheroMeteoSeguro(registro->Fichero())) {
        if (motivo)
            *motivo = "el fichero " + registro->Fichero() +
                      " no está dentro del directorio meteorológico";
        return false;
    }
    LeerMet met;
    if (!met.LeerFichero(Directorios::Instancia().RutaMET(registro->Fichero()), motivo))
        return false;
    r = ResumenAnualDe(met);
    return true;
}

}  // namespace orvena
