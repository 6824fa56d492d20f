// orvena-cli dias-extremos: the heating and cooling design days of a locality
// from its GDR.TXT record; writes extreCal.met and extreRef.met into the
// results directory, appends the trace to salida.txt and prints the days.
#include <charconv>
#include <iostream>
#include <optional>

#include "cli/contexto.h"
#include "core/directorios.h"
#include "core/regional.h"
#include "extreme_days/dias_extremos.h"

namespace orvena::cli {

namespace {

struct Opciones {
    std::string localidad;
    std::optional<std::string> provincia;
    std::optional<std::string> percentilCal, percentilRef, mesCal, mesRef;
    std::optional<std::string> temporadaCal, temporadaRef;
};

// "1,2,12" -> the twelve month flags; an empty text is an empty season.
bool LeerTemporada(const std::string& texto, Temporada& t, std::string& error) {
    t.fill(0);
    std::size_t p = 0;
    while (p < texto.size()) {
        std::size_t q = texto.find(',', p);
        if (q == std::string::npos) q = texto.size();
        std::string_view campo(texto.data() + p, q - p);
        while (!campo.empty() && campo.front() == ' ') campo.remove_prefix(1);
        while (!campo.empty() && campo.back() == ' ') campo.remove_suffix(1);
        int mes = 0;
        auto [fin, ec] = std::from_chars(campo.data(), campo.data() + campo.size(), mes);
        if (campo.empty() || ec != std::errc() || fin != campo.data() + campo.size() || mes < 1 ||
            mes > 12) {
            error = "«" + std::string(campo) + "» no es un mes de 1 a 12";
            return false;
        }
        t[static_cast<std::size_t>(mes - 1)] = 1;
        p = q + 1;
    }
    return true;
}

nlohmann::json Serie(const Horas24& s) {
    nlohmann::json a = nlohmann::json::array();
    for (float v : s) a.push_back(NumeroJson(v));
    return a;
}

nlohmann::json Dia(const ResultadoDiasExtremos& r, std::size_t d, int mes) {
    nlohmann::json j;
    j["mes"] = mes;
    j["text"] = Serie(r.series[kTextCal + d]);
    j["trocio"] = Serie(r.series[kTrocioCal + d]);
    j["tcielo"] = Serie(r.series[kTcieloCal + d]);
    j["rdir"] = Serie(r.series[kRdirCal + d]);
    j["rdif"] = Serie(r.series[kRdifCal + d]);
    j["habs"] = Serie(r.series[kHabsCal + d]);
    j["hrel"] = Serie(r.series[kHrelCal + d]);
    return j;
}

void ImprimirDia(const ResultadoDiasExtremos& r, std::size_t d, const char* titulo, int mes) {
    std::cout << '\n' << titulo << " (mes " << mes << ", día 15)\n";
    std::cout << "hora\ttext\ttrocio\ttcielo\trdir\trdif\thabs\threl\n";
    for (std::size_t k = 0; k < 24; ++k) {
        std::cout << k << '\t' << FormatearNumero(r.series[kTextCal + d][k], "0.0") << '\t'
                  << FormatearNumero(r.series[kTrocioCal + d][k], "0.0") << '\t'
                  << FormatearNumero(r.series[kTcieloCal + d][k], "0.0") << '\t'
                  << FormatearNumero(r.series[kRdirCal + d][k], "0") << '\t'
                  << FormatearNumero(r.series[kRdifCal + d][k], "0") << '\t'
                  << FormatearNumero(r.series[kHabsCal + d][k], "0.0") << '\t'
                  << FormatearNumero(r.series[kHrelCal + d][k], "0.0") << '\n';
    }
}

int Ejecutar(const Contexto& ctx, const Opciones& o) {
    Temporada cal{}, ref{};
    std::string error;
    if (o.temporadaCal && !LeerTemporada(*o.temporadaCal, cal, error)) {
        std::cerr << "--temporada-calefaccion: " << error << '\n';
        return kSalidaUso;
    }
    if (o.temporadaRef && !LeerTemporada(*o.temporadaRef, ref, error)) {
        std::cerr << "--temporada-refrigeracion: " << error << '\n';
        return kSalidaUso;
    }
    ctx.Preparar();
    ctx.Bloquear();  // the design-day files and the trace
    DiasExtremos d;
    // The settings go through the same bounded parsers as the view's
    // controls; a rejected value stops before calculating.
    d.hayErrores = false;
    d.PonTexto("Localidad", o.localidad);
    std::string provincia;
    if (o.provincia)
        provincia = *o.provincia;
    else
        d.ConsultarLocalidad("Provincia", o.localidad, provincia);
    if (!provincia.empty()) d.PonTexto("Provincia", provincia);
    if (o.percentilCal) d.PonTexto("Percentil calefacción", *o.percentilCal);
    if (o.percentilRef) d.PonTexto("Percentil refrigeración", *o.percentilRef);
    if (o.mesCal) d.PonTexto("Mes calefacción", *o.mesCal);
    if (o.mesRef) d.PonTexto("Mes refrigeración", *o.mesRef);
    if (o.temporadaCal) d.PonVector("Temporada calefacción", cal.data(), cal.size());
    if (o.temporadaRef) d.PonVector("Temporada refrigeración", ref.data(), ref.size());
    if (d.hayErrores) return kSalidaDatos;

    if (!d.Calcular()) return kSalidaDatos;
    std::string motivo;
    if (!d.EscribirFicherosExtremos(&motivo)) {
        std::cerr << "No se han podido escribir los ficheros de días extremos: " << motivo << '\n';
        return kSalidaDatos;
    }

    std::int32_t mesCal = 1, mesRef = 7;
    d.DameEntero("Mes calefacción", mesCal);
    d.DameEntero("Mes refrigeración", mesRef);
    const ValoresDiasExtremos& v = d.Valores();
    const ResultadoDiasExtremos& r = d.Resultado();
    if (ctx.json) {
        nlohmann::json j;
        j["localidad"] = o.localidad;
        j["Tc0"] = NumeroJson(v.tc0);
        j["Tr0"] = NumeroJson(v.tr0);
        j["Tc"] = NumeroJson(v.tc);
        j["Tr"] = NumeroJson(v.tr);
        j["Fj"] = NumeroJson(v.fj);
        j["Fl"] = NumeroJson(v.fl);
        j["Hc"] = NumeroJson(v.hc);
        j["Hr"] = NumeroJson(v.hr);
        j["calefaccion"] = Dia(r, 0, mesCal);
        j["refrigeracion"] = Dia(r, 1, mesRef);
        ImprimirJson(j);
        return kSalidaBien;
    }
    const Directorios& dirs = Directorios::Instancia();
    std::cout << "Localidad: " << o.localidad << '\n'
              << "Calefacción: temporada Tc0 = " << FormatearNumero(v.tc0, "0.00") << " ºC, mes "
              << mesCal << " Tc = " << FormatearNumero(v.tc, "0.00") << " ºC\n"
              << "Refrigeración: temporada Tr0 = " << FormatearNumero(v.tr0, "0.00") << " ºC, mes "
              << mesRef << " Tr = " << FormatearNumero(v.tr, "0.00") << " ºC\n"
              << "Fj = " << FormatearNumero(v.fj, "0.0000")
              << ", Fl = " << FormatearNumero(v.fl, "0.0000") << '\n'
              << "Hc = " << FormatearNumero(v.hc, "0")
              << " W·h/m², Hr = " << FormatearNumero(v.hr, "0") << " W·h/m²\n"
              << "Ficheros: " << dirs.RutaRES("extreCal.met") << ", "
              << dirs.RutaRES("extreRef.met") << '\n';
    ImprimirDia(r, 0, "Día de calefacción", mesCal);
    ImprimirDia(r, 1, "Día de refrigeración", mesRef);
    return kSalidaBien;
}

}  // namespace

void RegistrarDiasExtremos(CLI::App& app, Contexto& ctx) {
    auto* sub = app.add_subcommand("dias-extremos", "Heating and cooling design days");
    auto o = std::make_shared<Opciones>();
    sub->add_option("--localidad", o->localidad, "Locality of the catalogue")->required();
    sub->add_option("--provincia", o->provincia, "Province written in the files");
    sub->add_option("--percentil-calefaccion", o->percentilCal, "Heating percentile, % (99)");
    sub->add_option("--percentil-refrigeracion", o->percentilRef, "Cooling percentile, % (1)");
    sub->add_option("--mes-calefaccion", o->mesCal, "Heating design month, 1-12 (1)");
    sub->add_option("--mes-refrigeracion", o->mesRef, "Cooling design month, 1-12 (7)");
    sub->add_option("--temporada-calefaccion", o->temporadaCal,
                    "Months of the heating season (1,2,12)");
    sub->add_option("--temporada-refrigeracion", o->temporadaRef,
                    "Months of the cooling season (6,7,8,9)");
    sub->callback([&ctx, o] { ctx.codigo = Ejecutar(ctx, *o); });
}

}  // namespace orvena::cli
