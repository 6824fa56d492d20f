// Moist-air properties. Saturation pressure: Hyland and Wexler (1983), as
// published in the ASHRAE Handbook of Fundamentals, with the coefficients
// stored as single-precision floats. Enthalpy, wet-bulb relation and volume:
// the ideal-gas moist-air relations of the same handbook.
#include "psychrometrics/corriente_aire.h"

#include <cmath>

namespace orvena {

namespace {

// Over liquid water, 0 to 200 °C.
constexpr float kC8 = -5800.2207f;
constexpr float kC9 = 1.3914993f;
constexpr float kC10 = -0.04864024f;
constexpr float kC11 = 4.1764768e-5f;
constexpr float kC12 = -1.4452093e-8f;
constexpr float kC13 = 6.545967f;
// Over ice, -100 to 0 °C.
constexpr float kC1 = -5674.536f;
constexpr float kC2 = 6.3925247f;
constexpr float kC3 = -0.009677843f;
constexpr float kC4 = 6.22157e-7f;
constexpr float kC5 = 2.0747826e-9f;
constexpr float kC6 = -9.484024e-13f;
constexpr float kC7 = 4.1635017f;

constexpr int kPasosSaturacion = 50;
constexpr double kPresionNormal = 101325.0;

// Humidity ratio of saturated air. Where the saturation pressure reaches the
// total pressure (above the boiling point at that pressure) saturation cannot
// occur and there is no upper bound: infinity.
long double WSaturacion(float ps, float p) {
    if (ps >= p) return INFINITY;
    return kEpsilon * static_cast<long double>(ps) / (static_cast<long double>(p) - ps);
}

// The boiling point at standard pressure, where the wet-bulb search stops
// short. It depends on nothing but constants, so it is solved once.
float PuntoEbullicion() {
    static const float tb = tSatVap(static_cast<float>(kPresionNormal));
    return tb;
}

// The first convergence test of the step: the abscissa moved less than the
// tolerance since the previous call. It does not look at the residual, so the
// searches below ask it before paying for one.
bool PasoConvergido(const EstadoIteracion& s, float xf, int k) {
    if (k <= 0) return false;
    const double x = xf;
    const double tol = s.tolerancia;
    const double delta = std::fabs(x) >= 0.01 ? std::fabs(x) * tol : tol * 0.01;
    return std::fabs(x - s.x1) < delta;
}

}  // namespace

void Acotar(float& valor, double minimo, double maximo) {
    if (valor < minimo)
        valor = static_cast<float>(minimo);
    else if (valor > maximo)
        valor = static_cast<float>(maximo);
}

float pSatVap(float t) {
    const float tk = static_cast<float>(kCeroAbsoluto + t);
    const double T = tk;
    double ln;
    // The float 273.15f lies below 273.15, so 0 °C itself takes the ice branch.
    if (T >= kCeroAbsoluto) {
        ln = kC8 / T + kC9 + kC10 * T + kC11 * T * T + kC12 * T * T * T + kC13 * std::log(T);
    } else {
        ln = kC1 / T + kC2 + kC3 * T + kC4 * T * T + kC5 * T * T * T + kC6 * T * T * T * T +
             kC7 * std::log(T);
    }
    return static_cast<float>(std::exp(ln));
}

long double PasoIterativo(EstadoIteracion& s, float xf, float ff, int k, bool& convergido) {
    using R = double;
    const R x = xf;
    const R f = ff;
    if (PasoConvergido(s, xf, k)) {
        convergido = true;
        return x;
    }
    if (f == 0) {
        convergido = true;
        return x;
    }
    convergido = false;

    enum class Modo { Inicio, Secante, Cuadratico };
    Modo modo = k <= 0 ? Modo::Inicio : (k == 1 ? Modo::Secante : Modo::Cuadratico);
    R siguiente = 0;
    bool cuadratico = false;

    if (modo == Modo::Cuadratico) {
        const R x1 = s.x1, x2 = s.x2, f1 = s.f1, f2 = s.f2;
        if (x == x1) {
            s.x1 = s.x2;
            s.f1 = s.f2;
            modo = Modo::Secante;
        } else if (x == x2) {
            modo = Modo::Secante;
        } else {
            const R pendiente1 = (f1 - f) / (x1 - x);
            const R a = ((f2 - f) / (x2 - x) - pendiente1) / (x2 - x1);
            const R b = pendiente1 - (x1 + x) * a;
            const R c = f - (a * x + b) * x;
            // The check, the discriminant and the roots do not depend on one
            // another: computing them all before deciding lets their
            // divisions and the square root overlap.
            const R desvio = std::fabs(((a * x1 + b) * x1 + c - f1) / f1);
            const R d = b * b - 4 * a * c;
            const R r1 = (std::sqrt(std::fmax(d, R(0))) - b) / a * 0.5;
            const R bA = b / a;
            // A curvature that is not a finite number (coincident earlier
            // abscissas) is as unusable as a vanishing one; so is a NaN
            // discriminant.
            if (!std::isfinite(a) || std::fabs(a) <= 1e-10 || desvio > 1e-4 || !(d >= 0)) {
                modo = Modo::Secante;
            } else if (d > 0) {
                const R r2 = -r1 - bA;
                siguiente = std::fabs(r1 - x) <= std::fabs(r2 - x) ? r1 : r2;
                cuadratico = true;
            } else {
                siguiente = -bA * 0.5;
                cuadratico = true;
            }
        }
    }
    if (modo == Modo::Secante) {
        const R pendiente = (static_cast<R>(s.f1) - f) / (static_cast<R>(s.x1) - x);
        if (pendiente == 0)
            modo = Modo::Inicio;
        else
            siguiente = x - f / pendiente;
    }
    if (modo == Modo::Inicio) siguiente = std::fabs(x) > 0.01 ? 1.1 * x : 0.1;

    if (cuadratico) {
        const R f1 = s.f1, f2 = s.f2;
        if (f1 * f > 0 && f2 * f > 0) {
            if (std::fabs(f2) > std::fabs(f1)) {
                s.x2 = s.x1;
                s.f2 = s.f1;
            }
        } else if (f2 * f > 0) {
            s.x2 = s.x1;
            s.f2 = s.f1;
        }
    } else {
        s.x2 = s.x1;
        s.f2 = s.f1;
    }
    s.x1 = static_cast<double>(x);
    s.f1 = static_cast<double>(f);
    return siguiente;
}

float tSatVap(float p, int& pasos) {
    // Every search starts at 100 °C and, unless the residual there is zero,
    // takes its second point at 110 °C: those two pressures are constants.
    static const float kPs100 = pSatVap(100.0f);
    static const float kPs110 = pSatVap(110.0f);
    EstadoIteracion estado;
    estado.tolerancia = 1e-5;
    float x = 100.0f;
    bool convergido = false;
    pasos = 0;
    for (int k = 0; k < kPasosSaturacion; ++k) {
        pasos = k + 1;
        if (PasoConvergido(estado, x, k)) break;
        const float ps = k == 0 ? kPs100 : (k == 1 && x == 110.0f ? kPs110 : pSatVap(x));
        x = static_cast<float>(PasoIterativo(estado, x, p - ps, k, convergido));
        if (convergido) break;
    }
    return x;
}

float tSatVap(float p) {
    int pasos;
    return tSatVap(p, pasos);
}

float tBulboHumedo(float t, float w, int& pasos) {
    const float tb = PuntoEbullicion();
    float x = tb - 0.1 > t ? t : static_cast<float>(tb - 0.1);
    if (x < 0) x = 0;
    EstadoIteracion estado;
    estado.tolerancia = 0.001f;
    bool convergido = false;
    pasos = 0;
    for (int k = 0; k < kPasosSaturacion; ++k) {
        if (x >= tb - 0.09) x = static_cast<float>(tb - 0.1);
        pasos = k + 1;
        if (PasoConvergido(estado, x, k)) break;
        const float ps = pSatVap(x);
        const double ws = kEpsilon * ps / (kPresionNormal - ps);
        const double wx =
            ((kCalorLatente - kCoefBulbo * x) * ws - (static_cast<double>(t) - x) * kCalorAire) /
            (kCalorVapor * t + kCalorLatente - kCalorAgua * x);
        const float r = static_cast<float>(w - wx);
        x = static_cast<float>(PasoIterativo(estado, x, r, k, convergido));
        if (convergido) break;
    }
    return x;
}

float tBulboHumedo(float t, float w) {
    int pasos;
    return tBulboHumedo(t, w, pasos);
}

CorrienteAire::CorrienteAire(Texto nombre) : ObjetoBase(std::move(nombre)) {
    m_ = 15.0f;
    pont_hr(25.0f, 50.0f, 101325.0f);
}

CorrienteAire::~CorrienteAire() = default;

void CorrienteAire::pont_w(float t, float w, float p) {
    Acotar(t, kTMin, kTMax);
    Acotar(p, kPMin, kPMax);
    Acotar(w, 0.0, static_cast<double>(WSaturacion(pSatVap(t), p)));
    t_ = t;
    w_ = w;
    p_ = p;
}

void CorrienteAire::pont_hr(float t, float hr, float p) {
    Acotar(p, kPMin, kPMax);
    Acotar(t, kTMin, kTMax);
    Acotar(hr, 0.0, 100.0);
    t_ = t;
    p_ = p;
    const float pv = static_cast<float>(0.01 * hr * pSatVap(t));
    w_ = static_cast<float>(kEpsilon * static_cast<long double>(pv) /
                            (static_cast<long double>(p) - pv));
}

void CorrienteAire::pont_h(float t, float h, float p) {
    Acotar(t, kTMin, kTMax);
    Acotar(p, kPMin, kPMax);
    t_ = t;
    p_ = p;
    w_ = 0.0f;
    const long double hMin = dame("h");
    w_ = static_cast<float>(WSaturacion(pSatVap(t), p));
    const long double hMax = dame("h");
    Acotar(h, static_cast<double>(hMin), static_cast<double>(hMax));
    w_ = static_cast<float>((static_cast<long double>(h) - kCalorAire * t) /
                            (kCalorVapor * t + kCalorLatente));
}

long double CorrienteAire::dame(std::string_view n) const {
    using R = long double;
    const R t = t_, p = p_, w = w_;
    if (n == "t") return t;
    if (n == "w") return w;
    if (n == "p") return p;
    if (n == "m") return m_;
    if (n == "h") return (kCalorVapor * t + kCalorLatente) * w + kCalorAire * t;
    if (n == "tr") return tSatVap(static_cast<float>(p * w / (kEpsilonRocio + w)));
    if (n == "th") return tBulboHumedo(t_, w_);
    if (n == "hr") {
        const R pv = p * w / (kEpsilon + w);
        return 100 * pv / pSatVap(t_);
    }
    if (n == "ro") return p / ((t + 273.15L) * kRAire * (kFactorVolumen * w + 1));
    if (n == "ve") return (t + 273.15L) * kRAire * (kFactorVolumen * w + 1) / p;
    return 0;
}

}  // namespace orvena
