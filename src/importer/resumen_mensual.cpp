#include "importer/resumen_mensual.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/lineas.h"

namespace orvena::importacion {

namespace {

bool EnBlanco(std::string_view l) { return l.find_first_not_of(" \t") == std::string_view::npos; }

// White-space separated words of a line.
std::vector<std::string_view> Palabras(std::string_view l) {
    std::vector<std::string_view> r;
    std::size_t p = 0;
    while (true) {
        p = l.find_first_not_of(" \t", p);
        if (p == std::string_view::npos) break;
        std::size_t f = l.find_first_of(" \t", p);
        if (f == std::string_view::npos) f = l.size();
        r.push_back(l.substr(p, f - p));
        p = f;
    }
    return r;
}

bool Real(std::string_view s, float& v) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

void Media(const std::vector<double>& x, float& media, float* desv) {
    double s = 0;
    for (double v : x) s += v;
    double m = s / static_cast<double>(x.size());
    media = static_cast<float>(m);
    if (desv) {
        double q = 0;
        for (double v : x) q += (v - m) * (v - m);
        *desv = static_cast<float>(std::sqrt(q / static_cast<double>(x.size())));
    }
}

}  // namespace

ResumenMensual Resumir(const SerieHoraria& s) {
    ResumenMensual r;
    for (int m = 0; m < 12; ++m) {
        std::vector<double> maximas, minimas, globales;
        double humedad = 0;
        const int dias = kDiasMes[static_cast<std::size_t>(m)];
        const int d0 = kDiasAntes[static_cast<std::size_t>(m)];
        for (int d = d0; d < d0 + dias; ++d) {
            double mx = -1e9, mn = 1e9, g = 0;
            for (int h = 0; h < 24; ++h) {
                auto i = static_cast<std::size_t>(d * 24 + h);
                mx = std::max(mx, static_cast<double>(s.seca[i]));
                mn = std::min(mn, static_cast<double>(s.seca[i]));
                g += static_cast<double>(s.directa[i]) + s.difusa[i];
                humedad += s.humedad[i];
            }
            maximas.push_back(mx);
            minimas.push_back(mn);
            globales.push_back(g * 3.6);
        }
        auto k = static_cast<std::size_t>(m);
        Media(maximas, r.mediaMaxima[k], &r.desvMaxima[k]);
        Media(minimas, r.mediaMinima[k], &r.desvMinima[k]);
        Media(globales, r.radiacion[k], nullptr);
        r.humedad[k] = static_cast<float>(humedad / (dias * 24) * 1000);
    }
    return r;
}

std::string TextoRegistroGdr(const RegistroGdr& r) {
    std::string t;
    char b[200];
    std::snprintf(b, sizeof b, "%s %s %.2f %.2f %.0f %g\r\n", r.corta.c_str(), r.zona.c_str(),
                  static_cast<double>(r.latitud), static_cast<double>(r.longitud),
                  static_cast<double>(r.altitud), static_cast<double>(r.factorMuestra));
    t += b;
    const ResumenMensual& v = r.valores;
    struct {
        const Meses* valores;
        const char* formato;
    } filas[] = {{&v.mediaMaxima, "%.2f"}, {&v.mediaMinima, "%.2f"}, {&v.desvMaxima, "%.2f"},
                 {&v.desvMinima, "%.2f"},  {&v.radiacion, "%.0f"},   {&v.humedad, "%.3f"}};
    for (const auto& f : filas) {
        for (int m = 0; m < 12; ++m) {
            if (m > 0) t += ' ';
            std::snprintf(b, sizeof b, f.formato,
                          static_cast<double>((*f.valores)[static_cast<std::size_t>(m)]));
            t += b;
        }
        t += "\r\n";
    }
    return t;
}

namespace {

// A record's span of lines: header at `inicio`, six value lines after it.
struct Tramo {
    std::size_t inicio;
    RegistroGdr registro;
};

bool Trocear(const std::vector<std::string_view>& lineas, std::vector<Tramo>& tramos,
             std::string* motivo) {
    auto fallo = [&](std::size_t l, const std::string& que) {
        if (motivo) *motivo = "GDR.TXT:" + std::to_string(l + 1) + ": " + que;
        return false;
    };
    for (std::size_t i = 0; i < lineas.size();) {
        if (EnBlanco(lineas[i])) {
            ++i;
            continue;
        }
        if (i + 6 >= lineas.size()) return fallo(i, "registro incompleto: faltan líneas");
        Tramo t{i, {}};
        auto cab = Palabras(lineas[i]);
        if (cab.size() < 6) return fallo(i, "la cabecera del registro tiene menos de 6 datos");
        t.registro.corta = std::string(cab[0]);
        t.registro.zona = std::string(cab[1]);
        float* dest[] = {&t.registro.latitud, &t.registro.longitud, &t.registro.altitud,
                         &t.registro.factorMuestra};
        for (int k = 0; k < 4; ++k)
            if (!Real(cab[static_cast<std::size_t>(k + 2)], *dest[k]))
                return fallo(i, "la cabecera tiene un dato que no es un número: '" +
                                    Extracto(cab[static_cast<std::size_t>(k + 2)]) + "'");
        ResumenMensual& v = t.registro.valores;
        Meses* filas[] = {&v.mediaMaxima, &v.mediaMinima, &v.desvMaxima,
                          &v.desvMinima,  &v.radiacion,   &v.humedad};
        for (int f = 0; f < 6; ++f) {
            auto l = i + 1 + static_cast<std::size_t>(f);
            auto p = Palabras(lineas[l]);
            if (p.size() < 12) return fallo(l, "se esperan 12 valores mensuales");
            for (std::size_t m = 0; m < 12; ++m)
                if (!Real(p[m], (*filas[f])[m]))
                    return fallo(l, "no es un número: '" + Extracto(p[m]) + "'");
        }
        tramos.push_back(std::move(t));
        i += 7;
    }
    return true;
}

}  // namespace

bool LeerRegistrosGdr(std::string_view texto, std::vector<RegistroGdr>& registros,
                      std::string* motivo) {
    std::vector<Tramo> tramos;
    if (!Trocear(DividirLineas(texto), tramos, motivo)) return false;
    registros.clear();
    for (auto& t : tramos) registros.push_back(std::move(t.registro));
    return true;
}

std::string ReemplazarRegistrosGdr(std::string_view texto, const std::vector<RegistroGdr>& nuevos) {
    auto lineas = DividirLineas(texto);
    std::vector<Tramo> tramos;
    std::string sinUso;
    // A text that does not parse is kept whole and the records are appended:
    // nothing of what was there is lost.
    bool legible = Trocear(lineas, tramos, &sinUso);
    std::map<std::string, const RegistroGdr*> porNombre;
    for (const auto& n : nuevos) porNombre[n.corta] = &n;
    std::map<std::size_t, const RegistroGdr*> enLinea;
    if (legible)
        for (const auto& t : tramos) {
            auto it = porNombre.find(t.registro.corta);
            if (it != porNombre.end()) enLinea[t.inicio] = it->second;
        }
    std::string r;
    std::vector<bool> escrito(nuevos.size(), false);
    auto marcar = [&](const RegistroGdr* p) {
        escrito[static_cast<std::size_t>(p - nuevos.data())] = true;
    };
    for (std::size_t i = 0; i < lineas.size();) {
        auto it = enLinea.find(i);
        if (it != enLinea.end()) {
            if (!escrito[static_cast<std::size_t>(it->second - nuevos.data())])
                r += TextoRegistroGdr(*it->second);
            marcar(it->second);
            i += 7;  // a second record of the same name is dropped
            continue;
        }
        r.append(lineas[i].data(), lineas[i].size());
        r += "\r\n";
        ++i;
    }
    for (std::size_t k = 0; k < nuevos.size(); ++k)
        if (!escrito[k] && porNombre[nuevos[k].corta] == &nuevos[k])
            r += TextoRegistroGdr(nuevos[k]);
    return r;
}

}  // namespace orvena::importacion
