// The sun geometry of a day against a worked example of Duffie and Beckman
// (Solar Engineering of Thermal Processes, example 1.10.1: 43 N, 15 April)
// and the values that bound it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "solar/geometria.h"

namespace orvena {
namespace {

constexpr double kGrado = std::numbers::pi / 180;

TEST(Geometria, EjemploResueltoDeDuffieYBeckman) {
    // n = 105: δ = 9.41º, ωs = 98.9º, H0 = 33.8 MJ/m² with 1367 W/m².
    const double dec = Declinacion(105);
    EXPECT_NEAR(dec, 9.41, 0.01);
    const double x = CosenoPuesta(43 * kGrado, dec * kGrado);
    const double ws = AnguloPuesta(x);
    EXPECT_NEAR(ws / kGrado, 98.9, 0.05);
    const double h0 = RadiacionExtraterrestreDiaria(kConstanteSolar, FactorExcentricidad(105),
                                                    43 * kGrado, dec * kGrado, ws);
    EXPECT_NEAR(h0 * 3600 / 1e6, 33.8, 0.05);  // W·h/m² to MJ/m²
    // The design-day constant scales it in proportion.
    EXPECT_NEAR(
        RadiacionExtraterrestreDiaria(kConstanteSolarCorrelaciones, FactorExcentricidad(105),
                                      43 * kGrado, dec * kGrado, ws) /
            h0,
        1353.0 / 1367.0, 1e-12);
}

TEST(Geometria, SolsticiosEquinocciosYPolos) {
    EXPECT_NEAR(Declinacion(172), 23.45, 0.01);   // 21 June
    EXPECT_NEAR(Declinacion(355), -23.45, 0.01);  // 21 December
    EXPECT_NEAR(Declinacion(81), 0.0, 0.01);      // about 22 March
    EXPECT_NEAR(FactorExcentricidad(0), 1.033, 1e-12);
    // At the equator every day lasts 12 hours.
    EXPECT_NEAR(AnguloPuesta(CosenoPuesta(0, Declinacion(172) * kGrado)), std::numbers::pi / 2,
                1e-12);
    // Beyond the polar circle in June the sun does not set (x <= -1).
    EXPECT_LE(CosenoPuesta(70 * kGrado, Declinacion(172) * kGrado), -1.0);
    EXPECT_GE(CosenoPuesta(70 * kGrado, Declinacion(355) * kGrado), 1.0);
}

TEST(Geometria, FraccionDifusaPorTramos) {
    struct Caso {
        double k, fraccion;
    };
    // 1.188 - 2.272 K + 9.473 K² - 21.856 K³ + 14.648 K⁴ between 0.17 and 0.75.
    const Caso casos[] = {{0.1, 0.99},
                          {0.5, 1.188 - 1.136 + 2.36825 - 2.732 + 0.9155},
                          {0.77, 0.632 - 0.54 * 0.77},
                          {0.9, 0.2}};
    for (const Caso& c : casos) EXPECT_NEAR(FraccionDifusaDiaria(c.k), c.fraccion, 1e-12) << c.k;
    // A float index is classed as a float: 0.17f lies a hair above 0.17.
    EXPECT_EQ(FraccionDifusaDiaria(0.17f), 0.99);
    EXPECT_NE(FraccionDifusaDiaria(static_cast<double>(0.17f)), 0.99);
}

}  // namespace
}  // namespace orvena
