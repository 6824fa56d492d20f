#include "core/objeto_base.h"

namespace orvena {

ObjetoBase::ObjetoBase(Texto nombre) { PonNombre(std::move(nombre)); }

void ObjetoBase::DameTexto(Texto, Texto&) const {}
void ObjetoBase::DameReal(Texto, float&) const {}
void ObjetoBase::DameEntero(Texto, std::int32_t&) const {}
void ObjetoBase::DameLogico(Texto, bool&) const {}
void ObjetoBase::DameEstado(Texto, std::int32_t&) const {}
void ObjetoBase::PonTexto(Texto, Texto) {}
void ObjetoBase::PonReal(Texto, float) {}
void ObjetoBase::PonVector(Texto, const void*, std::size_t) {}

}  // namespace orvena
