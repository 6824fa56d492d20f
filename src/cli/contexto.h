// Shared state of orvena-cli: the global options and the exit codes. Each
// command lives in its own file and registers itself with Registrar*().
#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace orvena::cli {

inline constexpr int kSalidaBien = 0;
inline constexpr int kSalidaDatos = 1;  // bad or missing data; notice on stderr
inline constexpr int kSalidaUso = 2;    // usage error

struct Contexto {
    std::string instalacion;   // --instalacion DIR (empty: the executable's dir)
    std::string separador;     // --separador-decimal "," or "." (empty: locale)
    bool json = false;         // --json
    int codigo = kSalidaBien;  // set by the command that ran

    // Applies the global options: the decimal separator and the installation
    // directory (made current). Call at the start of every command.
    void Preparar() const;
};

// A float as a JSON number: the shortest decimal that reads back to the same
// float (36.85, not 36.849998474121094).
double NumeroJson(float valor);

// Prints a JSON value on standard output (dump with 2-space indent).
void ImprimirJson(const nlohmann::json& valor);

// One per command file.
void RegistrarLocalidades(CLI::App& app, Contexto& ctx);
void RegistrarInforme(CLI::App& app, Contexto& ctx);
void RegistrarPsicrometria(CLI::App& app, Contexto& ctx);  // psicro
void RegistrarSolar(CLI::App& app, Contexto& ctx);         // sol, trayectoria
void RegistrarMeteo(CLI::App& app, Contexto& ctx);         // horario, estadisticas, exportar
void RegistrarDiasExtremos(CLI::App& app, Contexto& ctx);  // dias-extremos
void RegistrarImportar(CLI::App& app, Contexto& ctx);      // importar-epw, sintetizar

}  // namespace orvena::cli
