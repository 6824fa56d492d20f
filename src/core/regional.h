// Regional settings and the display of numbers: the decimal separator comes
// from the user's locale and can be overridden.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvena {

// The decimal separator in force: '.' or ','.
char SeparadorDecimal();
void PonSeparadorDecimal(char separador);
// Reads LC_NUMERIC's decimal point (setlocale(LC_NUMERIC, "") then restores
// the C locale so that the C library keeps parsing with a point).
void SeparadorDesdeLocale();

// Makes a number text use the separator in force: commas become points under
// a point separator, points become commas otherwise. Always returns true.
bool AdaptarSeparador(std::string& texto);

// Formats with a display pattern: "0", "0.0", "0.00", "0.000", "0.0000",
// "#0", "#0.##", "#0.####". Nearest value, halves away from zero, the
// separator in force, no thousands separator, never "-0".
std::string FormatearNumero(double valor, std::string_view patron);
// Appends `valor` with `decimales` fixed decimals and `separador` as the
// decimal mark: the text FormatearNumero gives for the pattern "0.00…", fast
// (the hourly files and exports write hundreds of thousands of numbers).
void AnadirFijo(std::string& salida, float valor, int decimales, char separador);
// The general floating format: up to 15 significant digits, shortest form.
std::string FormatearGeneral(double valor);
// A float in its shortest form that reads back to the same float.
std::string FormatearGeneral(float valor);

// Converts a whole text to a number written with either separator, blanks
// around it allowed; nullopt when it is not a number.
std::optional<double> ConvertirNumero(std::string_view texto);

// Sets the separator for the life of a scope (tests).
class SeparadorTemporal {
public:
    explicit SeparadorTemporal(char s) : anterior_(SeparadorDecimal()) { PonSeparadorDecimal(s); }
    ~SeparadorTemporal() { PonSeparadorDecimal(anterior_); }
    SeparadorTemporal(const SeparadorTemporal&) = delete;
    SeparadorTemporal& operator=(const SeparadorTemporal&) = delete;

private:
    char anterior_;
};

}  // namespace orvena
