#include "extreme_days/gdr.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/codificacion.h"
#include "core/ficheros.h"
#include "core/lineas.h"

namespace orvena {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> Campos(std::string_view linea) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && EsBlanco(linea[i])) ++i;
        std::size_t j = i;
        while (j < linea.size() && !EsBlanco(linea[j])) ++j;
        if (j > i) r.push_back(linea.substr(i, j - i));
        i = j;
    }
    return r;
}

// A whole field as a finite number ("12.5", "-3", "+1e2"); anything else,
// a comma as decimal mark included, is not a number.
bool LeerNumero(std::string_view campo, float& valor) {
    if (!campo.empty() && campo.front() == '+') campo.remove_prefix(1);
    double v = 0;
    auto [fin, ec] = std::from_chars(campo.data(), campo.data() + campo.size(), v);
    if (ec != std::errc() || fin != campo.data() + campo.size() || !std::isfinite(v)) return false;
    if (std::fabs(v) > 3.4e38) return false;
    valor = static_cast<float>(v);
    return true;
}

constexpr const char* kFilas[6] = {"medias de las temperaturas máximas",
                                   "medias de las temperaturas mínimas",
                                   "desviaciones de las máximas",
                                   "desviaciones de las mínimas",
                                   "radiación global diaria",
                                   "humedad absoluta media"};

}  // namespace

LecturaGDR BuscarRegistroGDREnTexto(std::string_view texto, const std::string& nombre,
                                    const std::string& corta, RegistroGDR& registro,
                                    std::string* motivo) {
    auto danado = [&](int linea, const std::string& que) {
        if (motivo) *motivo = nombre + ", línea " + std::to_string(linea) + ": " + que;
        return LecturaGDR::Danado;
    };
    Lineas lineas(texto);
    std::string_view linea;
    for (int n = 1; n <= kRegistrosGDR; ++n) {
        // The header is the next line that is not blank.
        std::vector<std::string_view> cabecera;
        bool hay = false;
        while ((hay = lineas.Siguiente(linea))) {
            cabecera = Campos(linea);
            if (!cabecera.empty()) break;
        }
        if (!hay) break;  // end of file: an empty short name never matches
        if (cabecera[0] != corta) {
            for (int k = 0; k < 6; ++k) lineas.Siguiente(linea);
            continue;
        }

        const int lineaCabecera = lineas.Numero();
        RegistroGDR r;
        r.corta = std::string(cabecera[0]);
        if (cabecera.size() < 6)
            return danado(lineaCabecera, "la cabecera del registro " + r.corta +
                                             " no tiene sus seis campos (nombre, zona, latitud, "
                                             "dos números y factor de muestra).");
        r.zona = std::string(cabecera[1]);
        for (std::size_t k = 2; k < 6; ++k) {
            float v = 0;
            if (!LeerNumero(cabecera[k], v))
                return danado(lineaCabecera, "el campo " + std::to_string(k + 1) +
                                                 " de la cabecera del registro " + r.corta +
                                                 " no es un número: \"" + Extracto(cabecera[k]) +
                                                 "\".");
            if (k == 2) r.latitud = v;  // fields 4 and 5 are only checked
            if (k == 5) r.factorMuestra = v;
        }
        for (std::size_t fila = 0; fila < 6; ++fila) {
            if (!lineas.Siguiente(linea))
                return danado(lineas.Numero() + 1, "el registro " + r.corta +
                                                       " termina antes de la fila de " +
                                                       kFilas[fila] + ".");
            const auto campos = Campos(linea);
            std::size_t leidos = 0;
            for (; leidos < 12 && leidos < campos.size(); ++leidos)
                if (!LeerNumero(campos[leidos], r.mensual[fila][leidos])) break;
            if (leidos < 12)
                return danado(lineas.Numero(), "la fila de " + std::string(kFilas[fila]) +
                                                   " del registro " + r.corta + " tiene " +
                                                   std::to_string(leidos) +
                                                   " valores mensuales legibles; se esperaban 12.");
        }
        registro = std::move(r);
        return LecturaGDR::Encontrado;
    }
    return LecturaGDR::SinRegistro;
}

LecturaGDR BuscarRegistroGDR(const std::string& ruta, const std::string& corta,
                             RegistroGDR& registro, std::string* motivo) {
    std::string bytes;
    if (!LeerBytes(ruta, bytes, motivo)) return LecturaGDR::SinFichero;
    return BuscarRegistroGDREnTexto(DesdeFichero(bytes), ruta, corta, registro, motivo);
}

}  // namespace orvena
