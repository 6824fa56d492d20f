// orvena-cli psicro: the moist-air state of a dry-bulb temperature with a
// humidity ratio, relative humidity or enthalpy, at a pressure given directly
// or by the standard atmosphere at an altitude.
#include <iostream>
#include <optional>

#include "cli/contexto.h"
#include "cli/opciones.h"
#include "core/regional.h"
#include "psychrometrics/corriente_aire.h"
#include "psychrometrics/psicrometrico.h"

namespace orvena::cli {

namespace {

struct Argumentos {
    std::string t, w, hr, h, p, altitud;
};

// The pressure at which the wet bulb is solved, whatever the stream's.
constexpr double kPresionBulboHumedo = 101325.0;

struct Propiedad {
    const char* clave;
    const char* etiqueta;
    const char* patron;
};

constexpr Propiedad kPropiedades[] = {
    {"t", "Temperatura seca (ºC)", "0.00"},
    {"p", "Presión (Pa)", "0"},
    {"w", "Humedad absoluta (kg/kg)", "0.00000"},
    {"hr", "Humedad relativa (%)", "0.0"},
    {"tr", "Temperatura de rocío (ºC)", "0.00"},
    {"th", "Temperatura húmeda (ºC)", "0.00"},
    {"h", "Entalpía (J/kg)", "0"},
    {"ro", "Densidad (kg/m³)", "0.0000"},
    {"ve", "Volumen específico (m³/kg)", "0.0000"},
};

// The value typed for a humidity must lie between the dry and the saturated
// states at t and p: the moist-air state would otherwise clamp it silently.
bool DentroDeSaturacion(const char* opcion, const std::string& texto, double v, double seco,
                        double saturado, const char* patron) {
    const double margen = 1e-6 * std::max(1.0, std::abs(saturado));
    if (v >= seco - margen && v <= saturado + margen) return true;
    ErrorDeUso(std::string(opcion) + ": «" + texto +
               "» no es válido; a esta temperatura y presión se admite de " +
               FormatearNumero(seco, patron) + " a " + FormatearNumero(saturado, patron) +
               " (del aire seco al saturado)");
    return false;
}

int Ejecutar(const Contexto& ctx, const Argumentos& a) {
    SeparadorPedido(ctx.separador);
    const int humedades = !a.w.empty() + !a.hr.empty() + !a.h.empty();
    if (humedades != 1) {
        ErrorDeUso("indique exactamente una de --w, --hr o --h (--entalpia)");
        return kSalidaUso;
    }
    const auto t = LeerReal("--t", a.t, -100, 99);
    if (!t) return kSalidaUso;
    float p = 101325.0f;
    if (!a.p.empty()) {
        const auto v = LeerReal("--p", a.p, 10000, 120000);
        if (!v) return kSalidaUso;
        p = static_cast<float>(*v);
    } else if (!a.altitud.empty()) {
        const auto z = LeerReal("--altitud", a.altitud, -500, 9000);
        if (!z) return kSalidaUso;
        Psicrometrico psicro;
        psicro.PonerAltitud(static_cast<float>(*z));
        p = psicro.DameParametro(15);
    }
    const float tf = static_cast<float>(*t);

    CorrienteAire aire("CorrienteSinNombre");
    CorrienteAire limite("Limite");
    limite.pont_hr(tf, 100.0f, p);
    const double wSat = static_cast<double>(limite.dame("w"));
    const double hSat = static_cast<double>(limite.dame("h"));
    limite.pont_w(tf, 0.0f, p);
    const double hSeco = static_cast<double>(limite.dame("h"));
    if (!a.w.empty()) {
        const auto w = LeerReal("--w", a.w, 0, 1);
        if (!w || !DentroDeSaturacion("--w", a.w, *w, 0, wSat, "0.00000")) return kSalidaUso;
        aire.pont_w(tf, static_cast<float>(*w), p);
    } else if (!a.hr.empty()) {
        const auto hr = LeerReal("--hr", a.hr, 0, 100);
        if (!hr) return kSalidaUso;
        aire.pont_hr(tf, static_cast<float>(*hr), p);
    } else {
        const auto h = LeerReal("--h", a.h, -1e6, 1e7);
        if (!h || !DentroDeSaturacion("--h", a.h, *h, hSeco, hSat, "0")) return kSalidaUso;
        aire.pont_h(tf, static_cast<float>(*h), p);
    }
    ctx.Preparar();

    if (ctx.json) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& c : kPropiedades) {
            j[c.clave] = NumeroJson(static_cast<float>(aire.dame(c.clave)));
            if (std::string_view(c.clave) == "th") j["th_presion"] = kPresionBulboHumedo;
        }
        ImprimirJson(j);
    } else {
        for (const auto& c : kPropiedades) {
            std::cout << c.etiqueta << ": "
                      << FormatearNumero(
                             static_cast<double>(static_cast<float>(aire.dame(c.clave))), c.patron);
            if (std::string_view(c.clave) == "th") std::cout << " (a 101325 Pa)";
            std::cout << '\n';
        }
    }
    return kSalidaBien;
}

}  // namespace

void RegistrarPsicrometria(CLI::App& app, Contexto& ctx) {
    auto* sub =
        app.add_subcommand("psicro", "Estado del aire húmedo: t, p, w, hr, tr, th, h, ro, ve");
    auto a = std::make_shared<Argumentos>();
    sub->add_option("--t", a->t, "Temperatura seca, ºC (de -100 a 99)")->required();
    auto* w = sub->add_option("--w", a->w, "Humedad absoluta, kg/kg");
    auto* hr = sub->add_option("--hr", a->hr, "Humedad relativa, % (de 0 a 100)");
    auto* h = sub->add_option("--h,--entalpia", a->h, "Entalpía, J/kg");
    w->excludes(hr)->excludes(h);
    hr->excludes(h);
    auto* p = sub->add_option("--p", a->p, "Presión, Pa (de 10000 a 120000; por defecto 101325)");
    auto* z =
        sub->add_option("--altitud", a->altitud, "Altitud, m (de -500 a 9000; atmósfera estándar)");
    p->excludes(z);
    sub->footer(
        "La temperatura húmeda se calcula a 101325 Pa, sea cual sea la presión.\n"
        "En psicro, h es la entalpía; en estadisticas y exportar, la clave h es la altura\n"
        "solar (también «altura»), y la entalpía es «entalpia».\n");
    sub->callback([&ctx, a] { ctx.codigo = Ejecutar(ctx, *a); });
}

}  // namespace orvena::cli
