// The horizon profile being edited and the sun-path diagrams, on the axes of
// the sun-path chart: azimuth -180..180 (0 toward the equator, positive toward
// the west) and altitude 0..100, both in degrees. No drawing here: the
// diagrams are lists of points that a chart or the command line shows.
#pragma once

#include <array>
#include <vector>

#include "solar/posicion_solar.h"

namespace orvena {

struct PuntoHorizonte {
    float acimut = 0.0f;  // degrees, -180..180
    float altura = 0.0f;  // degrees, 0..100
    friend bool operator==(const PuntoHorizonte&, const PuntoHorizonte&) = default;
};

// The working copy of a horizon profile: points in ascending azimuth, at
// first the flat horizon (-180, 0), (180, 0).
class PerfilHorizonte {
public:
    PerfilHorizonte();

    const std::vector<PuntoHorizonte>& Puntos() const { return puntos_; }

    // A click at (x, y): ignored outside -180..180 x 0..100 or within 5 degrees
    // of azimuth of an existing point. On a profile of exactly two points the
    // click first raises both to y. The point goes to its place in azimuth
    // order. True when a point was added.
    bool AnadirPunto(float x, float y);

    // A right click at (x, y): within half a degree of azimuth -180 (or 180)
    // it drops the first (or last) point to altitude 0; elsewhere it deletes
    // the points within half a degree of (x, y) in both coordinates (after a
    // deletion the point that moved into its place is not examined).
    void QuitarEn(float x, float y);

    // Replaces the calculator's horizon by this profile.
    void CopiarA(PosicionSolar& calculadora) const;
    // Replaces this profile by the calculator's points, in their order.
    void MostrarDesde(const PosicionSolar& calculadora);

private:
    std::vector<PuntoHorizonte> puntos_;
};

// One point of a sun path: the sun's azimuth and altitude, degrees.
struct PuntoSolar {
    float acimut = 0.0f;
    float altura = 0.0f;
};

using TrayectoriaSolar = std::vector<PuntoSolar>;

// The paths of the sun and the marks of the whole solar hours 0..23.
// Only daytime positions enter either: a moment the day test counts as night
// (which would sit at azimuth 0 on the horizon) is left out.
struct DiagramaSolar {
    std::vector<TrayectoriaSolar> trayectorias;  // one per day (1 or 12)
    std::array<TrayectoriaSolar, 24> horas;      // horas[h]: positions at hour h
};

// The path of one day, sampled every 0.01 h from sunrise + 0.01 up to sunset
// (-0.99 to 25 when the sun does not set, nothing when it does not rise), and
// the position at each whole hour strictly between sunrise and sunset.
DiagramaSolar DiagramaDia(float latitud, int mes, int dia);

// The paths of the same day number in every month (trayectorias[m - 1] for
// month m; the day is not checked against the month's length) and, for each
// hour, its positions over the twelve months.
DiagramaSolar DiagramaMeses(float latitud, int dia);

}  // namespace orvena
