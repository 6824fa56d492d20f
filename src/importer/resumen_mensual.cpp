#include "importer/resumen_mensual.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvena::importacion {

namespace {

void Media(const std::vector<double>& x, float& media, float* desv) {
    double s = 0;
    for (double v : x) s += v;
    double m = s / static_cast<double>(x.size());
    media = static_cast<float>(m);
    if (desv) {
        double q = 0;
        for (double v : x) q += (v - m) * (v - m);
        *desv = static_cast<float>(std::sqrt(q / static_cast<double>(x.size())));
    }
}

}  // namespace

ResumenMensual Resumir(const SerieHoraria& s) {
    ResumenMensual r;
    for (int m = 0; m < 12; ++m) {
        std::vector<double> maximas, minimas, globales;
        double humedad = 0;
        const int dias = kDiasMes[static_cast<std::size_t>(m)];
        const int d0 = kDiasAntes[static_cast<std::size_t>(m)];
        for (int d = d0; d < d0 + dias; ++d) {
            double mx = -1e9, mn = 1e9, g = 0;
            for (int h = 0; h < 24; ++h) {
                auto i = static_cast<std::size_t>(d * 24 + h);
                mx = std::max(mx, static_cast<double>(s.seca[i]));
                mn = std::min(mn, static_cast<double>(s.seca[i]));
                g += static_cast<double>(s.directa[i]) + s.difusa[i];
                humedad += s.humedad[i];
            }
            maximas.push_back(mx);
            minimas.push_back(mn);
            globales.push_back(g * 3.6);
        }
        auto k = static_cast<std::size_t>(m);
        Media(maximas, r.mediaMaxima[k], &r.desvMaxima[k]);
        Media(minimas, r.mediaMinima[k], &r.desvMinima[k]);
        Media(globales, r.radiacion[k], nullptr);
        r.humedad[k] = static_cast<float>(humedad / (dias * 24) * 1000);
    }
    return r;
}

}  // namespace orvena::importacion
