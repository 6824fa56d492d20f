#include "core/regional.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace orvena {

namespace {
char separador = '.';

void PonerSeparador(std::string& texto) {
    if (separador == '.') return;
    for (char& c : texto)
        if (c == '.') c = separador;
}

// Rounds the decimal digits of |valor| to `decimales` places, halves away from
// zero. The digits come from printf's exact expansion of the binary value, so
// only true ties (0.125, 2.5) are treated as halves.
std::string RedondearExacto(double valor, int decimales) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimales + 40, std::fabs(valor));
    std::string s(buf);
    auto punto = s.find('.');
    std::string entero = s.substr(0, punto);
    std::string frac = s.substr(punto + 1);
    std::string cifras = entero + frac.substr(0, static_cast<std::size_t>(decimales));
    bool arriba = frac[static_cast<std::size_t>(decimales)] >= '5';
    if (arriba) {
        int i = static_cast<int>(cifras.size()) - 1;
        for (; i >= 0; --i) {
            if (cifras[static_cast<std::size_t>(i)] == '9') {
                cifras[static_cast<std::size_t>(i)] = '0';
            } else {
                ++cifras[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) cifras.insert(cifras.begin(), '1');
    }
    std::size_t nEntero = cifras.size() - static_cast<std::size_t>(decimales);
    std::string r = cifras.substr(0, nEntero);
    if (decimales > 0) {
        r.push_back('.');
        r.append(cifras, nEntero, std::string::npos);
    }
    return r;
}
constexpr double kPotencias[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
// Beyond this the scaled value no longer fits the integer path.
constexpr double kMaximoEscalado = 9.0e15;

// The integer path for a value that is exactly a float: a float has a 24-bit
// significand and 10^6 = 2^6 · 15625 needs 14 more bits, so the scaled value
// below is exact in double and the tie test sees the true binary value, as
// printf's full expansion does. False when it does not apply.
bool FijoRapido(std::string& salida, double valor, int decimales, char marca) {
    if (decimales < 0 || decimales > 6 || !std::isfinite(valor) ||
        static_cast<double>(static_cast<float>(valor)) != valor)
        return false;
    const double escalado = std::fabs(valor) * kPotencias[decimales];
    if (escalado >= kMaximoEscalado) return false;
    const double entero = std::floor(escalado);
    auto n = static_cast<unsigned long long>(entero);
    if (escalado - entero >= 0.5) ++n;

    char buf[32];
    int i = 0;
    do {
        buf[i++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 || i <= decimales);
    // buf holds the digits backwards, at least decimales + 1 of them.
    bool cero = true;
    for (int k = 0; k < i; ++k)
        if (buf[k] != '0') cero = false;
    if (valor < 0 && !cero) salida += '-';
    for (int k = i - 1; k >= 0; --k) {
        salida += buf[k];
        if (k == decimales && decimales > 0) salida += marca;
    }
    return true;
}

std::string Redondear(double valor, int decimales) {
    std::string r;
    if (FijoRapido(r, std::fabs(valor), decimales, '.')) return r;
    return RedondearExacto(valor, decimales);
}

}  // namespace

void AnadirFijo(std::string& salida, float valor, int decimales, char marca) {
    if (FijoRapido(salida, static_cast<double>(valor), decimales, marca)) return;
    std::string patron = "0";
    if (decimales > 0) {
        patron += '.';
        patron.append(static_cast<std::size_t>(decimales), '0');
    }
    std::string t = FormatearNumero(valor, patron);
    if (marca != SeparadorDecimal())
        for (char& c : t)
            if (c == SeparadorDecimal()) c = marca;
    salida += t;
}

char SeparadorDecimal() { return separador; }

void PonSeparadorDecimal(char s) { separador = (s == ',') ? ',' : '.'; }

void SeparadorDesdeLocale() {
    const char* anterior = std::setlocale(LC_NUMERIC, nullptr);
    std::string guardado = anterior ? anterior : "C";
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* lc = std::localeconv();
        PonSeparadorDecimal(lc && lc->decimal_point && lc->decimal_point[0] == ',' ? ',' : '.');
    }
    std::setlocale(LC_NUMERIC, guardado.c_str());
}

bool AdaptarSeparador(std::string& texto) {
    const char de = (separador == '.') ? ',' : '.';
    for (char& c : texto)
        if (c == de) c = separador;
    return true;
}

std::string FormatearNumero(double valor, std::string_view patron) {
    if (!std::isfinite(valor)) return std::isnan(valor) ? "NaN" : (valor > 0 ? "INF" : "-INF");
    int fijos = 0, opcionales = 0;
    if (auto p = patron.find('.'); p != std::string_view::npos) {
        for (char c : patron.substr(p + 1)) {
            if (c == '0') ++fijos;
            if (c == '#') ++opcionales;
        }
    }
    std::string r = Redondear(valor, fijos + opcionales);
    if (opcionales > 0) {
        auto punto = r.find('.');
        std::size_t minimo = punto + 1 + static_cast<std::size_t>(fijos);
        while (r.size() > minimo && r.back() == '0') r.pop_back();
        if (r.back() == '.') r.pop_back();
    }
    bool cero = r.find_first_not_of("0.") == std::string::npos;
    if (valor < 0 && !cero) r.insert(r.begin(), '-');
    PonerSeparador(r);
    return r;
}

std::string FormatearGeneral(double valor) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", valor);
    std::string r(buf);
    PonerSeparador(r);
    return r;
}

std::string FormatearGeneral(float valor) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, valor);
    std::string r(buf, res.ptr);
    PonerSeparador(r);
    return r;
}

std::optional<double> ConvertirNumero(std::string_view texto) {
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t'))
        texto.remove_prefix(1);
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t' || texto.back() == '\r' ||
                              texto.back() == '\n'))
        texto.remove_suffix(1);
    if (!texto.empty() && texto.front() == '+') {
        texto.remove_prefix(1);
        if (!texto.empty() && texto.front() == '-') return std::nullopt;
    }
    if (texto.empty() || texto.size() > 400) return std::nullopt;
    char buf[401];
    for (std::size_t i = 0; i < texto.size(); ++i) buf[i] = texto[i] == ',' ? '.' : texto[i];
    double v = 0;
    auto res = std::from_chars(buf, buf + texto.size(), v);
    if (res.ec != std::errc() || res.ptr != buf + texto.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace orvena
