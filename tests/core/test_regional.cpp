#include <gtest/gtest.h>

#include "core/regional.h"

namespace orvena {
namespace {

struct CasoFormato {
    double valor;
    const char* patron;
    const char* punto;
    const char* coma;
};

const CasoFormato kCasos[] = {
    {37.1, "0.00", "37.10", "37,10"},
    {0.125, "0.00", "0.13", "0,13"},  // exact half: away from zero
    {-0.125, "0.00", "-0.13", "-0,13"},
    {2.5, "0", "3", "3"},
    {-2.5, "0", "-3", "-3"},
    {-0.04, "0.0", "0.0", "0,0"},  // never "-0.0"
    {-0.0, "0.00", "0.00", "0,00"},
    {1234567.891, "0.00", "1234567.89", "1234567,89"},  // no thousands separator
    {9.9999, "0.000", "10.000", "10,000"},
    {3.14159, "0.0000", "3.1416", "3,1416"},
    {12.0, "#0.##", "12", "12"},
    {12.5, "#0.##", "12.5", "12,5"},
    {12.345, "#0.##", "12.35", "12,35"},  // 12.345 is stored just above the half
    {-0.001, "#0.##", "0", "0"},
    {0.00005, "#0.####", "0.0001", "0,0001"},
    {7.0, "#0", "7", "7"},
    {0.5, "#0", "1", "1"},
    {-1.05, "0.0", "-1.1", "-1,1"},  // -1.05 is stored just beyond the half
    {0.0, "0", "0", "0"},
};

TEST(FormatearNumero, PatronesConAmbosSeparadores) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::to_string(c.valor) + " " + c.patron);
        {
            SeparadorTemporal s('.');
            EXPECT_EQ(FormatearNumero(c.valor, c.patron), c.punto);
        }
        {
            SeparadorTemporal s(',');
            EXPECT_EQ(FormatearNumero(c.valor, c.patron), c.coma);
        }
    }
}

TEST(FormatearGeneral, FloatEnSuFormaMasCorta) {
    SeparadorTemporal s(',');
    EXPECT_EQ(FormatearGeneral(-3.68f), "-3,68");
    EXPECT_EQ(FormatearGeneral(15.0f), "15");
    EXPECT_EQ(FormatearGeneral(0.1), "0,1");
}

TEST(AdaptarSeparador, CambiaTodosLosCaracteres) {
    {
        SeparadorTemporal s('.');
        std::string t = "1,5,";
        EXPECT_TRUE(AdaptarSeparador(t));
        EXPECT_EQ(t, "1.5.");
    }
    {
        SeparadorTemporal s(',');
        std::string t = "1.5.";
        AdaptarSeparador(t);
        EXPECT_EQ(t, "1,5,");
    }
}

TEST(ConvertirNumero, AceptaSoloNumerosCompletosYFinitos) {
    EXPECT_DOUBLE_EQ(*ConvertirNumero("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(*ConvertirNumero("+3"), 3.0);
    EXPECT_DOUBLE_EQ(*ConvertirNumero("-1.5e2"), -150.0);
    for (const char* malo : {"", " ", "1 2", "0x10", "1e999", "nan", "-inf", "+-1", "1,2,3"})
        EXPECT_FALSE(ConvertirNumero(malo).has_value()) << malo;
}

}  // namespace
}  // namespace orvena
