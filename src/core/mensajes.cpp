#include "core/mensajes.h"

#include <array>
#include <string_view>

#include "core/avisos.h"

namespace orvena {

namespace {

struct Entrada {
    int numero;
    std::string_view texto;  // contains at most one "%s"
    std::string_view titulo;
    Icono icono;
};

constexpr std::array<Entrada, 6> kCatalogo{{
    {0, "No se puede abrir el fichero: %s.\n", "Información", Icono::Informacion},
    {57, "Seleccione variables para poder continuar.\n ", "Información", Icono::Informacion},
    {58, "La casilla de %s no tiene ningún valor. Introduzca uno.\n ", "Información",
     Icono::Informacion},
    {59, "El fichero meteorológico asociado a la ciudad %s no se ha podido abrir.\n ",
     "Información", Icono::Informacion},
    {60, "El fichero de resultado %s no se ha podido abrir.\n ", "Información", Icono::Informacion},
    {62, "La casilla \"%s\" contiene un valor incorrecto.\n ", "Información", Icono::Informacion},
}};

const Entrada* Buscar(int numero) {
    for (const auto& e : kCatalogo)
        if (e.numero == numero) return &e;
    return nullptr;
}

// Replaces the entry's single "%s" by the argument; no fixed buffer, so an
// argument of any length is shown whole.
std::string Sustituir(std::string_view formato, const std::string& texto) {
    std::string r;
    auto pos = formato.find("%s");
    if (pos == std::string_view::npos) return std::string(formato);
    r.append(formato.substr(0, pos));
    r.append(texto);
    r.append(formato.substr(pos + 2));
    return r;
}

}  // namespace

Error& Error::Instancia() {
    static Error instancia;
    return instancia;
}

std::string Error::Formatear(int numero, const std::string& texto) {
    if (const Entrada* e = Buscar(numero)) return Sustituir(e->texto, texto);
    return "Mensaje " + std::to_string(numero) + " desconocido: " + texto + "\n";
}

void Error::Mostrar(int numero, const std::string& texto) const {
    if (const Entrada* e = Buscar(numero)) {
        Avisar(Sustituir(e->texto, texto), std::string(e->titulo), e->icono);
    } else {
        Avisar(Formatear(numero, texto), "Error", Icono::Error);
    }
}

}  // namespace orvena
