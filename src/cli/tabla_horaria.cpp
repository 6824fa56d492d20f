#include "cli/tabla_horaria.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "cli/json.h"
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
    std::size_t fila = 64;
    for (const auto* m : c.magnitudes) {
        prefijos.push_back(",\n    \"" + std::string(m->clave) + "\": ");
        fila += prefijos.back().size() + 40;
    }
    // The rows are laid out in a buffer of their own, flushed through `s`.
    std::vector<char> buffer(kTrozo + fila);
    char* const inicio = buffer.data();
    char* p = inicio;
    auto pon = [&p](std::string_view t) {
        std::memcpy(p, t.data(), t.size());
        p += t.size();
    };
    auto entero = [&p](int v) { p = std::to_chars(p, p + 16, v).ptr; };
    bool primero = true;
    s += '[';
    met.RecorrerIntervalo([&](int i, int mes, int dia, int hora) {
        pon(primero ? "\n  {\n    \"mes\": " : ",\n  {\n    \"mes\": ");
        primero = false;
        entero(mes);
        pon(",\n    \"dia\": ");
        entero(dia);
        pon(",\n    \"hora\": ");
        entero(hora);
        for (std::size_t k = 0; k < c.datos.size(); ++k) {
            pon(prefijos[k]);
            p = EscribirNumeroJson(p, c.datos[k][i] * c.magnitudes[k]->factor);
        }
        pon("\n  }");
        if (static_cast<std::size_t>(p - inicio) > kTrozo) {
            s.append(inicio, p);
            p = inicio;
            vaciar(s);
        }
    });
    s.append(inicio, p);
    s += primero ? "]\n" : "\n]\n";
    vaciar(s);
}

}  // namespace orvena::cli
