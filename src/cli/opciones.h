// What a person types on the command line, read strictly and forgivingly at
// once: numbers are checked against the same limits as the calculators'
// bounded parsers and a bad one is a usage error (never replaced by a
// default); names of localities and magnitudes are found whatever the letter
// case, accents or degree sign; relative paths mean the working directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weather/magnitudes.h"

namespace orvena {
class Ciudad;
class ObjetoCiudad;
}  // namespace orvena

namespace orvena::cli {

// Puts the decimal separator of --separador-decimal (or the locale's) in
// force, so that the checks below already speak with it; Preparar does it
// again with the installation.
void SeparadorPedido(const std::string& separador);

// A usage error: "orvena-cli: " + the message on standard error.
void ErrorDeUso(const std::string& mensaje);
// A note on standard error about a rule that changed what was asked.
void Nota(const std::string& mensaje);

// A number for `opcion` written with either decimal mark, within
// [minimo, maximo] (inclusive, as the bounded parsers test them). Otherwise
// one usage error naming the option, the value and the range; nullopt.
std::optional<double> LeerReal(std::string_view opcion, const std::string& texto, double minimo,
                               double maximo);
// The same for a whole number.
std::optional<int> LeerEntero(std::string_view opcion, const std::string& texto, int minimo,
                              int maximo);

// Spanish month names, lower case.
extern const char* const kNombreMes[12];

// A month and a day that exist in the weather year; `hora` (when given) a
// whole hour 1..24. Usage error and false otherwise.
struct Fecha {
    int mes = 1, dia = 1, hora = 1;
};
bool LeerFecha(std::string_view opcion, const std::vector<std::string>& textos, Fecha& f);
bool LeerMesDia(std::string_view opcionMes, std::string_view opcionDia, const std::string& mes,
                const std::string& dia, int& m, int& d);

// Lower case and no accents, for comparing what a person typed ("Almería",
// "ALMERIA" and "almeria" fold to the same text); the degree sign becomes the
// ordinal indicator the labels use.
std::string Plegar(std::string_view texto);

// The catalogue's record for a typed name: the exact name first, then the
// one name equal ignoring case and accents. Otherwise an error on standard
// error ("Localidad desconocida", with "¿Quería decir …?" and the closest
// names) and nullptr.
const ObjetoCiudad* BuscarLocalidad(const Ciudad& catalogo, const std::string& nombre);
// The same for a province: its name as the catalogue spells it, or empty.
std::string BuscarProvincia(const Ciudad& catalogo, const std::string& nombre);

// The names closest to `nombre` among `candidatos` (at most `n`).
std::vector<std::string> Parecidos(const std::string& nombre,
                                   const std::vector<std::string>& candidatos, std::size_t n = 3);

// A magnitude by its label or export key, in any letter case, with ° or º.
// "altura" names the solar altitude, whose export key "h" is the enthalpy's
// option in psicro.
const Magnitud* BuscarMagnitudTecleada(std::string_view nombre);
// Every key with its label, one per line, for the message of an unknown
// magnitude; `admitida` selects the magnitudes the command takes.
std::string ListaDeMagnitudes(bool (*admitida)(const Magnitud&));

// A path typed on the command line, made absolute against the working
// directory; "" stays "".
std::string RutaAbsoluta(const std::string& ruta);

}  // namespace orvena::cli
