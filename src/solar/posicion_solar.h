// Solar position calculator: day of the year, declination, sunrise and sunset,
// the day test, the sun vector in the local horizon frame, and the solar
// azimuth, altitude and zenith angle for a latitude, a date and a solar hour.
// It also keeps the horizon profile (see solar/horizonte.h) and three
// tilted-surface parameters that are only stored and reported.
//
// Units and conventions, used by every result:
//   - angles in degrees; latitude north positive;
//   - hours are solar (apparent) time, 0..24; hour h of a weather record
//     covers h - 1 .. h, so callers evaluate it at h - 0.5;
//   - sun vector (x, y, z), unit length, in the horizon frame:
//       x toward the equator (south at positive latitudes, north at negative),
//       y toward the west (positive in the afternoon),
//       z up (the sine of the altitude);
//   - azimuth from the equator direction, positive toward the west, in
//     -180..180; altitude above the horizon; zenith = 90 - altitude;
//   - a sun below the horizon gives the zero vector and the angles
//     azimuth 0, altitude 0, zenith 90, with the day flag false;
//   - sunrise and sunset in solar hours, with the sentinels
//     sunrise -1, sunset 25 when the sun does not set that day, and
//     sunrise -1, sunset -1 when it does not rise.
//
//   - the sun is up at hour h when sunrise * 1.0001 < h < sunset * 0.99999:
//     sunrise itself, a hair after it and a hair before sunset count as
//     night.
//
// The computations read only their arguments (not the stored properties) and
// write the declination and the day flag as side effects; they never fail.
// Their results do not depend on how the object was built, so one instance
// can serve a whole year of hours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/objeto_base.h"

namespace orvena {

// A reading of the wall clock (local time). Seconds are not used.
struct FechaHora {
    int anio = 2000;
    int mes = 1;     // 1..12
    int dia = 1;     // 1..31
    int hora = 0;    // 0..23
    int minuto = 0;  // 0..59
};

// Source of the current date and time for the default construction; tests
// pass a fixed one.
using Reloj = std::function<FechaHora()>;

// The system's local time.
FechaHora LeerRelojSistema();

// Day of the year in a 365-day year (February always 28 days). Month and day
// are not checked against each other: day 31 of month 2 gives 62. A month
// outside 1..12 is taken as the nearest of 1 or 12.
int DiaDelAnio(int mes, int dia);

// Largest horizon profile the calculator accepts.
inline constexpr int kMaxPuntosHorizonte = 10000;

class PosicionSolar : public ObjetoBase {
public:
    // Default construction: latitude 36.82, today's month and day, and the
    // clock time turned into solar time (summer time from April to October
    // removed, the site's longitude offset of 1 h 24.04 min and the equation of
    // time applied). The hour may be negative just after midnight. Computes no
    // sunrise, sunset or position.
    PosicionSolar();
    explicit PosicionSolar(const Reloj& reloj);
    // Explicit construction: the given inputs, no clock; computes the sunrise
    // and sunset of that date and the day flag for that hour.
    PosicionSolar(float latitud, int mes, int dia, float hora);

    // Value copies are independent (the horizon arrays are copied).
    PosicionSolar(const PosicionSolar&) = default;
    PosicionSolar& operator=(const PosicionSolar&) = default;
    ~PosicionSolar() override = default;

    // --- Computations -------------------------------------------------------

    // Sunrise and sunset hours of the date at the latitude (sentinels above).
    // Writes the declination.
    void CalcularSalidaPuesta(float latitud, int mes, int dia, float& salida, float& puesta);

    // Unit sun vector at the solar hour, or (0, 0, 0) while the sun is down.
    // Writes the declination and the day flag.
    void CalcularVectorSolar(float latitud, int mes, int dia, float hora, double& x, double& y,
                             double& z);

    // Azimuth, altitude and zenith angle (degrees) at the solar hour; at night
    // 0, 0, 90. Writes the declination and the day flag.
    void CalcularPosicion(float latitud, int mes, int dia, float hora, float& acimut, float& altura,
                          float& cenit);

    // Results of the last computation.
    double DameDeclinacion() const { return declinacion_; }  // degrees
    bool EsDeDia() const { return esDeDia_; }
    // Sunrise and sunset stored by the explicit construction (the other
    // computations return theirs through their arguments). -1 before any.
    float DameSalida() const { return salida_; }
    float DamePuesta() const { return puesta_; }

    // --- Horizon storage ----------------------------------------------------
    // Points (azimuth X[i], altitude Y[i]) in degrees, ascending azimuth.

    // Replaces the profile by n points at (0, 0), n truncated to an integer.
    // Returns false and keeps the profile when n is not a number or lies
    // outside 0..kMaxPuntosHorizonte.
    bool DimensionarHorizonte(double n);
    // Stores point i; an index outside the profile is ignored.
    void PonerPuntoHorizonte(int i, float x, float y);
    // "Horizonte X" copies the TamanoHorizonte() azimuths into buffer,
    // "Horizonte Y" the altitudes; any other name, or an empty profile,
    // copies nothing. The buffer must hold TamanoHorizonte() floats.
    void ObtenerHorizonte(const Texto& nombre, float* buffer) const;
    int TamanoHorizonte() const { return static_cast<int>(horizonteX_.size()); }
    const std::vector<float>& HorizonteX() const { return horizonteX_; }
    const std::vector<float>& HorizonteY() const { return horizonteY_; }

    // Reads a ".phz" profile file: a first line with the number of points n,
    // then one "azimuth, altitude" line per point, with a point as decimal
    // separator. Missing trailing point lines leave their points at (0, 0).
    // Returns false, with a reason naming the file and the line, and keeps the
    // current profile when the file cannot be read, the count is not an
    // integer in 0..kMaxPuntosHorizonte, a point line is not two numbers, or
    // the profile is not in ascending azimuth within -180..180.
    bool LeerHorizonte(const std::string& fichero, std::string* motivo = nullptr);
    // Writes the profile in the same format ("%d" count, "%f, %f" points).
    // The file is replaced atomically; false (with a reason) when it cannot be
    // written, and then an existing file is left whole.
    bool GuardarHorizonte(const std::string& fichero, std::string* motivo = nullptr) const;

    // --- Named properties ---------------------------------------------------
    // "Latitud", "Hora", "Acimut", "Altura", "Inclinación", "Orientación",
    // "Albedo" (texts "0.00"), "Mes", "Día" (texts "0", also as integers),
    // "Es de día" (flag; text "Es de día" / "Es de noche"), "Tamaño horizonte"
    // (integer only). PonTexto passes the text through the bounded field
    // setters and only stores; it computes nothing.
    void DameTexto(Texto nombre, Texto& valor) const override;
    void DameReal(Texto nombre, float& valor) const override;
    void DameEntero(Texto nombre, std::int32_t& valor) const override;
    void DameLogico(Texto nombre, bool& valor) const override;
    void DameEstado(Texto nombre, std::int32_t& estado) const override;
    void PonTexto(Texto nombre, Texto valor) override;

private:
    enum Estado {
        kLatitud,
        kMes,
        kDia,
        kHora,
        kAcimut,
        kAltura,
        kEsDeDia,
        kInclinacion,
        kOrientacion,
        kAlbedo,
        kNumEstados
    };

    // Day test of the hour against a sunrise and sunset.
    static bool SolSobreHorizonte(float salida, float puesta, float hora);

    // What depends only on the latitude and the date. A sun path or a day of
    // hours asks for the same date over and over, and a year of hours for the
    // same latitude, so the last ones are kept; the values are those a fresh
    // computation gives.
    struct DatosDia {
        bool latitudValida = false;
        std::uint32_t latitud = 0;  // bits of the float, so that -0 is not 0
        double senLat = 0.0, cosLat = 0.0, tanLat = 0.0;
        bool fechaValida = false;
        int mes = 0, dia = 0;
        double declinacion = 0.0;
        float salida = -1.0f, puesta = -1.0f;
        double senDec = 0.0, cosDec = 0.0;
        double limite = 0.0;  // tan(declination) / tan(latitude)
    };
    const DatosDia& Dia(float latitud, int mes, int dia);

    float latitud_ = 36.82f;
    std::int32_t mes_ = 1;
    std::int32_t dia_ = 1;
    float hora_ = 0.0f;
    float acimut_ = 0.0f;
    float altura_ = 0.0f;
    std::vector<float> horizonteX_;
    std::vector<float> horizonteY_;
    float inclinacion_ = 90.0f;
    float orientacion_ = 0.0f;
    float albedo_ = 0.2f;
    std::int32_t estados_[kNumEstados];
    double declinacion_ = 0.0;
    bool esDeDia_ = false;
    float salida_ = -1.0f;
    float puesta_ = -1.0f;
    DatosDia ultimoDia_;
};

}  // namespace orvena
