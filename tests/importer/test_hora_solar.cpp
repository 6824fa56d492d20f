// Standard to solar time: the equation of time, the shift of state values and
// the re-binning of irradiation, on synthetic series whose answer is known
// and on real files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ayudas.h"
#include "importer/hora_solar.h"

namespace orvena::importacion {
namespace {

TEST(EcuacionDelTiempo, ValoresPublicados) {
    // Published extremes and zeros of the equation of time (minutes); the
    // Fourier fit is good to about half a minute.
    struct {
        int dia;
        double minutos;
    } casos[] = {{42, -14.2}, {135, 3.7}, {206, -6.5}, {307, 16.4}, {105, 0.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia);
        EXPECT_NEAR(EcuacionDelTiempo(c.dia), c.minutos, 0.6);
    }
}

TEST(DesfaseSolar, LongitudYHuso) {
    // Almería (2.38° W, UTC+1) on 1 January: 4 × (−2.38 − 15) minutes plus the
    // equation of time: solar noon comes about 1 h 12 min after 12:00.
    EXPECT_NEAR(DesfaseSolar(1, -2.38, 1.0), (4 * (-17.38) + EcuacionDelTiempo(1)) / 60, 1e-12);
    EXPECT_NEAR(DesfaseSolar(1, -2.38, 1.0), -1.21, 0.01);
    // On the zone's meridian only the equation of time is left.
    EXPECT_NEAR(DesfaseSolar(307, 15.0, 1.0) * 60, EcuacionDelTiempo(307), 1e-9);
}

TEST(TemperaturaCielo, InfrarrojaYEstimacion) {
    for (double t : {-20.0, 0.0, 25.0}) {
        double ir = 5.6697e-8 * std::pow(t + 273.15, 4);
        EXPECT_NEAR(TemperaturaCieloInfrarroja(ir), t, 1e-9);
    }
    // A clear sky is colder than the air; clouds warm it.
    double despejado = TemperaturaCieloInfrarroja(InfrarrojaEstimada(20, 10, 0));
    double cubierto = TemperaturaCieloInfrarroja(InfrarrojaEstimada(20, 10, 10));
    EXPECT_LT(despejado, 20 - 10);
    EXPECT_GT(cubierto, despejado + 5);
}

// A year whose every column is known at every instant.
DatosEpw DatosSinteticos(double longitud, double huso, double latitud) {
    DatosEpw d;
    d.cabecera.latitud = latitud;
    d.cabecera.longitud = longitud;
    d.cabecera.husoHorario = huso;
    for (int k = 0; k < kColumnasLeidas; ++k) {
        d.columnas[static_cast<std::size_t>(k)].assign(8760, 0);
        d.ausente[static_cast<std::size_t>(k)].assign(8760, false);
    }
    auto col = [&](ColumnaEpw c) -> std::vector<float>& {
        return d.columnas[static_cast<std::size_t>(Posicion(c))];
    };
    for (int i = 0; i < 8760; ++i) {
        auto u = static_cast<std::size_t>(i);
        double stamp = i + 1;  // row i ends at hour i + 1 of the year
        col(ColumnaEpw::Seca)[u] =
            static_cast<float>(10 + 5 * std::sin(2 * std::numbers::pi * stamp / 24));
        col(ColumnaEpw::Rocio)[u] = 2;
        col(ColumnaEpw::Presion)[u] = 101325;
        col(ColumnaEpw::Infrarroja)[u] = 300;
        int h = i % 24 + 1;  // standard hour h covers h-1..h
        col(ColumnaEpw::Global)[u] = (h >= 8 && h <= 18) ? 500.0f : 0.0f;
        col(ColumnaEpw::Difusa)[u] = (h >= 8 && h <= 18) ? 100.0f : 0.0f;
        col(ColumnaEpw::VelocidadViento)[u] = 2;
        col(ColumnaEpw::DireccionViento)[u] = (i % 2) ? 350.0f : 10.0f;
    }
    return d;
}

TEST(ConvertirAHoraSolar, ValoresDeEstadoAlPuntoMedioSolar) {
    const double lon = -2.38, huso = 1.0;
    SerieHoraria s = ConvertirAHoraSolar(DatosSinteticos(lon, huso, 37.0));
    for (int d : {0, 40, 200, 364}) {
        double desfase = DesfaseSolar(d + 1, lon, huso);
        for (int h = 1; h <= 24; ++h) {
            SCOPED_TRACE(::testing::Message() << "día " << d << " hora " << h);
            double estandar = 24.0 * d + h - 0.5 - desfase;
            double esperada = 10 + 5 * std::sin(2 * std::numbers::pi * estandar / 24);
            // Linear interpolation of a 24-hour sine: error below 5 (2π/24)²/8.
            EXPECT_NEAR(s.seca[static_cast<std::size_t>(d * 24 + h - 1)], esperada, 0.045);
            // 350° and 10° alternate: the shorter arc passes through north.
            float dir = s.direccion[static_cast<std::size_t>(d * 24 + h - 1)];
            EXPECT_TRUE(dir >= 350 || dir <= 10) << dir;
        }
    }
}

TEST(ConvertirAHoraSolar, LaRadiacionSeConservaYDeNocheEsCero) {
    const double lat = 37.0;
    DatosEpw datos = DatosSinteticos(-2.38, 1.0, lat);
    SerieHoraria s = ConvertirAHoraSolar(datos);
    double totalEpw = 0, totalSolar = 0;
    for (float g : datos.Columna(ColumnaEpw::Global)) totalEpw += g;
    for (std::size_t i = 0; i < 8760; ++i) totalSolar += s.directa[i] + s.difusa[i];
    EXPECT_TRUE(prueba::CadaHora(8760, [&](std::size_t i) -> std::string {
        if (s.directa[i] >= 0.0f && s.difusa[i] >= 0.0f) return "";
        return "radiación negativa (directa " + std::to_string(s.directa[i]) + ", difusa " +
               std::to_string(s.difusa[i]) + ")";
    }));
    EXPECT_NEAR(totalSolar / totalEpw, 1.0, 1e-4);
    // The block 07:00-18:00 standard time is 05:47-16:47 solar on 1 January:
    // hour 6 (5-6 solar) gets a share, hour 17 (16-17) most of one, hour 18
    // none; every hour ending before sunrise (about 7.2 h) gets nothing.
    const std::size_t d = 0;
    for (int h = 1; h <= 7; ++h)
        EXPECT_EQ(s.directa[d * 24 + static_cast<std::size_t>(h) - 1] +
                      s.difusa[d * 24 + static_cast<std::size_t>(h) - 1],
                  0.0f)
            << h;
    EXPECT_GT(s.directa[d * 24 + 16 - 1], 390.0f);  // 15-16 solar: a full standard hour
    EXPECT_EQ(s.directa[d * 24 + 18 - 1], 0.0f);
    // The day keeps its energy: what fell before sunrise went to the sunlit hours.
    double dia = 0;
    for (std::size_t h = 0; h < 24; ++h) dia += s.directa[h] + s.difusa[h];
    EXPECT_NEAR(dia, 11 * 500.0, 1.0);
}

// Clear days of real files: in solar time the irradiation is centred on noon;
// in standard time it was centred on 12 h minus the shift.
TEST(ConvertirAHoraSolarReal, LosDiasDespejadosSeCentranEnElMediodia) {
    const char* casos[] = {"swec/ESP_Almeria.084870_SWEC.epw", "swec/ESP_Madrid.082210_SWEC.epw",
                           "ESP_CT_Lleida.081710_TMYx.2003-2017.epw",
                           "USA_CO_Golden-NREL.724666_TMY3.epw"};
    for (const char* c : casos) {
        SCOPED_TRACE(c);
        std::string bytes;
        if (!LeerBytes(prueba::Compartido(c), bytes)) GTEST_SKIP() << "sin datos compartidos";
        DatosEpw datos;
        InformeEpw inf;
        ASSERT_TRUE(LeerEpw(bytes, datos, inf));
        SerieHoraria s = ConvertirAHoraSolar(datos);
        const auto& g = datos.Columna(ColumnaEpw::Global);
        double centroSolar = 0, centroEstandar = 0, desfase = 0;
        int dias = 0;
        for (int d = 0; d < 365; ++d) {
            double sg = 0, sgt = 0, ss = 0, sst = 0, directa = 0;
            for (int h = 1; h <= 24; ++h) {
                auto i = static_cast<std::size_t>(d * 24 + h - 1);
                sg += g[i];
                sgt += g[i] * (h - 0.5);
                double x = s.directa[i] + s.difusa[i];
                ss += x;
                sst += x * (h - 0.5);
                directa += s.directa[i];
            }
            if (ss <= 0 || directa < 0.7 * ss) continue;  // clear days only
            centroSolar += sst / ss;
            centroEstandar += sgt / sg;
            desfase += DesfaseSolar(d + 1, datos.cabecera.longitud, datos.cabecera.husoHorario);
            ++dias;
        }
        ASSERT_GT(dias, 20);
        EXPECT_NEAR(centroSolar / dias, 12.0, 0.15);
        EXPECT_NEAR(centroEstandar / dias, 12.0 - desfase / dias, 0.15);
        EXPECT_NEAR(CentroRadiacionDespejada(s), centroSolar / dias, 1e-6);
    }
}

// The ERA5-based Sevilla file has its irradiation stamped about 0.85 h early:
// the import says so and keeps the data.
TEST(ConvertirAHoraSolarReal, UnaRadiacionDesplazadaSeAvisa) {
    std::string ruta = prueba::Compartido("ESP_AN_Sevilla.AP.083910_TMYx.1973-2023.epw");
    if (!std::filesystem::exists(ruta)) GTEST_SKIP() << "sin datos compartidos";
    EpwPreparado p = PrepararEpw(ruta, {});
    ASSERT_TRUE(p.Aceptado());
    ASSERT_EQ(p.informe.avisos.size(), 1u);
    EXPECT_THAT(p.informe.avisos[0].motivo, ::testing::HasSubstr("desplazada -0.8"));
    EpwPreparado bien = PrepararEpw(prueba::Compartido("swec/ESP_Almeria.084870_SWEC.epw"), {});
    EXPECT_TRUE(bien.informe.avisos.empty());
}

}  // namespace
}  // namespace orvena::importacion

namespace orvena::importacion {
namespace {

TEST(TextoFicheroHorario, CabeceraYNumerosFijos) {
    SerieHoraria s;
    s.Dimensionar();
    s.seca[0] = -5.5f;
    s.cielo[0] = -0.004f;  // rounds to zero, written without a sign
    s.directa[0] = 123.45f;
    s.difusa[0] = 0.05f;
    s.humedad[0] = 0.000012f;
    s.relativa[0] = 100.0f;
    s.velocidad[0] = 6.7f;
    s.direccion[0] = 359.6f;
    s.acimut[0] = -179.999f;
    s.cenit[0] = 90.0f;
    std::string t = TextoFicheroHorario(s, {36.85, -2.38, 21}, "Almería");
    EXPECT_EQ(t.substr(0, t.find("1 1 2 ")),
              "Almer\xed"
              "a\r\n36.8500 -2.3800 21.0\r\n"
              "Mes Dia Hora Tseca Tcielo Directa Difusa W HR Vviento Dviento Acimut Cenit - -\r\n"
              "1 1 1 -5.50 0.00 123.4 0.1 0.000012 100.0 6.7 360 -180.00 90.00 0 0\r\n");
    EXPECT_NE(t.find("\r\n12 31 24 0.00 "), std::string::npos);
}

}  // namespace
}  // namespace orvena::importacion
