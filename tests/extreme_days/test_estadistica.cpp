#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "extreme_days/estadistica.h"

namespace orvena {
namespace {

TEST(CasillaTemperatura, TruncaHaciaCeroYRestaUnoALosNegativos) {
    struct Caso {
        float t;
        int casilla;
    };
    const Caso casos[] = {{2.7f, 2},     {24.99f, 24},  {0.0f, 0},    {-0.5f, -1}, {-2.7f, -3},
                          {-3.0f, -4},   {50.5f, 50},   {60.0f, 50},  {1e30f, 50}, {-48.5f, -49},
                          {-49.0f, -49}, {-60.0f, -49}, {-1e30f, -49}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(CasillaTemperatura(c.t), c.casilla);
    }
}

TEST(IntegrarNormal, AcumuladaFrenteAValoresConocidos) {
    struct Caso {
        float z;
        double phi;
    };
    for (const Caso& c : {Caso{1.0f, 0.8413447}, Caso{2.0f, 0.9772499}, Caso{-1.0f, 0.1586553},
                          Caso{-2.5f, 0.0062097}, Caso{4.0f, 0.9999683}}) {
        SCOPED_TRACE(c.z);
        EXPECT_NEAR(IntegrarNormal(80, c.z / 80, 0.5f).acumulado, c.phi, 2e-6);
    }
}

// The score comes from a straight line between nodes 0.1 apart, so it is
// within a few thousandths of the exact quantile.
TEST(IntegrarNormal, PuntuacionDeLaColaSuperior) {
    struct Caso {
        float cola;
        double z;
    };
    for (const Caso& c : {Caso{0.25f, 0.6744898}, Caso{0.05f, 1.6448536}, Caso{1.0f / 31, 1.8486},
                          Caso{0.01f, 2.3263479}, Caso{0.001f, 3.0902323}}) {
        SCOPED_TRACE(c.cola);
        const IntegralNormal r = IntegrarNormal(80, 0.05f, c.cola);
        EXPECT_TRUE(r.alcanzado);
        EXPECT_NEAR(r.z, c.z, 4e-3);
    }
}

TEST(IntegrarNormal, ColasQueLosNodosNoAlcanzan) {
    const float inf = std::numeric_limits<float>::infinity();
    // Above 0.5 the target lies below the first node; below about 3.2e-5 it
    // lies beyond z = 4; zero, negative and infinite tails never qualify.
    for (float cola : {0.6f, 1.0f, 2e-5f, 0.0f, -0.1f, inf}) {
        SCOPED_TRACE(cola);
        EXPECT_FALSE(IntegrarNormal(80, 0.05f, cola).alcanzado);
    }
}

DatosMes Mes(float maxima, float minima, float desvMax, float desvMin, int dias = 31,
             float factor = 1.0f) {
    DatosMes d;
    d.dias = dias;
    d.mediaMaxima = maxima;
    d.mediaMinima = minima;
    d.desvMaxima = desvMax;
    d.desvMinima = desvMin;
    d.factorMuestra = factor;
    d.a1 = 0.92083335f;
    d.fase1 = 236.00084f;
    d.a2 = 0.2175f;
    d.fase2 = 62.370834f;
    return d;
}

TEST(HistogramaMes, LasHorasDelMesSumanVeinticuatroPorDias) {
    for (const DatosMes& d :
         {Mes(9.7f, 2.6f, 2.8f, 3.0f), Mes(12.0f, 3.7f, 3.0f, 3.1f, 28, 2.0f),
          Mes(32.1f, 19.0f, 2.4f, 2.2f, 31, 0.2f), Mes(-20.0f, -35.0f, 6.0f, 6.0f, 30, 50.0f)}) {
        SCOPED_TRACE(d.mediaMaxima);
        const HistogramaMensual h = HistogramaMes(d);
        ASSERT_TRUE(h.valido);
        const float suma = std::accumulate(h.horas.begin(), h.horas.end(), 0.0f);
        EXPECT_NEAR(suma, 24.0f * static_cast<float>(d.dias), 1e-3);
        // Nothing outside the occupied range; both ends occupied.
        for (int b = kCasillaMinima; b <= kCasillaMaxima; ++b) {
            if (b < h.rango.inferior || b > h.rango.superior) {
                EXPECT_EQ(h.horas[Entrada(b)], 0.0f);
            }
        }
        EXPECT_GT(h.horas[Entrada(h.rango.inferior)], 0.0f);
        EXPECT_GT(h.horas[Entrada(h.rango.superior)], 0.0f);
    }
}

TEST(HistogramaMes, DiaConstanteCaeEnUnaCasilla) {
    // Maximum = minimum and no spread: every sample is 5.5 °C.
    const HistogramaMensual h = HistogramaMes(Mes(5.5f, 5.5f, 0.0f, 0.0f, 30));
    ASSERT_TRUE(h.valido);
    EXPECT_EQ(h.rango, (RangoCasillas{5, 5}));
    EXPECT_NEAR(h.horas[Entrada(5)], 720.0f, 1e-3);
}

TEST(HistogramaMes, ColaExtremaSegunElFactorDeMuestra) {
    // N = 31 days: 1 - Φ(z_e) = 1/31.
    EXPECT_NEAR(HistogramaMes(Mes(20, 10, 2, 2)).colaExtrema, 1.8486, 4e-3);
    // N must exceed 2 and stay below about 31 500 days.
    for (float factor : {0.0f, 0.05f, 2.0f / 31, 2000.0f, -1.0f}) {
        SCOPED_TRACE(factor);
        EXPECT_FALSE(HistogramaMes(Mes(20, 10, 2, 2, 31, factor)).valido);
    }
}

TablaCasillas Tabla(std::initializer_list<std::pair<int, float>> entradas) {
    TablaCasillas t{};
    for (auto [b, v] : entradas) t[Entrada(b)] = v;
    return t;
}

TEST(Acumular, SostieneElTotalPorEncimaDelRango) {
    TablaCasillas t = Tabla({{0, 0.2f}, {1, 0.5f}, {2, 0.3f}});
    Acumular(t, {0, 2});
    EXPECT_EQ(t[Entrada(-49)], 0.0f);
    EXPECT_EQ(t[Entrada(-1)], 0.0f);
    EXPECT_FLOAT_EQ(t[Entrada(0)], 0.2f);
    EXPECT_FLOAT_EQ(t[Entrada(1)], 0.7f);
    EXPECT_FLOAT_EQ(t[Entrada(2)], 1.0f);
    for (int b = 3; b <= kCasillaMaxima; ++b) EXPECT_FLOAT_EQ(t[Entrada(b)], 1.0f);

    TablaCasillas vacia = Tabla({{4, 1.0f}});
    Acumular(vacia, RangoCasillas::Vacio());
    EXPECT_EQ(vacia, Tabla({{4, 1.0f}}));
}

TEST(BuscarPercentil, InterpolarYLeerSobreUnaTablaAcumulada) {
    TablaCasillas t = Tabla({{0, 0.2f}, {1, 0.5f}, {2, 0.3f}});
    const RangoCasillas rango{0, 2};
    Acumular(t, rango);
    using enum ModoPercentil;
    struct Caso {
        ModoPercentil modo;
        float x;
        float esperado;
    };
    const Caso casos[] = {
        {Interpolar, 0.0f, 0.0f},  // bottom edge of the distribution
        {Interpolar, 0.1f, 0.5f},  // halfway into bin 0 (the entry below counts as 0)
        {Interpolar, 0.2f, 1.0f},  // exactly a cumulative value: the next bin's edge
        {Interpolar, 0.85f, 2.5f}, {Interpolar, 1.0f, 3.0f},  // at the top: the upper edge hi + 1
        {Interpolar, 1.5f, 3.0f},  {Leer, 1.7f, 0.7f},        // truncated to bin 1
        {Leer, -0.5f, 0.2f},   // truncation toward zero, no correction
        {Leer, -1.5f, 0.0f},   // below the range
        {Leer, 10.0f, 1.0f},   // above the range: every hour is colder
        {Leer, 80.0f, 1.0f},   // clamped to the last entry
        {Leer, -80.0f, 0.0f},  // clamped to the first entry
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.modo == Leer ? "leer " : "interpolar ") << c.x);
        EXPECT_NEAR(BuscarPercentil(c.modo, c.x, t, rango), c.esperado, 1e-6);
    }
}

TEST(BuscarPercentil, BordesDeLaTabla) {
    using enum ModoPercentil;
    TablaCasillas t = Tabla({{-49, 0.5f}, {-48, 0.5f}});
    Acumular(t, {-49, -48});
    EXPECT_FLOAT_EQ(BuscarPercentil(Interpolar, 0.25f, t, {-49, -48}), -48.5f);
    TablaCasillas arriba = Tabla({{50, 1.0f}});
    Acumular(arriba, {50, 50});
    EXPECT_FLOAT_EQ(BuscarPercentil(Interpolar, 0.5f, arriba, {50, 50}), 50.5f);
    EXPECT_FLOAT_EQ(BuscarPercentil(Interpolar, 1.0f, arriba, {50, 50}), 51.0f);
    // An empty season: no table value is ever taken for a temperature.
    const TablaCasillas vacia{};
    const RangoCasillas nada = RangoCasillas::Vacio();
    EXPECT_FLOAT_EQ(BuscarPercentil(Interpolar, 0.5f, vacia, nada),
                    static_cast<float>(nada.superior + 1));
    EXPECT_FLOAT_EQ(BuscarPercentil(Interpolar, -0.5f, vacia, nada),
                    static_cast<float>(nada.inferior));
}

}  // namespace
}  // namespace orvena
