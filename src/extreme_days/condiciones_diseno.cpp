#include "extreme_days/condiciones_diseno.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/lineas.h"
#include "core/regional.h"

namespace orvena {

namespace {

std::string_view Recortar(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Campos(std::string_view linea) {
    std::vector<std::string_view> r;
    std::size_t p = 0;
    while (true) {
        const std::size_t q = linea.find(',', p);
        r.push_back(Recortar(linea.substr(p, q == std::string_view::npos ? q : q - p)));
        if (q == std::string_view::npos) break;
        p = q + 1;
    }
    return r;
}

std::string Minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool Numero(std::string_view s, double& v) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && fin == s.data() + s.size() && std::isfinite(v);
}

}  // namespace

LecturaCondiciones LeerCondicionesDiseno(std::string_view linea, CondicionesDiseno& condiciones,
                                         std::string* motivo) {
    const auto f = Campos(linea);
    auto danadas = [&](std::size_t campo, const std::string& que) {
        if (motivo) *motivo = "DESIGN CONDITIONS, campo " + std::to_string(campo + 1) + ": " + que;
        return LecturaCondiciones::Danadas;
    };
    if (f.empty() || Minusculas(f[0]) != "design conditions")
        return danadas(0, "la línea no es la de las condiciones de diseño.");
    double n = 0;
    if (f.size() < 2 || !Numero(f[1], n) || n < 0 || n != std::floor(n))
        return danadas(
            1, "el número de conjuntos no es un entero: " + Citar(f.size() < 2 ? "" : f[1]) + ".");
    if (n == 0) return LecturaCondiciones::Ausentes;

    // The first label of each group after the source text.
    auto buscar = [&](std::string_view etiqueta) {
        for (std::size_t i = 3; i < f.size(); ++i)
            if (Minusculas(f[i]) == etiqueta) return i;
        return f.size();
    };
    const std::size_t cal = buscar("heating"), ref = buscar("cooling");
    if (cal == f.size()) return danadas(f.size() - 1, "falta el grupo «Heating».");
    if (ref == f.size()) return danadas(f.size() - 1, "falta el grupo «Cooling».");

    CondicionesDiseno c;
    c.fuente = std::string(f.size() > 2 ? f[2] : "");
    auto valor = [&](std::size_t i, double minimo, double maximo, double& v) {
        return i < f.size() && Numero(f[i], v) && v >= minimo && v <= maximo;
    };
    auto mes = [&](std::size_t i, int& m) {
        double v = 0;
        if (!valor(i, 1, 12, v) || v != std::floor(v)) return false;
        m = static_cast<int>(v);
        return true;
    };
    auto temperatura = [&](std::size_t i, float& t) {
        double v = 0;
        if (!valor(i, -90, 70, v)) return false;
        t = static_cast<float>(v);
        return true;
    };
    // A field named by what it is and, for a design value, its share of
    // the hours ("seca al 99,6 %", with the decimal mark in force).
    auto campoMalo = [&](std::size_t i, const char* que, double porcentaje = -1) {
        std::string nombre = que;
        if (porcentaje >= 0) nombre += " al " + FormatearNumero(porcentaje, "0.#") + " %";
        return danadas(i,
                       nombre + ": " + Citar(i < f.size() ? f[i] : "") + " no es un valor válido.");
    };
    if (!mes(cal + 1, c.mesFrio)) return campoMalo(cal + 1, "mes más frío");
    if (!temperatura(cal + 2, c.seca996)) return campoMalo(cal + 2, "seca", 99.6);
    if (!temperatura(cal + 3, c.seca990)) return campoMalo(cal + 3, "seca", 99);
    if (!mes(ref + 1, c.mesCalido)) return campoMalo(ref + 1, "mes más cálido");
    struct {
        std::size_t desfase;
        float* destino;
        const char* nombre;
        double porcentaje;
    } const refrigeracion[] = {
        {3, &c.seca004, "seca", 0.4}, {4, &c.humeda004, "húmeda coincidente", 0.4},
        {5, &c.seca010, "seca", 1},   {6, &c.humeda010, "húmeda coincidente", 1},
        {7, &c.seca020, "seca", 2},   {8, &c.humeda020, "húmeda coincidente", 2},
    };
    for (const auto& r : refrigeracion)
        if (!temperatura(ref + r.desfase, *r.destino))
            return campoMalo(ref + r.desfase, r.nombre, r.porcentaje);
    condiciones = std::move(c);
    return LecturaCondiciones::Leidas;
}

bool CabeceraDeAnoSintetico(const std::vector<std::string>& lineas) {
    for (const std::string& l : lineas) {
        const std::string m = Minusculas(l);
        if (m.rfind("location", 0) == 0) {
            const auto f = Campos(l);
            if (f.size() > 4 && Minusculas(f[4]) == "swec") return true;
        } else if (m.rfind("comments", 0) == 0 && m.find("synthetic") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace orvena
