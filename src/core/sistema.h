// The reasons of the operating system's errors in the user's language: the C
// library's texts depend on the locale and are English in ours.
#pragma once

#include <string>
#include <system_error>

namespace orvena {

// The reason of an errno value: "no existe", "no hay permiso", "el disco
// está lleno"… Codes without a wording of their own give "error del sistema
// N (text)".
std::string MotivoSistema(int codigo);
std::string MotivoSistema(const std::error_code& ec);

}  // namespace orvena
