// Installation directories and data-file paths, and the whole-file key/value
// reader used for config.ini and the colours file.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace orvena {

class LeerBDL {
public:
    explicit LeerBDL(const std::string& ruta);
    // Builds from bytes already in memory (same transformation as a file).
    static LeerBDL DesdeTexto(const std::string& bytes);

    bool HayTexto() const { return texto_.has_value(); }
    const std::string& Texto() const;

    // 0 when the key was found and its value copied, -1 when it is absent
    // (destination unchanged).
    int BuscarClave(const std::string& clave, std::string& destino) const;
    int BuscarReal(const std::string& clave, float& destino) const;

private:
    LeerBDL() = default;
    void Cargar(const std::string& bytes);
    std::optional<std::string> texto_;
};

class Directorios {
public:
    // The shared instance, built on first use from the program directory
    // (see PonDirectorioPrograma; core/instalacion.h chooses the user's).
    static Directorios& Instancia();
    // Discards the shared instance; the next Instancia() builds a new one.
    static void Liberar();
    // The program directory the next built instance uses: the executable's
    // directory unless set (--instalacion, tests). Ends with '/'.
    static void PonDirectorioPrograma(std::string dir);
    static std::string DirectorioEjecutable();

    std::string RutaPER(const std::string& fichero) const { return Ruta(per_, fichero); }
    std::string RutaEXE(const std::string& fichero) const { return Ruta(exe_, fichero); }
    std::string RutaMET(const std::string& fichero) const { return Ruta(met_, fichero); }
    std::string RutaRES(const std::string& fichero) const { return Ruta(res_, fichero); }
    // The installation directory, absolute, ending with '/'.
    const std::string& DirectorioPrograma() const { return programa_; }
    // Empty when config.ini was read and usable; else its path and the reason
    // (missing, unreadable, empty, damaged). Every path is still built, so
    // that the reader of each file can say what it cannot open.
    const std::string& MotivoConfig() const { return motivoConfig_; }

    // Reads config.ini in `dirPrograma`. The working directory is left as it
    // is: every path is built from the (absolute) installation directory.
    explicit Directorios(std::string dirPrograma);

private:
    std::string Ruta(const std::string& dir, const std::string& fichero) const;
    std::string programa_, per_, met_, res_, exe_, motivoConfig_;
};

// What makes the config.ini at `ruta` unusable, with its path; empty when it
// exists, can be read, is not empty and names the weather directory.
std::string DiagnosticarConfig(const std::string& ruta);

// Removes a leading double quote and everything from the next one on.
std::string QuitarComillas(const std::string& valor);

}  // namespace orvena
