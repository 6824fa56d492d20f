// Splitting a text into lines for the readers of the line-based formats.
#pragma once

#include <string_view>
#include <vector>

namespace orvena {

// The lines of a text without their line ends (LF or CRLF); a final line end
// does not open an empty last line. The views point into `texto`.
inline std::vector<std::string_view> DividirLineas(std::string_view texto) {
    std::vector<std::string_view> r;
    std::size_t p = 0;
    while (p < texto.size()) {
        std::size_t f = texto.find('\n', p);
        if (f == std::string_view::npos) f = texto.size();
        std::string_view l = texto.substr(p, f - p);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        r.push_back(l);
        p = f + 1;
    }
    return r;
}

}  // namespace orvena
