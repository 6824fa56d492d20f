// The DESIGN CONDITIONS line of EPW headers: the editions found in real files
// (field counts as in those files, values made up so that each one is
// distinct), the file without a set, damaged lines, and every real file of
// the shared data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "extreme_days/condiciones_diseno.h"

namespace orvena {
namespace {

TEST(CondicionesDiseno, EdicionesDeLaCabecera) {
    struct Caso {
        const char* edicion;
        std::string linea;
        CondicionesDiseno esperado;
    };
    const std::string fuente2009 = "Climate Design Data 2009 ASHRAE Handbook";
    const std::string fuente2021 =
        "2021 ASHRAE Handbook -- Fundamentals - Chapter 14 Climatic Design Information";
    const Caso casos[] = {
        // 15 heating values, 32 cooling values (the last an hour count),
        // extremes with the extreme wet bulb.
        {"2009",
         "DESIGN CONDITIONS,1," + fuente2009 +
             ",,Heating,12,-18.5,-15.25,-21.6,0.7,-10.9,-18.8,0.9,-7.5,12.2,3.9,10.9,3.8,3,"
             "340,Cooling,7,15.2,33.5,15.75,32.25,15.5,30.125,15.375,18.4,27.3,17.5,26.4,"
             "16.8,25.6,4.9,0,16.1,14.3,20.2,14.9,13.2,19.9,13.9,12.3,19.6,59.7,27.3,56.6,"
             "26.6,54,25.7,760,Extremes,11.1,9.5,8.4,22.9,-22.9,36.1,3.8,1.2,-25.7,37,"
             "-27.9,37.7,-30.1,38.3,-32.8,39.2",
         {fuente2009, 12, 7, -18.5f, -15.25f, 33.5f, 15.75f, 32.25f, 15.5f, 30.125f, 15.375f}},
        // Integers written without decimals, the extreme wet bulb moved to
        // the end of the cooling group, one more extreme value.
        {"2017",
         "DESIGN CONDITIONS,1,2017 ASHRAE Handbook -- Fundamentals - Chapter 14 Climatic "
         "Design Information,,Heating,2,-0.25,1,-4.2,2.7,5.2,-2.8,3,4.7,13.4,12,11.6,12.7,"
         "1.8,90,Cooling,8,9.6,32,20.75,29.5,20,27.75,19.5,22.7,28.6,21.7,26.8,20.9,25.3,"
         "3.6,290,21.1,15.8,24.4,20.1,14.9,23.4,19.2,14.1,22.7,67.3,29,63.3,27,60.4,25.4,"
         "27.5,Extremes,9.9,8.3,7.2,-2.6,38.4,1.8,3,-3.9,40.5,-4.9,42.2,-5.9,43.9,-7.2,46,"
         "-3",
         {"2017 ASHRAE Handbook -- Fundamentals - Chapter 14 Climatic Design Information", 2, 8,
          -0.25f, 1.0f, 32.0f, 20.75f, 29.5f, 20.0f, 27.75f, 19.5f}},
        // A 16th heating value; a southern site whose coldest month is July.
        {"2021",
         "DESIGN CONDITIONS,1," + fuente2021 +
             ",,Heating,7,6.75,7.5,-3.9,2.7,18.1,-2.1,3.2,16.3,14.5,14.5,13.0,14.5,4.3,"
             "330,0.529,Cooling,1,6.9,33.25,19.5,30.75,20.125,29.0,20.0,23.4,27.7,22.7,"
             "26.7,22.1,26.0,7.2,330,22.2,16.9,24.8,21.5,16.1,24.4,20.9,15.6,24.0,69.7,"
             "27.8,67.1,26.8,64.9,26.1,26.3,Extremes,13.2,11.9,10.7,4.9,39.5,0.9,2.9,4.2,"
             "41.6,3.7,43.3,3.2,45.0,2.5,47.1\r\n",
         {fuente2021, 7, 1, 6.75f, 7.5f, 33.25f, 19.5f, 30.75f, 20.125f, 29.0f, 20.0f}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edicion);
        CondicionesDiseno leidas;
        std::string motivo;
        ASSERT_EQ(LeerCondicionesDiseno(c.linea, leidas, &motivo), LecturaCondiciones::Leidas)
            << motivo;
        EXPECT_EQ(leidas, c.esperado);
    }
}

TEST(CondicionesDiseno, SinConjuntoYLineasDanadas) {
    CondicionesDiseno c;
    c.fuente = "antes";
    EXPECT_EQ(LeerCondicionesDiseno("DESIGN CONDITIONS,0", c), LecturaCondiciones::Ausentes);
    struct Caso {
        const char* nombre;
        const char* linea;
        const char* motivo;
    };
    const Caso casos[] = {
        {"otra línea", "LOCATION,Madrid,-,ESP", "campo 1: la línea no es la de las condiciones"},
        {"cuenta", "DESIGN CONDITIONS,uno", "campo 2: el número de conjuntos no es un entero"},
        {"sin refrigeración", "DESIGN CONDITIONS,1,x,,Heating,1,-4,-3", "falta el grupo «Cooling»"},
        {"mes 13", "DESIGN CONDITIONS,1,x,,Heating,13,-4,-3,Cooling,7,15,35,20,34,20,33,19",
         "campo 6: mes más frío: «13»"},
        {"coma decimal", "DESIGN CONDITIONS,1,x,,Heating,1,-4,-3,Cooling,7,15,35,20,34,20,33,19 5",
         "campo 17: húmeda coincidente al 2 %: «19 5»"},
        {"cortada", "DESIGN CONDITIONS,1,x,,Heating,1,-4,-3,Cooling,7,15,35,20",
         "campo 14: seca al 1 %: «»"},
        {"seca de calefacción",
         "DESIGN CONDITIONS,1,x,,Heating,1,x,-3,Cooling,7,15,35,20,34,20,33,19",
         "campo 7: seca al 99.6 %: «x»"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::string motivo;
        EXPECT_EQ(LeerCondicionesDiseno(k.linea, c, &motivo), LecturaCondiciones::Danadas);
        EXPECT_NE(motivo.find(k.motivo), std::string::npos) << motivo;
    }
    EXPECT_EQ(c.fuente, "antes");  // never written but on success
}

TEST(CondicionesDiseno, AnoSinteticoSegunLaCabecera) {
    EXPECT_TRUE(
        CabeceraDeAnoSintetico({"LOCATION,Madrid,-,ESP,SWEC,082210,40.41,-3.68,1.0,582.0"}));
    EXPECT_TRUE(CabeceraDeAnoSintetico(
        {"LOCATION,X,-,ESP,Otra,1,40,-3,1,5", "COMMENTS 1,Synthetically generated using Climed"}));
    EXPECT_FALSE(
        CabeceraDeAnoSintetico({"LOCATION,Sevilla,AN,ESP,ISD-TMYx,083910,37.42,-5.9,1.0,34.0",
                                "COMMENTS 1,\"ISD-TMYx\"", "COMMENTS 2,\"Downloaded ... \""}));
}

// Every real file of the shared data: each DESIGN CONDITIONS line reads or
// says it has no set, and the values are those of a plausible station.
TEST(CondicionesDiseno, FicherosCompartidos) {
    namespace fs = std::filesystem;
    const fs::path raiz = fs::path(ORVENA_SHARED_DATA) / "epw";
    if (!fs::exists(raiz)) GTEST_SKIP() << "sin datos compartidos";
    int leidas = 0, ausentes = 0;
    for (const auto& e : fs::recursive_directory_iterator(raiz)) {
        if (e.path().extension() != ".epw") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::ifstream f(e.path(), std::ios::binary);
        std::string linea;
        std::getline(f, linea);  // LOCATION
        std::getline(f, linea);
        CondicionesDiseno c;
        std::string motivo;
        switch (LeerCondicionesDiseno(linea, c, &motivo)) {
            case LecturaCondiciones::Leidas:
                ++leidas;
                EXPECT_LT(c.seca996, c.seca990);
                EXPECT_LT(c.seca990, c.seca020);
                EXPECT_LT(c.seca020, c.seca010);
                EXPECT_LT(c.seca010, c.seca004);
                EXPECT_LE(c.humeda004, c.seca004);
                EXPECT_NE(c.mesFrio, c.mesCalido);
                break;
            case LecturaCondiciones::Ausentes:
                ++ausentes;
                break;
            case LecturaCondiciones::Danadas:
                ADD_FAILURE() << motivo;
        }
    }
    EXPECT_GT(leidas, 0);
    EXPECT_GT(ausentes, 0);
}

}  // namespace
}  // namespace orvena
