// Helpers of the reliability tests: the damaged inputs every reader is fed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "temporal.h"

namespace orvena::prueba {

// A good GDR.TXT record (coastal Almería) for the readers and writers fed
// around it.
inline const std::string kAlmeria =
    "Almeria COSTA 36.85 -2.38 21 1.0\n"
    "16.9 17.5 19.3 20.9 23.4 27.1 29.9 30.4 28.2 24.3 20.4 17.8\n"
    "8.2 8.9 10.4 12.0 14.8 18.4 21.1 21.8 19.6 15.8 12.1 9.4\n"
    "1.8 2.0 2.1 2.0 2.0 1.9 1.6 1.5 1.8 1.9 2.0 1.8\n"
    "2.0 2.1 2.0 1.9 1.8 1.7 1.5 1.5 1.7 1.9 2.1 2.0\n"
    "10000 13300 17500 21700 25000 27200 27600 24700 19900 14900 11000 9100\n"
    "7.0 6.8 7.4 8.3 9.8 12.2 14.4 15.2 13.5 11.0 8.7 7.5\n";

// Bytes of a fixed pseudo-random sequence (xorshift), the same on every run.
inline std::string Basura(std::size_t n, std::uint32_t semilla = 2463534242u) {
    std::string r(n, '\0');
    std::uint32_t x = semilla;
    for (char& c : r) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xFF);
    }
    return r;
}

// A field of 32 MiB of digits: a number too long for any reader to take and
// far longer than any message may quote.
inline std::string CampoEnorme() { return std::string(32u << 20, '7'); }

// The text as UTF-16 little-endian with its byte-order mark: the encoding a
// file saved by the wrong editor setting ends up in.
inline std::string Utf16(const std::string& s) {
    std::string r = "\xFF\xFE";
    for (char c : s) {
        r += c;
        r += '\0';
    }
    return r;
}

// The text with the first `de` replaced by `a` (the case is wrong when `de`
// is missing).
inline std::string Cambiar(std::string s, const std::string& de, const std::string& a) {
    const auto p = s.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) s.replace(p, de.size(), a);
    return s;
}

// Position just after the n-th line end (the start of line n + 1).
inline std::size_t InicioLinea(const std::string& s, int linea) {
    std::size_t p = 0;
    for (int i = 1; i < linea && p != std::string::npos; ++i) {
        p = s.find('\n', p);
        if (p != std::string::npos) ++p;
    }
    return p == std::string::npos ? s.size() : p;
}

// Line `linea` (from 1) of the text replaced by `nueva` (line end kept).
inline std::string CambiarLinea(const std::string& s, int linea, const std::string& nueva) {
    const auto a = InicioLinea(s, linea);
    auto b = s.find('\n', a);
    if (b == std::string::npos) b = s.size();
    if (b > a && s[b - 1] == '\r') --b;
    return s.substr(0, a) + nueva + s.substr(b);
}

// A reason that names the file and the line, and stays short enough to be read.
inline ::testing::AssertionResult NombraFicheroYLinea(const std::string& motivo,
                                                      const std::string& ruta, int linea) {
    if (motivo.find(ruta) == std::string::npos)
        return ::testing::AssertionFailure() << "no nombra el fichero: " << motivo.substr(0, 300);
    if (linea > 0 && motivo.find("línea " + std::to_string(linea)) == std::string::npos)
        return ::testing::AssertionFailure()
               << "no nombra la línea " << linea << ": " << motivo.substr(0, 300);
    if (linea == 0 && motivo.find("línea ") == std::string::npos)
        return ::testing::AssertionFailure()
               << "no nombra ninguna línea: " << motivo.substr(0, 300);
    if (motivo.size() > 2000)
        return ::testing::AssertionFailure()
               << "el motivo mide " << motivo.size() << " bytes: " << motivo.substr(0, 300);
    return ::testing::AssertionSuccess();
}

}  // namespace orvena::prueba
