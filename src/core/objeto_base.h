// Named calculation objects: the base of every calculator, with a name and a
// uniform interface that reads and writes properties by their Spanish names.
#pragma once

#include <cstdint>
#include <string>

namespace orvena {

// Texts are UTF-8 inside the program; property names are compared byte for
// byte, so case and accents matter ("Día" is not "día").
using Texto = std::string;

class Vista;  // attached view; no calculator calls it

// Status word of a property, used directly as the font colour of the control
// that shows it.
inline constexpr std::int32_t kEstadoDefecto = 0x8000;  // green
inline constexpr std::int32_t kEstadoUsuario = 0;       // black
inline constexpr std::int32_t kEstadoRechazado = 0xFF;  // red

class ObjetoBase {
public:
    explicit ObjetoBase(Texto nombre = {});
    virtual ~ObjetoBase() = default;

    ObjetoBase(const ObjetoBase&) = default;
    ObjetoBase& operator=(const ObjetoBase&) = default;

    void PonNombre(Texto nombre) { nombre_ = std::move(nombre); }
    const Texto& DameNombre() const { return nombre_; }

    // The named-property interface. A getter asked for a name its class does
    // not answer leaves its output untouched; a setter ignores the name.
    virtual Texto NombreClase() const { return {}; }
    virtual void PonerVista(Vista* vista) { vista_ = vista; }
    virtual void QuitarVista() { vista_ = nullptr; }
    virtual void DameTexto(Texto nombre, Texto& valor) const;
    virtual void DameReal(Texto nombre, float& valor) const;
    virtual void DameEntero(Texto nombre, std::int32_t& valor) const;
    virtual void DameLogico(Texto nombre, bool& valor) const;
    virtual void DameEstado(Texto nombre, std::int32_t& estado) const;
    virtual void PonTexto(Texto nombre, Texto valor);
    virtual void PonReal(Texto nombre, float valor);
    // Array setter: the property fixes the element type and the length.
    virtual void PonVector(Texto nombre, const void* datos, std::size_t elementos);

    Vista* DameVista() const { return vista_; }

    // Raised by a bounded parse that fell back to its default; consumed by the
    // field setters.
    bool errorLectura = false;
    // Raised with errorLectura and kept until a user of the object clears it.
    bool hayErrores = false;

private:
    Vista* vista_ = nullptr;
    Texto nombre_;
};

}  // namespace orvena
