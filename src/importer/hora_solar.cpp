#include "importer/hora_solar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "psychrometrics/corriente_aire.h"
#include "solar/geometria.h"
#include "solar/posicion_solar.h"

namespace orvena::importacion {

namespace {

constexpr double kStefanBoltzmann = 5.6697e-8;  // W/(m² K⁴)
// Molar mass ratio of water vapour to dry air, as the psychrometric routines use it.
constexpr double kRazonMolar = 0.6219779385109357;
constexpr int kHoras = kDiasAno * 24;

// The two samples of a circular series around position u, and the fraction
// of the way from the first to the second.
struct Vecinos {
    double a, b, f;
};

Vecinos VecinosDe(const std::vector<float>& v, double u) {
    double base = std::floor(u);
    int i = static_cast<int>(base) % kHoras;
    if (i < 0) i += kHoras;
    int j = (i + 1) % kHoras;
    return {v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)], u - base};
}

// Linear interpolation in a circular series sampled at integer positions.
double Interpolar(const std::vector<float>& v, double u) {
    auto [a, b, f] = VecinosDe(v, u);
    return a * (1 - f) + b * f;
}

// The same for an angle in degrees, along the shorter arc.
double InterpolarAngulo(const std::vector<float>& v, double u) {
    auto [a, b, f] = VecinosDe(v, u);
    double d = std::remainder(b - a, 360.0);
    double r = std::fmod(a + f * d, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Daily extraterrestrial irradiation on the horizontal (W·h/m²), for the
// cloud-cover fallback: the clearness of a measured day, taken against the
// current solar constant (Duffie and Beckman, eqs. 1.6.1, 1.6.10 and 1.10.3).
double RadiacionExtraterrestreDelDia(int diaAno, double latitud) {
    const double pi = std::numbers::pi;
    double dec = Declinacion(diaAno) * pi / 180;
    double phi = latitud * pi / 180;
    double ws = AnguloPuesta(std::clamp(CosenoPuesta(phi, dec), -1.0, 1.0));
    return RadiacionExtraterrestreDiaria(kConstanteSolar, FactorExcentricidad(diaAno), phi, dec,
                                         ws);
}

}  // namespace

double EcuacionDelTiempo(int diaAno) {
    double b = 2 * std::numbers::pi * (diaAno - 1) / 365.0;
    return 229.18 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) -
                     0.014615 * std::cos(2 * b) - 0.040849 * std::sin(2 * b));
}

double DesfaseSolar(int diaAno, double longitud, double husoHorario) {
    return (4 * (longitud - 15 * husoHorario) + EcuacionDelTiempo(diaAno)) / 60;
}

double TemperaturaCieloInfrarroja(double infrarroja) {
    return std::pow(std::max(infrarroja, 0.0) / kStefanBoltzmann, 0.25) - 273.15;
}

double InfrarrojaEstimada(double seca, double rocio, double n) {
    double tk = seca + 273.15, tdk = rocio + 273.15;
    double despejado = 0.787 + 0.764 * std::log(tdk / 273.0);
    double nubes = 1 + 0.0224 * n - 0.0035 * n * n + 0.00028 * n * n * n;
    return despejado * nubes * kStefanBoltzmann * tk * tk * tk * tk;
}

double CentroRadiacionDespejada(const SerieHoraria& s) {
    double suma = 0;
    int dias = 0;
    for (int d = 0; d < kDiasAno; ++d) {
        double g = 0, gt = 0, b = 0;
        for (int h = 0; h < 24; ++h) {
            auto i = static_cast<std::size_t>(d * 24 + h);
            double x = static_cast<double>(s.directa[i]) + s.difusa[i];
            g += x;
            gt += x * (h + 0.5);
            b += s.directa[i];
        }
        if (g <= 0 || b < 0.7 * g) continue;
        suma += gt / g;
        ++dias;
    }
    return dias >= 10 ? suma / dias : std::numeric_limits<double>::quiet_NaN();
}

namespace {

// Infrared sky radiation in standard time, estimated where the file has none:
// opaque cloud cover, else total cover, else a cover from the day's clearness
// index (the design-day rule 10 (1 − (K − 0.25) · 2.0833)).
std::vector<float> InfrarrojaCompleta(const DatosEpw& datos) {
    const CabeceraEpw& cab = datos.cabecera;
    const auto& seca = datos.Columna(ColumnaEpw::Seca);
    const auto& rocio = datos.Columna(ColumnaEpw::Rocio);
    const auto& global = datos.Columna(ColumnaEpw::Global);
    std::vector<float> infrarroja = datos.Columna(ColumnaEpw::Infrarroja);
    const auto& ausIr = datos.ausente[static_cast<std::size_t>(Posicion(ColumnaEpw::Infrarroja))];
    const auto& opaca = datos.Columna(ColumnaEpw::NubosidadOpaca);
    const auto& ausOpaca =
        datos.ausente[static_cast<std::size_t>(Posicion(ColumnaEpw::NubosidadOpaca))];
    const auto& total = datos.Columna(ColumnaEpw::NubosidadTotal);
    const auto& ausTotal =
        datos.ausente[static_cast<std::size_t>(Posicion(ColumnaEpw::NubosidadTotal))];
    for (int d = 0; d < kDiasAno; ++d) {
        double claridad = -1;
        for (int h = 0; h < 24; ++h) {
            auto i = static_cast<std::size_t>(d * 24 + h);
            if (!ausIr[i]) continue;
            double n;
            if (!ausOpaca[i]) {
                n = opaca[i];
            } else if (!ausTotal[i]) {
                n = total[i];
            } else {
                if (claridad < 0) {
                    double suma = 0;
                    for (int k = 0; k < 24; ++k)
                        suma += global[static_cast<std::size_t>(d * 24 + k)];
                    double h0 = RadiacionExtraterrestreDelDia(d + 1, cab.latitud);
                    claridad = h0 > 0 ? suma / h0 : 0.5;
                }
                n = 10 * std::clamp(1 - (claridad - 0.25) * 2.0833333, 0.0, 1.0);
            }
            infrarroja[i] = static_cast<float>(InfrarrojaEstimada(seca[i], rocio[i], n));
        }
    }
    return infrarroja;
}

// The state values of solar hour h of day d (interpolated at the hour's
// midpoint) and its sky temperature.
void EstadoHora(const DatosEpw& datos, const std::vector<float>& infrarroja, double medio,
                std::size_t i, SerieHoraria& s) {
    const auto& seca = datos.Columna(ColumnaEpw::Seca);
    const auto& rocio = datos.Columna(ColumnaEpw::Rocio);
    const auto& presion = datos.Columna(ColumnaEpw::Presion);
    const auto& velocidad = datos.Columna(ColumnaEpw::VelocidadViento);
    const auto& direccion = datos.Columna(ColumnaEpw::DireccionViento);
    const double inicio = medio - 0.5;
    // Row k is stamped at k + 1 and covers [k, k + 1].
    const double t = Interpolar(seca, medio - 1);
    const double td = Interpolar(rocio, medio - 1);
    const double p = Interpolar(presion, medio - 1);
    s.seca[i] = static_cast<float>(t);
    s.velocidad[i] = static_cast<float>(Interpolar(velocidad, medio - 1));
    s.direccion[i] = static_cast<float>(InterpolarAngulo(direccion, medio - 1));
    s.cielo[i] = static_cast<float>(TemperaturaCieloInfrarroja(Interpolar(infrarroja, inicio)));

    double pv = pSatVap(static_cast<float>(std::min(td, t)));
    pv = std::min(pv, 0.9 * p);
    s.humedad[i] = static_cast<float>(kRazonMolar * pv / (p - pv));
    double ps = pSatVap(static_cast<float>(t));
    s.relativa[i] = static_cast<float>(std::min(100.0, 100.0 * pv / ps));
}

}  // namespace

SerieHoraria ConvertirAHoraSolar(const DatosEpw& datos) {
    const CabeceraEpw& cab = datos.cabecera;
    const auto& global = datos.Columna(ColumnaEpw::Global);
    const auto& difusa = datos.Columna(ColumnaEpw::Difusa);
    const std::vector<float> infrarroja = InfrarrojaCompleta(datos);

    SerieHoraria s;
    s.Dimensionar();
    std::vector<float> gSolar(static_cast<std::size_t>(kHoras)),
        dSolar(static_cast<std::size_t>(kHoras));
    PosicionSolar sol(static_cast<float>(cab.latitud), 1, 1, 12.0f);
    const float lat = static_cast<float>(cab.latitud);
    for (int d = 0; d < kDiasAno; ++d) {
        int mes, dia;
        MesYDia(d, mes, dia);
        const double desfase = DesfaseSolar(d + 1, cab.longitud, cab.husoHorario);
        float salida = 0, puesta = 0;
        sol.CalcularSalidaPuesta(lat, mes, dia, salida, puesta);
        double gDia = 0, dDia = 0, gLuz = 0, dLuz = 0;
        for (int h = 1; h <= 24; ++h) {
            auto i = static_cast<std::size_t>(d * 24 + h - 1);
            // Standard time (hours since 1 January 00:00) of the solar hour's
            // midpoint and start.
            const double medio = 24.0 * d + h - 0.5 - desfase;
            const double inicio = medio - 0.5;
            EstadoHora(datos, infrarroja, medio, i, s);

            double g = std::max(0.0, Interpolar(global, inicio));
            double df = std::max(0.0, Interpolar(difusa, inicio));
            gDia += g;
            dDia += df;
            // Night throughout: the sun is down at both ends of the hour and
            // does not rise in between.
            bool noche = puesta < 0 || static_cast<float>(h) <= salida ||
                         static_cast<float>(h - 1) >= puesta;
            if (noche) g = df = 0;
            gLuz += g;
            dLuz += df;
            gSolar[i] = static_cast<float>(g);
            dSolar[i] = static_cast<float>(df);
        }
        // The energy of the night hours goes back to the day's sunlit hours.
        const double fg = gLuz > 0 ? gDia / gLuz : 0, fd = dLuz > 0 ? dDia / dLuz : 0;
        for (int h = 0; h < 24; ++h) {
            auto i = static_cast<std::size_t>(d * 24 + h);
            double g = gSolar[i] * fg, df = std::min(static_cast<double>(dSolar[i]) * fd, g);
            s.difusa[i] = static_cast<float>(df);
            s.directa[i] = static_cast<float>(g - df);
        }
    }
    CalcularAngulosSolares(s, cab.latitud);
    return s;
}

}  // namespace orvena::importacion
