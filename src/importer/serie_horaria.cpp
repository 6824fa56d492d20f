#include "importer/serie_horaria.h"

#include <charconv>
#include <cstdio>

#include "core/codificacion.h"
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
            int n = std::snprintf(
                b, sizeof b, "%d %d %d %.2f %.2f %.1f %.1f %.6f %.1f %.1f %.0f %.2f %.2f 0 0\r\n",
                mes, dia, h, static_cast<double>(s.seca[i]), static_cast<double>(s.cielo[i]),
                static_cast<double>(s.directa[i]), static_cast<double>(s.difusa[i]),
                static_cast<double>(s.humedad[i]), static_cast<double>(s.relativa[i]),
                static_cast<double>(s.velocidad[i]), static_cast<double>(s.direccion[i]),
                static_cast<double>(s.acimut[i]), static_cast<double>(s.cenit[i]));
            r.append(b, static_cast<std::size_t>(n));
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
