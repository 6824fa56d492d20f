#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "comun.h"
#include "core/avisos.h"
#include "psicrometria.h"
#include "psychrometrics/corriente_aire.h"
#include "solar/posicion_solar.h"
#include "weather/leer_met.h"

namespace orvena {
namespace {

using prueba::DirectorioTemporal;
using prueba::Registro;

constexpr float kLatitud = 37.5f;
constexpr double kGrado = 3.14159265358979 / 180.0;

// The hours below are on 1 January (index = hour - 1); every other hour is a
// night at 15 °C.
struct Hora {
    int indice;
    float cenit, acimut, directa, difusa;
};

class Radiacion : public ::testing::Test {
protected:
    void Leer(const std::vector<Hora>& horas) {
        prueba::Cargar(met, dir, prueba::TextoMet([&](int i, Registro& r) {
                           for (const auto& h : horas)
                               if (h.indice == i) {
                                   r.cenit = h.cenit;
                                   r.acimut = h.acimut;
                                   r.directa = h.directa;
                                   r.difusa = h.difusa;
                               }
                       }));
        met.PonerIntervalo(1, 1, 1, 1, 1, 24);
    }
    void Superficie(const char* beta, const char* gamma, const char* rho = "0.2") {
        met.PonTexto("Inclinación", beta);
        met.PonTexto("Orientación", gamma);
        met.PonTexto("Albedo", rho);
    }
    bool Calcular(const std::vector<float>& x, const std::vector<float>& y) {
        met.CalcularPsicrometria(101325.0f);
        return met.CalcularRadiacion(x.data(), y.data(), static_cast<int>(x.size()));
    }
    float V(Columna c, int i) const { return met.DameColumna(c)[i]; }

    DirectorioTemporal dir;
    LeerMet met;
    const std::vector<float> planoX{-180, 180}, planoY{0, 0};
};

TEST_F(Radiacion, SuperficieVerticalYHorizontalConHorizontePlano) {
    Leer({{12, 60, 0, 400, 100}, {15, 80, 40, 0, 200}});
    Superficie("90", "0");
    ASSERT_TRUE(Calcular(planoX, planoY));
    // Diffuse only: F = 0.5 on a vertical surface.
    EXPECT_NEAR(V(Columna::DirectaSuperficie, 15), 0.0, 1e-4);
    EXPECT_NEAR(V(Columna::DifusaSuperficie, 15), 100.0, 1e-3);
    EXPECT_NEAR(V(Columna::ReflejadaSuperficie, 15), 20.0, 1e-3);
    EXPECT_NEAR(V(Columna::GlobalSuperficie, 15), 120.0, 1e-3);
    // Beam: 400 / cos 60° on the normal, times the incidence cosine of the
    // sun vector at 12:30 solar time.
    EXPECT_NEAR(V(Columna::DirectaNormal, 12), 800.0, 0.05);
    PosicionSolar sol(kLatitud, 1, 1, 12.0f);
    double x = 0, y = 0, z = 0;
    sol.CalcularVectorSolar(kLatitud, 1, 1, 12.5f, x, y, z);
    ASSERT_GT(x, 0.0);
    EXPECT_NEAR(V(Columna::DirectaSuperficie, 12), 800.0 * x, 0.05);

    Superficie("0", "0");
    ASSERT_TRUE(Calcular(planoX, planoY));
    for (int i : {12, 15}) {
        SCOPED_TRACE(i);
        const float rd = V(Columna::Directa, i), rf = V(Columna::Difusa, i);
        EXPECT_FLOAT_EQ(V(Columna::DirectaSuperficie, i), rd);
        EXPECT_NEAR(V(Columna::DifusaSuperficie, i), rf, 1e-3);
        EXPECT_NEAR(V(Columna::ReflejadaSuperficie, i), 0.0, 1e-3);
        EXPECT_NEAR(V(Columna::GlobalSuperficie, i), rd + rf, 1e-3);
    }
}

TEST_F(Radiacion, DirectaNormalFinitaCercaDelHorizonte) {
    // Real files hold beams like these at sunrise; over cos z they would give
    // thousands of W/m².
    Leer(
        {{7, 89.4f, -60, 100, 20}, {8, 87, -55, 300, 50}, {9, 90, -50, 50, 10}, {10, 95, 0, 5, 0}});
    Superficie("90", "-60");
    ASSERT_TRUE(Calcular(planoX, planoY));
    const double extraterrestre = 1367.0 * (1 + 0.033 * std::cos(360.0 / 365.0 * kGrado));
    struct Caso {
        int indice;
        double normal;
    } casos[] = {{7, 0.0}, {8, extraterrestre}, {9, 0.0}, {10, 0.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indice);
        const float dn = V(Columna::DirectaNormal, c.indice);
        EXPECT_NEAR(dn, c.normal, 0.05);
        for (Columna col : {Columna::DirectaSuperficie, Columna::GlobalSuperficie}) {
            EXPECT_TRUE(std::isfinite(V(col, c.indice)));
            EXPECT_GE(V(col, c.indice), 0.0f);
            EXPECT_LE(V(col, c.indice), extraterrestre + 100);
        }
    }
}

TEST_F(Radiacion, HorizonteElevadoTapaElSolTambienSobreLaHorizontal) {
    // Mountains from azimuth 0 to 20 at 40°, falling linearly to 0 at ±180:
    // at azimuth 100 the profile is at 20°.
    const std::vector<float> x{-180, 0, 20, 180}, y{0, 40, 40, 0};
    Leer({{11, 60, 10, 400, 100},    // altitude 30 behind the 40° ridge
          {12, 69, 100, 300, 80},    // altitude 21 above the 20° slope
          {13, 71, 100, 300, 80}});  // altitude 19 below it
    for (const char* beta : {"0", "90"}) {
        SCOPED_TRACE(beta);
        Superficie(beta, "0");
        ASSERT_TRUE(Calcular(x, y));
        EXPECT_EQ(V(Columna::DirectaSuperficie, 11), 0.0f);
        EXPECT_GT(V(Columna::DirectaSuperficie, 12), 0.0f);
        EXPECT_EQ(V(Columna::DirectaSuperficie, 13), 0.0f);
        // Only the beam is shaded.
        EXPECT_GT(V(Columna::DifusaSuperficie, 11), 0.0f);
        EXPECT_NEAR(V(Columna::GlobalSuperficie, 11),
                    V(Columna::DifusaSuperficie, 11) + V(Columna::ReflejadaSuperficie, 11), 1e-3);
        // The beam normal does not depend on the horizon.
        EXPECT_NEAR(V(Columna::DirectaNormal, 11), 800.0, 0.05);
    }
    EXPECT_FLOAT_EQ(V(Columna::DirectaNormal, 13),
                    300.0f / static_cast<float>(std::cos(71 * kGrado)));
}

TEST_F(Radiacion, FactorDeVisionDelCieloSegunLaOrientacion) {
    // A 30° ridge on the polar half (|azimuth| >= 90), a flat equatorial half.
    const std::vector<float> norte{-180, -90, -89, 89, 90, 180}, norteY{30, 30, 0, 0, 30, 30};
    // Fractional azimuths leave no entry undefined: a constant 10° horizon.
    const std::vector<float> fracX{-179.5f, 179.5f}, fracY{10, 10};
    const std::vector<float> vacio, unoX{42};
    const double s30 = std::sin(30 * kGrado), s10 = std::sin(10 * kGrado);
    struct Caso {
        const char* nombre;
        const char* beta;
        const char* gamma;
        const std::vector<float>& x;
        const std::vector<float>& y;
        double F;
    } casos[] = {
        {"vertical al ecuador", "90", "0", norte, norteY, (179 + (1 - s30)) / 360},
        {"vertical al polo", "90", "180", norte, norteY, 180 * (1 - s30) / 360},
        {"horizontal plano", "0", "0", planoX, planoY, 1.0},
        {"45° plano", "45", "30", planoX, planoY, (1 + std::cos(45 * kGrado)) / 2},
        {"acimuts fraccionarios", "90", "0", fracX, fracY, 0.5 * (1 - s10)},
        {"sin puntos es plano", "0", "0", vacio, vacio, 1.0},
        {"un punto es constante", "90", "0", unoX, fracY, 0.5 * (1 - s10)},
    };
    Leer({{15, 80, 40, 0, 200}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Superficie(c.beta, c.gamma);
        ASSERT_TRUE(Calcular(c.x, c.y));
        EXPECT_NEAR(V(Columna::DifusaSuperficie, 15), 200 * c.F, 2e-3);
        EXPECT_NEAR(V(Columna::ReflejadaSuperficie, 15), 200 * 0.2 * (1 - c.F), 2e-3);
    }
}

TEST_F(Radiacion, PerfilInvalidoSeRechazaConAvisoYNoCambiaNada) {
    Leer({{15, 80, 40, 0, 200}});
    Superficie("90", "0");
    ASSERT_TRUE(Calcular(planoX, planoY));
    const float antes = V(Columna::DifusaSuperficie, 15);
    Superficie("0", "0");
    struct Caso {
        const char* nombre;
        std::vector<float> x, y;
    } casos[] = {
        {"descendente", {-180, 10, 5, 180}, {0, 10, 10, 0}},
        {"más de 360°", {-180, 181}, {0, 0}},
        {"no es un número", {-180, 0, 180}, {0, NAN, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SumideroGrabador avisos;
        SumideroTemporal t(avisos);
        EXPECT_FALSE(met.CalcularRadiacion(c.x.data(), c.y.data(), static_cast<int>(c.x.size())));
        ASSERT_EQ(avisos.avisos.size(), 1u);
        EXPECT_NE(avisos.avisos[0].texto.find("perfil del horizonte"), std::string::npos);
        EXPECT_EQ(V(Columna::DifusaSuperficie, 15), antes);
    }
    // A vertical step (two points at one azimuth) is a valid profile.
    const std::vector<float> x{-180, 0, 0, 180}, y{0, 0, 50, 50};
    EXPECT_TRUE(met.CalcularRadiacion(x.data(), y.data(), 4));
}

TEST(Psicrometria, HoraDeReferenciaYCalorEspecifico) {
    DirectorioTemporal dir;
    LeerMet met;
    prueba::Cargar(met, dir, prueba::TextoMet([](int i, Registro& r) {
                       r.cenit = 35;
                       if (i == 0) {
                           r.seca = 25;
                           r.humedad = 0.0098815f;
                       }
                       if (i == 1) {
                           r.seca = 0;
                           r.humedad = 0.003f;
                       }
                   }));
    met.PonerIntervalo(1, 1, 1, 1, 1, 2);
    EXPECT_FALSE(met.HayDerivadas());
    met.CalcularPsicrometria(101325.0f);
    ASSERT_TRUE(met.HayDerivadas());
    // Hour 1: 25 °C, W = 0.0098815 (about 50 % relative humidity) at the
    // standard pressure.
    const double t = 25, w = 0.0098815, p = 101325;
    // Enthalpy c_a t + W (h_0 + c_v t) = 25150 + 25159.5 = 50309.5 J/kg.
    const double h = 1006 * t + w * (2501000 + 1805 * t);
    // Specific volume R_a T (1 + 1.6078 W) / p = 0.8580823 m³/kg.
    const double v = 287.055 * (t + 273.15) * (1 + 1.6078 * w) / p;
    // Dew point and wet bulb from the independent solution of
    // tests/common/psicrometria.h. Dew point: where the saturation pressure
    // is the vapour's partial pressure p W / (0.621945 + W) = 1584.7 Pa
    // (13.86 °C).
    const double rocio = prueba::PuntoDeRocio(prueba::PresionVapor(w, p));
    // Wet bulb t*: the adiabatic saturation balance
    // W (h_0 + c_v t - c_l t*) = W_s(t*) (h_0 - (c_l - c_v) t*) - c_a (t - t*)
    // with the enthalpy's own constants (17.89 °C).
    const double humeda = prueba::Biseccion(
        [&](double x) {
            const double ps = prueba::PresionSaturacionAgua(x), ws = 0.621945 * ps / (p - ps);
            return w * (2501000 + 1805 * t - 4186 * x) -
                   (ws * (2501000 - 2381 * x) - 1006 * (t - x));
        },
        -50, t);
    EXPECT_NEAR(met.DameColumna(Columna::Entalpia)[0], h, 0.5);
    EXPECT_NEAR(met.DameColumna(Columna::Volumen)[0], v, 2e-6);
    EXPECT_NEAR(met.DameColumna(Columna::Rocio)[0], rocio, 2e-3);
    EXPECT_NEAR(met.DameColumna(Columna::Humeda)[0], humeda, 2e-3);
    EXPECT_FLOAT_EQ(met.DameColumna(Columna::Altura)[0], 55.0f);
    // Humid specific heat c_a + c_v w, finite and the same physics at 0 °C.
    EXPECT_NEAR(met.DameColumna(Columna::CalorEspecifico)[0], 1006 + 1805 * 0.0098815, 1e-3);
    EXPECT_NEAR(met.DameColumna(Columna::CalorEspecifico)[1], 1006 + 1805 * 0.003, 1e-3);
}

TEST(Psicrometria, HorasRepetidasDanLoMismoQueCadaHoraSola) {
    // Many hours share a humidity ratio or a whole state (and a state above
    // saturation clamps to another hour's w): every hour must still get what
    // the moist-air state alone gives it.
    DirectorioTemporal dir;
    LeerMet met;
    prueba::Cargar(met, dir, prueba::TextoMet([](int i, Registro& r) {
                       r.seca = static_cast<float>(i % 37) - 5.0f;
                       r.humedad = 0.001f * static_cast<float>(i % 23);
                   }));
    met.PonerIntervalo(1, 1, 1, 12, 31, 24);
    met.CalcularPsicrometria(90000.0f);
    const float* seca = met.DameColumna(Columna::Seca);
    const float* w = met.DameColumna(Columna::Humedad);
    for (int i = 0; i < 8760; i += 7) {
        CorrienteAire aire("x");
        aire.pont_w(seca[i], w[i], 90000.0f);
        ASSERT_EQ(met.DameColumna(Columna::Rocio)[i], static_cast<float>(aire.dame("tr"))) << i;
        ASSERT_EQ(met.DameColumna(Columna::Humeda)[i], static_cast<float>(aire.dame("th"))) << i;
    }
}

}  // namespace
}  // namespace orvena
