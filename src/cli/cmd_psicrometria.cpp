// orvena-cli psicro: the moist-air state of a dry-bulb temperature with a
// humidity ratio, relative humidity or enthalpy, at a pressure given directly
// or by the standard atmosphere at an altitude.
#include <charconv>
#include <iostream>
#include <optional>

#include "cli/contexto.h"
#include "core/regional.h"
#include "psychrometrics/corriente_aire.h"
#include "psychrometrics/psicrometrico.h"

namespace orvena::cli {

namespace {

struct Argumentos {
    std::string t, w, hr, h, p, altitud;
};

// A number written with either separator; reports the option otherwise.
std::optional<float> Numero(const std::string& texto, const char* opcion) {
    const auto v = ConvertirNumero(texto);
    if (!v) {
        std::cerr << "Valor no numérico en " << opcion << ": " << texto << '\n';
        return std::nullopt;
    }
    return static_cast<float>(*v);
}

int Ejecutar(const Contexto& ctx, const Argumentos& a) {
    ctx.Preparar();
    const int humedades = !a.w.empty() + !a.hr.empty() + !a.h.empty();
    if (humedades != 1) {
        std::cerr << "Indique exactamente una de --w, --hr o --h\n";
        return kSalidaUso;
    }
    const auto t = Numero(a.t, "--t");
    if (!t) return kSalidaUso;
    float p = 101325.0f;
    if (!a.p.empty()) {
        const auto v = Numero(a.p, "--p");
        if (!v) return kSalidaUso;
        p = *v;
    } else if (!a.altitud.empty()) {
        const auto z = Numero(a.altitud, "--altitud");
        if (!z) return kSalidaUso;
        Psicrometrico psicro;
        psicro.PonerAltitud(*z);
        p = psicro.DameParametro(15);
    }

    CorrienteAire aire("CorrienteSinNombre");
    if (!a.w.empty()) {
        const auto w = Numero(a.w, "--w");
        if (!w) return kSalidaUso;
        aire.pont_w(*t, *w, p);
    } else if (!a.hr.empty()) {
        const auto hr = Numero(a.hr, "--hr");
        if (!hr) return kSalidaUso;
        aire.pont_hr(*t, *hr, p);
    } else {
        const auto h = Numero(a.h, "--h");
        if (!h) return kSalidaUso;
        aire.pont_h(*t, *h, p);
    }

    static const char* const kClaves[] = {"t", "p", "w", "hr", "tr", "th", "h", "ro", "ve"};
    if (ctx.json) {
        nlohmann::json j = nlohmann::json::object();
        for (const char* c : kClaves) j[c] = NumeroJson(static_cast<float>(aire.dame(c)));
        ImprimirJson(j);
    } else {
        for (const char* c : kClaves)
            std::cout << c << ": " << FormatearGeneral(static_cast<float>(aire.dame(c))) << '\n';
    }
    return kSalidaBien;
}

}  // namespace

void RegistrarPsicrometria(CLI::App& app, Contexto& ctx) {
    auto* sub = app.add_subcommand("psicro", "Moist-air state: t, p, w, hr, tr, th, h, ro, ve");
    auto a = std::make_shared<Argumentos>();
    sub->add_option("--t", a->t, "Dry-bulb temperature, ºC")->required();
    auto* w = sub->add_option("--w", a->w, "Humidity ratio, kg/kg");
    auto* hr = sub->add_option("--hr", a->hr, "Relative humidity, %");
    auto* h = sub->add_option("--h", a->h, "Enthalpy, J/kg");
    w->excludes(hr)->excludes(h);
    hr->excludes(h);
    auto* p = sub->add_option("--p", a->p, "Pressure, Pa (default 101325)");
    auto* z = sub->add_option("--altitud", a->altitud, "Altitude, m (standard atmosphere)");
    p->excludes(z);
    sub->callback([&ctx, a] { ctx.codigo = Ejecutar(ctx, *a); });
}

}  // namespace orvena::cli
