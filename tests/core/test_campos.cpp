#include <gtest/gtest.h>

#include "core/avisos.h"
#include "core/campos.h"
#include "core/regional.h"

namespace orvena {
namespace {

struct CasoReal {
    const char* texto;
    float esperado;
    bool rechazado;
    const char* aviso;  // formatted notice, or "" for none
};

// Bounds 0..100, default 99, as a percentile field uses.
const CasoReal kCasosReal[] = {
    {"12.5", 12.5f, false, ""},
    {"12,5", 12.5f, false, ""},
    {" 7 ", 7.0f, false, ""},
    {"1e1", 10.0f, false, ""},
    {"0", 0.0f, false, ""},
    {"100", 100.0f, false, ""},
    {"150", 99.0f, true, "Error: 150.000000 > 100.000000 (máximo), valor por defecto: 99.000000"},
    {"-0.5", 99.0f, true, "Error: -0.500000 < 0.000000 (mínimo), valor por defecto: 99.000000"},
    {"", 99.0f, true, ""},
    {"abc", 99.0f, true, ""},
    {"5-", 99.0f, true, ""},
    {"1.2.3", 99.0f, true, ""},
    {"nan", 99.0f, true, ""},
    {"inf", 99.0f, true, ""},
    {"50,", 50.0f, false, ""},
};

TEST(LeerNumeroReal, TablaDeCasosConAmbosSeparadores) {
    for (char sep : {'.', ','}) {
        SeparadorTemporal s(sep);
        for (const auto& c : kCasosReal) {
            SCOPED_TRACE(std::string("separador ") + sep + " texto \"" + c.texto + "\"");
            SumideroGrabador g;
            SumideroTemporal t(g);
            ObjetoBase o("x");
            float v = LeerNumeroReal(o, c.texto, 0.0f, 100.0f, 99.0f);
            EXPECT_FLOAT_EQ(v, c.esperado);
            EXPECT_EQ(o.errorLectura, c.rechazado);
            EXPECT_EQ(o.hayErrores, c.rechazado);
            if (*c.aviso) {
                ASSERT_EQ(g.Formateados().size(), 1u);
                EXPECT_EQ(g.Formateados()[0], c.aviso);
            } else {
                EXPECT_TRUE(g.avisos.empty());
            }
        }
    }
}

TEST(LeerNumeroEntero, TruncaHaciaCeroYAvisaConAcentos) {
    SumideroGrabador g;
    SumideroTemporal t(g);
    ObjetoBase o("x");
    EXPECT_EQ(LeerNumeroEntero(o, "7.9", 1, 12, 1), 7);
    EXPECT_EQ(LeerNumeroEntero(o, "-0.5", -5, 5, 3), 0);
    EXPECT_EQ(LeerNumeroEntero(o, "12", 1, 12, 1), 12);
    EXPECT_FALSE(o.errorLectura);
    EXPECT_EQ(LeerNumeroEntero(o, "13", 1, 12, 1), 1);
    EXPECT_EQ(LeerNumeroEntero(o, "0", 1, 12, 1), 1);
    EXPECT_EQ(LeerNumeroEntero(o, "1e30", 1, 12, 4), 4);
    ASSERT_EQ(g.avisos.size(), 3u);
    EXPECT_EQ(g.Formateados()[0], "Error: 13 > 12 (máximo), valor por defecto: 1");
    EXPECT_EQ(g.Formateados()[1], "Error: 0 < 1 (mínimo), valor por defecto: 1");
    EXPECT_EQ(g.avisos[0].icono, Icono::Ninguno);
    EXPECT_TRUE(o.hayErrores);
}

TEST(PonCampoReal, TransicionesDelEstado) {
    SumideroGrabador g;
    SumideroTemporal t(g);
    ObjetoBase o("x");
    float campo = 99.0f;
    std::int32_t estado = kEstadoDefecto;

    // The value already in force keeps a green status.
    PonCampoReal(o, campo, estado, "99", 0, 100, 99);
    EXPECT_EQ(estado, kEstadoDefecto);
    PonCampoReal(o, campo, estado, "95", 0, 100, 99);
    EXPECT_EQ(campo, 95.0f);
    EXPECT_EQ(estado, kEstadoUsuario);
    // Rejected: default stored, red, flags handled.
    PonCampoReal(o, campo, estado, "150", 0, 100, 99);
    EXPECT_EQ(campo, 99.0f);
    EXPECT_EQ(estado, kEstadoRechazado);
    EXPECT_FALSE(o.errorLectura);
    EXPECT_TRUE(o.hayErrores);
    // After a red entry, typing the default explicitly turns it black.
    PonCampoReal(o, campo, estado, "99", 0, 100, 99);
    EXPECT_EQ(estado, kEstadoUsuario);
    // An empty text stores the default silently and turns red.
    g.Vaciar();
    PonCampoReal(o, campo, estado, "", 0, 100, 99);
    EXPECT_EQ(campo, 99.0f);
    EXPECT_EQ(estado, kEstadoRechazado);
    EXPECT_TRUE(g.avisos.empty());
}

TEST(PonCampoEntero, MismoComportamientoConEnteros) {
    SumideroGrabador g;
    SumideroTemporal t(g);
    ObjetoBase o("x");
    std::int32_t campo = 1, estado = kEstadoDefecto;
    PonCampoEntero(o, campo, estado, "7,9", 1, 12, 1);
    EXPECT_EQ(campo, 7);
    EXPECT_EQ(estado, kEstadoUsuario);
    PonCampoEntero(o, campo, estado, "x", 1, 12, 1);
    EXPECT_EQ(campo, 1);
    EXPECT_EQ(estado, kEstadoRechazado);
}

TEST(PonCampoTexto, NingunoSiempreVerde) {
    Texto campo = "Ninguno";
    std::int32_t estado = kEstadoDefecto;
    PonCampoTexto(campo, estado, "Ninguno", "Ninguno");
    EXPECT_EQ(estado, kEstadoDefecto);
    PonCampoTexto(campo, estado, "Almería", "Ninguno");
    EXPECT_EQ(campo, "Almería");
    EXPECT_EQ(estado, kEstadoUsuario);
    PonCampoTexto(campo, estado, "Ninguno", "Ninguno");
    EXPECT_EQ(campo, "Ninguno");
    EXPECT_EQ(estado, kEstadoDefecto);
}

TEST(ObjetoBase, NombresDesconocidosNoTocanLaSalida) {
    ObjetoBase o("Programas");
    Texto t = "lleno";
    float r = 3.5f;
    std::int32_t e = 42;
    bool b = true;
    o.DameTexto("Provincia", t);
    o.DameReal("Latitud", r);
    o.DameEstado("Latitud", e);
    o.DameLogico("Es de día", b);
    EXPECT_EQ(t, "lleno");
    EXPECT_EQ(r, 3.5f);
    EXPECT_EQ(e, 42);
    EXPECT_TRUE(b);
    EXPECT_EQ(o.NombreClase(), "");
    EXPECT_EQ(o.DameNombre(), "Programas");
}

}  // namespace
}  // namespace orvena
