// What the readers of the line-based formats share: walking a text line by
// line and quoting a piece of it in a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvena {

// Walks a text line by line without copying it. Each line comes without its
// line end (LF or CR LF) and is numbered from 1; a final line end does not
// open an empty last line.
class Lineas {
public:
    explicit Lineas(std::string_view texto) : resto_(texto) {}

    // The next line; false at the end of the text.
    bool Siguiente(std::string_view& linea) {
        if (resto_.empty()) return false;
        const auto fin = resto_.find('\n');
        linea = resto_.substr(0, fin);
        resto_ = fin == std::string_view::npos ? std::string_view{} : resto_.substr(fin + 1);
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        ++numero_;
        return true;
    }
    // The number of the last line returned (0 before the first).
    int Numero() const { return numero_; }

private:
    std::string_view resto_;
    int numero_ = 0;
};

// Every line of a text, as Lineas gives them. The views point into `texto`.
inline std::vector<std::string_view> DividirLineas(std::string_view texto) {
    std::vector<std::string_view> r;
    Lineas lineas(texto);
    std::string_view l;
    while (lineas.Siguiente(l)) r.push_back(l);
    return r;
}

// At most the first 40 bytes of a UTF-8 text quoted in a message, never
// cutting a character, with an ellipsis when longer: a field of megabytes
// must not turn into a message of megabytes.
inline std::string Extracto(std::string_view s) {
    constexpr std::size_t kMaximo = 40;
    if (s.size() <= kMaximo) return std::string(s);
    std::size_t n = kMaximo;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string(s.substr(0, n)) + "…";
}

// A piece of the input quoted in a message: its excerpt between « and »,
// the quotes every message of the system uses.
inline std::string Citar(std::string_view s) { return "«" + Extracto(s) + "»"; }

}  // namespace orvena
