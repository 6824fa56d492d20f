#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "extreme_days/perfiles.h"

namespace orvena {
namespace {

TEST(PerfilTemperatura, CosenosEntreLaSalidaDelSolYElMaximo) {
    // Minimum 0 at sunrise 7 h, maximum 10 at 14 h.
    const Horas24 t = PerfilTemperatura(0.0f, 10.0f, 14.0f, 7.0f);
    struct Caso {
        int hora;
        float valor;
    };
    for (const Caso& c : {Caso{7, 0.021f}, Caso{8, 0.125f}, Caso{11, 5.0f}, Caso{14, 9.875f},
                          Caso{15, 9.979f}, Caso{23, 5.0f}}) {
        SCOPED_TRACE(c.hora);
        EXPECT_NEAR(t[static_cast<std::size_t>(c.hora - 1)], c.valor, 5e-4);
    }
    // Falls from hour 15 through the night to hour 7, rises from 8 to 15.
    for (int h = 15; h < 24 + 7; ++h) {
        SCOPED_TRACE(h);
        EXPECT_LT(t[static_cast<std::size_t>((h % 24))], t[static_cast<std::size_t>(h - 1) % 24]);
    }
    for (int h = 8; h < 15; ++h)
        EXPECT_LT(t[static_cast<std::size_t>(h - 1)], t[static_cast<std::size_t>(h)]);
    for (float v : t) {
        EXPECT_GT(v, 0.0f);
        EXPECT_LT(v, 10.0f);
    }
}

// The inverse of the exponential distribution: the stated CDF of the returned
// index gives the frequency back, and the ends are the row's extremes.
TEST(ClaridadDiaria, InvierteLaDistribucionDeCadaFila) {
    const double gamma[5] = {-2.112, 0.126, 2.366, 4.669, 8.24};
    const double maximo[5] = {0.69, 0.74, 0.76, 0.79, 0.82};
    for (int fila = 1; fila <= 5; ++fila) {
        SCOPED_TRACE(fila);
        const double g = gamma[fila - 1];
        EXPECT_NEAR(ClaridadDiaria(fila, 0.0f), 0.05, 1e-6);
        EXPECT_NEAR(ClaridadDiaria(fila, 1.0f), maximo[fila - 1], 1e-6);
        for (float f : {0.01f, 0.3f, 0.5f, 0.9f}) {
            const double k = ClaridadDiaria(fila, f);
            const double cdf = (std::exp(g * 0.05) - std::exp(g * k)) /
                               (std::exp(g * 0.05) - std::exp(g * maximo[fila - 1]));
            EXPECT_NEAR(cdf, f, 1e-5);
        }
    }
}

TEST(ClaridadDiseno, FilaSolaEnLosExtremosEInterpolacionEntreFilas) {
    const float f = 0.4f;
    const float fila[5] = {ClaridadDiaria(1, f), ClaridadDiaria(2, f), ClaridadDiaria(3, f),
                           ClaridadDiaria(4, f), ClaridadDiaria(5, f)};
    struct Caso {
        float media;
        float esperada;
    };
    const Caso casos[] = {
        {0.1f, fila[0]},                                // below the table: row 1
        {0.3f, fila[0]},                                // exactly 0.3: row 1 alone
        {0.35f, (fila[0] + fila[1]) / 2},               // halfway between rows 1 and 2
        {0.48f, fila[1] + 0.8f * (fila[2] - fila[1])},  // 80 % of the way to row 3
        {0.7f, fila[4]},                                // top of the last interval
        {0.75f, fila[4]},                               // above 0.7: row 5 alone
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.media);
        EXPECT_NEAR(ClaridadDiseno(c.media, f), c.esperada, 2e-6);
    }
}

TEST(GeometriaDiaria, SinSalidaNiPuestaDelSolEnLasNochesYDiasPolares) {
    EXPECT_TRUE(GeometriaDiaria(12, 60.0).valida);
    EXPECT_FALSE(GeometriaDiaria(12, 80.0).valida);  // polar night
    EXPECT_FALSE(GeometriaDiaria(6, 80.0).valida);   // midnight sun
    EXPECT_FALSE(GeometriaDiaria(6, -80.0).valida);
    // July at 36.85 °N (δ ≈ 21.4°, ωs ≈ 1.87 rad, E0 ≈ 0.968, 1353 W/m²): about
    // 11.2 kW·h/m² outside the atmosphere.
    const GeometriaDia g = GeometriaDiaria(7, 36.85);
    EXPECT_NEAR(g.h0, 11220, 60);
    EXPECT_TRUE(std::isnan(ClaridadMensual(12, 80.0f, 1000.0f)));
}

TEST(RadiacionHoraria, SimetricaAlMediodiaYDirectaCreciente) {
    struct Caso {
        int mes;
        float latitud;
        float diaria;
    };
    const Caso casos[] = {{1, 36.85f, 900.0f},  {1, 36.85f, 4000.0f}, {7, 36.85f, 7600.0f},
                          {7, 36.85f, 1500.0f}, {12, 55.0f, 500.0f},  {6, -33.0f, 3000.0f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.mes << " " << c.latitud << " " << c.diaria);
        const RadiacionHorariaDia r = RadiacionHoraria(c.mes, c.latitud, c.diaria);
        for (std::size_t k : {0u, 1u, 2u, 3u, 4u, 19u, 20u, 21u, 22u, 23u}) {
            EXPECT_EQ(r.directa[k], 0.0f);
            EXPECT_EQ(r.difusa[k], 0.0f);
        }
        for (std::size_t k = 5; k <= 11; ++k) {
            EXPECT_EQ(r.directa[k], r.directa[23 - k]);  // hour h and hour 25 - h
            EXPECT_EQ(r.difusa[k], r.difusa[23 - k]);
            if (k > 5) {
                EXPECT_GE(r.directa[k], r.directa[k - 1]);
            }
            EXPECT_GE(r.directa[k], 0.0f);
        }
        // The hourly ratios share the day out: the hours add up to about H.
        const float suma = std::accumulate(r.directa.begin(), r.directa.end(), 0.0f) +
                           std::accumulate(r.difusa.begin(), r.difusa.end(), 0.0f);
        EXPECT_NEAR(suma, c.diaria, 0.08 * c.diaria);
        EXPECT_NEAR(r.claridad, c.diaria / GeometriaDiaria(c.mes, c.latitud).h0, 1e-6);
    }
}

TEST(RadiacionHoraria, SoloLasHorasConSolYSumanElTotalDelDia) {
    // Every hour whose midpoint lies between sunrise and sunset gets its
    // share, and only those: at 65 N the June day runs from about 1 h to 23 h
    // and the December day from about 10.7 h to 13.3 h, so the hours add up
    // to the daily total at high latitudes too. The hourly ratios are point
    // values at the midpoints, so a day of under three hours (65 N in
    // December: two lit midpoints) is sampled coarsely and comes out some 6 %
    // short; every longer day is within 2 %.
    for (float latitud : {36.0f, 50.0f, 65.0f})
        for (int mes : {3, 6, 12})
            for (double claridad : {0.3, 0.65}) {
                SCOPED_TRACE(testing::Message()
                             << latitud << " N, mes " << mes << ", K " << claridad);
                const GeometriaDia g = GeometriaDiaria(mes, latitud);
                if (!g.valida) continue;  // polar night or day
                const float diaria = static_cast<float>(claridad * g.h0);
                const RadiacionHorariaDia r = RadiacionHoraria(mes, latitud, diaria);
                const double salida = 12.0 - g.omegaS * 12.0 / std::numbers::pi;
                double suma = 0;
                int lucen = 0;
                std::vector<int> fuera;  // hours with irradiation while the sun is down
                for (int h = 1; h <= 24; ++h) {
                    const auto k = static_cast<std::size_t>(h - 1);
                    const bool sol = h - 0.5 > salida && h - 0.5 < 24.0 - salida;
                    const double x = std::max(0.0f, r.directa[k]) + std::max(0.0f, r.difusa[k]);
                    if (!sol && x != 0) fuera.push_back(h);
                    if (sol) {
                        EXPECT_GT(x, 0.0) << "hora " << h;
                        ++lucen;
                    }
                    suma += x;
                }
                EXPECT_TRUE(fuera.empty())
                    << "primera hora con radiación de noche: " << fuera.front();
                EXPECT_NEAR(suma, diaria, (lucen >= 3 ? 0.02 : 0.07) * diaria);
            }
}

TEST(RadiacionHoraria, DiaMuyCubiertoCasiTodoDifuso) {
    // K <= 0.17: the daily diffuse fraction is 0.99.
    const float h0 = static_cast<float>(GeometriaDiaria(1, 36.85).h0);
    const RadiacionHorariaDia r = RadiacionHoraria(1, 36.85f, 0.1f * h0);
    const float directa = std::accumulate(r.directa.begin(), r.directa.end(), 0.0f);
    const float difusa = std::accumulate(r.difusa.begin(), r.difusa.end(), 0.0f);
    EXPECT_LT(directa, 0.05f * difusa);
}

// Saturation pressure against handbook values (ASHRAE; kPa / 3.386389 =
// inHg); the Goff-Gratch fit agrees to better than 0.3 %.
TEST(PresionSaturacion, ValoresDeTablaSobreAguaYHielo) {
    struct Caso {
        double celsius;
        double kPa;
    };
    for (const Caso& c : {Caso{-20, 0.10326}, Caso{-10, 0.25990}, Caso{0.01, 0.61165},
                          Caso{20, 2.3389}, Caso{40, 7.3851}, Caso{100, 101.42}}) {
        SCOPED_TRACE(c.celsius);
        const double f = 1.8 * c.celsius + 32;
        EXPECT_NEAR(PresionSaturacion(f), c.kPa / 3.386389, 0.003 * c.kPa / 3.386389);
    }
    // At the triple point the series reduces to the reference pressure.
    EXPECT_NEAR(PresionSaturacion(32.0), 0.0060273 * 29.921, 1e-5);
}

TEST(PuntoRocio, DevuelveLaTemperaturaDeSaturacion) {
    for (double f = -10; f <= 120; f += 10) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(PuntoRocioF(PresionSaturacion(f)), f, 1.2);
    }
}

TEST(HumedadHoraria, NoventaPorCientoCercaDelPuntoDeRocio) {
    const float w = 0.007f;
    // Reference dew point of 7 g/kg at 29.921 inHg, about 8.73 °C.
    const double pv0 = 29.921 * w / (w + 0.62198);
    const double rocio0 = (PuntoRocioF(pv0) - 32) * 5 / 9;
    ASSERT_NEAR(rocio0, 8.73, 0.02);
    Horas24 t{};
    for (std::size_t h = 0; h < 24; ++h)
        t[h] = static_cast<float>(rocio0 - 3 + 0.5 * static_cast<double>(h));
    t[5] = static_cast<float>(rocio0 + 1.0);  // exactly the limit: still 90 %
    const HumedadHorariaDia r = HumedadHoraria(t, w);
    for (std::size_t h = 0; h < 24; ++h) {
        SCOPED_TRACE(h);
        if (t[h] <= static_cast<float>(rocio0) + 1.0f) {
            EXPECT_EQ(r.relativa[h], 90.0f);
            const double pv = 0.9 * PresionSaturacion(1.8 * t[h] + 32);
            EXPECT_NEAR(r.humedad[h], 1000 * 0.62198 * pv / (29.921 - pv), 1e-4);
            EXPECT_NEAR(r.rocio[h], (PuntoRocioF(pv) - 32) * 5 / 9, 1e-4);
            EXPECT_LT(r.rocio[h], t[h]);
        } else {
            EXPECT_NEAR(r.humedad[h], 7.0f, 1e-4);
            EXPECT_NEAR(r.rocio[h], rocio0, 1e-5);
            EXPECT_NEAR(r.relativa[h], 100 * pv0 / PresionSaturacion(1.8 * t[h] + 32), 1e-3);
            EXPECT_LT(r.relativa[h], 100.0f);
        }
    }
}

TEST(TemperaturaCielo, NubosidadSegunElIndiceDeClaridad) {
    struct Caso {
        float claridad;
        double fn;
    };
    const Caso casos[] = {
        {0.10f, 1.154},  // overcast: N = 10
        {0.25f, 1.154}, {0.49f, 1.0 + 0.0224 * 5 - 0.0035 * 25 + 0.00028 * 125},  // N = 5
        {0.73f, 1.0},                                                             // clear: N = 0
        {0.90f, 1.0},
    };
    const Horas24 rocio = [] {
        Horas24 r{};
        for (std::size_t h = 0; h < 24; ++h) r[h] = -5.0f + static_cast<float>(h);
        return r;
    }();
    const Horas24 t = [] {
        Horas24 r{};
        for (std::size_t h = 0; h < 24; ++h) r[h] = 2.0f + static_cast<float>(h);
        return r;
    }();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.claridad);
        const Horas24 cielo = TemperaturaCielo(c.claridad, rocio, t);
        for (std::size_t h = 0; h < 24; ++h) {
            const double e = c.fn * (0.787 + 0.0028 * rocio[h]);
            EXPECT_NEAR(cielo[h], std::pow(e, 0.25) * (t[h] + 273) - 273, 2e-3);
        }
    }
    // A clear sky is colder than the air, an overcast one close to it.
    EXPECT_LT(TemperaturaCielo(0.9f, rocio, t)[0], TemperaturaCielo(0.1f, rocio, t)[0]);
}

}  // namespace
}  // namespace orvena
