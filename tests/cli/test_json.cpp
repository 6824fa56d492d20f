// The command line's JSON numbers: the shortest decimal that reads back to
// the float, as std::to_chars finds it, whatever path the writer takes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "cli/json.h"

namespace orvena {
namespace {

std::string Esperado(float v) {
    if (!std::isfinite(v)) return "null";
    char b[32];
    std::string s(b, std::to_chars(b, b + sizeof b, v).ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string Escrito(float v) {
    std::string s;
    cli::AnadirNumeroJson(s, v);
    return s;
}

TEST(NumeroJson, ElDecimalMasCortoDelFlotante) {
    // Edges of the fast path and values that sit near its traps: powers of
    // two (asymmetric neighbours), halves, the range's ends, tiny and huge.
    std::vector<float> casos = {0.0f,
                                -0.0f,
                                1.0f,
                                0.5f,
                                67.5f,
                                -3.5f,
                                1e-3f,
                                9.99e-4f,
                                99999.99f,
                                1e5f,
                                100000.5f,
                                65536.0f,
                                32768.0f,
                                0.1f,
                                36.85f,
                                0.0047f,
                                101325.0f,
                                1e-7f,
                                3.4e38f,
                                -1e30f,
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};
    for (int e = -12; e <= 20; ++e) {
        const float p = std::ldexp(1.0f, e);
        casos.insert(casos.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e30f)});
    }
    // Random floats of the magnitudes' range and random bit patterns.
    std::mt19937 g(15);
    std::uniform_real_distribution<float> rango(-2e5f, 2e5f);
    for (int i = 0; i < 200000; ++i) {
        casos.push_back(rango(g));
        casos.push_back(rango(g) / 1000);
        const auto bits = static_cast<std::uint32_t>(g());
        float v;
        std::memcpy(&v, &bits, sizeof v);
        casos.push_back(v);
    }
    int fallos = 0;
    for (float v : casos) {
        if (Escrito(v) == Esperado(v)) continue;
        if (++fallos <= 10)
            ADD_FAILURE() << v << ": " << Escrito(v) << " en vez de " << Esperado(v);
    }
    EXPECT_EQ(fallos, 0);
}

// The writer for whole JSON values: dump(2)'s layout, floats shortest even
// where nlohmann's own writer gives 17 digits.
TEST(NumeroJson, TextoJsonConLaDisposicionDeDump) {
    nlohmann::ordered_json j = {{"a", 1},
                                {"b", {1.5, -3.7487066f, nullptr, "x\"y"}},
                                {"c", nlohmann::ordered_json::object()},
                                {"d", nlohmann::ordered_json::array()},
                                {"e", {{"f", true}}}};
    // -3.7487066f as a double; nlohmann writes it -3.7487066000000002.
    double d = 0;
    const char t[] = "-3.7487066";
    std::from_chars(t, t + sizeof t - 1, d);
    j["b"][1] = d;
    EXPECT_EQ(
        cli::TextoJson(j),
        "{\n  \"a\": 1,\n  \"b\": [\n    1.5,\n    -3.7487066,\n    null,\n    \"x\\\"y\"\n  ],\n"
        "  \"c\": {},\n  \"d\": [],\n  \"e\": {\n    \"f\": true\n  }\n}");
}

}  // namespace
}  // namespace orvena
