// The comparison of a run's design temperatures with the header's design
// conditions and the hourly year's own percentiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "core/calendario.h"
#include "core/regional.h"
#include "extreme_days/comparacion.h"

namespace orvena {
namespace {

TEST(PercentilHoras, PosicionesDeHazen) {
    // Value i of n sorted values stands at (i + 0.5) / n.
    EXPECT_FLOAT_EQ(PercentilHoras({3, 1, 2, 0}, 0.5), 1.5f);
    EXPECT_FLOAT_EQ(PercentilHoras({3, 1, 2, 0}, 0.375), 1.0f);
    EXPECT_FLOAT_EQ(PercentilHoras({3, 1, 2, 0}, 0.01), 0.0f);  // below the first position
    EXPECT_FLOAT_EQ(PercentilHoras({3, 1, 2, 0}, 0.99), 3.0f);
    EXPECT_TRUE(std::isnan(PercentilHoras({}, 0.5)));
}

// A year whose hour i holds i / 100 °C, shuffled within each month so that
// the percentiles must come from sorting and from the right months.
std::vector<float> AnoEscalonado() {
    std::vector<float> s(8760);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 100.0f;
    std::mt19937 azar(7);
    std::size_t i0 = 0;
    for (int d : kDiasMes) {
        std::shuffle(s.begin() + static_cast<long>(i0), s.begin() + static_cast<long>(i0 + d * 24),
                     azar);
        i0 += static_cast<std::size_t>(d * 24);
    }
    return s;
}

EntradaComparacion Entrada() {
    EntradaComparacion e;
    e.valores.pc = 0.01f;
    e.valores.pr = 0.99f;
    e.valores.tc0 = e.valores.tc = 1.0f;
    e.valores.tr0 = e.valores.tr = 66.0f;
    e.temporadaCal = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    e.temporadaRef = {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
    e.seca = AnoEscalonado();
    return e;
}

TEST(CompararDiseno, PercentilesDelAnoHorarioYDiferencias) {
    const ComparacionDiseno c = CompararDiseno(Entrada());
    ASSERT_TRUE(c.hayHorario);
    // Heating season: 2160 hours, the lowest those of January (0 to 7.43 ºC):
    // 1 % stands at position 21.6 - 0.5 = 21.1, 0.211 ºC.
    EXPECT_NEAR(c.horarioTemporada.cal, 0.211f, 1e-4);
    // Cooling season June to September: hours 3624 to 6551; 99 % stands at
    // position 0.99 * 2928 - 0.5 = 2898.22, (3624 + 2898.22) / 100 ºC.
    EXPECT_NEAR(c.horarioTemporada.ref, 65.2222f, 1e-3);
    // Year: 0.004 * 8760 - 0.5 = 34.54 and 0.996 * 8760 - 0.5 = 8724.46.
    EXPECT_NEAR(c.horarioAnual.cal, 0.3454f, 1e-4);
    EXPECT_NEAR(c.horarioAnual.ref, 87.2446f, 1e-3);
    EXPECT_NEAR(c.difTemporada.cal, 1.0f - 0.211f, 1e-4);
    EXPECT_NEAR(c.difAnual.ref, 66.0f - 87.2446f, 1e-3);
    EXPECT_FLOAT_EQ(c.minimoAnual, 0.0f);
    EXPECT_FLOAT_EQ(c.maximoAnual, 87.59f);
    EXPECT_FALSE(c.cabecera996);
    EXPECT_TRUE(c.avisos.empty());
}

TEST(CompararDiseno, Avisos) {
    struct Caso {
        const char* nombre;
        void (*preparar)(EntradaComparacion&);
        const char* aviso;  // empty: none expected
    };
    const Caso casos[] = {
        {"cabecera a menos de 2 K",
         [](EntradaComparacion& e) {
             e.cabecera = CondicionesDiseno{};
             e.cabecera->seca996 = 2.9f;
             e.cabecera->seca004 = 64.1f;
         },
         ""},
        {"cabecera de calefacción a más de 2 K",
         [](EntradaComparacion& e) {
             e.cabecera = CondicionesDiseno{};
             e.cabecera->seca996 = -1.5f;
             e.cabecera->seca004 = 66.0f;
         },
         "se aparta 2.5 K de la seca al 99.6 % de la cabecera del fichero (-1.5 ºC)"},
        {"cabecera de refrigeración a más de 2 K",
         [](EntradaComparacion& e) {
             e.cabecera = CondicionesDiseno{};
             e.cabecera->seca996 = 1.0f;
             e.cabecera->seca004 = 68.5f;
         },
         "refrigeración de la temporada (66.0 ºC) se aparta -2.5 K de la seca al 0.4 %"},
        {"bajo la mínima del año", [](EntradaComparacion& e) { e.valores.tc = -0.5f; },
         "(-0.5 ºC) queda por debajo de la mínima del año horario (0.0 ºC)"},
        {"sobre la máxima del año", [](EntradaComparacion& e) { e.valores.tr0 = 90.0f; },
         "(90.0 ºC) queda por encima de la máxima del año horario (87.6 ºC)"},
        {"año sintetizado", [](EntradaComparacion& e) { e.anoSintetizado = true; },
         "está sintetizado a partir de sus cifras mensuales"},
        {"fuente sintética", [](EntradaComparacion& e) { e.fuenteSintetica = true; },
         "es un año típico sintético"},
        {"sin temporada de calefacción", [](EntradaComparacion& e) { e.valores.tc0 = 18.5f; },
         "(18.5 ºC) supera 18 ºC"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EntradaComparacion e = Entrada();
        k.preparar(e);
        const ComparacionDiseno c = CompararDiseno(e);
        if (std::string(k.aviso).empty()) {
            EXPECT_TRUE(c.avisos.empty()) << c.avisos.front();
        } else {
            ASSERT_EQ(c.avisos.size(), 1u);
            EXPECT_NE(c.avisos[0].find(k.aviso), std::string::npos) << c.avisos[0];
        }
    }
}

TEST(CompararDiseno, SinAnoHorarioSoloLaCabecera) {
    EntradaComparacion e = Entrada();
    e.seca.clear();
    e.valores.tc = -50;  // no year to be beyond
    e.cabecera = CondicionesDiseno{};
    e.cabecera->seca996 = 0.5f;
    e.cabecera->seca004 = 65.0f;
    const ComparacionDiseno c = CompararDiseno(e);
    EXPECT_FALSE(c.hayHorario);
    ASSERT_TRUE(c.difCabecera);
    EXPECT_FLOAT_EQ(c.difCabecera->cal, 0.5f);
    EXPECT_FLOAT_EQ(c.difCabecera->ref, 1.0f);
    EXPECT_TRUE(c.avisos.empty());
}

// The table every front end shows: one decimal and signed differences with
// the decimal mark in force, in the labels and definitions as well.
TEST(CompararDiseno, FilasYNotasConElSeparadorEnVigor) {
    EntradaComparacion e = Entrada();
    e.cabecera = CondicionesDiseno{};
    e.cabecera->fuente = "Fuente";
    e.cabecera->seca996 = 0.5f;
    e.cabecera->seca004 = 65.0f;
    e.calibracion = Calibracion{};
    const ComparacionDiseno c = CompararDiseno(e);
    for (const char marca : {'.', ','}) {
        SCOPED_TRACE(marca);
        const SeparadorTemporal separador(marca);
        const std::string p = marca == '.' ? "99.6 % y 0.4 %" : "99,6 % y 0,4 %";
        const std::vector<FilaComparacion> f = FilasComparacion(c);
        ASSERT_EQ(f.size(), 9u);
        EXPECT_EQ(f[0].etiqueta, "programa, temporada");
        EXPECT_EQ(f[0].cal, marca == '.' ? "1.0" : "1,0");
        EXPECT_EQ(f[1].etiqueta, "programa, mes (1 y 7)");
        EXPECT_EQ(f[2].etiqueta, "cabecera, " + p);
        EXPECT_EQ(f[3].cal, marca == '.' ? "+0.5" : "+0,5");
        EXPECT_EQ(f[8].ref, marca == '.' ? "-21.2" : "-21,2");
        const std::vector<std::string> n = NotasComparacion(c);
        ASSERT_EQ(n.size(), 3u);
        EXPECT_NE(n[0].find("superada por el " + p.substr(0, 6)), std::string::npos) << n[0];
        EXPECT_NE(n[0].find("por el " + p.substr(9, 5) + " (refrigeración)"), std::string::npos)
            << n[0];
        EXPECT_EQ(n[1], "Cabecera: Fuente.");
        EXPECT_NE(n[2].find("ºC al " + p.substr(0, 6) + " y "), std::string::npos) << n[2];
        EXPECT_NE(n[2].find("ºC al " + p.substr(9, 5) + "):"), std::string::npos) << n[2];
    }
    // Without a header nor a readable year, one text stands for each.
    EntradaComparacion vacia = Entrada();
    vacia.seca.clear();
    const std::vector<FilaComparacion> f = FilasComparacion(CompararDiseno(vacia));
    ASSERT_EQ(f.size(), 4u);
    EXPECT_TRUE(f[2].unaCelda && f[3].unaCelda);
    EXPECT_EQ(f[2].cal, "sin condiciones de diseño");
    EXPECT_EQ(f[3].cal, "no se puede leer");
    EXPECT_EQ(NotasComparacion(CompararDiseno(vacia)).size(), 1u);
}

}  // namespace
}  // namespace orvena
