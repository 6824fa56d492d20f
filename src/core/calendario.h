// The calendar of a typical weather year: 365 days, no leap day.
#pragma once

#include <array>

namespace orvena {

inline constexpr int kDiasAno = 365;
inline constexpr int kHorasAno = 24 * kDiasAno;

// Days of each month, January first.
inline constexpr std::array<int, 12> kDiasMes{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days of the year before each month begins.
inline constexpr std::array<int, 12> kDiasAntes = [] {
    std::array<int, 12> r{};
    for (std::size_t m = 1; m < 12; ++m) r[m] = r[m - 1] + kDiasMes[m - 1];
    return r;
}();

}  // namespace orvena
