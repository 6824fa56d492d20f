// Real weather: EPW files of the shared data converted on the fly into the
// hourly format, read back, and their annual figures checked against values
// computed here straight from the EPW rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "comun.h"
#include "core/ficheros.h"
#include "weather/leer_met.h"
#include "weather/resumen.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;

struct FilaEpw {
    int mes, dia, hora;
    double seca, rocio, relativa, presion, infrarroja, global, difusa, direccion, velocidad;
};

std::vector<std::string> Campos(const std::string& linea) {
    std::vector<std::string> c;
    std::stringstream s(linea);
    for (std::string x; std::getline(s, x, ',');) c.push_back(x);
    return c;
}

bool LeerEpw(const fs::path& ruta, float& latitud, float& altura, std::vector<FilaEpw>& filas) {
    std::ifstream f(ruta);
    std::string linea;
    if (!std::getline(f, linea)) return false;
    auto loc = Campos(linea);
    if (loc.size() < 10) return false;
    latitud = std::stof(loc[6]);
    altura = std::stof(loc[9]);
    for (int k = 0; k < 7; ++k) std::getline(f, linea);
    while (std::getline(f, linea)) {
        auto c = Campos(linea);
        if (c.size() < 22) return false;
        filas.push_back({std::stoi(c[1]), std::stoi(c[2]), std::stoi(c[3]), std::stod(c[6]),
                         std::stod(c[7]), std::stod(c[8]), std::stod(c[9]), std::stod(c[12]),
                         std::stod(c[13]), std::stod(c[15]), std::stod(c[20]), std::stod(c[21])});
    }
    return filas.size() == 8760;
}

// The hourly file: dry bulb, sky temperature from the sky's infrared
// radiation, horizontal beam = global - diffuse, humidity ratio from the dew
// point, and the sun's position at mid-hour.
std::string TextoMet(float latitud, float altura, const std::vector<FilaEpw>& filas) {
    prueba::Cabecera c;
    c.latitud = latitud;
    c.altura = altura;
    return prueba::TextoMet(
        [&](int i, prueba::Registro& r) {
            const FilaEpw& e = filas[static_cast<std::size_t>(i)];
            r.seca = static_cast<float>(e.seca);
            r.cielo = static_cast<float>(std::pow(e.infrarroja / 5.6697e-8, 0.25) - 273.15);
            r.directa = static_cast<float>(std::max(0.0, e.global - e.difusa));
            r.difusa = static_cast<float>(e.difusa);
            const double pv = 610.94 * std::exp(17.625 * e.rocio / (e.rocio + 243.04));
            r.humedad = static_cast<float>(0.621945 * pv / (e.presion - pv));
            r.relativa = static_cast<float>(e.relativa);
            r.velocidad = static_cast<float>(e.velocidad);
            r.direccion = static_cast<float>(e.direccion);
            PosicionSolar sol(latitud, 1, 1, 12.0f);
            float alt = 0;
            sol.CalcularPosicion(latitud, e.mes, e.dia, static_cast<float>(e.hora) - 0.5f, r.acimut,
                                 alt, r.cenit);
        },
        c);
}

class FicheroReal : public ::testing::TestWithParam<const char*> {};

TEST_P(FicheroReal, CifrasAnualesYMagnitudesDerivadas) {
    const fs::path ruta = fs::path(ORVENA_SHARED_DATA) / "epw" / GetParam();
    if (!fs::exists(ruta)) GTEST_SKIP() << "no shared data: " << ruta;
    float latitud = 0, altura = 0;
    std::vector<FilaEpw> filas;
    ASSERT_TRUE(LeerEpw(ruta, latitud, altura, filas));

    prueba::DirectorioTemporal dir;
    LeerMet met;
    prueba::Cargar(met, dir, TextoMet(latitud, altura, filas));
    EXPECT_NEAR(met.Altura(), altura, 0.05);

    double suma = 0, cal = 0, ref = 0, minimo = 1e9, maximo = -1e9, relativa = 0;
    double globalDia = 0;
    int horasDia = 0;
    for (const auto& e : filas) {
        suma += e.seca;
        relativa += e.relativa;
        minimo = std::min(minimo, e.seca);
        maximo = std::max(maximo, e.seca);
        cal += std::max(0.0, 20 - e.seca);
        ref += std::max(0.0, e.seca - 20);
        if (e.difusa != 0) {
            globalDia += std::max(e.global, e.difusa);
            ++horasDia;
        }
    }
    const ResumenAnual r = ResumenAnualDe(met);
    EXPECT_NEAR(r.minimo, minimo, 1e-4);
    EXPECT_NEAR(r.maximo, maximo, 1e-4);
    EXPECT_NEAR(r.media, suma / 8760, 1e-3);
    EXPECT_NEAR(r.gradosDiaCalefaccion, cal / 24, 0.01);
    EXPECT_NEAR(r.gradosDiaRefrigeracion, ref / 24, 0.01);
    Estadisticas e;
    ASSERT_TRUE(met.CalcularValores("Humedad relativa (%)", 0, 0, e));
    EXPECT_NEAR(e.media, relativa / 8760, 1e-3);

    // Horizontal surface: global irradiance is the horizontal global.
    met.PonTexto("Inclinación", "0");
    met.CalcularPsicrometria(101325.0f);
    const std::vector<float> x{-180, 180}, y{0, 0};
    ASSERT_TRUE(met.CalcularRadiacion(x.data(), y.data(), 2));
    ASSERT_TRUE(met.CalcularValores("Global (W/m²)", 0, 0, e));
    EXPECT_EQ(e.horas, horasDia);
    EXPECT_NEAR(e.media, globalDia / horasDia, 0.05);

    // A vertical wall under a 20-point horizon: every value finite and
    // physical, the beam normal never above the extraterrestrial one.
    met.PonTexto("Inclinación", "90");
    met.PonTexto("Orientación", "30");
    std::vector<float> hx, hy;
    for (int k = 0; k < 20; ++k) {
        hx.push_back(-180.0f + 360.0f * static_cast<float>(k) / 19.0f);
        hy.push_back(static_cast<float>(10 + 8 * std::sin(k)));
    }
    ASSERT_TRUE(met.CalcularRadiacion(hx.data(), hy.data(), 20));
    for (Columna c : {Columna::DirectaNormal, Columna::DirectaSuperficie, Columna::DifusaSuperficie,
                      Columna::ReflejadaSuperficie, Columna::GlobalSuperficie,
                      Columna::CalorEspecifico, Columna::Entalpia}) {
        const float* v = met.DameColumna(c);
        for (int i = 0; i < LeerMet::kHoras; ++i) {
            ASSERT_TRUE(std::isfinite(v[i])) << static_cast<int>(c) << " " << i;
            if (c >= Columna::DirectaNormal) {
                ASSERT_GE(v[i], 0.0f);
                ASSERT_LE(v[i], 1367.0f * 1.034f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Epw, FicheroReal,
                         ::testing::Values("ESP_AN_Sevilla.AP.083910_TMYx.1973-2023.epw",
                                           "ESP_PV_Bilbao-AP-080250_TMYx-2004-2018.epw",
                                           "AUS_NSW_Sydney.Intl.AP.947670_TMYx.2009-2023.epw"));

}  // namespace
}  // namespace orvena
