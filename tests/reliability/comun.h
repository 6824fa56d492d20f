// Helpers of the reliability tests: a private directory per test, and the
// damaged inputs every reader is fed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

inline std::string LeerTodo(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void EscribirTodo(const std::filesystem::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.good()) << ruta;
}

// A fresh directory named after the running test, removed at the end. The
// working directory is put back too, since building the installation
// directories changes it.
class DirectorioPrueba {
public:
    DirectorioPrueba() : inicio_(std::filesystem::current_path()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nombre = std::string("fiab_") + info->test_suite_name() + "_" + info->name() +
                             "_" + std::to_string(::getpid());
        for (char& c : nombre)
            if (c == '/') c = '_';
        raiz_ = std::filesystem::path(::testing::TempDir()) / nombre;
        std::filesystem::remove_all(raiz_);
        std::filesystem::create_directories(raiz_);
    }
    ~DirectorioPrueba() {
        std::error_code e;
        std::filesystem::current_path(inicio_, e);
        // Directories a test made read-only are opened up again first.
        std::filesystem::permissions(raiz_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, e);
        for (auto it = std::filesystem::recursive_directory_iterator(raiz_, e);
             !e && it != std::filesystem::recursive_directory_iterator(); it.increment(e))
            if (it->is_directory(e))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, e);
        e.clear();
        std::filesystem::remove_all(raiz_, e);
    }
    DirectorioPrueba(const DirectorioPrueba&) = delete;
    DirectorioPrueba& operator=(const DirectorioPrueba&) = delete;

    const std::filesystem::path& Raiz() const { return raiz_; }
    std::string Ruta(const std::string& relativa) const { return (raiz_ / relativa).string(); }
    std::string Escribir(const std::string& relativa, const std::string& bytes) const {
        const auto p = raiz_ / relativa;
        std::filesystem::create_directories(p.parent_path());
        EscribirTodo(p, bytes);
        return p.string();
    }

private:
    std::filesystem::path inicio_;
    std::filesystem::path raiz_;
};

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
