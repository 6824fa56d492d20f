// The EPW reader: one small fixture per fault, completed to a year by
// synthetic rows, and the real files of the shared data when present.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "ayudas.h"
#include "importer/epw.h"

namespace orvena::importacion {
namespace {

using prueba::AnoCompleto;
using prueba::Dato;
using ::testing::HasSubstr;

std::string Todas(const InformeEpw& inf) {
    std::string r;
    for (const auto& l : inf.Lineas()) r += l + "\n";
    return r;
}

struct CasoFallo {
    const char* fixture;
    int filas;
    bool bisiesto;
    bool aceptado;
    // Expected report lines (substrings), in the order errors, fills, notes.
    std::vector<std::string> lineas;
};

// What GoogleTest and ctest print for a case: its fixture and row count
// rather than the struct's bytes.
void PrintTo(const CasoFallo& c, std::ostream* os) {
    *os << c.fixture << ", " << c.filas << " filas";
}

class FalloEpw : public ::testing::TestWithParam<CasoFallo> {};

TEST_P(FalloEpw, SeExplicaConLineaCampoYMotivo) {
    const CasoFallo& c = GetParam();
    DatosEpw datos;
    InformeEpw inf;
    inf.fichero = c.fixture;
    bool bien = LeerEpw(AnoCompleto(Dato(c.fixture), c.filas, c.bisiesto), datos, inf);
    EXPECT_EQ(bien, c.aceptado) << Todas(inf);
    auto lineas = inf.Lineas();
    ASSERT_EQ(lineas.size(), c.lineas.size()) << Todas(inf);
    for (std::size_t i = 0; i < lineas.size(); ++i) EXPECT_THAT(lineas[i], HasSubstr(c.lineas[i]));
    if (bien) {
        for (const auto& col : datos.columnas) EXPECT_EQ(col.size(), 8760u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FalloEpw,
    ::testing::Values(
        CasoFallo{"filas_de_menos.epw",
                  8759,
                  false,
                  false,
                  {"filas_de_menos.epw: el fichero tiene 8759 filas de datos; se esperan 8760"}},
        // Hours 5-7 of the dry bulb at 99.9: filled, lines 13 to 15, field 7;
        // a wind direction of 400 at hour 10: filled too.
        CasoFallo{"hueco_3h.epw",
                  8760,
                  false,
                  true,
                  {"hueco_3h.epw:13-15: campo 7: temperatura seca: 3 horas sin valor válido "
                   "(valor ausente (código 99.9)); rellenadas por interpolación lineal",
                   "hueco_3h.epw:18: campo 21: dirección del viento: 1 hora sin valor válido "
                   "(fuera de rango: 400 (admitido de 0 a 360))"}},
        CasoFallo{"hueco_10h.epw",
                  8760,
                  false,
                  false,
                  {"hueco_10h.epw:10-19: campo 10: presión: 10 horas seguidas sin valor válido "
                   "(valor ausente (código 999999)); solo se rellenan huecos de hasta 6 horas"}},
        CasoFallo{"bisiesto.epw",
                  8784,
                  true,
                  true,
                  {"bisiesto.epw: año bisiesto: se descartan las 24 horas del 29 de febrero"}},
        // A leap year one row short.
        CasoFallo{"bisiesto.epw", 8783, true, false, {"8783 filas de datos; se esperan 8760"}},
        CasoFallo{"cabecera_latin1.epw", 8760, false, true, {}},
        CasoFallo{"localizacion_mala.epw",
                  8760,
                  false,
                  false,
                  {"localizacion_mala.epw:1: campo 7: latitud: no es un número: «treinta»"}}),
    // Each case is named after its fixture and its row count, e.g.
    // "bisiesto_8783", so that ctest and a failure say which one it is.
    [](const ::testing::TestParamInfo<CasoFallo>& i) {
        std::string n = i.param.fixture;
        n = n.substr(0, n.rfind('.'));
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n + "_" + std::to_string(i.param.filas);
    });

TEST(LeerEpw, RellenaUnHuecoLinealmenteEntreSusVecinos) {
    DatosEpw datos;
    InformeEpw inf;
    ASSERT_TRUE(LeerEpw(AnoCompleto(Dato("hueco_3h.epw"), 8760), datos, inf));
    const auto& t = datos.Columna(ColumnaEpw::Seca);
    // Hours 4 and 8 (indices 3 and 7) are valid; 5, 6, 7 lie on the line.
    for (int i = 4; i <= 6; ++i)
        EXPECT_NEAR(t[static_cast<std::size_t>(i)],
                    t[3] + (t[7] - t[3]) * static_cast<float>(i - 3) / 4.0f, 1e-4);
}

TEST(LeerEpw, CabeceraLatin1SeConvierteYSeConservaLaLineaDeDiseno) {
    DatosEpw datos;
    InformeEpw inf;
    ASSERT_TRUE(LeerEpw(AnoCompleto(Dato("cabecera_latin1.epw"), 8760), datos, inf));
    const CabeceraEpw& c = datos.cabecera;
    EXPECT_EQ(c.ciudad, "Almería");
    EXPECT_EQ(c.pais, "ESP");
    EXPECT_DOUBLE_EQ(c.latitud, 36.85);
    EXPECT_DOUBLE_EQ(c.longitud, -2.38);
    EXPECT_DOUBLE_EQ(c.husoHorario, 1.0);
    EXPECT_DOUBLE_EQ(c.altitud, 21.0);
    EXPECT_EQ(c.condicionesDiseno, "DESIGN CONDITIONS,1,Ensayo,,Heating,1,2.0,3.0");
    ASSERT_EQ(c.comentarios.size(), 2u);
    EXPECT_THAT(c.comentarios[0], HasSubstr("Pérez"));
    EXPECT_THAT(c.comentarios[0], HasSubstr("codificación"));
    EXPECT_EQ(c.lineas.size(), 8u);
}

TEST(LeerEpw, AnosDeLaFuente) {
    struct {
        const char* comentario;
        int anos;
    } casos[] = {
        {"COMMENTS 1,\"NCEI ISD - #years=[15] Period of Record=2003-2017; Jan=2013\"", 15},
        {"COMMENTS 1,Custom/User Format -- WMO#724666; NREL TMY Data Set (2008); Period of "
         "Record 1973-2005 (Generally)",
         33},
        {"COMMENTS 1,Spanish Weather for Energy Calculations", 0},
        // Counts no record can have are not believed.
        {"COMMENTS 1,\"#years=[1000000]\"", 0},
        {"COMMENTS 1,Period of Record=1801-2999", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comentario);
        std::string f = Dato("filas_de_menos.epw");
        auto p = f.find("COMMENTS 1,");
        f.replace(p, f.find('\n', p) - p, c.comentario);
        DatosEpw datos;
        InformeEpw inf;
        ASSERT_TRUE(LeerEpw(AnoCompleto(f, 8760), datos, inf)) << Todas(inf);
        EXPECT_EQ(datos.cabecera.anosFuente, c.anos);
    }
}

TEST(LeerEpw, MarcaDeOrdenUtf8) {
    DatosEpw datos;
    InformeEpw inf;
    EXPECT_TRUE(LeerEpw("\xEF\xBB\xBF" + AnoCompleto(Dato("filas_de_menos.epw"), 8760), datos, inf))
        << Todas(inf);
    EXPECT_EQ(datos.cabecera.ciudad, "Prueba");
}

TEST(LeerEpw, NoEsEpw) {
    DatosEpw datos;
    InformeEpw inf;
    EXPECT_FALSE(LeerEpw("Fecha;Temperatura\n1;2\n", datos, inf));
    ASSERT_EQ(inf.errores.size(), 1u);
    EXPECT_THAT(inf.errores[0].motivo, HasSubstr("no empieza por LOCATION"));
    EXPECT_FALSE(LeerEpw("", datos, inf));
}

TEST(LeerEpw, UnaColumnaOpcionalAusenteNoRechazaElFichero) {
    // The infrared radiation at 9999 all year: the sky temperature is then
    // estimated, so the file stays usable.
    std::string f = AnoCompleto(Dato("filas_de_menos.epw"), 8760);
    std::string r;
    std::size_t p = 0;
    while (p < f.size()) {
        std::size_t e = f.find('\n', p);
        std::string l = f.substr(p, e - p);
        if (l.rfind("1999,", 0) == 0) {
            // field 13 (index 12)
            std::size_t c = 0;
            for (int k = 0; k < 12; ++k) c = l.find(',', c) + 1;
            l.replace(c, l.find(',', c) - c, "9999");
        }
        r += l + "\n";
        p = e + 1;
    }
    DatosEpw datos;
    InformeEpw inf;
    ASSERT_TRUE(LeerEpw(r, datos, inf)) << Todas(inf);
    EXPECT_TRUE(inf.rellenos.empty());
    EXPECT_TRUE(datos.ausente[static_cast<std::size_t>(Posicion(ColumnaEpw::Infrarroja))][100]);
}

// Every real file of the shared data reads: 8760 rows, no gap, the header's
// location.
TEST(LeerEpwReal, TodosLosFicherosCompartidos) {
    namespace fs = std::filesystem;
    fs::path raiz = prueba::Compartido("");
    if (!fs::exists(raiz)) GTEST_SKIP() << "sin datos compartidos";
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(raiz)) {
        if (e.path().extension() != ".epw") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::string bytes;
        ASSERT_TRUE(LeerBytes(e.path().string(), bytes));
        DatosEpw datos;
        InformeEpw inf;
        inf.fichero = e.path().filename().string();
        ASSERT_TRUE(LeerEpw(bytes, datos, inf)) << Todas(inf);
        EXPECT_TRUE(inf.rellenos.empty()) << Todas(inf);
        EXPECT_EQ(datos.Columna(ColumnaEpw::Seca).size(), 8760u);
        EXPECT_NE(datos.cabecera.latitud, 0.0);
        EXPECT_FALSE(datos.cabecera.condicionesDiseno.empty());
        ++n;
    }
    EXPECT_GE(n, 50);
}

}  // namespace
}  // namespace orvena::importacion
