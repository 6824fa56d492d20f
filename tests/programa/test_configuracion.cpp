#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/codificacion.h"
#include "core/ficheros.h"
#include "programa/configuracion.h"
#include "temporal.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;

TEST(Configuracion, ColoresPorDefecto) {
    Configuracion c;
    EXPECT_EQ(c.DameColor(0, 7), Configuracion::Rgb(255, 128, 128));
    EXPECT_EQ(c.DameColor(20, 7), Configuracion::Rgb(218, 155, 219));
    EXPECT_EQ(c.DameColor(21, 7), 7u);
    EXPECT_EQ(c.DameColor(-1, 7), 7u);
}

TEST(Configuracion, GuardarYLeerConservaLos21Colores) {
    prueba::DirectorioTemporal dir;
    const std::string ruta = dir.Ruta("colores.ini");
    Configuracion a;
    for (int i = 0; i < kNumColores; ++i)
        a.PonColor(i, static_cast<std::uint32_t>(0xFFFFFF - i * 777777 % 0xFFFFFF));
    a.PonColor(7, 0xFFFFFF);
    ASSERT_TRUE(a.GuardarColores(ruta));
    Configuracion b;
    b.LeerColores(ruta);
    for (int i = 0; i < kNumColores; ++i) EXPECT_EQ(b.DameColor(i, 0), a.DameColor(i, 1)) << i;

    std::string bytes;
    ASSERT_TRUE(LeerBytes(ruta, bytes));
    const std::string texto = DesdeFichero(bytes);
    EXPECT_EQ(texto.substr(0, texto.find('\n')), "Configuración para el programa Orvena");
    EXPECT_NE(texto.find("\nCOLOR-TS   = "), std::string::npos);
    EXPECT_NE(texto.find("\nCOLOR-Al   = 16777215.000000\n"), std::string::npos);
}

TEST(Configuracion, ClaveAusenteConservaSuColor) {
    prueba::DirectorioTemporal dir;
    const std::string ruta = dir.Ruta("colores.ini");
    std::ofstream(ruta) << "COLOR-TS = 255\nCOLOR-G=1\nCOLOR-C = 65280\n";
    Configuracion c;
    c.LeerColores(ruta);
    EXPECT_EQ(c.DameColor(0, 0), 255u);
    EXPECT_EQ(c.DameColor(6, 0), 65280u);
    EXPECT_EQ(c.DameColor(20, 0), Configuracion::Rgb(218, 155, 219));  // "COLOR-G=" lacks the blank
    EXPECT_EQ(c.DameColor(15, 0), Configuracion::Rgb(128, 128, 0));
}

TEST(Configuracion, FicheroInexistenteNoCambiaNada) {
    Configuracion c;
    c.PonColor(3, 42);
    c.LeerColores("/nonexistent/orv.inp");
    EXPECT_EQ(c.DameColor(3, 0), 42u);
}

TEST(Configuracion, GuardarEnDirectorioInexistenteInformaDelFallo) {
    Configuracion c;
    std::string motivo;
    EXPECT_FALSE(c.GuardarColores("/nonexistent/dir/orv.inp", &motivo));
    EXPECT_NE(motivo.find("/nonexistent/dir/orv.inp"), std::string::npos);
}

TEST(Configuracion, InstanciaCompartidaSobreviveALiberar) {
    auto a = Configuracion::Instancia();
    a->PonColor(0, 1);
    Configuracion::Liberar();
    EXPECT_EQ(a->DameColor(0, 0), 1u);  // the holder's copy is still alive
    EXPECT_EQ(Configuracion::Instancia()->DameColor(0, 0), Configuracion::Rgb(255, 128, 128));
    Configuracion::Liberar();
}

}  // namespace
}  // namespace orvena
