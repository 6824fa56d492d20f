#include "ui/solar/vista_posicion_solar.h"

#include "ui/espacio/for_programas.h"

namespace orvena {

VistaPosicionSolar::VistaPosicionSolar(const PosicionSolar& calculadora, TforProgramas* ventana)
    : calculadora_(calculadora), ventana_(ventana) {
    calculadora_.PonerVista(this);
}

VistaPosicionSolar::~VistaPosicionSolar() = default;

void VistaPosicionSolar::Refrescar() {}

void VistaPosicionSolar::Liberar() { ventana_ = nullptr; }

void VistaPosicionSolar::Momento() {}
void VistaPosicionSolar::Dia() {}
void VistaPosicionSolar::Meses() {}
void VistaPosicionSolar::AbrirPerfil() {}
void VistaPosicionSolar::GuardarPerfil() {}
void VistaPosicionSolar::FijarPerfil() {}
void VistaPosicionSolar::PulsarGrafico(double, double) {}
void VistaPosicionSolar::SoltarGrafico(bool, double, double) {}

void VistaPosicionSolar::DameEntero(const std::string& nombre, std::int32_t& valor) const {
    calculadora_.DameEntero(nombre, valor);
}

void VistaPosicionSolar::ObtenerHorizonte(const std::string& nombre, float* buffer) const {
    calculadora_.ObtenerHorizonte(nombre, buffer);
}

}  // namespace orvena
