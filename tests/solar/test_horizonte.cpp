// The horizon profile (clicks, storage in the calculator, .phz files) and the
// sun-path diagrams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ficheros.h"
#include "solar/horizonte.h"
#include "temporal.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;

using Puntos = std::vector<PuntoHorizonte>;

std::string Datos(const std::string& nombre) {
    return std::string(ORVENA_TEST_DATA) + "/" + nombre;
}

// A profile given point by point, the way a file or the calculator holds it.
PosicionSolar ConPerfil(const Puntos& puntos) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    c.DimensionarHorizonte(static_cast<double>(puntos.size()));
    for (std::size_t i = 0; i < puntos.size(); ++i)
        c.PonerPuntoHorizonte(static_cast<int>(i), puntos[i].acimut, puntos[i].altura);
    return c;
}

float SeisDecimales(float v) {
    return static_cast<float>(std::round(static_cast<double>(v) * 1e6) / 1e6);
}

Puntos DelCalculador(const PosicionSolar& c) {
    PerfilHorizonte p;
    p.MostrarDesde(c);
    return p.Puntos();
}

// --- Storage in the calculator ----------------------------------------------

TEST(AlmacenHorizonte, DimensionarDejaPuntosACeroYRechazaTamanosImposibles) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    EXPECT_TRUE(c.DimensionarHorizonte(2.7));  // truncated
    EXPECT_EQ(DelCalculador(c), (Puntos{{0, 0}, {0, 0}}));
    c.PonerPuntoHorizonte(1, 30.0f, 12.0f);
    c.PonerPuntoHorizonte(2, 99.0f, 99.0f);  // beyond the size: ignored
    c.PonerPuntoHorizonte(-1, 99.0f, 99.0f);
    EXPECT_EQ(DelCalculador(c), (Puntos{{0, 0}, {30, 12}}));
    for (double n : {-1.0, 10001.0, 1e12, std::nan("")}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(c.DimensionarHorizonte(n));
        EXPECT_EQ(DelCalculador(c), (Puntos{{0, 0}, {30, 12}}));
    }
    EXPECT_TRUE(c.DimensionarHorizonte(0));
    EXPECT_TRUE(DelCalculador(c).empty());
}

TEST(AlmacenHorizonte, ObtenerHorizontePorNombre) {
    const PosicionSolar c = ConPerfil({{-180, 1}, {0, 2}, {180, 3}});
    float b[3] = {-9, -9, -9};
    c.ObtenerHorizonte("Horizonte X", b);
    EXPECT_EQ(b[0], -180.0f);
    EXPECT_EQ(b[2], 180.0f);
    c.ObtenerHorizonte("Horizonte Y", b);
    EXPECT_EQ(b[1], 2.0f);
    float intacto[3] = {-9, -9, -9};
    c.ObtenerHorizonte("horizonte x", intacto);
    PosicionSolar(1.0f, 1, 1, 1.0f).ObtenerHorizonte("Horizonte X", intacto);  // empty
    EXPECT_EQ(intacto[0], -9.0f);
}

TEST(AlmacenHorizonte, LasCopiasSonIndependientes) {
    PosicionSolar original = ConPerfil({{-180, 5}, {180, 5}});
    PosicionSolar copia = original;
    copia.PonerPuntoHorizonte(0, -180.0f, 40.0f);
    copia.DimensionarHorizonte(5);
    EXPECT_EQ(DelCalculador(original), (Puntos{{-180, 5}, {180, 5}}));
    EXPECT_EQ(copia.TamanoHorizonte(), 5);
}

// --- Editing with clicks ----------------------------------------------------

TEST(PerfilHorizonte, AnadirPunto) {
    struct Caso {
        const char* que;
        Puntos antes;
        float x, y;
        Puntos despues;
    } casos[] = {
        {"first click raises the flat horizon",
         {{-180, 0}, {180, 0}},
         30,
         12,
         {{-180, 12}, {30, 12}, {180, 12}}},
        {"within 5 degrees of a point",
         {{-180, 12}, {30, 12}, {180, 12}},
         33,
         20,
         {{-180, 12}, {30, 12}, {180, 12}}},
        {"5 degrees is enough",
         {{-180, 12}, {30, 12}, {180, 12}},
         36,
         20,
         {{-180, 12}, {30, 12}, {36, 20}, {180, 12}}},
        {"goes to its place in azimuth",
         {{-180, 12}, {30, 12}, {180, 12}},
         -90,
         3,
         {{-180, 12}, {-90, 3}, {30, 12}, {180, 12}}},
        {"near an end", {{-180, 0}, {180, 0}}, 176, 10, {{-180, 0}, {180, 0}}},
        {"altitude above 100", {{-180, 0}, {180, 0}}, 30, 101, {{-180, 0}, {180, 0}}},
        {"altitude below 0", {{-180, 0}, {180, 0}}, 30, -1, {{-180, 0}, {180, 0}}},
        {"azimuth beyond 180", {{-180, 0}, {180, 0}}, 180.5f, 10, {{-180, 0}, {180, 0}}},
        {"altitude 100 and 0 are inside",
         {{-180, 0}, {180, 0}},
         0,
         100,
         {{-180, 100}, {0, 100}, {180, 100}}},
        {"on an empty profile", {}, 10, 5, {{10, 5}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        PerfilHorizonte p;
        p.MostrarDesde(ConPerfil(k.antes));
        EXPECT_EQ(p.AnadirPunto(k.x, k.y), k.antes != k.despues);
        EXPECT_EQ(p.Puntos(), k.despues);
    }
}

TEST(PerfilHorizonte, QuitarEn) {
    const Puntos tres{{-180, 12}, {30, 12}, {180, 12}};
    struct Caso {
        const char* que;
        Puntos antes;
        float x, y;
        Puntos despues;
    } casos[] = {
        {"near -180 lowers the first point", tres, -179.6f, 50, {{-180, 0}, {30, 12}, {180, 12}}},
        {"near 180 lowers the last point", tres, 179.7f, 0, {{-180, 12}, {30, 12}, {180, 0}}},
        {"within half a degree", tres, 30.3f, 12.4f, {{-180, 12}, {180, 12}}},
        {"altitude too far", tres, 30.3f, 13.0f, tres},
        {"azimuth too far", tres, 30.5f, 12.0f, tres},
        {"empty profile", {}, 30, 12, {}},
        // After a deletion the point that slides into the freed place is not
        // examined, so of three close points the middle one survives.
        {"close points", {{10, 5}, {10.2f, 5}, {10.4f, 5}}, 10.2f, 5, {{10.2f, 5}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        PerfilHorizonte p;
        p.MostrarDesde(ConPerfil(k.antes));
        p.QuitarEn(k.x, k.y);
        EXPECT_EQ(p.Puntos(), k.despues);
    }
}

TEST(PerfilHorizonte, CopiarYMostrarIdaYVuelta) {
    PerfilHorizonte p;
    EXPECT_EQ(p.Puntos(), (Puntos{{-180, 0}, {180, 0}}));
    p.AnadirPunto(30, 12);
    p.AnadirPunto(-60, 25.5f);
    PosicionSolar c = ConPerfil({{1, 1}});
    p.CopiarA(c);
    EXPECT_EQ(c.TamanoHorizonte(), 4);
    PerfilHorizonte q;
    q.MostrarDesde(c);
    EXPECT_EQ(q.Puntos(), p.Puntos());
}

// --- .phz files -------------------------------------------------------------

class FicheroHorizonte : public ::testing::Test {
protected:
    std::string Ruta(const std::string& n) const { return tmp_.Ruta(n); }
    prueba::DirectorioTemporal tmp_;
    const fs::path& dir_ = tmp_.Raiz();
};

TEST_F(FicheroHorizonte, GuardarEscribeElFormatoYLeerLoDevuelve) {
    const PosicionSolar c = ConPerfil({{-180, 12}, {-97.5f, 23.25f}, {30.123457f, 12}, {180, 12}});
    std::string motivo;
    ASSERT_TRUE(c.GuardarHorizonte(Ruta("p.phz"), &motivo)) << motivo;
    std::string escrito, esperado;
    ASSERT_TRUE(LeerBytes(Ruta("p.phz"), escrito));
    ASSERT_TRUE(LeerBytes(Datos("perfil.phz"), esperado));
    EXPECT_EQ(escrito, esperado);

    PosicionSolar leido(1.0f, 1, 1, 1.0f);
    ASSERT_TRUE(leido.LeerHorizonte(Ruta("p.phz"), &motivo)) << motivo;
    ASSERT_EQ(leido.TamanoHorizonte(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto u = static_cast<std::size_t>(i);
        EXPECT_FLOAT_EQ(leido.HorizonteX()[u], SeisDecimales(c.HorizonteX()[u])) << i;
        EXPECT_FLOAT_EQ(leido.HorizonteY()[u], SeisDecimales(c.HorizonteY()[u])) << i;
    }
}

TEST_F(FicheroHorizonte, PerfilVacioIdaYVuelta) {
    const PosicionSolar vacio(1.0f, 1, 1, 1.0f);
    ASSERT_TRUE(vacio.GuardarHorizonte(Ruta("v.phz")));
    PosicionSolar c = ConPerfil({{-180, 3}, {180, 3}});
    ASSERT_TRUE(c.LeerHorizonte(Ruta("v.phz")));
    EXPECT_EQ(c.TamanoHorizonte(), 0);
}

TEST(LeerHorizonte, FicherosAceptados) {
    struct Caso {
        const char* fichero;
        Puntos puntos;
    } casos[] = {
        {"crlf_y_blancos.phz", {{-180, 12.5f}, {30, 12.5f}, {180, 12.5f}}},
        // Points announced but missing stay at (0, 0) when the order holds.
        {"faltan_puntos_en_orden.phz", {{-180, 5}, {-90, 10}, {0, 0}, {0, 0}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.fichero);
        PosicionSolar c(1.0f, 1, 1, 1.0f);
        std::string motivo;
        EXPECT_TRUE(c.LeerHorizonte(Datos(k.fichero), &motivo)) << motivo;
        EXPECT_EQ(DelCalculador(c), k.puntos);
    }
}

TEST(LeerHorizonte, FicherosDefectuososNoCambianElPerfil) {
    struct Caso {
        const char* fichero;
        int linea;  // 0: no line (the file cannot be read)
        const char* motivo;
    } casos[] = {
        {"no_existe.phz", 0, "no se puede abrir"},
        {"vacio.phz", 1, "vacío"},
        {"cuenta_no_numerica.phz", 1, "número de puntos"},
        {"cuenta_decimal.phz", 1, "número de puntos"},
        {"cuenta_negativa.phz", 1, "negativo"},
        {"cuenta_excesiva.phz", 1, "excesivo"},
        {"cuenta_desbordada.phz", 1, "excesivo"},
        {"punto_mal_formado.phz", 3, "«acimut, altura»"},
        {"acimut_fuera_de_rango.phz", 3, "fuera de -180 a 180"},
        {"acimuts_desordenados.phz", 4, "orden creciente"},
        {"faltan_puntos.phz", 4, "faltan puntos"},
    };
    const Puntos actual{{-180, 7}, {0, 20}, {180, 7}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.fichero);
        PosicionSolar c = ConPerfil(actual);
        std::string motivo;
        EXPECT_FALSE(c.LeerHorizonte(Datos(k.fichero), &motivo));
        EXPECT_NE(motivo.find(k.fichero), std::string::npos) << motivo;
        if (k.linea > 0) {
            EXPECT_NE(motivo.find(", línea " + std::to_string(k.linea) + ": "), std::string::npos)
                << motivo;
        }
        EXPECT_NE(motivo.find(k.motivo), std::string::npos) << motivo;
        EXPECT_EQ(DelCalculador(c), actual);
    }
}

TEST_F(FicheroHorizonte, GuardarInformaDeLosFallos) {
    const PosicionSolar c = ConPerfil({{-180, 12}, {180, 12}});
    // The parent is a regular file: nothing can be created there.
    std::ofstream(Ruta("fichero")) << "x";
    std::string motivo;
    EXPECT_FALSE(c.GuardarHorizonte(Ruta("fichero") + "/p.phz", &motivo));
    EXPECT_NE(motivo.find("p.phz"), std::string::npos) << motivo;
    // The target is a directory.
    fs::create_directories(dir_ / "dir.phz");
    EXPECT_FALSE(c.GuardarHorizonte(Ruta("dir.phz"), &motivo));
    // A device that accepts no data: the write itself fails.
    if (fs::exists("/dev/full")) {
        motivo.clear();
        EXPECT_FALSE(c.GuardarHorizonte("/dev/full", &motivo));
        EXPECT_FALSE(motivo.empty());
    }
}

// --- Sun-path diagrams ------------------------------------------------------

bool TieneNoche(const TrayectoriaSolar& t) {
    for (const auto& p : t)
        if (p.acimut == 0.0f && p.altura == 0.0f) return true;
    return false;
}

// The moments of the path loop that the day test counts as night.
int MomentosDeNoche(float lat, int mes, int dia) {
    PosicionSolar c(lat, mes, dia, 12.0f);
    float s, p, a, h, z;
    c.CalcularSalidaPuesta(lat, mes, dia, s, p);
    int n = 0;
    for (float t = static_cast<float>(s + 0.01); t <= p; t = static_cast<float>(t + 0.01)) {
        c.CalcularPosicion(lat, mes, dia, t, a, h, z);
        n += !c.EsDeDia();
    }
    return n;
}

TEST(DiagramaDia, RecorridoDeSalidaAPuestaYMarcasHorarias) {
    const DiagramaSolar d = DiagramaDia(36.82f, 6, 21);
    ASSERT_EQ(d.trayectorias.size(), 1u);
    const auto& t = d.trayectorias[0];
    // Sunrise 4.737 to sunset 19.263 every 0.01 h.
    EXPECT_NEAR(static_cast<double>(t.size()), (19.263 - 4.737) / 0.01, 2.0);
    EXPECT_LT(t.front().acimut, -90.0f);  // rises north of east in June
    EXPECT_GT(t.back().acimut, 90.0f);
    EXPECT_LT(t.front().altura, 1.0f);
    EXPECT_FALSE(TieneNoche(t));
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(d.horas[static_cast<std::size_t>(h)].size(), (h >= 5 && h <= 19) ? 1u : 0u);
    }
    EXPECT_NEAR(d.horas[12][0].acimut, 0.0f, 1e-5);
    EXPECT_NEAR(d.horas[12][0].altura, 76.63f, 5e-3);
}

TEST(DiagramaDia, CentinelasPolares) {
    // The sun does not set: the path runs from -0.99 to 25.
    const DiagramaSolar junio = DiagramaDia(89.0f, 6, 21);
    const auto& t = junio.trayectorias[0];
    EXPECT_NEAR(static_cast<double>(t.size()), (25.0 + 0.99) / 0.01, 2.0);
    EXPECT_FALSE(TieneNoche(t));
    for (const auto& h : junio.horas) EXPECT_EQ(h.size(), 1u);
    // It does not rise: nothing at all.
    const DiagramaSolar diciembre = DiagramaDia(89.0f, 12, 21);
    EXPECT_TRUE(diciembre.trayectorias[0].empty());
    for (const auto& h : diciembre.horas) EXPECT_TRUE(h.empty());
}

TEST(DiagramaDia, LosMomentosDeNocheNoEntranEnElRecorrido) {
    // On 15 June at latitude 30 the last samples before sunset fall inside
    // the day test's margin: their position is (0, 0).
    ASSERT_GT(MomentosDeNoche(30.0f, 6, 15), 0);
    const DiagramaSolar d = DiagramaDia(30.0f, 6, 15);
    EXPECT_FALSE(TieneNoche(d.trayectorias[0]));
    EXPECT_GT(d.trayectorias[0].back().acimut, 90.0f);
}

TEST(DiagramaDia, LasHorasDeNocheNoSeMarcan) {
    // At latitude -76.49 on 21 October sunrise is 1.99996 and sunset
    // 22.00004: hours 2 and 22 lie between them, but within the day test's
    // margin, so the sun counts as down there.
    PosicionSolar c(-76.49f, 10, 21, 2.0f);
    ASSERT_LT(c.DameSalida(), 2.0f);
    ASSERT_GT(c.DamePuesta(), 22.0f);
    ASSERT_FALSE(c.EsDeDia());
    const DiagramaSolar d = DiagramaDia(-76.49f, 10, 21);
    EXPECT_TRUE(d.horas[2].empty());
    EXPECT_TRUE(d.horas[22].empty());
    EXPECT_EQ(d.horas[3].size(), 1u);
    EXPECT_EQ(d.horas[21].size(), 1u);
    for (const auto& h : d.horas) EXPECT_FALSE(TieneNoche(h));
}

TEST(DiagramaMeses, DoceRecorridosYLasHorasDelAnio) {
    const DiagramaSolar d = DiagramaMeses(36.82f, 21);
    ASSERT_EQ(d.trayectorias.size(), 12u);
    auto maximo = [](const TrayectoriaSolar& t) {
        float m = 0;
        for (const auto& p : t) m = std::max(m, p.altura);
        return m;
    };
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_FALSE(TieneNoche(d.trayectorias[static_cast<std::size_t>(m - 1)]));
        if (m != 6) {
            EXPECT_GT(maximo(d.trayectorias[5]),
                      maximo(d.trayectorias[static_cast<std::size_t>(m - 1)]));
        }
    }
    // Noon of every month lies on the meridian.
    ASSERT_EQ(d.horas[12].size(), 12u);
    for (const auto& p : d.horas[12]) EXPECT_NEAR(p.acimut, 0.0f, 1e-5);
    // Hour 5 is after sunrise only around the summer solstice.
    EXPECT_GT(d.horas[5].size(), 0u);
    EXPECT_LT(d.horas[5].size(), 12u);
    EXPECT_TRUE(d.horas[0].empty());
}

TEST(DiagramaMeses, DiaTreintaYUnoUsaElMismoNumeroEnTodosLosMeses) {
    const DiagramaSolar meses = DiagramaMeses(36.82f, 31);
    const DiagramaSolar tresDeMarzo = DiagramaDia(36.82f, 3, 3);
    const auto& febrero = meses.trayectorias[1];
    const auto& marzo = tresDeMarzo.trayectorias[0];
    ASSERT_EQ(febrero.size(), marzo.size());
    for (std::size_t i = 0; i < febrero.size(); ++i) {
        EXPECT_EQ(febrero[i].acimut, marzo[i].acimut) << i;
        EXPECT_EQ(febrero[i].altura, marzo[i].altura) << i;
    }
}

TEST(DiagramaMeses, LasHorasDeNocheNoSeMarcan) {
    const DiagramaSolar d = DiagramaMeses(-76.49f, 21);
    for (const auto& h : d.horas) EXPECT_FALSE(TieneNoche(h));
    for (const auto& t : d.trayectorias) EXPECT_FALSE(TieneNoche(t));
}

}  // namespace
}  // namespace orvena
