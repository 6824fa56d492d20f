#include "core/avisos.h"

#include <cstdio>

namespace orvena {

namespace {
SumideroConsola consola;
SumideroAvisos* sumidero = &consola;
}  // namespace

std::string FormatearAviso(const Aviso& aviso) {
    std::string texto = aviso.texto;
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\n' || texto.back() == '\r'))
        texto.pop_back();
    if (aviso.titulo.empty()) return texto;
    return aviso.titulo + ": " + texto;
}

void SumideroConsola::Mostrar(const Aviso& aviso) {
    std::string linea = FormatearAviso(aviso) + "\n";
    std::fwrite(linea.data(), 1, linea.size(), stderr);
}

std::vector<std::string> SumideroGrabador::Formateados() const {
    std::vector<std::string> r;
    r.reserve(avisos.size());
    for (const auto& a : avisos) r.push_back(FormatearAviso(a));
    return r;
}

SumideroAvisos* PonSumidero(SumideroAvisos* nuevo) {
    SumideroAvisos* anterior = sumidero;
    sumidero = nuevo ? nuevo : &consola;
    return anterior;
}

SumideroAvisos& DameSumidero() { return *sumidero; }

void Avisar(std::string texto, std::string titulo, Icono icono) {
    sumidero->Mostrar(Aviso{std::move(texto), std::move(titulo), icono});
}

}  // namespace orvena
