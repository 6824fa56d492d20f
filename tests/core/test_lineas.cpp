#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lineas.h"

namespace orvena {
namespace {

struct CasoLineas {
    const char* nombre;
    std::string texto;
    std::vector<std::string> lineas;
};

// Every reader relies on these: a CR only counts as part of a CR LF line
// end, a final line end opens no empty line, blank lines are kept (and
// counted) so that messages name the right line.
const CasoLineas kCasosLineas[] = {
    {"vacio", "", {}},
    {"sin fin de linea", "a", {"a"}},
    {"fin de linea final", "a\nb\n", {"a", "b"}},
    {"crlf", "a\r\nb\r\n", {"a", "b"}},
    {"mezcla", "a\r\nb\nc", {"a", "b", "c"}},
    {"lineas en blanco", "\n\na\n\n", {"", "", "a", ""}},
    {"cr interior", "a\rb\r\r\n", {"a\rb\r"}},
    {"solo crlf", "\r\n", {""}},
};

TEST(Lineas, DivideYNumeraComoLeenLosLectores) {
    for (const auto& c : kCasosLineas) {
        SCOPED_TRACE(c.nombre);
        Lineas lineas(c.texto);
        std::vector<std::string> vistas;
        std::string_view l;
        while (lineas.Siguiente(l)) {
            vistas.emplace_back(l);
            EXPECT_EQ(lineas.Numero(), static_cast<int>(vistas.size()));
        }
        EXPECT_EQ(vistas, c.lineas);
        EXPECT_FALSE(lineas.Siguiente(l));  // stays at the end
        const auto todas = DividirLineas(c.texto);
        EXPECT_EQ(std::vector<std::string>(todas.begin(), todas.end()), c.lineas);
    }
}

TEST(Extracto, CortaA40BytesSinPartirUnCaracter) {
    const std::string corto(40, 'x');
    EXPECT_EQ(Extracto(corto), corto);
    EXPECT_EQ(Extracto(std::string(41, 'x')), std::string(40, 'x') + "…");
    // "é" is two bytes: with 39 letters before it, byte 40 is its second
    // byte, so the cut falls before the whole character.
    const std::string acento = std::string(39, 'x') + "é" + "yyy";
    EXPECT_EQ(Extracto(acento), std::string(39, 'x') + "…");
    // A megabyte field becomes a short quote.
    EXPECT_LE(Extracto(std::string(1 << 20, 'z')).size(), 40u + std::string("…").size());
}

}  // namespace
}  // namespace orvena
