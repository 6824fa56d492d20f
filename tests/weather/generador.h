// Whole hourly weather files made on the fly for the tests and benchmarks:
// 8760 records of 15 numbers, in the layout the store reads.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/calendario.h"
#include "solar/posicion_solar.h"

namespace orvena::prueba {

// The fifteen numbers of one record, in file order.
struct Registro {
    float mes = 0, dia = 0, hora = 0;
    float seca = 15, cielo = 5, directa = 0, difusa = 0, humedad = 0.008f, relativa = 60;
    float velocidad = 3, direccion = 180, acimut = 0, cenit = 90;
    float extra1 = 0, extra2 = 0;
};

struct Cabecera {
    std::string titulo = "Fichero de prueba";
    float latitud = 37.5f, longitud = -5.9f, altura = 100.0f;
    std::string encabezado = "Mes Dia Hora Tseca Tcielo Directa Difusa W HR V D Acimut Cenit - -";
};

// A plausible year: seasonal and daily temperature waves, a clear-sky sun
// from the solar calculator, moderate humidity.
inline void AnoPlausible(int i, Registro& r, float latitud) {
    const double pi = 3.14159265358979;
    const double anual = std::sin(2 * pi * (i / 8760.0 - 0.3));
    const double diario = std::sin(2 * pi * ((static_cast<int>(r.hora) - 9) / 24.0));
    r.seca = static_cast<float>(16 + 8 * anual + 5 * diario);
    r.cielo = r.seca - 12;
    r.humedad = static_cast<float>(0.008 + 0.003 * anual);
    r.relativa = static_cast<float>(60 - 15 * diario);
    r.velocidad = static_cast<float>(3 + 2 * std::sin(i * 0.37));
    r.direccion = static_cast<float>((i * 17) % 360);
    orvena::PosicionSolar sol(latitud, 1, 1, 12.0f);
    float acimut = 0, altura = 0, cenit = 90;
    sol.CalcularPosicion(latitud, static_cast<int>(r.mes), static_cast<int>(r.dia), r.hora - 0.5f,
                         acimut, altura, cenit);
    r.acimut = acimut;
    r.cenit = cenit;
    const double cz = std::cos(cenit * pi / 180);
    if (altura > 0) {
        r.directa = static_cast<float>(std::round(750 * cz * cz));
        r.difusa = static_cast<float>(std::round(40 + 100 * cz));
    }
}

// The text of a whole file. `rellenar` sets the values of record i, whose
// stamp (month, day, hour) is already set.
inline std::string TextoMet(const std::function<void(int, Registro&)>& rellenar,
                            const Cabecera& c = {}) {
    std::string s = c.titulo + "\r\n";
    char b[512];
    std::snprintf(b, sizeof b, "%.4f %.4f %.1f\r\n", static_cast<double>(c.latitud),
                  static_cast<double>(c.longitud), static_cast<double>(c.altura));
    s += b;
    s += c.encabezado + "\r\n";
    s.reserve(8760 * 80);
    int i = 0;
    for (int mes = 1; mes <= 12; ++mes)
        for (int dia = 1; dia <= kDiasMes[mes - 1]; ++dia)
            for (int hora = 1; hora <= 24; ++hora, ++i) {
                Registro r;
                r.mes = static_cast<float>(mes);
                r.dia = static_cast<float>(dia);
                r.hora = static_cast<float>(hora);
                if (rellenar) rellenar(i, r);
                std::snprintf(b, sizeof b,
                              "%d %d %d %.2f %.2f %.1f %.1f %.7f %.1f %.1f %.0f %.2f %.2f %g "
                              "%g\r\n",
                              mes, dia, hora, double(r.seca), double(r.cielo), double(r.directa),
                              double(r.difusa), double(r.humedad), double(r.relativa),
                              double(r.velocidad), double(r.direccion), double(r.acimut),
                              double(r.cenit), double(r.extra1), double(r.extra2));
                s += b;
            }
    return s;
}

inline std::string TextoPlausible(const Cabecera& c = {}) {
    return TextoMet([&](int i, Registro& r) { AnoPlausible(i, r, c.latitud); }, c);
}

inline void Escribir(const std::filesystem::path& ruta, const std::string& texto) {
    std::ofstream f(ruta, std::ios::binary);
    f << texto;
}

}  // namespace orvena::prueba
