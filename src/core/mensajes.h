// The numbered message catalogue: callers name a notice by its number and
// pass one text argument.
#pragma once

#include <string>

namespace orvena {

class Error {
public:
    static Error& Instancia();
    // Formats entry `numero` with `texto` in place of its "%s" and shows it.
    // A number outside the catalogue shows a generic notice with the number.
    void Mostrar(int numero, const std::string& texto) const;
    // The formatted text of an entry (what Mostrar shows), for callers that
    // also print it.
    static std::string Formatear(int numero, const std::string& texto);
};

}  // namespace orvena
