#include <gtest/gtest.h>

#include "core/codificacion.h"

namespace orvena {
namespace {

TEST(Codificacion, Windows1252IdaYVuelta) {
    const std::string cp1252 =
        "Almer\xED"
        "a \x80 A Coru\xF1"
        "a \x93"
        "cita\x94 \xBA";
    const std::string utf8 = DesdeFichero(cp1252);
    EXPECT_EQ(utf8, "Almería € A Coruña “cita” º");
    EXPECT_EQ(HaciaFichero(utf8), cp1252);
}

TEST(Codificacion, TodosLosBytesSobrevivenLaIdaYVuelta) {
    std::string todos;
    for (int b = 1; b < 256; ++b) todos.push_back(static_cast<char>(b));
    EXPECT_EQ(HaciaFichero(DesdeFichero(todos)), todos);
}

TEST(Codificacion, Utf8ValidoSeAceptaTalCual) {
    EXPECT_EQ(DesdeFichero("Almería"), "Almería");
    EXPECT_TRUE(EsUtf8Valido("Cádiz"));
    EXPECT_FALSE(
        EsUtf8Valido("C\xE1"
                     "diz"));
    EXPECT_FALSE(EsUtf8Valido("\xC0\xAF"));  // overlong
}

TEST(Codificacion, SinEquivalenteSeVuelveInterrogacion) {
    // One "?" per character, whatever its length in UTF-8, and the
    // characters around it untouched.
    const struct {
        const char* utf8;
        const char* cp1252;
    } casos[] = {
        {"α", "?"},            // two bytes
        {"日本", "??"},        // three bytes each
        {"a😀b", "a?b"},        // four bytes
        {"€α–", "\x80?\x96"},  // neighbours that do exist
        {"Ω 40º", "? 40\xBA"},
    };
    for (const auto& c : casos) EXPECT_EQ(HaciaFichero(c.utf8), c.cp1252) << c.utf8;
}

}  // namespace
}  // namespace orvena
