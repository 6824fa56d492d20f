// Hourly physics of a design day. Every working value is a float, as the
// tables and results it feeds; expressions are evaluated in double.
#include "extreme_days/perfiles.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "solar/geometria.h"

namespace orvena {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGrado = kPi / 180.0;
// Degree factor of the hour-angle formulas.
constexpr double kGradoHorario = 0.017453292;

// Rows of the daily clearness distribution: monthly mean clearness 0.3 to
// 0.7, shape γ and maximum daily clearness; the minimum is 0.05 for all.
struct FilaClaridad {
    double gamma;
    double maximo;
};
constexpr FilaClaridad kFilasClaridad[5] = {
    {-2.112, 0.69}, {0.126, 0.74}, {2.366, 0.76}, {4.669, 0.79}, {8.24, 0.82}};
constexpr double kClaridadMinima = 0.05;

constexpr double kPresionAtmosferica = 29.921;  // inHg
constexpr double kRelacionMolar = 0.62198;      // water / dry air

double CelsiusAFahrenheit(double t) { return 1.8 * t + 32.0; }
double FahrenheitACelsius(double t) { return (t - 32.0) * 5.0 / 9.0; }

}  // namespace

GeometriaDia GeometriaDiaria(int mes, double latitud) {
    GeometriaDia g;
    g.n = 15.0 + (mes - 1) * 30.4;
    // The day's values are held as floats, as the tables they feed.
    g.declinacion = static_cast<float>(Declinacion(g.n));
    const double phi = latitud * kGrado;
    const double delta = g.declinacion * kGrado;
    g.x = CosenoPuesta(phi, delta);
    g.e0 = static_cast<float>(FactorExcentricidad(g.n));
    if (!(std::fabs(g.x) < 1.0)) return g;  // polar day or night (or NaN)
    g.omegaS = static_cast<float>(AnguloPuesta(g.x));
    // The clearness distributions and the diffuse and hourly correlations
    // below were fitted with this solar constant, so H0 must use it too.
    g.h0 = static_cast<float>(
        RadiacionExtraterrestreDiaria(kConstanteSolarCorrelaciones, g.e0, phi, delta, g.omegaS));
    g.valida = true;
    return g;
}

Horas24 PerfilTemperatura(float tn, float tx, float horaMaxima, float salidaSol) {
    constexpr double pi = 3.1415926;
    const double media = (tn + tx) * 0.5;
    const double amplitud = (tx - tn) * 0.5;
    const double noche = pi / (24.0 - horaMaxima + salidaSol);
    const double dia = pi / (horaMaxima - salidaSol);
    Horas24 r{};
    for (int h = 1; h <= 24; ++h) {
        const double t = h - 0.5;
        double v = 0;
        // Three rules in this order; the later one wins where two hold.
        if (t <= salidaSol) v = media + amplitud * std::cos((t - horaMaxima + 24.0) * noche);
        if (t > horaMaxima) v = media + amplitud * std::cos((t - horaMaxima) * noche);
        if (t > salidaSol && t <= horaMaxima)
            v = media - amplitud * std::cos((t - salidaSol) * dia);
        r[static_cast<std::size_t>(h - 1)] = static_cast<float>(v);
    }
    return r;
}

float ClaridadDiaria(int fila, float frecuencia) {
    const FilaClaridad& f = kFilasClaridad[fila - 1];
    const double emin = std::exp(f.gamma * kClaridadMinima);
    const double emax = std::exp(f.gamma * f.maximo);
    return static_cast<float>(std::log(emin - (emin - emax) * frecuencia) / f.gamma);
}

float ClaridadMensual(int mes, float latitud, float mediaDiaria) {
    const GeometriaDia g = GeometriaDiaria(mes, latitud);
    if (!g.valida) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(mediaDiaria / g.h0);
}

float ClaridadDiseno(float claridadMensual, float frecuencia) {
    const float k = claridadMensual;
    int clase = 5;
    if (k <= 0.3f)
        clase = 0;
    else if (k <= 0.4f)
        clase = 1;
    else if (k <= 0.5f)
        clase = 2;
    else if (k <= 0.6f)
        clase = 3;
    else if (k <= 0.7f)
        clase = 4;
    if (clase == 0) return ClaridadDiaria(1, frecuencia);
    if (clase == 5) return ClaridadDiaria(5, frecuencia);
    const double k1 = ClaridadDiaria(clase, frecuencia);
    const double k2 = ClaridadDiaria(clase + 1, frecuencia);
    const double kc = 0.1 * clase + 0.2;
    const double kc1 = 0.1 * (clase + 1) + 0.2;
    return static_cast<float>((k - kc) * (k2 - k1) / (kc1 - kc) + k1);
}

float RadiacionDiaria(int mes, float latitud, float mediaDiaria, float frecuencia) {
    const GeometriaDia g = GeometriaDiaria(mes, latitud);
    if (!g.valida) return std::numeric_limits<float>::quiet_NaN();
    const float kMedia = static_cast<float>(mediaDiaria / g.h0);
    const float k = ClaridadDiseno(kMedia, frecuencia);
    return static_cast<float>(k * g.h0);
}

RadiacionHorariaDia RadiacionHoraria(int mes, float latitud, float radiacionDiaria) {
    RadiacionHorariaDia r;
    const GeometriaDia g = GeometriaDiaria(mes, latitud);
    if (!g.valida) {
        r.claridad = std::numeric_limits<float>::quiet_NaN();
        return r;
    }
    const double hTotal = radiacionDiaria;
    const float k = static_cast<float>(hTotal / g.h0);
    r.claridad = k;

    // Daily diffuse fraction (Collares-Pereira and Rabl).
    const double kd = FraccionDifusaDiaria(k);
    float hb = static_cast<float>(hTotal - kd * hTotal);
    if (hb < 0) hb = 0;
    const float hd = static_cast<float>(hTotal - hb);

    const double ws = g.omegaS;
    const double s = std::sin(ws) - ws * std::cos(ws);
    const auto [a, b] = CoeficientesGlobal(ws);
    // Every hour whose midpoint lies between sunrise and sunset, morning
    // hours from the first one up to noon, each mirrored in the afternoon.
    // The hours outside keep 0: there the global ratio's two factors can both
    // turn negative on a short day and give a positive, meaningless value.
    bool primera = true;
    float directaAnterior = 0;
    for (int h = 1; h <= 12; ++h) {
        const double t = h - 0.5;
        const double w = 15.0 * (t - 12.0) * kGradoHorario;
        const double dCos = std::cos(w) - std::cos(ws);
        if (!(dCos > 0)) continue;         // the sun is down at the hour's midpoint
        double rd = 0.1308997 * dCos / s;  // Liu and Jordan
        if (rd < 0) rd = 0;
        double rt = 0.1308997 * (a + b * std::cos(w)) * dCos / s;  // Collares-Pereira and Rabl
        if (rt < 0) rt = 0;
        const float global = static_cast<float>(hTotal * rt);
        float difusa = static_cast<float>(hd * rd);
        if (global < difusa) difusa = global;
        float directa = global - difusa;
        if (!primera && directa <= directaAnterior) directa = directaAnterior;
        primera = false;
        directaAnterior = directa;
        const auto manana = static_cast<std::size_t>(h - 1);  // hours 1..12
        const auto tarde = static_cast<std::size_t>(24 - h);  // hours 24..13
        r.directa[manana] = r.directa[tarde] = directa;
        r.difusa[manana] = r.difusa[tarde] = difusa;
    }
    return r;
}

double PresionSaturacion(double temperaturaF) {
    const double tk = (temperaturaF + 459.688) * 5.0 / 9.0;
    const double z = 273.16 / tk;
    double s;
    if (tk >= 273.16) {
        s = 10.79586 * (1.0 - z) + 5.02808 * std::log10(z) +
            0.000150474 * (1.0 - std::pow(10.0, -8.29692 * (1.0 / z - 1.0))) +
            0.00042873 * (std::pow(10.0, 4.76955 * (1.0 - z)) - 1.0) + std::log10(0.0060273);
    } else {
        s = -9.09718 * (z - 1.0) - 3.56654 * std::log10(z) + 0.876793 * (1.0 - 1.0 / z) +
            std::log10(0.0060273);
    }
    return std::pow(10.0, s) * kPresionAtmosferica;
}

double PuntoRocioF(double presionVapor) {
    const double l = std::log(presionVapor);
    if (presionVapor >= 0.18063) return 79.05 + 30.579 * l + 1.8893 * l * l;
    return 71.98 + 24.873 * l + 0.8927 * l * l;
}

HumedadHorariaDia HumedadHoraria(const Horas24& temperatura, float humedadMedia) {
    HumedadHorariaDia r;
    const double w0 = humedadMedia;
    const double pv0 = kPresionAtmosferica * w0 / (w0 + kRelacionMolar);
    const float rocio0 = static_cast<float>(FahrenheitACelsius(PuntoRocioF(pv0)));
    for (std::size_t h = 0; h < 24; ++h) {
        const double t = temperatura[h];
        const double psat = PresionSaturacion(CelsiusAFahrenheit(t));
        if (t <= rocio0 + 1.0) {
            // Near saturation the hour is held at 90 % relative humidity.
            const double pv = 0.9 * psat;
            const double w = kRelacionMolar * pv / (kPresionAtmosferica - pv);
            r.rocio[h] = static_cast<float>(FahrenheitACelsius(PuntoRocioF(pv)));
            r.humedad[h] = static_cast<float>(w * 1000.0);
            r.relativa[h] = static_cast<float>(0.9 * 100.0);
        } else {
            r.rocio[h] = rocio0;
            r.humedad[h] = static_cast<float>(w0 * 1000.0);
            r.relativa[h] = static_cast<float>(pv0 / psat * 100.0);
        }
    }
    return r;
}

Horas24 TemperaturaCielo(float claridad, const Horas24& rocio, const Horas24& temperatura) {
    double c = 1.0 - (claridad - 0.25) * 2.0833333;
    if (c < 0) c = 0;
    if (c > 1) c = 1;
    const double n = 10.0 * c;
    const double fn = 1.0 + 0.0224 * n - 0.0035 * n * n + 0.00028 * n * n * n;
    Horas24 r{};
    for (std::size_t h = 0; h < 24; ++h) {
        const double emisividad = fn * (0.787 + 0.0028 * rocio[h]);
        r[h] = static_cast<float>(std::pow(emisividad, 0.25) * (temperatura[h] + 273.0) - 273.0);
    }
    return r;
}

}  // namespace orvena
