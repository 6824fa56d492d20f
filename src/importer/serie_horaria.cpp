#include "importer/serie_horaria.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/codificacion.h"
#include "core/regional.h"
#include "solar/posicion_solar.h"

namespace orvena::importacion {

void MesYDia(int diaAno, int& mes, int& dia) {
    mes = 12;
    while (mes > 1 && kDiasAntes[static_cast<std::size_t>(mes - 1)] > diaAno) --mes;
    dia = diaAno - kDiasAntes[static_cast<std::size_t>(mes - 1)] + 1;
}

void SerieHoraria::Dimensionar() {
    for (auto* c : {&seca, &cielo, &directa, &difusa, &humedad, &relativa, &velocidad, &direccion,
                    &acimut, &cenit})
        c->assign(static_cast<std::size_t>(kDiasAno * 24), 0.0f);
}

std::string TextoFicheroHorario(const SerieHoraria& s, const Emplazamiento& lugar,
                                const std::string& titulo) {
    std::string r;
    r.reserve(static_cast<std::size_t>(kDiasAno) * 24 * 80 + 512);
    r += HaciaFichero(titulo);
    r += "\r\n";
    char b[256];
    std::snprintf(b, sizeof b, "%.4f %.4f %.1f\r\n", lugar.latitud, lugar.longitud, lugar.altitud);
    r += b;
    r += "Mes Dia Hora Tseca Tcielo Directa Difusa W HR Vviento Dviento Acimut Cenit - -\r\n";
    for (int d = 0; d < kDiasAno; ++d) {
        int mes, dia;
        MesYDia(d, mes, dia);
        for (int h = 1; h <= 24; ++h) {
            auto i = static_cast<std::size_t>(d * 24 + h - 1);
            r.append(b, std::to_chars(b, b + sizeof b, mes).ptr);
            r += ' ';
            r.append(b, std::to_chars(b, b + sizeof b, dia).ptr);
            r += ' ';
            r.append(b, std::to_chars(b, b + sizeof b, h).ptr);
            const struct {
                float v;
                int decimales;
            } columnas[] = {{s.seca[i], 2},      {s.cielo[i], 2},     {s.directa[i], 1},
                            {s.difusa[i], 1},    {s.humedad[i], 6},   {s.relativa[i], 1},
                            {s.velocidad[i], 1}, {s.direccion[i], 0}, {s.acimut[i], 2},
                            {s.cenit[i], 2}};
            for (const auto& c : columnas) {
                r += ' ';
                AnadirFijo(r, c.v, c.decimales, '.');
            }
            r += " 0 0\r\n";
        }
    }
    return r;
}

void CalcularAngulosSolares(SerieHoraria& s, double latitud) {
    PosicionSolar sol(static_cast<float>(latitud), 1, 1, 12.0f);
    for (int d = 0; d < kDiasAno; ++d) {
        int mes, dia;
        MesYDia(d, mes, dia);
        for (int h = 1; h <= 24; ++h) {
            auto i = static_cast<std::size_t>(d * 24 + h - 1);
            float alt = 0;
            sol.CalcularPosicion(static_cast<float>(latitud), mes, dia,
                                 static_cast<float>(h) - 0.5f, s.acimut[i], alt, s.cenit[i]);
        }
    }
}

}  // namespace orvena::importacion
