#include <gtest/gtest.h>

#include <cmath>

#include "comun.h"
#include "weather/leer_met.h"

namespace orvena {
namespace {

using prueba::DirectorioTemporal;
using prueba::Registro;

class EstadisticasRango : public ::testing::Test {
protected:
    void Leer(const std::function<void(int, Registro&)>& f) {
        prueba::Cargar(met, dir, prueba::TextoMet(f));
    }
    Estadisticas Calcular(const char* etiqueta, float cal = 20, float ref = 20) {
        Estadisticas r;
        EXPECT_TRUE(met.CalcularValores(etiqueta, cal, ref, r));
        return r;
    }
    DirectorioTemporal dir;
    LeerMet met;
};

TEST_F(EstadisticasRango, VentanaHoraria) {
    Leer([](int i, Registro& r) { r.seca = static_cast<float>(i % 24); });
    struct Caso {
        const char* nombre;
        int mesFin, diaFin, ini, fin, horas;
        float minimo, maximo, media;
    } casos[] = {
        {"un día entero", 1, 1, 1, 24, 24, 0, 23, 11.5f},
        {"las 12 de enero", 1, 31, 12, 12, 31, 11, 11, 11},
        {"de 3 a 5 en dos días", 1, 2, 3, 5, 6, 2, 4, 3},
        {"ventana invertida", 1, 31, 13, 12, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        met.PonerIntervalo(1, 1, 1, c.mesFin, c.diaFin, 24);
        met.PonerHorario(c.ini, c.fin);
        Estadisticas r = Calcular("Temperatura seca (ºC)");
        EXPECT_EQ(r.horas, c.horas);
        EXPECT_EQ(r.formato, "0.0");
        if (c.horas > 0) {
            EXPECT_FLOAT_EQ(r.minimo, c.minimo);
            EXPECT_FLOAT_EQ(r.maximo, c.maximo);
            EXPECT_FLOAT_EQ(r.media, c.media);
        }
    }
}

TEST_F(EstadisticasRango, GradosDiaYDepresion) {
    // 1 January at 15 °C, 2 January at 25 °C, sky always 5 °C.
    Leer([](int i, Registro& r) {
        r.seca = i < 24 ? 15.0f : (i < 48 ? 25.0f : 20.0f);
        r.cielo = 5;
    });
    met.PonerHorario(1, 24);
    struct Caso {
        const char* nombre;
        const char* etiqueta;
        int diaIni, diaFin, horaFin;
        float cal, ref, depresion;
    } casos[] = {
        {"día frío", "Temperatura seca (ºC)", 1, 1, 24, 5.0f, 0.0f, 0.0f},
        {"día cálido", "Temperatura seca (ºC)", 2, 2, 24, 0.0f, 5.0f, 0.0f},
        {"ambos", "Temperatura seca (ºC)", 1, 2, 24, 5.0f, 5.0f, 0.0f},
        // One hour at 20 °C dry bulb, 5 °C sky: 15/24 degree-days of depression.
        {"cielo una hora", "Temperatura de cielo (ºC)", 3, 3, 1, 15.0f / 24, 0.0f, 15.0f / 24},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        met.PonerIntervalo(1, c.diaIni, 1, 1, c.diaFin, c.horaFin);
        Estadisticas r = Calcular(c.etiqueta);
        EXPECT_NEAR(r.gradosDiaCalefaccion, c.cal, 1e-5);
        EXPECT_NEAR(r.gradosDiaRefrigeracion, c.ref, 1e-5);
        EXPECT_NEAR(r.depresion, c.depresion, 1e-5);
    }
    // Other bases, and no degree-days outside the temperatures.
    met.PonerIntervalo(1, 1, 1, 1, 2, 24);
    Estadisticas r = Calcular("Temperatura seca (ºC)", 16, 24);
    EXPECT_NEAR(r.gradosDiaCalefaccion, 1.0, 1e-5);
    EXPECT_NEAR(r.gradosDiaRefrigeracion, 1.0, 1e-5);
    r = Calcular("Humedad relativa (%)", 100, 0);
    EXPECT_EQ(r.gradosDiaCalefaccion, 0.0f);
    EXPECT_EQ(r.gradosDiaRefrigeracion, 0.0f);
}

TEST_F(EstadisticasRango, HorasContadasSegunElTipo) {
    // Daylight from 9 to 16 each day: diffuse 100, beam 10 × hour.
    Leer([](int, Registro& r) {
        const int h = static_cast<int>(r.hora);
        if (h >= 9 && h <= 16) {
            r.difusa = 100;
            r.directa = static_cast<float>(10 * h);
            r.cenit = 50;
            r.acimut = static_cast<float>(15 * (h - 12));
        }
        r.humedad = 0.0085f;
    });
    met.PonerIntervalo(1, 1, 1, 1, 1, 24);
    met.PonerHorario(1, 24);
    Estadisticas r = Calcular("Radiación solar directa (W/m²)");
    EXPECT_EQ(r.horas, 8);
    EXPECT_FLOAT_EQ(r.minimo, 90);
    EXPECT_FLOAT_EQ(r.maximo, 160);
    EXPECT_EQ(r.formato, "0");
    r = Calcular("Global (W/m²)");  // derived, computed for the range on demand
    EXPECT_EQ(r.horas, 8);
    r = Calcular("Humedad absoluta (g/kg)");
    EXPECT_EQ(r.horas, 24);
    EXPECT_FLOAT_EQ(r.media, 8.5f);
    EXPECT_EQ(r.formato, "0.00");

    // A night range counts nothing.
    met.PonerIntervalo(1, 1, 1, 1, 1, 8);
    r = Calcular("Radiación solar directa (W/m²)");
    EXPECT_EQ(r.horas, 0);
    r = Calcular("Directa (W/m²)");
    EXPECT_EQ(r.horas, 0);

    Estadisticas x;
    EXPECT_FALSE(met.CalcularValores("Humedad absoluta (kg/kg)", 20, 20, x));
    EXPECT_FALSE(met.CalcularValores("Inexistente", 20, 20, x));
    EXPECT_EQ(x.horas, 0);
}

TEST_F(EstadisticasRango, ExtremosFueraDeLosValoresIniciales) {
    Leer([](int, Registro& r) { r.cielo = -120; });
    met.PonerIntervalo(1, 1, 1, 1, 1, 24);
    met.PonerHorario(1, 24);
    Estadisticas r = Calcular("Temperatura de cielo (ºC)");
    EXPECT_FLOAT_EQ(r.maximo, -120);
    EXPECT_FLOAT_EQ(r.minimo, -120);
}

TEST_F(EstadisticasRango, DerivadasCubrenElIntervaloActual) {
    Leer([](int i, Registro& r) { prueba::AnoPlausible(i, r, 37.5f); });
    met.PonerHorario(1, 24);
    // Prepared for January; statistics asked for July must not read the
    // hours the pass never filled.
    met.PonerIntervalo(1, 1, 1, 1, 31, 24);
    met.CalcularPsicrometria(100129.0f);
    const std::vector<float> x{-180, 180}, y{0, 0};
    ASSERT_TRUE(met.CalcularRadiacion(x.data(), y.data(), 2));
    met.PonerIntervalo(7, 1, 1, 7, 31, 24);
    const Estadisticas rocio = Calcular("Temperatura de rocío (ºC)");
    const Estadisticas global = Calcular("Global (W/m²)");

    LeerMet fresco;
    prueba::Cargar(fresco, dir, prueba::TextoPlausible(), "otro.met");
    fresco.PonerHorario(1, 24);
    fresco.PonerIntervalo(7, 1, 1, 7, 31, 24);
    fresco.CalcularPsicrometria(100129.0f);
    ASSERT_TRUE(fresco.CalcularRadiacion(x.data(), y.data(), 2));
    Estadisticas esperado;
    fresco.CalcularValores("Temperatura de rocío (ºC)", 20, 20, esperado);
    EXPECT_EQ(rocio.horas, 31 * 24);
    EXPECT_FLOAT_EQ(rocio.media, esperado.media);
    EXPECT_FLOAT_EQ(rocio.gradosDiaCalefaccion, esperado.gradosDiaCalefaccion);
    fresco.CalcularValores("Global (W/m²)", 20, 20, esperado);
    EXPECT_GT(global.horas, 0);
    EXPECT_EQ(global.horas, esperado.horas);
    EXPECT_FLOAT_EQ(global.media, esperado.media);

    // A surface changed since the last pass is taken into account too.
    met.PonTexto("Inclinación", "0");
    fresco.PonTexto("Inclinación", "0");
    ASSERT_TRUE(fresco.CalcularRadiacion(x.data(), y.data(), 2));
    Estadisticas horizontal = Calcular("Global (W/m²)");
    fresco.CalcularValores("Global (W/m²)", 20, 20, esperado);
    EXPECT_FLOAT_EQ(horizontal.media, esperado.media);
    EXPECT_GT(horizontal.media, global.media);  // more sun on the horizontal in July
}

}  // namespace
}  // namespace orvena
