#include "programa/configuracion.h"

#include <cmath>
#include <cstdio>

#include "core/codificacion.h"
#include "core/directorios.h"
#include "core/ficheros.h"

namespace orvena {

namespace {

struct Clave {
    const char* clave;  // as searched, with its trailing blank
    std::uint32_t defecto;
};

constexpr Clave kClaves[kNumColores] = {
    {"COLOR-TS ", Configuracion::Rgb(255, 128, 128)},
    {"COLOR-RSDr ", Configuracion::Rgb(255, 128, 0)},
    {"COLOR-RSDf ", Configuracion::Rgb(255, 0, 0)},
    {"COLOR-HA ", Configuracion::Rgb(128, 255, 128)},
    {"COLOR-VV ", Configuracion::Rgb(0, 128, 0)},
    {"COLOR-DV ", Configuracion::Rgb(255, 255, 0)},
    {"COLOR-C ", Configuracion::Rgb(255, 128, 255)},
    {"COLOR-Al ", Configuracion::Rgb(128, 0, 255)},
    {"COLOR-Az ", Configuracion::Rgb(128, 255, 255)},
    {"COLOR-TC ", Configuracion::Rgb(218, 159, 50)},
    {"COLOR-TR ", Configuracion::Rgb(0, 64, 128)},
    {"COLOR-TH ", Configuracion::Rgb(149, 170, 119)},
    {"COLOR-HR ", Configuracion::Rgb(128, 0, 64)},
    {"COLOR-E ", Configuracion::Rgb(0, 0, 255)},
    {"COLOR-VE ", Configuracion::Rgb(128, 0, 0)},
    {"COLOR-CE ", Configuracion::Rgb(128, 128, 0)},
    {"COLOR-DN ", Configuracion::Rgb(128, 0, 128)},
    {"COLOR-Dr ", Configuracion::Rgb(192, 192, 192)},
    {"COLOR-Df ", Configuracion::Rgb(0, 128, 255)},
    {"COLOR-R ", Configuracion::Rgb(128, 128, 192)},
    {"COLOR-G ", Configuracion::Rgb(218, 155, 219)},
};

std::shared_ptr<Configuracion> compartida;

constexpr const char* kFichero = "orv.inp";

}  // namespace

std::shared_ptr<Configuracion> Configuracion::Instancia() {
    if (!compartida) compartida = std::make_shared<Configuracion>();
    return compartida;
}

void Configuracion::Liberar() { compartida.reset(); }

Configuracion::Configuracion() {
    for (int i = 0; i < kNumColores; ++i)
        colores_[static_cast<std::size_t>(i)] = kClaves[i].defecto;
}

void Configuracion::LeerColores() { LeerColores(Directorios::Instancia().RutaEXE(kFichero)); }

void Configuracion::LeerColores(const std::string& ruta) {
    LeerBDL lector(ruta);
    if (!lector.HayTexto()) return;
    for (int i = 0; i < kNumColores; ++i) {
        float v = static_cast<float>(colores_[static_cast<std::size_t>(i)]);
        // A value that is not a colour (negative, beyond 24 bits) is ignored.
        if (lector.BuscarReal(kClaves[i].clave, v) == 0 && std::isfinite(v) && v >= 0 &&
            v < 16777216.0f)
            colores_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(v);
    }
}

bool Configuracion::GuardarColores(std::string* motivo) const {
    return GuardarColores(Directorios::Instancia().RutaEXE(kFichero), motivo);
}

bool Configuracion::GuardarColores(const std::string& ruta, std::string* motivo) const {
    std::string texto = "Configuración para el programa Orvena\n";
    for (int i = 0; i < kNumColores; ++i) {
        std::string palabra = kClaves[i].clave;
        palabra.pop_back();
        char linea[96];
        std::snprintf(linea, sizeof linea, "%-11s= %f\n", palabra.c_str(),
                      static_cast<double>(colores_[static_cast<std::size_t>(i)]));
        texto += linea;
    }
    return EscribirAtomico(ruta, HaciaFichero(texto), motivo);
}

std::uint32_t Configuracion::DameColor(int indice, std::uint32_t defecto) const {
    if (indice < 0 || indice >= kNumColores) return defecto;
    return colores_[static_cast<std::size_t>(indice)];
}

void Configuracion::PonColor(int indice, std::uint32_t color) {
    if (indice < 0 || indice >= kNumColores) return;
    colores_[static_cast<std::size_t>(indice)] = color;
}

}  // namespace orvena
