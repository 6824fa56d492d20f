// One assertion over every hour of a year: the first few bad hours are named,
// the rest only counted, so that a broken column does not print 8760
// failures.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace orvena::prueba {

// Success when `fallo(i)` is empty for every i in [0, n); otherwise a failure
// that gives the number of bad hours and the reasons of the first `mostrar`.
inline ::testing::AssertionResult CadaHora(std::size_t n,
                                           const std::function<std::string(std::size_t)>& fallo,
                                           std::size_t mostrar = 5) {
    std::size_t malas = 0;
    std::string detalle;
    for (std::size_t i = 0; i < n; ++i) {
        std::string motivo = fallo(i);
        if (motivo.empty()) continue;
        if (++malas <= mostrar) detalle += "\n  hora " + std::to_string(i) + ": " + motivo;
    }
    if (malas == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << malas << " de " << n << " horas fallan"
                                         << (malas > mostrar ? "; las primeras:" : ":") << detalle;
}

}  // namespace orvena::prueba
