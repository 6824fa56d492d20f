/*
 * Checks how records are looked up by station name in GDR text, through a path-based call and a
 * text-based one that takes a label for its messages. The tests cover exact name matching, field
 * and row parsing, the cap on examined records, and the Spanish message that pins a damaged record
 * to a line. One group reads the fixture on disk; the other builds its input with a generator of
 * seven-line records. Both lookups return a status and fill a caller-supplied record, and the
 * message pointer may be omitted.
 */
#include <gtest/gtest.h>

#include <string>

#include "extreme_days/gdr.h"

namespace orvena {
namespace {

// Messages begin with the path or label passed in, so the expected texts are built from this same
// string.
const std::string kFixture = std::string(ORVENA_FIXTURES) + "/instalacion/GDR.TXT";

// One well-formed record; `relleno` is appended to every line.
std::string Registro(const std::string& corta, float valor, const std::string& relleno = "",
                     const std::string& fin = "\r\n") {
    // The filler directly follows the last number on a line, so it must start with a blank or it
    // would fuse with that number.
    std::string r = corta + " COSTA 36.85 -2.38 21 1.0" + relleno + fin;
    for (int fila = 0; fila < 6; ++fila) {
        // The integer part is valor plus the row index and the decimal is the month modulo 10.
        // With valor 20, the sixth row's December reads 25.2 and its October 25.0, so a shifted
        // row or column shows up in the value.
        for (int m = 1; m <= 12; ++m)
            r += std::to_string(static_cast<int>(valor) + fila) + "." + std::to_string(m % 10) +
                 (m < 12 ? " " : "");
        r += relleno + fin;
    }
    return r;
}

TEST(LeerGDR, RegistroDelFicheroDePrueba) {
    RegistroGDR r;
    ASSERT_EQ(BuscarRegistroGDR(kFixture, "Madrid", r), LecturaGDR::Encontrado);
    EXPECT_EQ(r.corta, "Madrid");
    EXPECT_EQ(r.zona, "INTERIOR");
    EXPECT_FLOAT_EQ(r.latitud, 40.41f);
    EXPECT_FLOAT_EQ(r.factorMuestra, 2.0f);
    EXPECT_FLOAT_EQ(r.valores.mediaMaxima[0], 9.7f);   // January mean maximum
    EXPECT_FLOAT_EQ(r.valores.mediaMinima[6], 19.0f);  // July mean minimum
    EXPECT_FLOAT_EQ(r.valores.radiacion[6], 28400.0f);
    EXPECT_FLOAT_EQ(r.valores.humedad[11], 4.8f);  // December humidity ratio
}

TEST(LeerGDR, NombresQueNoCoinciden) {
    // Exact comparison: case and accents count; an empty name never matches.
    for (const char* corta : {"almeria", "ALMERIA", "Almería", "Almeri", "", "Cadiz"}) {
        SCOPED_TRACE(corta);
        RegistroGDR r;
        // The sentinel shows that a failed search leaves the caller's record unchanged.
        r.corta = "sin tocar";
        EXPECT_EQ(BuscarRegistroGDR(kFixture, corta, r), LecturaGDR::SinRegistro);
        EXPECT_EQ(r.corta, "sin tocar");
    }
    RegistroGDR r;
    EXPECT_EQ(BuscarRegistroGDR(kFixture + ".no", "Almeria", r), LecturaGDR::SinFichero);
}

TEST(LeerGDR, RegistrosDanadosDicenFicheroYLinea) {
    struct Caso {
        const char* corta;
        std::string motivo;
    };
    // These line numbers are tied to the fixture's layout: adding or removing a line above either
    // record changes the expected text.
    const Caso casos[] = {
        {"Sevilla", kFixture + ", línea 17: la fila de medias de las temperaturas mínimas del "
                               "registro Sevilla tiene 11 valores mensuales legibles; se "
                               "esperaban 12."},
        {"Granada", kFixture + ", línea 22: la cabecera del registro Granada no tiene sus seis "
                               "campos (nombre, zona, latitud, dos números y factor de "
                               "muestra)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.corta);
        RegistroGDR r;
        std::string motivo;
        EXPECT_EQ(BuscarRegistroGDR(kFixture, c.corta, r, &motivo), LecturaGDR::Danado);
        EXPECT_EQ(motivo, c.motivo);
    }
}

TEST(LeerGDR, ContenidosDanados) {
    const std::string bien = Registro("Otra", 10);
    struct Caso {
        const char* nombre;
        std::string texto;
        std::string motivo;
    };
    // The expected line numbers are written as if X opened the text. In the row with a letter,
    // counting stops at the x, so the 5 after it is ignored and 3 is reported. A record cut short
    // is reported at the line after its last one.
    const Caso casos[] = {
        {"coma decimal", "X COSTA 36,85 1 2 1.0\n",
         "f, línea 1: el campo 3 de la cabecera del registro X no es un número: «36,85»."},
        {"factor no numérico", "X COSTA 36.85 1 2 nan\n",
         "f, línea 1: el campo 6 de la cabecera del registro X no es un número: «nan»."},
        {"letras entre los valores", "X COSTA 36.85 1 2 1\n1 2 3 4 5 6 7 8 9 10 11 12\n1 2 3 x 5\n",
         "f, línea 3: la fila de medias de las temperaturas mínimas del registro X tiene 3 "
         "valores mensuales legibles; se esperaban 12."},
        {"fila en blanco", "X COSTA 36.85 1 2 1\n\n",
         "f, línea 2: la fila de medias de las temperaturas máximas del registro X tiene 0 "
         "valores mensuales legibles; se esperaban 12."},
        {"registro cortado", "X COSTA 36.85 1 2 1\n1 2 3 4 5 6 7 8 9 10 11 12\n",
         "f, línea 3: el registro X termina antes de la fila de medias de las temperaturas "
         "mínimas."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RegistroGDR r;
        std::string motivo;
        EXPECT_EQ(BuscarRegistroGDREnTexto(bien + c.texto, "f", "X", r, &motivo),
                  LecturaGDR::Danado);
        // The good record before it shifts the line numbers by 7.
        std::string esperado = c.motivo;
        // The offset counts bytes: "línea " takes 7 in UTF-8 because í needs two, so p lands on
        // the first digit.
        const auto p = esperado.find("línea ") + 7;
        const auto q = esperado.find(':', p);
        // One header and six rows precede X, so an expected "línea 3" becomes "línea 10".
        esperado.replace(p, q - p, std::to_string(std::stoi(esperado.substr(p, q - p)) + 7));
        EXPECT_EQ(motivo, esperado);
    }
}

TEST(LeerGDR, SoloSeExaminanLos177PrimerosRegistros) {
    std::string texto;
    // R178 is present and well formed, so only the record limit can make its search fail.
    for (int n = 1; n <= 178; ++n) texto += Registro(std::string("R").append(std::to_string(n)), 1);
    RegistroGDR r;
    EXPECT_EQ(BuscarRegistroGDREnTexto(texto, "f", "R177", r), LecturaGDR::Encontrado);
    EXPECT_EQ(r.corta, "R177");
    EXPECT_EQ(BuscarRegistroGDREnTexto(texto, "f", "R178", r), LecturaGDR::SinRegistro);
}

TEST(LeerGDR, LineasLargasFinesDeLineaYBlancos) {
    // Lines of 300 characters before and in the record, LF only, blank lines
    // between records, trailing text after the header and the 12th value.
    const std::string largo(300, ' ');
    // The filler sits after the sixth header field and the twelfth value, where it must be
    // ignored. The two extra line ends leave blank lines that must not be taken for a header.
    const std::string texto = Registro("Antes", 5, largo + "# comentario", "\n") + "\n\n" +
                              Registro("Luego", 20, "  " + largo + "sobra", "\n");
    RegistroGDR r;
    ASSERT_EQ(BuscarRegistroGDREnTexto(texto, "f", "Luego", r), LecturaGDR::Encontrado);
    EXPECT_EQ(r.zona, "COSTA");
    EXPECT_FLOAT_EQ(r.factorMuestra, 1.0f);
    EXPECT_FLOAT_EQ(r.valores.mediaMaxima[0], 20.1f);
    EXPECT_FLOAT_EQ(r.valores.humedad[11], 25.2f);
    EXPECT_FLOAT_EQ(r.valores.humedad[9], 25.0f);
}

}  // namespace
}  // namespace orvena
