#include "weather/formato.h"

#include <cmath>

#include "core/regional.h"

namespace orvena {

namespace {
constexpr double kPotencias[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
// Beyond this the scaled value no longer fits the integer path.
constexpr double kMaximoEscalado = 9.0e15;

// The general path for what the fast one does not cover (non-finite values,
// huge magnitudes, more decimals).
void AnadirGeneral(std::string& salida, float valor, int decimales, char separador) {
    std::string patron = "0";
    if (decimales > 0) {
        patron += '.';
        patron.append(static_cast<std::size_t>(decimales), '0');
    }
    std::string t = FormatearNumero(valor, patron);
    const char propio = SeparadorDecimal();
    if (separador != propio)
        for (char& c : t)
            if (c == propio) c = separador;
    salida += t;
}
}  // namespace

void AnadirFijo(std::string& salida, float valor, int decimales, char separador) {
    if (decimales < 0 || decimales > 4 || !std::isfinite(valor)) {
        AnadirGeneral(salida, valor, decimales, separador);
        return;
    }
    // A float has a 24-bit significand and 10^4 = 2^4 · 625 needs 10 more
    // bits, so the product below is exact in double: the tie test sees the
    // true binary value, as printf's full expansion does.
    const double escalado = std::fabs(static_cast<double>(valor)) * kPotencias[decimales];
    if (escalado >= kMaximoEscalado) {
        AnadirGeneral(salida, valor, decimales, separador);
        return;
    }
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
        if (k == decimales && decimales > 0) salida += separador;
    }
}

}  // namespace orvena
