// The drawing surface the psychrometric chart is drawn on: a pen that moves
// and draws straight lines between integer pixels, (0, 0) the upper left
// corner, x growing to the right and y downward. Each front end implements it
// on its own painter; tests record the calls.
#pragma once

#include <cstdint>

namespace orvena {

class Lienzo {
public:
    virtual ~Lienzo() = default;
    virtual void MoverA(int x, int y) = 0;
    virtual void LineaA(int x, int y) = 0;
    // Colour as 0x00BBGGRR.
    virtual void PonColorLapiz(std::uint32_t color) = 0;
};

}  // namespace orvena
