// Counting what is drawn in an image: the separate groups of pixels of one
// colour (8-connected), so that a test sees the crosses a user would see.
#pragma once

#include <QColor>
#include <QImage>
#include <vector>

namespace orvena::prueba {

inline int ContarManchas(const QImage& imagen, QColor color) {
    const int w = imagen.width(), h = imagen.height();
    std::vector<char> visto(static_cast<std::size_t>(w * h), 0);
    const QRgb buscado = color.rgb();
    auto es = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && imagen.pixel(x, y) == buscado &&
               !visto[static_cast<std::size_t>(y * w + x)];
    };
    int manchas = 0;
    std::vector<std::pair<int, int>> pila;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!es(x, y)) continue;
            ++manchas;
            pila.push_back({x, y});
            visto[static_cast<std::size_t>(y * w + x)] = 1;
            while (!pila.empty()) {
                auto [px, py] = pila.back();
                pila.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (es(px + dx, py + dy)) {
                            visto[static_cast<std::size_t>((py + dy) * w + px + dx)] = 1;
                            pila.push_back({px + dx, py + dy});
                        }
                    }
                }
            }
        }
    }
    return manchas;
}

}  // namespace orvena::prueba
