// The view of the "Posicion solar  " tab: the moment's solar position, the
// sun-path diagrams and the horizon profile drawn on the chart. It works on
// its own copy of the container's solar position calculator.
#pragma once

#include "solar/posicion_solar.h"
#include "ui/espacio/vista.h"

namespace orvena {

class TforProgramas;

class VistaPosicionSolar : public Vista {
public:
    VistaPosicionSolar(const PosicionSolar& calculadora, TforProgramas* ventana);
    ~VistaPosicionSolar() override;

    void Presentar() override { Refrescar(); }
    void Refrescar() override;
    void Liberar() override;

    void Momento();
    void Dia();
    void Meses();
    void AbrirPerfil();
    void GuardarPerfil();
    // Copies the horizon series' points into the copy of the calculator.
    void FijarPerfil();
    void PulsarGrafico(double x, double y);
    void SoltarGrafico(bool marca, double x, double y);

    // "Tamaño horizonte" of the copy; any other name leaves `valor` as it is.
    void DameEntero(const std::string& nombre, std::int32_t& valor) const;
    // "Horizonte X" / "Horizonte Y" of the copy into a buffer of
    // "Tamaño horizonte" floats.
    void ObtenerHorizonte(const std::string& nombre, float* buffer) const;

    const PosicionSolar& Calculadora() const { return calculadora_; }

private:
    PosicionSolar calculadora_;
    TforProgramas* ventana_;
};

}  // namespace orvena
