// Notices to the user. The calculators hand (text, title, icon) to a sink,
// so that they never depend on how a front end shows it: a windowed front end
// shows a modal box, the command line prints "Título: texto" to standard
// error, tests record them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orvena {

enum class Icono { Ninguno, Informacion, Error, Aviso };

struct Aviso {
    std::string texto;
    std::string titulo;
    Icono icono = Icono::Ninguno;
};

class SumideroAvisos {
public:
    virtual ~SumideroAvisos() = default;
    virtual void Mostrar(const Aviso& aviso) = 0;
};

// Prints "Título: texto" to standard error (trailing blanks and line breaks
// of the catalogue texts trimmed).
class SumideroConsola final : public SumideroAvisos {
public:
    void Mostrar(const Aviso& aviso) override;
};

// Keeps every notice for tests.
class SumideroGrabador final : public SumideroAvisos {
public:
    void Mostrar(const Aviso& aviso) override { avisos.push_back(aviso); }
    std::vector<Aviso> avisos;
    // "Título: texto" of each notice, as the console would print it.
    std::vector<std::string> Formateados() const;
    void Vaciar() { avisos.clear(); }
};

// The sink in force (the console one unless changed). Returns the previous.
SumideroAvisos* PonSumidero(SumideroAvisos* sumidero);
SumideroAvisos& DameSumidero();

// Shows a notice through the sink in force.
void Avisar(std::string texto, std::string titulo, Icono icono);

// "Título: texto" with the text's trailing blanks and line ends removed.
std::string FormatearAviso(const Aviso& aviso);

// Installs a sink for the life of a scope (tests).
class SumideroTemporal {
public:
    explicit SumideroTemporal(SumideroAvisos& s) : anterior_(PonSumidero(&s)) {}
    ~SumideroTemporal() { PonSumidero(anterior_); }
    SumideroTemporal(const SumideroTemporal&) = delete;
    SumideroTemporal& operator=(const SumideroTemporal&) = delete;

private:
    SumideroAvisos* anterior_;
};

}  // namespace orvena
