// Degree-days from daily means, on a hand-computed week, and the whole-day
// rule of the daily method.
#include <gtest/gtest.h>

#include <vector>

#include "comun.h"
#include "weather/grados_dia.h"

namespace orvena {
namespace {

// A week whose days have means 10, 15, 20, 25, 18, 22 and 12 ºC, each with
// twelve hours 6 K above its mean and twelve 6 K below.
constexpr float kMedias[7] = {10, 15, 20, 25, 18, 22, 12};

std::vector<float> Semana() {
    std::vector<float> v;
    for (float m : kMedias)
        for (int h = 0; h < 24; ++h) v.push_back(h % 2 == 0 ? m + 6 : m - 6);
    return v;
}

TEST(GradosDiaDiarios, SemanaCalculadaAMano) {
    const std::vector<float> v = Semana();
    struct Caso {
        float baseCal, baseRef;
        float calefaccion, refrigeracion;
    };
    const Caso casos[] = {
        // HDD18: 8 + 3 + 0 + 0 + 0 + 0 + 6; CDD18: 0 + 0 + 2 + 7 + 0 + 4 + 0.
        {18, 18, 17, 13},
        // HDD15: 5 + 0 + ... + 3; CDD25: none (the day at 25 is at the base).
        {15, 25, 8, 0},
        // HDD10, CDD10: no day below 10; 5 + 10 + 15 + 8 + 12 + 2 above.
        {10, 10, 0, 52},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.baseCal << " / " << c.baseRef);
        const GradosDia g = GradosDiaDiarios(v.data(), 7, c.baseCal, c.baseRef);
        EXPECT_EQ(g.dias, 7);
        EXPECT_FLOAT_EQ(g.calefaccion, c.calefaccion);
        EXPECT_FLOAT_EQ(g.refrigeracion, c.refrigeracion);
    }
}

TEST(GradosDiaDiarios, DiasEnterosDelAlmacenFrenteAlMetodoHorario) {
    prueba::DirectorioTemporal dir;
    LeerMet met;
    const std::vector<float> semana = Semana();
    prueba::Cargar(met, dir, prueba::TextoMet([&](int i, prueba::Registro& r) {
                       r.seca = semana[static_cast<std::size_t>(i % (7 * 24))];
                   }));
    met.PonerIntervalo(1, 1, 1, 1, 7, 24);
    met.PonerHorario(1, 24);
    GradosDia g;
    std::string motivo;
    ASSERT_TRUE(CalcularGradosDiaDiarios(met, "Temperatura seca (ºC)", 18, 18, g, &motivo))
        << motivo;
    EXPECT_EQ(g.dias, 7);
    EXPECT_FLOAT_EQ(g.calefaccion, 17);
    EXPECT_FLOAT_EQ(g.refrigeracion, 13);
    // The hourly method counts the cold half of the mild days too: per day
    // 12 h × (deficits of its two halves) / 24 = 8 + 4.5 + 2 + 0 + 3 + 1 + 6.
    Estadisticas e;
    ASSERT_TRUE(met.CalcularValores("Temperatura seca (ºC)", 18, 18, e));
    EXPECT_FLOAT_EQ(e.gradosDiaCalefaccion, 24.5f);

    struct Caso {
        const char* nombre;
        int hIni, hFin, vIni, vFin;
        const char* etiqueta;
        const char* motivo;
    };
    const Caso casos[] = {
        {"ventana", 1, 24, 8, 20, "Temperatura seca (ºC)",
         "la ventana de horas debe ser de 1 a 24"},
        {"empieza a media mañana", 7, 24, 1, 24, "Temperatura seca (ºC)", "empezar en la hora 1"},
        {"acaba a mediodía", 1, 12, 1, 24, "Temperatura seca (ºC)", "terminar en la hora 24"},
        {"no es una temperatura", 1, 24, 1, 24, "Radiación solar directa (W/m²)",
         "solo se calculan para las temperaturas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        met.PonerIntervalo(1, 1, c.hIni, 1, 7, c.hFin);
        met.PonerHorario(c.vIni, c.vFin);
        EXPECT_FALSE(CalcularGradosDiaDiarios(met, c.etiqueta, 18, 18, g, &motivo));
        EXPECT_NE(motivo.find(c.motivo), std::string::npos) << motivo;
    }
}

}  // namespace
}  // namespace orvena
