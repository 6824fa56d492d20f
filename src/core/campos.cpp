#include "core/campos.h"

#include <cmath>
#include <cstdio>

#include "core/avisos.h"
#include "core/regional.h"

namespace orvena {

namespace {

void AvisoLimite(const char* formato, double valor, double limite, double defecto) {
    char buf[256];
    std::snprintf(buf, sizeof buf, formato, valor, limite, defecto);
    Avisar(buf, "Error", Icono::Ninguno);
}

void AvisoLimiteEntero(const char* formato, long long valor, long long limite, long long defecto) {
    char buf[256];
    std::snprintf(buf, sizeof buf, formato, valor, limite, defecto);
    Avisar(buf, "Error", Icono::Ninguno);
}

}  // namespace

float LeerNumeroReal(ObjetoBase& objeto, Texto texto, float minimo, float maximo, float defecto) {
    AdaptarSeparador(texto);
    float resultado = defecto;
    if (auto v = ConvertirNumero(texto); !v) {
        objeto.errorLectura = true;
    } else if (*v > static_cast<double>(maximo)) {
        AvisoLimite("%f > %f (máximo), valor por defecto: %f", *v, maximo, defecto);
        objeto.errorLectura = true;
    } else if (*v < static_cast<double>(minimo)) {
        AvisoLimite("%f < %f (mínimo), valor por defecto: %f", *v, minimo, defecto);
        objeto.errorLectura = true;
    } else {
        resultado = static_cast<float>(*v);
    }
    if (objeto.errorLectura) objeto.hayErrores = true;
    return resultado;
}

std::int32_t LeerNumeroEntero(ObjetoBase& objeto, Texto texto, std::int32_t minimo,
                              std::int32_t maximo, std::int32_t defecto) {
    AdaptarSeparador(texto);
    std::int32_t resultado = defecto;
    if (auto v = ConvertirNumero(texto); !v) {
        objeto.errorLectura = true;
    } else {
        // Truncation toward zero; values beyond 64 bits are shown clamped.
        double t = std::trunc(*v);
        long long mostrado = t >= 9.2e18    ? 9200000000000000000LL
                             : t <= -9.2e18 ? -9200000000000000000LL
                                            : static_cast<long long>(t);
        if (t > maximo) {
            AvisoLimiteEntero("%lld > %lld (máximo), valor por defecto: %lld", mostrado, maximo,
                              defecto);
            objeto.errorLectura = true;
        } else if (t < minimo) {
            AvisoLimiteEntero("%lld < %lld (mínimo), valor por defecto: %lld", mostrado, minimo,
                              defecto);
            objeto.errorLectura = true;
        } else {
            resultado = static_cast<std::int32_t>(t);
        }
    }
    if (objeto.errorLectura) objeto.hayErrores = true;
    return resultado;
}

namespace {

template <class T, class Lector>
void PonCampo(ObjetoBase& objeto, T& campo, std::int32_t& estado, const Texto& texto, T minimo,
              T maximo, T defecto, Lector leer) {
    T v = leer(objeto, texto, minimo, maximo, defecto);
    if (objeto.errorLectura) estado = kEstadoRechazado;
    if (estado != kEstadoRechazado && v == campo) {
        objeto.errorLectura = false;
        return;
    }
    campo = v;
    estado = texto.empty() ? kEstadoDefecto : kEstadoUsuario;
    if (objeto.errorLectura) estado = kEstadoRechazado;
    objeto.errorLectura = false;
}

}  // namespace

void PonCampoReal(ObjetoBase& objeto, float& campo, std::int32_t& estado, const Texto& texto,
                  float minimo, float maximo, float defecto) {
    PonCampo(objeto, campo, estado, texto, minimo, maximo, defecto, LeerNumeroReal);
}

void PonCampoEntero(ObjetoBase& objeto, std::int32_t& campo, std::int32_t& estado,
                    const Texto& texto, std::int32_t minimo, std::int32_t maximo,
                    std::int32_t defecto) {
    PonCampo(objeto, campo, estado, texto, minimo, maximo, defecto, LeerNumeroEntero);
}

void PonCampoTexto(Texto& campo, std::int32_t& estado, const Texto& nuevo, const Texto& defecto) {
    if (nuevo != campo) {
        campo = nuevo;
        estado = kEstadoUsuario;
    }
    if (nuevo == defecto) estado = kEstadoDefecto;
}

}  // namespace orvena
