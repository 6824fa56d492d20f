// Calibration of the monthly deviations against the header's design
// conditions, on the monthly figures of Madrid's synthetic typical year
// (heating 1.2 ºC, cooling 34.6 ºC uncalibrated) and of a southern site.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "extreme_days/calibracion.h"

namespace orvena {
namespace {

RegistroGDR Madrid() {
    std::vector<RegistroGDR> r;
    EXPECT_TRUE(LeerRegistrosGDR(
        "Madrid INTERIOR 40.41 -3.68 582 10\n"
        "10.23 12.11 15.40 17.87 21.86 26.90 31.12 30.53 26.43 19.65 13.53 10.11\n"
        "3.37 4.11 5.96 7.77 11.28 15.47 18.82 18.59 16.03 11.23 6.55 3.63\n"
        "1.67 2.22 1.62 2.06 2.68 3.07 2.69 2.87 3.29 2.93 1.85 1.75\n"
        "1.32 1.88 1.89 1.76 2.58 1.59 1.82 1.11 1.47 2.18 1.41 1.96\n"
        "6762 9572 13615 17410 21372 23897 25867 23039 17175 11762 7663 5969\n"
        "4.596 4.405 4.304 4.868 6.124 6.975 7.041 7.213 7.432 6.721 5.451 4.746\n",
        r));
    return r.at(0);
}

CondicionesDiseno Cabecera(float seca996, float seca004) {
    CondicionesDiseno c;
    c.seca996 = seca996;
    c.seca004 = seca004;
    return c;
}

float DeTemporada(const RegistroGDR& r, bool calefaccion) {
    Temporada cal{}, ref{};
    TemporadasPorDefecto(r.latitud, cal, ref);
    DiasExtremos d(nullptr);
    float tc = 0, tr = 0;
    EXPECT_TRUE(d.TemperaturasTemporada(r, 99, 1, cal, ref, tc, tr));
    return calefaccion ? tc : tr;
}

TEST(Calibrar, ReproduceLosValoresDeLaCabecera) {
    struct Caso {
        const char* nombre;
        float latitud;
        float seca996, seca004;
    };
    // Colder and hotter than the figures give (the usual case), and milder.
    const Caso casos[] = {{"Madrid", 40.41f, -4.1f, 36.2f},
                          {"más suave", 40.41f, 2.0f, 33.5f},
                          {"al sur", -40.41f, -4.1f, 36.2f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RegistroGDR r = Madrid();
        if (c.latitud < 0) {
            // The same climate half a year later, south of the equator.
            r.latitud = c.latitud;
            for (Meses* f : {&r.valores.mediaMaxima, &r.valores.mediaMinima, &r.valores.desvMaxima,
                             &r.valores.desvMinima, &r.valores.radiacion, &r.valores.humedad})
                std::rotate(f->begin(), f->begin() + 6, f->end());
        }
        const RegistroGDR antes = r;
        Calibracion cal;
        std::string motivo;
        ASSERT_TRUE(Calibrar(r, Cabecera(c.seca996, c.seca004), cal, &motivo)) << motivo;
        EXPECT_NEAR(DeTemporada(r, true), c.seca996, kToleranciaCalibracion);
        EXPECT_NEAR(DeTemporada(r, false), c.seca004, kToleranciaCalibracion);
        EXPECT_NEAR(cal.despuesCal, c.seca996, kToleranciaCalibracion);
        EXPECT_FLOAT_EQ(cal.antesCal, DeTemporada(antes, true));
        // Only the season months' deviations change, by the recorded factors.
        Temporada tc{}, tr{};
        TemporadasPorDefecto(c.latitud, tc, tr);
        for (std::size_t m = 0; m < 12; ++m) {
            SCOPED_TRACE(m + 1);
            EXPECT_EQ(cal.factoresMinima[m] != 1.0f, tc[m] != 0);
            EXPECT_EQ(cal.factoresMaxima[m] != 1.0f, tr[m] != 0);
            EXPECT_NEAR(r.valores.desvMinima[m],
                        antes.valores.desvMinima[m] * cal.factoresMinima[m], 1e-5);
            EXPECT_NEAR(r.valores.desvMaxima[m],
                        antes.valores.desvMaxima[m] * cal.factoresMaxima[m], 1e-5);
            EXPECT_EQ(r.valores.mediaMinima[m], antes.valores.mediaMinima[m]);
        }
    }
}

TEST(Calibrar, ObjetivoInalcanzableNoCambiaNada) {
    RegistroGDR r = Madrid();
    Calibracion cal;
    std::string motivo;
    EXPECT_FALSE(Calibrar(r, Cabecera(-60, 36), cal, &motivo));
    EXPECT_NE(motivo.find("desviaciones de las mínimas"), std::string::npos) << motivo;
    EXPECT_EQ(r.valores.desvMinima, Madrid().valores.desvMinima);
    EXPECT_EQ(r.valores.desvMaxima, Madrid().valores.desvMaxima);
}

TEST(Calibrar, TextoDeLaTablaDeOrigenes) {
    RegistroGDR r = Madrid();
    Calibracion cal;
    ASSERT_TRUE(Calibrar(r, Cabecera(-4.1f, 36.2f), cal));
    const auto leida = LeerCalibracion(TextoCalibracion(cal));
    ASSERT_TRUE(leida);
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_NEAR(leida->factoresMinima[m], cal.factoresMinima[m], 1e-4);
        EXPECT_NEAR(leida->factoresMaxima[m], cal.factoresMaxima[m], 1e-4);
    }
    EXPECT_FLOAT_EQ(leida->objetivoCal, -4.1f);
    for (const char* malo : {"", "minima 1 2", "minima 1 1 1 1 1 1 1 1 1 1 1 1; maxima",
                             "maxima 1 1 1 1 1 1 1 1 1 1 1 1; minima 1 1 1 1 1 1 1 1 1 1 1 1; "
                             "objetivos 1 2"})
        EXPECT_FALSE(LeerCalibracion(malo)) << malo;
}

}  // namespace
}  // namespace orvena
