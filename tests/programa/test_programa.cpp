#include <gtest/gtest.h>

#include "core/avisos.h"
#include "extreme_days/dias_extremos.h"
#include "programa/programa.h"
#include "psychrometrics/psicrometrico.h"
#include "solar/posicion_solar.h"
#include "weather/leer_met.h"

namespace orvena {
namespace {

class ProgramaTest : public ::testing::Test {
protected:
    SumideroGrabador avisos;  // the catalogue may be missing here
    SumideroTemporal sumidero{avisos};
};

TEST_F(ProgramaTest, CreaSusCalculadoresConSusNombres) {
    Programa p;
    EXPECT_EQ(p.DameNombre(), "Programas");
    EXPECT_EQ(p.NombreClase(), "");
    ASSERT_NE(p.DameDiasExtremos(), nullptr);
    EXPECT_EQ(p.DameDiasExtremos()->DameNombre(), "DiasExtremos");
    EXPECT_EQ(p.DamePosicionSolar()->DameNombre(), "PosicionSolar");
    EXPECT_EQ(p.DameLeerMet()->DameNombre(), "LeerMet");
    EXPECT_EQ(p.DamePsicro()->DameNombre(), "Psicro");
    EXPECT_EQ(p.DameDiasExtremos()->NombreClase(), "");
    EXPECT_EQ(p.DamePosicionSolar()->NombreClase(), "");
    EXPECT_NE(p.DameColores(), nullptr);
}

TEST_F(ProgramaTest, UnaCopiaAlcanzaLosMismosCalculadores) {
    auto original = std::make_unique<Programa>();
    Programa copia(*original);
    EXPECT_EQ(copia.DameDiasExtremos(), original->DameDiasExtremos());
    original->DameDiasExtremos()->PonTexto("Percentil calefacción", "97,5");
    float v = 0;
    copia.DameDiasExtremos()->DameReal("Percentil calefacción", v);
    EXPECT_FLOAT_EQ(v, 97.5f);
    // The copy outlives the original: its calculators are still there.
    original.reset();
    copia.DamePosicionSolar()->PonTexto("Latitud", "40");
    copia.DamePosicionSolar()->DameReal("Latitud", v);
    EXPECT_FLOAT_EQ(v, 40.0f);
}

TEST_F(ProgramaTest, DosContenedoresSonIndependientes) {
    Programa a, b;
    a.DameDiasExtremos()->PonTexto("Percentil calefacción", "95");
    float va = 0, vb = 0;
    a.DameDiasExtremos()->DameReal("Percentil calefacción", va);
    b.DameDiasExtremos()->DameReal("Percentil calefacción", vb);
    EXPECT_FLOAT_EQ(va, 95.0f);
    EXPECT_NE(vb, 95.0f);
    EXPECT_NE(a.DameLeerMet(), b.DameLeerMet());
}

}  // namespace
}  // namespace orvena
