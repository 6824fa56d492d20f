#include "cli/comparacion.h"

#include <string>

#include "cli/contexto.h"
#include "core/regional.h"

namespace orvena::cli {

namespace {

nlohmann::ordered_json Par(const ParDiseno& p) {
    return {{"calefaccion", NumeroJson(p.cal)}, {"refrigeracion", NumeroJson(p.ref)}};
}

}  // namespace

nlohmann::ordered_json ComparacionEnJson(const ComparacionDiseno& c) {
    nlohmann::ordered_json j;
    j["programa"] = {{"temporada", Par(c.temporada)},
                     {"mes",
                      {{"calefaccion", NumeroJson(c.mes.cal)},
                       {"refrigeracion", NumeroJson(c.mes.ref)},
                       {"mes_calefaccion", c.mesCal},
                       {"mes_refrigeracion", c.mesRef}}}};
    if (c.cabecera) {
        const CondicionesDiseno& h = *c.cabecera;
        j["cabecera"] = {{"fuente", h.fuente},
                         {"mes_mas_frio", h.mesFrio},
                         {"mes_mas_calido", h.mesCalido},
                         {"seca_99_6", NumeroJson(h.seca996)},
                         {"seca_99", NumeroJson(h.seca990)},
                         {"seca_0_4", NumeroJson(h.seca004)},
                         {"humeda_0_4", NumeroJson(h.humeda004)},
                         {"seca_1", NumeroJson(h.seca010)},
                         {"humeda_1", NumeroJson(h.humeda010)},
                         {"seca_2", NumeroJson(h.seca020)},
                         {"humeda_2", NumeroJson(h.humeda020)},
                         {"diferencia", Par(*c.difCabecera)}};
    } else {
        j["cabecera"] = nullptr;
    }
    if (c.hayHorario) {
        j["horario"] = {{"temporada",
                         {{"definicion", DefinicionTemporada(c)},
                          {"valores", Par(c.horarioTemporada)},
                          {"diferencia", Par(c.difTemporada)}}},
                        {"anual",
                         {{"definicion", DefinicionAnual()},
                          {"valores", Par(c.horarioAnual)},
                          {"diferencia", Par(c.difAnual)}}},
                        {"minimo", NumeroJson(c.minimoAnual)},
                        {"maximo", NumeroJson(c.maximoAnual)},
                        {"sintetizado", c.anoSintetizado}};
    } else {
        j["horario"] = nullptr;
    }
    j["fuente_sintetica"] = c.fuenteSintetica;
    if (c.calibracion) {
        const Calibracion& k = *c.calibracion;
        nlohmann::ordered_json fmin = nlohmann::ordered_json::array(),
                               fmax = nlohmann::ordered_json::array();
        for (std::size_t m = 0; m < 12; ++m) {
            fmin.push_back(NumeroJson(k.factoresMinima[m]));
            fmax.push_back(NumeroJson(k.factoresMaxima[m]));
        }
        j["calibracion"] = {{"factores_desviacion_minimas", fmin},
                            {"factores_desviacion_maximas", fmax},
                            {"objetivo_calefaccion", NumeroJson(k.objetivoCal)},
                            {"objetivo_refrigeracion", NumeroJson(k.objetivoRef)},
                            {"descripcion", DescripcionCalibracion(k)}};
    } else {
        j["calibracion"] = nullptr;
    }
    return j;
}

nlohmann::ordered_json AvisosEnJson(const ComparacionDiseno& c) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const std::string& s : c.avisos) a.push_back(s);
    return a;
}

void ImprimirComparacion(const ComparacionDiseno& c, std::ostream& os) {
    os << '\n' << TituloComparacion() << ":\n\tcalefacción\trefrigeración\n";
    for (const FilaComparacion& f : FilasComparacion(c)) {
        os << f.etiqueta << '\t' << f.cal;
        if (!f.unaCelda) os << '\t' << f.ref;
        os << '\n';
    }
    for (const std::string& n : NotasComparacion(c)) os << n << '\n';
    for (const std::string& a : c.avisos) os << "AVISO: " << a << '\n';
}

}  // namespace orvena::cli
