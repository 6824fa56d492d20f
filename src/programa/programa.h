// The container of one complete set of calculators, one per workspace. A
// workspace's dispatcher is a copy of its container and reaches the same
// calculators.
#pragma once

#include <memory>

#include "core/objeto_base.h"

namespace orvena {

class DiasExtremos;
class PosicionSolar;
class LeerMet;
class Psicrometrico;
class Configuracion;

class Programa : public ObjetoBase {
public:
    // "Programas" with a new design-day calculator, solar position (today's
    // date and solar time), weather store and psychrometric chart, and the
    // shared colour settings.
    Programa();
    ~Programa() override;

    // A copy shares the calculators: they live while any copy holds them and
    // are deleted exactly once.
    Programa(const Programa&) = default;
    Programa& operator=(const Programa&) = default;

    DiasExtremos* DameDiasExtremos() const { return dias_.get(); }
    PosicionSolar* DamePosicionSolar() const { return solar_.get(); }
    LeerMet* DameLeerMet() const { return met_.get(); }
    Psicrometrico* DamePsicro() const { return psicro_.get(); }
    Configuracion* DameColores() const { return colores_.get(); }

private:
    // Members are destroyed in reverse order: the design-day calculator
    // first, the colour settings last.
    std::shared_ptr<Configuracion> colores_;
    std::shared_ptr<Psicrometrico> psicro_;
    std::shared_ptr<LeerMet> met_;
    std::shared_ptr<PosicionSolar> solar_;
    std::shared_ptr<DiasExtremos> dias_;
};

}  // namespace orvena
