#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/directorios.h"
#include "temporal.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;

struct CasoClave {
    const char* nombre;
    const char* texto;
    const char* clave;
    int resultado;
    const char* valor;
};

const CasoClave kCasos[] = {
    {"sencilla", "MET = meteo\\\n", "MET ", 0, "meteo\\"},
    {"al principio del texto", "PER = perfiles\\ MET = x\n", "PER ", 0, "perfiles\\"},
    {"varios blancos tras el igual", "RES =      resultados\\\n", "RES ", 0, "resultados\\"},
    {"entre comillas con blancos", "EXE = \"mis datos\\\"\n", "EXE ", 0, "\"mis datos\\\""},
    {"sin blanco antes del igual", "MET= meteo\\\n", "MET ", -1, "previo"},
    {"ausente", "PER = a\n", "MET ", -1, "previo"},
    {"sin igual detrás", "MET meteo\n", "MET ", -1, "previo"},
    {"comilla sin cerrar llega al final", "EXE = \"abc def", "EXE ", 0, "\"abc def"},
    {"valor al final sin blanco", "EXE = final", "EXE ", 0, "final"},
    {"fin de línea CRLF", "MET = meteo\\\r\nRES = r\\\r\n", "MET ", 0, "meteo\\"},
    {"distingue mayúsculas", "met = meteo\\\n", "MET ", -1, "previo"},
};

TEST(LeerBDL, BuscarClaveTablaDeCasos) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        auto lector = LeerBDL::DesdeTexto(c.texto);
        std::string destino = "previo";
        EXPECT_EQ(lector.BuscarClave(c.clave, destino), c.resultado);
        EXPECT_EQ(destino, c.valor);
    }
}

TEST(LeerBDL, TransformaFinesDeLineaYBlancos) {
    auto lector = LeerBDL::DesdeTexto("a   b\nc");
    EXPECT_EQ(lector.Texto(), "a b \n c");
    // Lines of one byte each: far beyond one and a half times the file size.
    std::string corto;
    for (int i = 0; i < 1000; ++i) corto += "x\n";
    auto grande = LeerBDL::DesdeTexto(corto);
    EXPECT_EQ(grande.Texto().size(), 4000u);
}

TEST(LeerBDL, BuscarReal) {
    auto lector = LeerBDL::DesdeTexto("COLOR-TS   = 8421631.000000\nCOLOR-X = nada\n");
    float v = -1;
    EXPECT_EQ(lector.BuscarReal("COLOR-TS ", v), 0);
    EXPECT_EQ(v, 8421631.0f);
    v = -1;
    EXPECT_EQ(lector.BuscarReal("COLOR-X ", v), 0);
    EXPECT_EQ(v, -1);  // no number there: unchanged
    EXPECT_EQ(lector.BuscarReal("COLOR-Y ", v), -1);
}

TEST(LeerBDL, FicheroInexistenteNoTieneTexto) {
    LeerBDL lector("/nonexistent/config.ini");
    EXPECT_FALSE(lector.HayTexto());
    std::string d = "x";
    EXPECT_EQ(lector.BuscarClave("MET ", d), -1);
}

class DirectoriosTest : public ::testing::Test {
protected:
    void TearDown() override {
        Directorios::Liberar();
        Directorios::PonDirectorioPrograma("");
    }
    void Config(const std::string& texto) { std::ofstream(dir_ / "config.ini") << texto; }
    const fs::path original_ = fs::current_path();
    prueba::DirectorioTemporal tmp_;
    const fs::path& dir_ = tmp_.Raiz();
};

TEST_F(DirectoriosTest, ConstruyeRutasSinCambiarElDirectorioDeTrabajo) {
    Config("Directorios\r\nPER = perfiles\\\r\nMET = meteo\\\r\nRES = \"mis resultados\\\"\r\n");
    Directorios::PonDirectorioPrograma(dir_.string());
    Directorios& d = Directorios::Instancia();
    const std::string base = dir_.string() + "/";
    EXPECT_EQ(d.RutaMET("LocalidadesCC"), base + "meteo/LocalidadesCC");
    EXPECT_EQ(d.RutaRES("extreCal.met"), base + "mis resultados/extreCal.met");
    EXPECT_EQ(d.RutaPER(""), base + "perfiles/");
    EXPECT_EQ(d.RutaEXE("GDR.TXT"), base + "GDR.TXT");  // absent key: program dir
    EXPECT_EQ(fs::current_path(), original_);
}

TEST_F(DirectoriosTest, SinConfigTodoEnElDirectorioDelPrograma) {
    Directorios d(dir_.string());
    EXPECT_EQ(d.RutaMET("LocalidadesCC"), dir_.string() + "/LocalidadesCC");
}

TEST_F(DirectoriosTest, DirectorioSinBarraFinalYRutasLargas) {
    const std::string largo(400, 'a');
    Config("MET = meteo\nRES = " + largo + "\\\n");
    Directorios d(dir_.string());
    EXPECT_EQ(d.RutaMET("f"), dir_.string() + "/meteo/f");
    EXPECT_EQ(d.RutaRES("f"), dir_.string() + "/" + largo + "/f");
}

TEST(QuitarComillas, SoloElPrimerTramoEntreComillas) {
    EXPECT_EQ(QuitarComillas("\"a b\"c"), "a b");
    EXPECT_EQ(QuitarComillas("sin"), "sin");
    EXPECT_EQ(QuitarComillas("\"abierta"), "abierta");
}

}  // namespace
}  // namespace orvena
