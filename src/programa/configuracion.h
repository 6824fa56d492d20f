// Series colour settings: the 21 chart colours, kept in orv.inp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace orvena {

inline constexpr int kNumColores = 21;

class Configuracion {
public:
    // The shared settings, created with the default colours on first use.
    static std::shared_ptr<Configuracion> Instancia();
    // Drops the accessor's reference; the next call creates new defaults.
    static void Liberar();

    Configuracion();
    // Reads RutaEXE("orv.inp") (or the given file); missing file or key:
    // colours keep their values.
    void LeerColores();
    void LeerColores(const std::string& ruta);
    // Replaces the file atomically; false with a reason on failure.
    bool GuardarColores(std::string* motivo = nullptr) const;
    bool GuardarColores(const std::string& ruta, std::string* motivo = nullptr) const;

    // 0x00BBGGRR colour of index 0..20, the fallback for other indices.
    std::uint32_t DameColor(int indice, std::uint32_t defecto) const;
    void PonColor(int indice, std::uint32_t color);

    static constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return r | (g << 8) | (b << 16);
    }

private:
    std::array<std::uint32_t, kNumColores> colores_;
};

}  // namespace orvena
