#include "cli/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string_view>

namespace orvena::cli {

namespace {

// Completes a number that to_chars wrote between p and fin: ".0" after a
// whole number, as a JSON reader of doubles expects it; null for what JSON
// cannot hold.
char* EscribirNumeroJson(char* p, double valor, char* fin) {
    if (!std::isfinite(valor)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    bool entero = true;
    for (const char* q = p; q != fin; ++q)
        if (*q == '.' || *q == 'e') entero = false;
    if (entero) {
        *fin++ = '.';
        *fin++ = '0';
    }
    return fin;
}

}  // namespace

// Writes `valor` as a JSON number at p (room for 32 characters) and returns
// the end: the float's shortest round-trip decimal, with ".0" after a whole
// number as nlohmann::json writes doubles; null when it is not finite.
char* EscribirNumeroJson(char* p, float valor) {
    if (!std::isfinite(valor)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    // Fast path for the magnitudes' usual range, where the shortest form is
    // fixed-point: the fewest decimals k for which some k-decimal value lies
    // strictly between the midpoints to the neighbouring floats (so that it
    // reads back to this float), the nearest such value. Scaled by 10^k the
    // value and the midpoints stay exact in double (a midpoint has 25
    // significant bits and 5^k at most 28 for k <= 12), so every test below
    // is exact.
    if (valor == 0) {
        const std::string_view cero = std::signbit(valor) ? "-0.0" : "0.0";
        std::memcpy(p, cero.data(), cero.size());
        return p + cero.size();
    }
    const double a = std::fabs(static_cast<double>(valor));
    if (a >= 1e-3 && a < 1e5) {
        static constexpr double kPotencias[] = {1,   10,  100, 1e3,  1e4,  1e5, 1e6,
                                                1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
        std::uint32_t bits;
        const float f = static_cast<float>(a);
        std::memcpy(&bits, &f, sizeof bits);
        float anterior, siguiente;
        const std::uint32_t b0 = bits - 1, b1 = bits + 1;
        std::memcpy(&anterior, &b0, sizeof anterior);
        std::memcpy(&siguiente, &b1, sizeof siguiente);
        const double abajo = (a + static_cast<double>(anterior)) / 2;
        const double arriba = (a + static_cast<double>(siguiente)) / 2;
        for (int k = 0; k <= 12; ++k) {
            const double x = a * kPotencias[k];
            const double lo = abajo * kPotencias[k], hi = arriba * kPotencias[k];
            // The integers next to x are the only candidates: the interval
            // holds x and is narrower than 1 until one fits.
            // x < 1e17: the conversion truncates, which is floor here.
            double n = static_cast<double>(static_cast<std::int64_t>(x));
            if (n != x) {
                const double c1 = n, c2 = n + 1;
                if (c1 == lo || c2 == hi) break;  // a decimal on a midpoint: general path
                const bool en1 = c1 > lo, en2 = c2 < hi;
                if (en1 && en2) {
                    if (x - c1 == c2 - x) break;  // two nearest: general path
                    n = x - c1 < c2 - x ? c1 : c2;
                } else if (en1 || en2) {
                    n = en1 ? c1 : c2;
                } else {
                    continue;
                }
            }
            if (valor < 0) *p++ = '-';
            char d[24];
            const int nd = static_cast<int>(
                std::to_chars(d, d + sizeof d, static_cast<std::uint64_t>(n)).ptr - d);
            if (nd <= k) {  // 0.00ddd
                *p++ = '0';
                *p++ = '.';
                for (int i = nd; i < k; ++i) *p++ = '0';
                std::memcpy(p, d, static_cast<std::size_t>(nd));
                p += nd;
            } else {
                std::memcpy(p, d, static_cast<std::size_t>(nd - k));
                p += nd - k;
                *p++ = '.';
                if (k == 0) {
                    *p++ = '0';
                } else {
                    std::memcpy(p, d + nd - k, static_cast<std::size_t>(k));
                    p += k;
                }
            }
            return p;
        }
    }
    // Elsewhere the general shortest form.
    return EscribirNumeroJson(p, static_cast<double>(valor), std::to_chars(p, p + 32, valor).ptr);
}

void AnadirNumeroJson(std::string& salida, float valor) {
    char buf[40];
    salida.append(buf, EscribirNumeroJson(buf, valor));
}

void AnadirNumeroJson(std::string& salida, double valor) {
    char buf[40];
    salida.append(buf, EscribirNumeroJson(buf, valor, std::to_chars(buf, buf + 32, valor).ptr));
}

namespace {

template <class J>
void Volcar(const J& j, std::string& s, int sangria) {
    using T = nlohmann::detail::value_t;
    const std::string dentro(static_cast<std::size_t>(sangria + 2), ' ');
    switch (j.type()) {
        case T::object: {
            if (j.empty()) {
                s += "{}";
                return;
            }
            s += "{\n";
            bool primero = true;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!primero) s += ",\n";
                primero = false;
                s += dentro;
                s += J(it.key()).dump();
                s += ": ";
                Volcar(it.value(), s, sangria + 2);
            }
            s += '\n';
            s.append(static_cast<std::size_t>(sangria), ' ');
            s += '}';
            return;
        }
        case T::array: {
            if (j.empty()) {
                s += "[]";
                return;
            }
            s += "[\n";
            bool primero = true;
            for (const auto& e : j) {
                if (!primero) s += ",\n";
                primero = false;
                s += dentro;
                Volcar(e, s, sangria + 2);
            }
            s += '\n';
            s.append(static_cast<std::size_t>(sangria), ' ');
            s += ']';
            return;
        }
        case T::number_float:
            AnadirNumeroJson(s, j.template get<double>());
            return;
        default:
            s += j.dump();
            return;
    }
}

}  // namespace

std::string TextoJson(const nlohmann::json& j) {
    std::string s;
    Volcar(j, s, 0);
    return s;
}

std::string TextoJson(const nlohmann::ordered_json& j) {
    std::string s;
    Volcar(j, s, 0);
    return s;
}

}  // namespace orvena::cli
