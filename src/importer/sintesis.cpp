#include "importer/sintesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "extreme_days/perfiles.h"
#include "psychrometrics/corriente_aire.h"
#include "solar/geometria.h"
#include "solar/posicion_solar.h"

namespace orvena::importacion {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGrado = kPi / 180;
constexpr double kRho = 0.6;                  // day-to-day correlation of both anomalies
constexpr double kCorrelacionExtremos = 0.6;  // between maximum and minimum, at least
constexpr double kCorrelacionMaxima = 0.98;
constexpr double kPresionNormal = 101325;  // Pa, as the design-day humidity rule
constexpr double kRazonMolar = 0.62198;
constexpr double kPesoAnomaliaClaridad = 0.5;
constexpr float kRangoMinimo = 0.5f;
constexpr int kIntentosMes = 50;

// Uniform (0, 1) and standard normal variates from the twister's raw output,
// whose sequence the C++ standard fixes (the library's distributions are not
// fixed across implementations).
class Azar {
public:
    explicit Azar(std::uint32_t semilla) : motor_(semilla) {}
    double Uniforme() { return (static_cast<double>(motor_()) + 0.5) / 4294967296.0; }
    double Normal() {  // Box-Muller, both values used
        if (guardado_) {
            guardado_ = false;
            return otro_;
        }
        double u1 = Uniforme(), u2 = Uniforme();
        double r = std::sqrt(-2 * std::log(u1));
        otro_ = r * std::sin(2 * kPi * u2);
        guardado_ = true;
        return r * std::cos(2 * kPi * u2);
    }

private:
    std::mt19937 motor_;
    double otro_ = 0;
    bool guardado_ = false;
};

double Phi(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

// Extraterrestrial daily irradiation (W·h/m²) and sunset hour angle (radians)
// of day n. The daily clearness drawn below comes from the design days'
// distributions, so H0 uses their solar constant.
struct DiaSolar {
    double h0 = 0, omegaS = 0;
};
DiaSolar GeometriaDelDia(int n, double latitud) {
    double dec = Declinacion(n) * kGrado;
    double phi = latitud * kGrado;
    double x = CosenoPuesta(phi, dec);
    DiaSolar d;
    if (!(std::fabs(x) < 1)) return d;
    d.omegaS = AnguloPuesta(x);
    d.h0 = RadiacionExtraterrestreDiaria(kConstanteSolarCorrelaciones, FactorExcentricidad(n), phi,
                                         dec, d.omegaS);
    return d;
}

// Standardises x in place (mean 0, population deviation 1; all 0 when flat).
void Tipificar(std::vector<double>& x) {
    double m = 0, q = 0;
    for (double v : x) m += v;
    m /= static_cast<double>(x.size());
    for (double v : x) q += (v - m) * (v - m);
    double s = std::sqrt(q / static_cast<double>(x.size()));
    for (double& v : x) v = s > 1e-9 ? (v - m) / s : 0;
}

}  // namespace

std::uint32_t Semilla(const std::string& texto) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : texto) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

namespace {

// Daily maxima and minima and the standard anomaly of each day's maximum.
struct Extremos {
    std::vector<float> maxima = std::vector<float>(kDiasAno), minima = std::vector<float>(kDiasAno);
    std::vector<double> anomaliaMaxima = std::vector<double>(kDiasAno);
};

// Daily extremes. The correlation between the two anomalies is raised in
// months whose mean daily range is small against the deviations, so that the
// maximum stays above the minimum: the range then has a deviation of at most
// a third of its mean (up to kCorrelacionMaxima).
Extremos ExtremosDiarios(const ResumenMensual& v, Azar& azar) {
    Extremos e;
    auto& maxima = e.maxima;
    auto& minima = e.minima;
    auto& anomaliaMaxima = e.anomaliaMaxima;
    double zx = 0, zn = 0;
    for (int m = 0; m < 12; ++m) {
        const auto k = static_cast<std::size_t>(m);
        const int d0 = kDiasAntes[k], dias = kDiasMes[k];
        const double sx = v.desvMaxima[k], sn = v.desvMinima[k];
        const double rango = v.mediaMaxima[k] - v.mediaMinima[k];
        double c = kCorrelacionExtremos;
        if (sx > 0 && sn > 0)
            c = std::clamp((sx * sx + sn * sn - rango * rango / 9) / (2 * sx * sn), c,
                           kCorrelacionMaxima);
        const double zx0 = zx, zn0 = zn;
        std::vector<double> ax(static_cast<std::size_t>(dias)), an(ax.size());
        auto cruzados = [&] {
            int n = 0;
            for (std::size_t d = 0; d < ax.size(); ++d)
                if (rango + sx * ax[d] - sn * an[d] < kRangoMinimo) ++n;
            return n;
        };
        for (int intento = 0; intento < kIntentosMes; ++intento) {
            zx = zx0;
            zn = zn0;
            for (std::size_t d = 0; d < ax.size(); ++d) {
                double e1 = azar.Normal(), e2 = azar.Normal();
                zx = kRho * zx + std::sqrt(1 - kRho * kRho) * e1;
                zn = kRho * zn + std::sqrt(1 - kRho * kRho) * (c * e1 + std::sqrt(1 - c * c) * e2);
                ax[d] = zx;
                an[d] = zn;
            }
            Tipificar(ax);
            Tipificar(an);
            if (cruzados() == 0) break;
        }
        // Still crossed after every draw (a range too small for its
        // deviations): move the crossed days' minimum anomaly onto the
        // maximum's and standardise again, a few times.
        for (int vuelta = 0; vuelta < 20 && cruzados() > 0; ++vuelta) {
            for (std::size_t d = 0; d < ax.size(); ++d)
                if (rango + sx * ax[d] - sn * an[d] < kRangoMinimo) an[d] = ax[d] * sx / sn;
            Tipificar(an);
        }
        for (std::size_t d = 0; d < ax.size(); ++d) {
            auto i = static_cast<std::size_t>(d0) + d;
            maxima[i] = static_cast<float>(v.mediaMaxima[k] + sx * ax[d]);
            minima[i] = static_cast<float>(v.mediaMinima[k] + sn * an[d]);
            anomaliaMaxima[i] = ax[d];
        }
    }

    return e;
}

// Hourly temperature: the design-day profile of each day, stretched to the
// day's drawn extremes.
void TemperaturaHoraria(const RegistroGDR& reg, const Extremos& ext, SerieHoraria& s) {
    const double lat = reg.latitud;
    const auto& maxima = ext.maxima;
    const auto& minima = ext.minima;
    const float horaMaxima = reg.zona == "COSTA" ? 14.0f : 15.0f;
    PosicionSolar sol(static_cast<float>(lat), 1, 1, 12.0f);
    for (int d = 0; d < kDiasAno; ++d) {
        int mes, dia;
        MesYDia(d, mes, dia);
        float salida = 0, puesta = 0;
        sol.CalcularSalidaPuesta(static_cast<float>(lat), mes, dia, salida, puesta);
        salida = std::clamp(salida, 1.0f, horaMaxima - 2);
        const auto i = static_cast<std::size_t>(d);
        const float maxAnterior = maxima[(i + kDiasAno - 1) % kDiasAno];
        Horas24 antes = PerfilTemperatura(minima[i], maxAnterior, horaMaxima, salida);
        Horas24 resto = PerfilTemperatura(minima[i], maxima[i], horaMaxima, salida);
        Horas24 t{};
        float lo = 1e9f, hi = -1e9f;
        for (int h = 0; h < 24; ++h) {
            const auto e = static_cast<std::size_t>(h);
            t[e] = static_cast<float>(h) + 0.5f <= salida ? antes[e] : resto[e];
            lo = std::min(lo, t[e]);
            hi = std::max(hi, t[e]);
        }
        for (int h = 0; h < 24; ++h) {
            const auto e = static_cast<std::size_t>(h);
            float x =
                hi > lo ? minima[i] + (t[e] - lo) * (maxima[i] - minima[i]) / (hi - lo) : minima[i];
            s.seca[i * 24 + e] = x;
        }
    }
}

// Daily and hourly irradiation; returns each day's clearness index.
std::vector<float> Irradiacion(const RegistroGDR& reg, const Extremos& ext, Azar& azar,
                               SerieHoraria& s) {
    const double lat = reg.latitud;
    const ResumenMensual& v = reg.valores;
    const auto& anomaliaMaxima = ext.anomaliaMaxima;
    std::vector<float> claridad(kDiasAno);
    for (int m = 0; m < 12; ++m) {
        const auto k = static_cast<std::size_t>(m);
        const int d0 = kDiasAntes[k], dias = kDiasMes[k];
        const float mediaWh = v.radiacion[k] / 3.6f;
        const GeometriaDia gm = GeometriaDiaria(m + 1, lat);
        std::vector<double> h(static_cast<std::size_t>(dias));
        double suma = 0;
        for (int d = 0; d < dias; ++d) {
            double z = kPesoAnomaliaClaridad * anomaliaMaxima[static_cast<std::size_t>(d0 + d)] +
                       std::sqrt(1 - kPesoAnomaliaClaridad * kPesoAnomaliaClaridad) * azar.Normal();
            float f = static_cast<float>(Phi(z));
            double kd =
                gm.h0 > 0 ? RadiacionDiaria(m + 1, static_cast<float>(lat), mediaWh, f) / gm.h0 : 0;
            h[static_cast<std::size_t>(d)] = kd * GeometriaDelDia(d0 + d + 1, lat).h0;
            suma += h[static_cast<std::size_t>(d)];
        }
        const double escala = suma > 0 ? static_cast<double>(mediaWh) * dias / suma : 0;
        for (int d = 0; d < dias; ++d) {
            const int n = d0 + d;
            const DiaSolar g = GeometriaDelDia(n + 1, lat);
            const double hd = h[static_cast<std::size_t>(d)] * escala;
            const double kt = hd / g.h0;
            claridad[static_cast<std::size_t>(n)] = static_cast<float>(kt);
            const double hdif = std::min(hd, FraccionDifusaDiaria(kt) * hd);
            const double cs = std::cos(g.omegaS);
            const auto [a, b] = CoeficientesGlobal(g.omegaS);
            std::array<double, 24> rt{}, rd{};
            double st = 0, sd = 0;
            for (int hh = 0; hh < 24; ++hh) {
                const double w = 15 * (hh + 0.5 - 12) * kGrado;
                const double c = std::cos(w) - cs;
                if (c <= 0) continue;
                rt[static_cast<std::size_t>(hh)] = (a + b * std::cos(w)) * c;
                rd[static_cast<std::size_t>(hh)] = c;
                st += rt[static_cast<std::size_t>(hh)];
                sd += c;
            }
            for (int hh = 0; hh < 24; ++hh) {
                const auto e = static_cast<std::size_t>(hh);
                const double gl = st > 0 ? hd * rt[e] / st : 0;
                const double df = std::min(gl, sd > 0 ? hdif * rd[e] / sd : 0);
                s.difusa[static_cast<std::size_t>(n * 24) + e] = static_cast<float>(df);
                s.directa[static_cast<std::size_t>(n * 24) + e] = static_cast<float>(gl - df);
            }
        }
    }

    return claridad;
}

// Humidity and sky temperature, month by month: the design-day rule at the
// month's humidity ratio, then every hour's humidity ratio scaled by one
// factor (none above saturation) so that the month's mean is the record's;
// the 90 % cap of the rule would otherwise keep humid, cold months below
// their figure.
void HumedadYCielo(const ResumenMensual& v, const std::vector<float>& claridad, SerieHoraria& s) {
    for (int m = 0; m < 12; ++m) {
        const auto k = static_cast<std::size_t>(m);
        const int d0 = kDiasAntes[k], dias = kDiasMes[k];
        const auto n = static_cast<std::size_t>(dias * 24);
        const double objetivo = v.humedad[k] * 0.001;
        std::vector<double> w(n), saturada(n);
        for (int d = 0; d < dias; ++d) {
            Horas24 t;
            std::copy_n(s.seca.begin() + (d0 + d) * 24, 24, t.begin());
            HumedadHorariaDia hu = HumedadHoraria(t, static_cast<float>(objetivo));
            for (std::size_t h = 0; h < 24; ++h) {
                const auto j = static_cast<std::size_t>(d * 24) + h;
                w[j] = hu.humedad[h] * 0.001;
                double ps = pSatVap(t[h]);
                saturada[j] = kRazonMolar * ps / (kPresionNormal - ps);
            }
        }
        auto media = [&](double f) {
            double suma = 0;
            for (std::size_t j = 0; j < n; ++j) suma += std::min(saturada[j], f * w[j]);
            return suma / static_cast<double>(n);
        };
        // The mean grows with the factor: bisection.
        double bajo = 0, alto = 1;
        while (media(alto) < objetivo && alto < 64) alto *= 2;
        for (int iter = 0; iter < 60; ++iter) {
            double f = 0.5 * (bajo + alto);
            (media(f) < objetivo ? bajo : alto) = f;
        }
        const double f = 0.5 * (bajo + alto);
        for (int d = 0; d < dias; ++d) {
            const auto n0 = static_cast<std::size_t>((d0 + d) * 24);
            Horas24 t, rocio;
            std::copy_n(s.seca.begin() + static_cast<std::ptrdiff_t>(n0), 24, t.begin());
            for (std::size_t h = 0; h < 24; ++h) {
                const auto j = static_cast<std::size_t>(d * 24) + h;
                const double wh = objetivo > 0 ? std::min(saturada[j], f * w[j]) : 0;
                const double pv = wh * kPresionNormal / (kRazonMolar + wh);
                s.humedad[n0 + h] = static_cast<float>(wh);
                s.relativa[n0 + h] = static_cast<float>(std::min(100.0, 100 * pv / pSatVap(t[h])));
                rocio[h] = pv > 0 ? tSatVap(static_cast<float>(pv)) : t[h] - 30;
            }
            Horas24 cielo = TemperaturaCielo(claridad[static_cast<std::size_t>(d0 + d)], rocio, t);
            std::copy(cielo.begin(), cielo.end(),
                      s.cielo.begin() + static_cast<std::ptrdiff_t>(n0));
        }
    }
}

// Wind: the monthly table when given, else kVientoConstante from the north.
void Viento(const OpcionesSintesis& op, SerieHoraria& s) {
    for (int d = 0; d < kDiasAno; ++d) {
        int mes, dia;
        MesYDia(d, mes, dia);
        const float vel =
            op.viento ? (*op.viento)[static_cast<std::size_t>(mes - 1)] : kVientoConstante;
        for (int hh = 0; hh < 24; ++hh) {
            s.velocidad[static_cast<std::size_t>(d * 24 + hh)] = vel;
            s.direccion[static_cast<std::size_t>(d * 24 + hh)] = 0;
        }
    }
}

}  // namespace

bool Sintetizar(const RegistroGDR& reg, const OpcionesSintesis& op, SerieHoraria& s,
                std::string* motivo) {
    const double lat = reg.latitud;
    for (int n = 1; n <= kDiasAno; ++n)
        if (GeometriaDelDia(n, lat).omegaS <= 0) {
            if (motivo)
                *motivo = "la latitud " + std::to_string(lat) +
                          " tiene días sin salida o sin puesta de sol; no se puede sintetizar";
            return false;
        }
    // One generator for the whole year, drawn in this order: the same record
    // gives the same year.
    Azar azar(Semilla(reg.corta));
    s.Dimensionar();
    const Extremos e = ExtremosDiarios(reg.valores, azar);
    TemperaturaHoraria(reg, e, s);
    const std::vector<float> claridad = Irradiacion(reg, e, azar, s);
    HumedadYCielo(reg.valores, claridad, s);
    Viento(op, s);
    CalcularAngulosSolares(s, lat);
    return true;
}

}  // namespace orvena::importacion
