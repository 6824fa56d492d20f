#include "cli/tabla_horaria.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/regional.h"
#include "weather/magnitudes.h"

namespace orvena::cli {

namespace {

constexpr std::size_t kTrozo = std::size_t{1} << 16;

struct Columnas {
    std::vector<const Magnitud*> magnitudes;
    std::vector<const float*> datos;
    std::vector<int> decimales;
    explicit Columnas(const LeerMet& met) {
        for (const auto& m : TablaMagnitudes()) {
            if (!m.Exportable()) continue;
            magnitudes.push_back(&m);
            datos.push_back(met.DameColumna(m.columna));
            decimales.push_back(DecimalesDe(m.formatoExportacion));
        }
    }
};

void AnadirEntero(std::string& s, int v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

}  // namespace

void AnadirNumeroJson(std::string& salida, float valor) {
    if (!std::isfinite(valor)) {
        salida += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, valor);
    // nlohmann::json prints a whole double with ".0"; a whole float does too
    // here so that both writers agree ("20.0").
    bool entero = true;
    for (const char* p = buf; p != r.ptr; ++p)
        if (*p == '.' || *p == 'e') entero = false;
    salida.append(buf, r.ptr);
    if (entero) salida += ".0";
}

void TablaHorariaCsv(const LeerMet& met, char separadorDecimal, std::string& s, Vaciado vaciar) {
    const Columnas c(met);
    const char sep = separadorDecimal == ',' ? ';' : ',';
    s += "mes";
    s += sep;
    s += "dia";
    s += sep;
    s += "hora";
    for (const auto* m : c.magnitudes) {
        s += sep;
        s += m->etiqueta;
    }
    s += '\n';
    met.RecorrerIntervalo([&](int i, int mes, int dia, int hora) {
        AnadirEntero(s, mes);
        s += sep;
        AnadirEntero(s, dia);
        s += sep;
        AnadirEntero(s, hora);
        for (std::size_t k = 0; k < c.datos.size(); ++k) {
            s += sep;
            AnadirFijo(s, c.datos[k][i] * c.magnitudes[k]->factor, c.decimales[k],
                       separadorDecimal);
        }
        s += '\n';
        if (s.size() > kTrozo) vaciar(s);
    });
    vaciar(s);
}

void TablaHorariaJson(const LeerMet& met, std::string& s, Vaciado vaciar) {
    const Columnas c(met);
    // The fixed part of each member: ",\n    \"key\": ".
    std::vector<std::string> prefijos;
    for (const auto* m : c.magnitudes)
        prefijos.push_back(",\n    \"" + std::string(m->clave) + "\": ");
    bool primero = true;
    s += '[';
    met.RecorrerIntervalo([&](int i, int mes, int dia, int hora) {
        s += primero ? "\n  {\n    \"mes\": " : ",\n  {\n    \"mes\": ";
        primero = false;
        AnadirEntero(s, mes);
        s += ",\n    \"dia\": ";
        AnadirEntero(s, dia);
        s += ",\n    \"hora\": ";
        AnadirEntero(s, hora);
        for (std::size_t k = 0; k < c.datos.size(); ++k) {
            s += prefijos[k];
            AnadirNumeroJson(s, c.datos[k][i] * c.magnitudes[k]->factor);
        }
        s += "\n  }";
        if (s.size() > kTrozo) vaciar(s);
    });
    s += primero ? "]\n" : "\n]\n";
    vaciar(s);
}

}  // namespace orvena::cli
