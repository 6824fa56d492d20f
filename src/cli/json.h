// JSON as the command line writes it: laid out as nlohmann::json's dump(2),
// with every floating-point number in its shortest round-trip form (the
// library's own writer sometimes gives 17 digits where fewer read back).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace orvena::cli {

// Writes a float at p (room for 40 characters) and returns the end: the
// shortest decimal that reads back to the same float, ".0" after a whole
// number, null when it is not finite.
char* EscribirNumeroJson(char* p, float valor);
void AnadirNumeroJson(std::string& salida, float valor);
// The same for a double: its own shortest round-trip decimal. For a double
// that came from a float through its shortest decimal (NumeroJson) this is
// the float's decimal again.
void AnadirNumeroJson(std::string& salida, double valor);

// The whole value with a 2-space indent.
std::string TextoJson(const nlohmann::json& j);
std::string TextoJson(const nlohmann::ordered_json& j);

}  // namespace orvena::cli
