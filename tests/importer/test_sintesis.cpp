// Typical-year synthesis: the monthly figures of the synthesised year, read
// back from the written file, are the record's; the year is reproducible.
#include <gtest/gtest.h>

#include <filesystem>

#include "ayudas.h"
#include "importer/sintesis.h"

namespace orvena::importacion {
namespace {

using Doce = std::array<double, 12>;

Meses AMeses(const Doce& d) {
    Meses m{};
    for (std::size_t i = 0; i < 12; ++i) m[i] = static_cast<float>(d[i]);
    return m;
}

RegistroGDR Registro(const char* corta, const char* zona, float lat, const Doce& tx, const Doce& tn,
                     float sx, float sn, const Doce& g, const Doce& w) {
    RegistroGDR r;
    r.corta = corta;
    r.zona = zona;
    r.latitud = lat;
    r.factorMuestra = 10;
    r.valores.mediaMaxima = AMeses(tx);
    r.valores.mediaMinima = AMeses(tn);
    r.valores.desvMaxima.fill(sx);
    r.valores.desvMinima.fill(sn);
    r.valores.radiacion = AMeses(g);
    r.valores.humedad = AMeses(w);
    return r;
}

// A mild coast, a continental inland site with frost, the southern
// hemisphere, a high latitude and the equator.
std::vector<RegistroGDR> Casos() {
    return {
        Registro("CostaSur", "COSTA", 36.85f,
                 {16.5, 17.0, 18.9, 20.5, 23.0, 26.6, 29.4, 30.0, 27.9, 24.3, 20.3, 17.6},
                 {8.3, 8.9, 10.1, 11.7, 14.6, 18.2, 21.0, 21.6, 19.6, 15.7, 11.9, 9.4}, 2.0f, 1.8f,
                 {9600, 12800, 17400, 21800, 25100, 27400, 27800, 25300, 19900, 14700, 10700, 8800},
                 {6.6, 6.5, 7.1, 8.0, 9.4, 11.6, 13.3, 14.2, 12.9, 10.6, 8.3, 7.1}),
        Registro("Meseta", "INTERIOR", 42.36f,
                 {6.1, 8.4, 11.9, 14.3, 18.2, 23.6, 27.6, 27.1, 23.4, 16.8, 10.4, 6.9},
                 {-3.2, -2.4, -0.6, 2.0, 4.9, 8.4, 10.8, 10.9, 8.7, 5.4, 0.9, -1.9}, 3.6f, 3.4f,
                 {5800, 9300, 14300, 18500, 21900, 25100, 26500, 23300, 17400, 11200, 6900, 5000},
                 {3.2, 3.4, 3.9, 4.6, 5.6, 7.0, 7.6, 7.9, 7.1, 5.8, 4.3, 3.5}),
        Registro("Antipodas", "COSTA", -33.95f,
                 {26.7, 26.6, 25.4, 23.1, 20.2, 17.7, 17.2, 18.6, 21.0, 22.8, 24.2, 25.9},
                 {19.3, 19.5, 17.9, 14.7, 11.3, 8.7, 7.4, 8.4, 10.9, 13.7, 16.0, 18.0}, 2.8f, 2.2f,
                 {23800, 20700, 17600, 13600, 10400, 8800, 9700, 12900, 17000, 20800, 22900, 24500},
                 {12.4, 13.0, 11.9, 9.8, 8.1, 6.8, 6.0, 6.2, 7.3, 8.5, 10.0, 11.3}),
        Registro("Norte", "INTERIOR", 60.2f,
                 {-2.0, -2.5, 1.5, 8.0, 15.0, 19.5, 22.0, 20.0, 14.5, 8.5, 3.0, 0.0},
                 {-7.5, -8.0, -5.0, 0.0, 5.0, 10.0, 12.5, 11.5, 7.0, 2.5, -1.5, -5.0}, 4.0f, 4.5f,
                 {1200, 3500, 8200, 14200, 19800, 21500, 20300, 15200, 9100, 4200, 1600, 700},
                 {2.5, 2.4, 2.9, 3.8, 5.4, 7.6, 9.3, 9.0, 7.2, 5.4, 3.9, 3.0}),
        Registro(
            "Ecuador", "COSTA", 1.37f,
            {30.1, 31.0, 31.6, 31.8, 31.6, 31.3, 30.9, 30.9, 31.0, 31.2, 30.6, 29.8},
            {24.0, 24.3, 24.6, 25.1, 25.5, 25.6, 25.3, 25.2, 25.0, 24.8, 24.3, 24.0}, 1.1f, 0.8f,
            {16900, 19300, 18700, 17300, 16800, 16600, 16500, 16900, 17000, 16600, 15100, 15200},
            {17.8, 17.9, 18.5, 19.6, 20.3, 20.2, 19.7, 19.6, 19.6, 19.6, 19.3, 18.6}),
    };
}

TEST(Sintetizar, ElAnoReproduceSuRegistro) {
    prueba::InstalacionTemporal ins;
    for (const RegistroGDR& r : Casos()) {
        SCOPED_TRACE(r.corta);
        SerieHoraria s;
        std::string motivo;
        ASSERT_TRUE(Sintetizar(r, {}, s, &motivo)) << motivo;
        // Through the file, as the rest of the program sees it.
        std::string ruta = (ins.Dir() / (r.corta + ".met")).string();
        ASSERT_TRUE(EscribirAtomico(ruta, TextoFicheroHorario(s, {r.latitud, 0, 0}, r.corta)));
        SerieHoraria leida;
        ASSERT_TRUE(prueba::SerieDeFichero(ruta, leida, &motivo)) << motivo;
        ResumenMensual v = Resumir(leida);
        const ResumenMensual& e = r.valores;
        for (std::size_t m = 0; m < 12; ++m) {
            SCOPED_TRACE(m + 1);
            EXPECT_NEAR(v.mediaMaxima[m], e.mediaMaxima[m], 0.1);
            EXPECT_NEAR(v.mediaMinima[m], e.mediaMinima[m], 0.1);
            EXPECT_NEAR(v.desvMaxima[m], e.desvMaxima[m], 0.1);
            EXPECT_NEAR(v.desvMinima[m], e.desvMinima[m], 0.1);
            EXPECT_NEAR(v.radiacion[m], e.radiacion[m], 0.01 * e.radiacion[m]);
            EXPECT_NEAR(v.humedad[m], e.humedad[m], 0.01 * e.humedad[m]);
        }
        // Plausible hours: sun only by day, humidity below saturation, the
        // sky colder than the air.
        EXPECT_TRUE(prueba::CadaHora(8760, [&](std::size_t i) -> std::string {
            const auto valores = [&] {
                return " (directa " + std::to_string(leida.directa[i]) + ", difusa " +
                       std::to_string(leida.difusa[i]) + ", cenit " +
                       std::to_string(leida.cenit[i]) + ")";
            };
            if (leida.cenit[i] >= 90.5f && leida.directa[i] + leida.difusa[i] != 0.0f)
                return "sol con el sol bajo el horizonte" + valores();
            if (leida.directa[i] < 0.0f || leida.difusa[i] < 0.0f)
                return "radiación negativa" + valores();
            if (leida.relativa[i] > 100.0f)
                return "humedad relativa " + std::to_string(leida.relativa[i]);
            if (!(leida.cielo[i] < leida.seca[i]))
                return "cielo " + std::to_string(leida.cielo[i]) + " no más frío que el aire " +
                       std::to_string(leida.seca[i]);
            if (leida.velocidad[i] != kVientoConstante)
                return "viento " + std::to_string(leida.velocidad[i]);
            return "";
        }));
        // Successive days are correlated, not independent draws.
        double c = 0, q = 0, media = e.mediaMaxima[6];
        for (int d = 182; d < 212; ++d) {
            auto mx = [&](int k) {
                return *std::max_element(s.seca.begin() + k * 24, s.seca.begin() + k * 24 + 24);
            };
            c += (mx(d) - media) * (mx(d + 1) - media);
            q += (mx(d) - media) * (mx(d) - media);
        }
        EXPECT_GT(c / q, 0.2);
    }
}

TEST(Sintetizar, DeterministaPorNombreCorto) {
    RegistroGDR r = Casos()[1];
    SerieHoraria a, b, c;
    ASSERT_TRUE(Sintetizar(r, {}, a));
    ASSERT_TRUE(Sintetizar(r, {}, b));
    EXPECT_EQ(a.seca, b.seca);
    EXPECT_EQ(a.directa, b.directa);
    EXPECT_EQ(a.humedad, b.humedad);
    r.corta = "Meseta2";
    ASSERT_TRUE(Sintetizar(r, {}, c));
    EXPECT_NE(a.seca, c.seca);
    // The FNV-1a hash, so that the seed does not depend on the library.
    EXPECT_EQ(Semilla(""), 2166136261u);
    EXPECT_EQ(Semilla("a"), 0xE40C292Cu);
}

TEST(Sintetizar, VientoDeUnaTablaMensual) {
    OpcionesSintesis op;
    op.viento = Meses{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    SerieHoraria s;
    ASSERT_TRUE(Sintetizar(Casos()[0], op, s));
    EXPECT_FLOAT_EQ(s.velocidad[0], 1.0f);
    EXPECT_FLOAT_EQ(s.velocidad[8759], 12.0f);
    EXPECT_FLOAT_EQ(s.velocidad[(31 + 28) * 24], 3.0f);
}

TEST(Sintetizar, LatitudPolarRechazada) {
    RegistroGDR r = Casos()[3];
    r.latitud = 70;
    SerieHoraria s;
    std::string motivo;
    EXPECT_FALSE(Sintetizar(r, {}, s, &motivo));
    EXPECT_NE(motivo.find("sin salida o sin puesta"), std::string::npos);
}

// The record an import computes from a real file synthesises back to itself.
TEST(SintetizarReal, DesdeElResumenDeUnEpw) {
    std::string ruta = prueba::Compartido("swec/ESP_Granada.084190_SWEC.epw");
    if (!std::filesystem::exists(ruta)) GTEST_SKIP() << "sin datos compartidos";
    EpwPreparado p = PrepararEpw(ruta, {});
    ASSERT_TRUE(p.Aceptado());
    RegistroGDR r;
    r.corta = "Granada";
    r.latitud = static_cast<float>(p.cabecera.latitud);
    r.valores = p.resumen;
    SerieHoraria s;
    ASSERT_TRUE(Sintetizar(r, {}, s));
    ResumenMensual v = Resumir(s);
    for (std::size_t m = 0; m < 12; ++m) {
        SCOPED_TRACE(m + 1);
        EXPECT_NEAR(v.mediaMaxima[m], r.valores.mediaMaxima[m], 0.1);
        EXPECT_NEAR(v.desvMinima[m], r.valores.desvMinima[m], 0.1);
        EXPECT_NEAR(v.radiacion[m], r.valores.radiacion[m], 0.01 * r.valores.radiacion[m]);
        EXPECT_NEAR(v.humedad[m], r.valores.humedad[m], 0.01 * r.valores.humedad[m]);
    }
}

}  // namespace
}  // namespace orvena::importacion
