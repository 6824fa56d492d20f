#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "comun.h"
#include "core/avisos.h"
#include "core/ficheros.h"
#include "core/regional.h"
#include "weather/leer_met.h"

namespace orvena {
namespace {

using prueba::DirectorioTemporal;
using prueba::Registro;

TEST(AnadirFijo, MismoTextoQueElFormatoGeneral) {
    struct Caso {
        float valor;  // the binary value decides: 0.35f lies below 0.35
        int decimales;
        const char* texto;  // with a decimal point
    } casos[] = {
        {0.25f, 1, "0.3"},
        {0.35f, 1, "0.3"},
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {-0.04f, 1, "0.0"},
        {-0.05f, 1, "-0.1"},
        {-0.0f, 0, "0"},
        {0.00005f, 4, "0.0000"},
        {0.0098815f, 4, "0.0099"},
        {0.858082f, 3, "0.858"},
        {50309.7f, 0, "50310"},
        {99.95f, 1, "99.9"},
        {99.95001f, 1, "100.0"},
        {1e20f, 1, "100000002004087734272.0"},
        {NAN, 1, "NaN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.valor << " " << c.decimales);
        std::string s;
        AnadirFijo(s, c.valor, c.decimales, '.');
        EXPECT_EQ(s, c.texto);
    }
    // A sweep of floats of every size, with both separators.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> mantisa(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponente(-8, 9), decimales(0, 4);
    for (char sep : {'.', ','}) {
        SeparadorTemporal t(sep);
        for (int k = 0; k < 20000; ++k) {
            const float v = std::ldexp(mantisa(rng), exponente(rng) * 2);
            const int d = decimales(rng);
            std::string s;
            AnadirFijo(s, v, d, sep);
            const std::string patron =
                d == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(d), '0');
            ASSERT_EQ(s, FormatearNumero(v, patron)) << v << " " << d;
        }
    }
}

// 1 January with hand-picked values; the first hour is 8.3 °C and 71 %.
std::string FicheroExportacion() {
    prueba::Cabecera c;
    c.latitud = 36.84f;
    c.longitud = -2.39f;
    c.altura = 21;
    return prueba::TextoMet(
        [](int i, Registro& r) {
            r.seca = 8.3f + 0.45f * static_cast<float>(i % 24);
            r.relativa = 71.0f - 1.25f * static_cast<float>(i % 24);
            r.humedad = 0.00612f + 0.00001f * static_cast<float>(i % 24);
            r.directa = static_cast<float>((i % 24) * 17);
            if (i == 8759) r.seca = -0.04f;
        },
        c);
}

class Exportacion : public ::testing::Test {
protected:
    void SetUp() override { prueba::Cargar(met, dir, FicheroExportacion()); }

    // Compares with a golden file of tests/weather/data; with
    // ORVENA_ACTUALIZAR_ESPERADOS set it rewrites it instead.
    void CompararConEsperado(const std::string& nombre, const std::string& obtenido) {
        const std::string ruta = prueba::RutaDato(nombre);
        if (std::getenv("ORVENA_ACTUALIZAR_ESPERADOS")) {
            prueba::EscribirTodo(ruta, obtenido);
            return;
        }
        std::string esperado;
        ASSERT_TRUE(LeerBytes(ruta, esperado)) << ruta;
        EXPECT_EQ(obtenido, esperado) << nombre;
    }

    std::string Escribir(const std::vector<Texto>& etiquetas) {
        const std::string ruta = (dir / "salida.met").string();
        std::string motivo;
        EXPECT_TRUE(met.EscribirFichero(ruta, etiquetas, &motivo)) << motivo;
        std::string bytes;
        EXPECT_TRUE(LeerBytes(ruta, bytes));
        return bytes;
    }

    DirectorioTemporal dir;
    LeerMet met;
};

TEST_F(Exportacion, SinCabeceraTabuladorYPuntoDecimal) {
    SeparadorTemporal punto('.');
    met.PonLogico("Cabecera", false);
    met.PonerIntervalo(1, 1, 1, 1, 1, 24);
    const std::string s = Escribir({"Temperatura seca (ºC)", "Humedad relativa (%)"});
    EXPECT_EQ(s.substr(0, s.find('\n') + 1),
              "Orientaci\xf3n: 0.000000  Inclinaci\xf3n: 90.000000 Albedo: 0.200000\r\n");
    EXPECT_NE(s.find("mes\tdia\thora\tts\thr\t\r\n1\t1\t1\t8.3\t71.0\t\r\n"), std::string::npos);
    CompararConEsperado("exportacion_sin_cabecera.met", s);
}

TEST_F(Exportacion, CabeceraPuntoYComaComaDecimalYOrdenDelUsuario) {
    SeparadorTemporal coma(',');
    met.PonTexto("Localidad", "Almería");
    met.PonTexto("Separador", ";");
    met.PonTexto("Orientación", "-22,5");
    met.PonTexto("Inclinación", "35");
    met.PonerIntervalo(1, 1, 10, 1, 1, 14);
    const std::string s =
        Escribir({"Humedad relativa (%)", "Temperatura seca (ºC)", "Humedad absoluta (kg/kg)",
                  "No exportable", "Humedad absoluta (g/kg)", "Radiación solar directa (W/m²)"});
    EXPECT_EQ(met.ClavesExportacion(), (std::vector<Texto>{"hr", "ts", "w", "rd"}));
    CompararConEsperado("exportacion_cabecera.met", s);
}

TEST_F(Exportacion, FormatosDeCadaMagnitud) {
    SeparadorTemporal punto('.');
    met.PonLogico("Cabecera", false);
    met.PonTexto("Separador", " ");
    met.PonerIntervalo(1, 1, 12, 1, 1, 12);
    met.CalcularPsicrometria(101325.0f);
    std::vector<Texto> todas;
    for (const auto& m : TablaMagnitudes())
        if (m.Exportable()) todas.emplace_back(m.etiqueta);
    ASSERT_EQ(todas.size(), 21u);
    const std::string s = Escribir(todas);
    const auto lineas = s.substr(s.find('\n') + 1);
    EXPECT_EQ(lineas.substr(0, lineas.find('\n') + 1),
              "mes dia hora ts rd rdif w vv dv cenit h azimuth tr tc th hr entalpia vol_esp "
              "cal_esp Dir_nor directa difusa refle global \r\n");
    // The data line: each value with its own number of decimals.
    const std::string datos = lineas.substr(lineas.find('\n') + 1);
    std::vector<std::string> campos;
    for (std::size_t p = 0, q; (q = datos.find(' ', p)) != std::string::npos && campos.size() < 24;
         p = q + 1)
        campos.push_back(datos.substr(p, q - p));
    ASSERT_EQ(campos.size(), 24u);
    const int decimales[] = {0, 0, 0, 1, 0, 0, 4, 1, 0, 1, 1, 1,
                             1, 1, 1, 1, 0, 3, 0, 0, 0, 0, 0, 0};
    for (std::size_t k = 0; k < campos.size(); ++k) {
        SCOPED_TRACE(campos[k]);
        const auto p = campos[k].find('.');
        const int d = p == std::string::npos ? 0 : static_cast<int>(campos[k].size() - p - 1);
        EXPECT_EQ(d, decimales[k]) << "column " << k;
    }
    EXPECT_EQ(campos[6], "0.0062");  // w at hour 12: 0.00623
}

TEST_F(Exportacion, ComaComoSeparadorYComoDecimalUsaPunto) {
    met.PonLogico("Cabecera", false);
    met.PonTexto("Separador", ",");
    met.PonerIntervalo(12, 31, 24, 12, 31, 24);
    const std::vector<Texto> sel{"Temperatura seca (ºC)", "Humedad absoluta (kg/kg)"};
    {
        SeparadorTemporal coma(',');
        const std::string s = Escribir(sel);
        EXPECT_EQ(s.substr(s.find("mes")), "mes,dia,hora,ts,w,\r\n12,31,24,0.0,0.0063,\r\n");
    }
    {
        // With another separator the regional comma stays.
        SeparadorTemporal coma(',');
        met.PonTexto("Separador", ";");
        const std::string s = Escribir(sel);
        EXPECT_EQ(s.substr(s.find("mes")), "mes;dia;hora;ts;w;\r\n12;31;24;0,0;0,0063;\r\n");
    }
}

TEST_F(Exportacion, IntervaloVacioSoloEscribeLasCabeceras) {
    met.PonLogico("Cabecera", false);
    met.PonerIntervalo(2, 1, 1, 1, 1, 1);
    const std::string s = Escribir({"Temperatura seca (ºC)"});
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 2);
}

TEST_F(Exportacion, FicheroQueNoSePuedeEscribir) {
    met.PonerIntervalo(1, 1, 1, 1, 1, 24);
    const std::string dentro = (dir / "no_existe" / "x.met").string();
    struct Caso {
        const char* nombre;
        std::string ruta;
    } casos[] = {{"directorio inexistente", dentro}, {"disco lleno", "/dev/full"}};
    for (const auto& c : casos) {
        if (c.ruta == "/dev/full" && !std::filesystem::exists(c.ruta)) continue;
        SCOPED_TRACE(c.nombre);
        SumideroGrabador avisos;
        SumideroTemporal t(avisos);
        std::string motivo;
        EXPECT_FALSE(met.EscribirFichero(c.ruta, {"Temperatura seca (ºC)"}, &motivo));
        EXPECT_FALSE(motivo.empty());
        ASSERT_EQ(avisos.Formateados().size(), 1u);
        EXPECT_EQ(avisos.Formateados()[0],
                  "Información: El fichero de resultado " + c.ruta + " no se ha podido abrir.");
    }
    EXPECT_FALSE(std::filesystem::exists(dentro));
}

}  // namespace
}  // namespace orvena
