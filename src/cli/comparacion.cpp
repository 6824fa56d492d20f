#include "cli/comparacion.h"

#include <string>
#include <vector>

#include "cli/contexto.h"
#include "core/codificacion.h"
#include "core/directorios.h"
#include "core/ficheros.h"
#include "core/lineas.h"
#include "core/regional.h"
#include "importer/origenes.h"
#include "locations/ciudad.h"
#include "weather/leer_met.h"

namespace orvena::cli {

namespace {

// The locality's hourly year, and what the installation's origin table says
// of where it comes from: a synthesis, or an EPW file whose header lines it
// keeps. An installation older than the table still says "synthesised" in
// the title line of such a year.
void Origen(const ObjetoCiudad& r, EntradaComparacion& e) {
    if (!FicheroMeteoSeguro(r.Fichero())) return;
    const std::string met = Directorios::Instancia().RutaMET(r.Fichero());
    LeerMet lector;
    if (lector.LeerFichero(met)) {
        e.seca.resize(LeerMet::kHoras);
        lector.CopiarTemperaturaSeca(e.seca.data(), 0, LeerMet::kHoras - 1);
    }
    const importacion::OrigenLocalidad origen = importacion::OrigenDe(r.Localidad());
    switch (origen.modo) {
        case importacion::ModoOrigen::Sintesis:
            e.anoSintetizado = true;
            break;
        case importacion::ModoOrigen::ImportacionEpw:
            break;
        case importacion::ModoOrigen::Desconocido: {
            std::string bytes;
            std::string_view titulo;
            if (LeerBytes(met, bytes)) {
                const std::string texto = DesdeFichero(bytes.substr(0, bytes.find('\n')));
                Lineas lineas(texto);
                e.anoSintetizado = lineas.Siguiente(titulo) &&
                                   titulo.find("sintetizado") != std::string_view::npos;
            }
            break;
        }
    }
    e.fuenteSintetica = CabeceraDeAnoSintetico(origen.cabecera);
    if (!origen.calibracion.empty()) e.calibracion = LeerCalibracion(origen.calibracion);
    for (const std::string& l : origen.cabecera) {
        CondicionesDiseno c;
        if (l.rfind("DESIGN CONDITIONS", 0) == 0 &&
            LeerCondicionesDiseno(l, c) == LecturaCondiciones::Leidas)
            e.cabecera = c;
    }
}

nlohmann::ordered_json Par(const ParDiseno& p) {
    return {{"calefaccion", NumeroJson(p.cal)}, {"refrigeracion", NumeroJson(p.ref)}};
}

std::string Valor(float t) { return FormatearNumero(t, "0.0"); }
std::string Diferencia(float t) { return (t > 0 ? "+" : "") + FormatearNumero(t, "0.0"); }

}  // namespace

ComparacionDiseno ComparacionDe(const DiasExtremos& dias, const ObjetoCiudad& localidad) {
    EntradaComparacion e;
    e.valores = dias.Valores();
    dias.ObtenerTemporada("Temporada calefacción", e.temporadaCal);
    dias.ObtenerTemporada("Temporada refrigeración", e.temporadaRef);
    std::int32_t mc = 1, mr = 7;
    dias.DameEntero("Mes calefacción", mc);
    dias.DameEntero("Mes refrigeración", mr);
    e.mesCal = mc;
    e.mesRef = mr;
    Origen(localidad, e);
    return CompararDiseno(e);
}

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
    os << "\nComparación de las temperaturas de diseño (ºC; diferencias en K, las del "
          "programa menos la referencia):\n"
       << "\tcalefacción\trefrigeración\n"
       << "programa, temporada\t" << Valor(c.temporada.cal) << '\t' << Valor(c.temporada.ref)
       << '\n'
       << "programa, mes (" << c.mesCal << " y " << c.mesRef << ")\t" << Valor(c.mes.cal) << '\t'
       << Valor(c.mes.ref) << '\n';
    if (c.cabecera) {
        os << "cabecera, 99,6 % y 0,4 %\t" << Valor(c.cabecera->seca996) << '\t'
           << Valor(c.cabecera->seca004) << '\n'
           << "  diferencia\t" << Diferencia(c.difCabecera->cal) << '\t'
           << Diferencia(c.difCabecera->ref) << '\n'
           << "cabecera, 99 % y 1 %\t" << Valor(c.cabecera->seca990) << '\t'
           << Valor(c.cabecera->seca010) << '\n';
    } else {
        os << "cabecera\tsin condiciones de diseño\n";
    }
    if (c.hayHorario) {
        os << "año horario, temporada\t" << Valor(c.horarioTemporada.cal) << '\t'
           << Valor(c.horarioTemporada.ref) << '\n'
           << "  diferencia\t" << Diferencia(c.difTemporada.cal) << '\t'
           << Diferencia(c.difTemporada.ref) << '\n'
           << "año horario, anual\t" << Valor(c.horarioAnual.cal) << '\t'
           << Valor(c.horarioAnual.ref) << '\n'
           << "  diferencia\t" << Diferencia(c.difAnual.cal) << '\t' << Diferencia(c.difAnual.ref)
           << '\n'
           << "Definiciones: " << DefinicionTemporada(c) << "; " << DefinicionAnual() << ".\n";
    } else {
        os << "año horario\tno se puede leer\n";
    }
    if (c.cabecera) os << "Cabecera: " << c.cabecera->fuente << ".\n";
    os << "Cifras mensuales: "
       << (c.calibracion ? DescripcionCalibracion(*c.calibracion)
                         : std::string("sin calibrar (las del año tipo)"))
       << ".\n";
    for (const std::string& a : c.avisos) os << "AVISO: " << a << '\n';
}

}  // namespace orvena::cli
