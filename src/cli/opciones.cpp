#include "cli/opciones.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "core/calendario.h"
#include "core/regional.h"
#include "locations/ciudad.h"

namespace orvena::cli {

const char* const kNombreMes[12] = {"enero",      "febrero", "marzo",     "abril",
                                    "mayo",       "junio",   "julio",     "agosto",
                                    "septiembre", "octubre", "noviembre", "diciembre"};

void SeparadorPedido(const std::string& separador) {
    if (separador.empty())
        SeparadorDesdeLocale();
    else
        PonSeparadorDecimal(separador[0]);
}

void ErrorDeUso(const std::string& mensaje) { std::cerr << "orvena-cli: " << mensaje << '\n'; }

void Nota(const std::string& mensaje) { std::cerr << "Nota: " << mensaje << '\n'; }

namespace {

std::string Limite(double v) { return FormatearGeneral(v); }

void FueraDeRango(std::string_view opcion, const std::string& texto, const std::string& que,
                  double minimo, double maximo) {
    ErrorDeUso(std::string(opcion) + ": «" + texto + "» no es válido; se admite " + que + " de " +
               Limite(minimo) + " a " + Limite(maximo));
}

}  // namespace

std::optional<double> LeerReal(std::string_view opcion, const std::string& texto, double minimo,
                               double maximo) {
    const auto v = ConvertirNumero(texto);
    // The bounds are those of 32-bit float fields, compared as the bounded
    // parsers compare them.
    const double max = static_cast<float>(maximo), min = static_cast<float>(minimo);
    if (!v || *v > max || *v < min) {
        FueraDeRango(opcion, texto, "un número", minimo, maximo);
        return std::nullopt;
    }
    return *v;
}

std::optional<int> LeerEntero(std::string_view opcion, const std::string& texto, int minimo,
                              int maximo) {
    const auto v = ConvertirNumero(texto);
    if (!v || *v != std::trunc(*v) || *v > maximo || *v < minimo) {
        FueraDeRango(opcion, texto, "un número entero", minimo, maximo);
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

bool LeerMesDia(std::string_view opcionMes, std::string_view opcionDia, const std::string& mes,
                const std::string& dia, int& m, int& d) {
    const auto vm = LeerEntero(opcionMes, mes, 1, 12);
    if (!vm) return false;
    const int dias = kDiasMes[static_cast<std::size_t>(*vm - 1)];
    const auto vd = ConvertirNumero(dia);
    if (!vd || *vd != std::trunc(*vd) || *vd < 1 || *vd > dias) {
        ErrorDeUso(std::string(opcionDia) + ": «" + dia + "» no es válido; " + kNombreMes[*vm - 1] +
                   " tiene días de 1 a " + std::to_string(dias));
        return false;
    }
    m = *vm;
    d = static_cast<int>(*vd);
    return true;
}

bool LeerFecha(std::string_view opcion, const std::vector<std::string>& textos, Fecha& f) {
    if (textos.size() != 3) {
        ErrorDeUso(std::string(opcion) + " lleva mes, día y hora");
        return false;
    }
    const std::string o(opcion);
    if (!LeerMesDia(o + " (mes)", o + " (día)", textos[0], textos[1], f.mes, f.dia)) return false;
    const auto h = LeerEntero(std::string(opcion) + " (hora)", textos[2], 1, 24);
    if (!h) return false;
    f.hora = *h;
    return true;
}

// ------------------------------------------------------------------- names

std::string Plegar(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c < 0x80) {
            r += static_cast<char>(std::tolower(c));
            continue;
        }
        const auto s = i + 1 < texto.size() ? static_cast<unsigned char>(texto[i + 1]) : 0;
        if (c == 0xC2 && (s == 0xB0 || s == 0xBA)) {  // ° and º
            r += "\xC2\xBA";
            ++i;
            continue;
        }
        if (c == 0xC3 && s >= 0x80 && s <= 0xBF) {
            // Latin-1 letters: upper case at 0x80..0x9E, lower case 0x20 above.
            static const char kBase[] = "aaaaaaaceeeeiiiidnooooo*ouuuuyts";
            const unsigned letra = (s & 0x1F);
            const char b = kBase[letra];
            if (b != '*' && !(letra == 0x1E || letra == 0x1F)) {
                r += b;
                ++i;
                continue;
            }
        }
        r += static_cast<char>(c);
    }
    return r;
}

namespace {

std::size_t Distancia(const std::string& a, const std::string& b) {
    std::vector<std::size_t> fila(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) fila[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = fila[0];
        fila[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t arriba = fila[j];
            fila[j] = std::min(
                {fila[j] + 1, fila[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonal = arriba;
        }
    }
    return fila[b.size()];
}

std::string Lista(const std::vector<std::string>& nombres) {
    std::string r;
    for (std::size_t i = 0; i < nombres.size(); ++i)
        r += (i == 0 ? "" : i + 1 == nombres.size() ? " o " : ", ") + ("«" + nombres[i] + "»");
    return r;
}

// The one candidate equal to `nombre` byte for byte, else the one equal
// folded; `empates` receives the folded matches when there are several.
const std::string* Elegir(const std::string& nombre, const std::vector<std::string>& candidatos,
                          std::vector<std::string>& empates) {
    for (const auto& c : candidatos)
        if (c == nombre) return &c;
    const std::string p = Plegar(nombre);
    const std::string* unico = nullptr;
    for (const auto& c : candidatos) {
        if (Plegar(c) != p) continue;
        if (std::find(empates.begin(), empates.end(), c) == empates.end()) empates.push_back(c);
        unico = &c;
    }
    return empates.size() == 1 ? unico : nullptr;
}

void Desconocido(const char* que, const std::string& nombre,
                 const std::vector<std::string>& candidatos, std::vector<std::string> empates) {
    std::string m = std::string(que) + " desconocida: «" + nombre + "»";
    if (empates.empty()) empates = Parecidos(nombre, candidatos);
    if (!empates.empty()) m += ". ¿Quería decir " + Lista(empates) + "?";
    std::cerr << m << '\n';
}

}  // namespace

std::vector<std::string> Parecidos(const std::string& nombre,
                                   const std::vector<std::string>& candidatos, std::size_t n) {
    const std::string p = Plegar(nombre);
    std::vector<std::pair<std::size_t, std::string>> d;
    for (const auto& c : candidatos) {
        const std::string q = Plegar(c);
        std::size_t dist = Distancia(p, q);
        // A typed beginning of a longer name counts as close.
        if (p.size() >= 3 && q.compare(0, p.size(), p) == 0) dist = std::min<std::size_t>(dist, 1);
        if (dist <= std::max<std::size_t>(2, p.size() / 3)) d.emplace_back(dist, c);
    }
    std::stable_sort(d.begin(), d.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> r;
    for (const auto& [dist, c] : d) {
        if (r.size() == n) break;
        if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
    }
    return r;
}

const ObjetoCiudad* BuscarLocalidad(const Ciudad& catalogo, const std::string& nombre) {
    std::vector<std::string> nombres;
    for (const auto& r : catalogo.Registros()) nombres.push_back(r.Localidad());
    std::vector<std::string> empates;
    if (const std::string* elegido = Elegir(nombre, nombres, empates))
        return catalogo.Busca(*elegido);
    Desconocido("Localidad", nombre, nombres, empates);
    return nullptr;
}

std::string BuscarProvincia(const Ciudad& catalogo, const std::string& nombre) {
    std::vector<std::string> provincias;
    catalogo.DameLista("Provincias", provincias);
    std::vector<std::string> empates;
    if (const std::string* elegida = Elegir(nombre, provincias, empates)) return *elegida;
    Desconocido("Provincia", nombre, provincias, empates);
    return {};
}

// -------------------------------------------------------------- magnitudes

const Magnitud* BuscarMagnitudTecleada(std::string_view nombre) {
    const std::string p = Plegar(nombre);
    if (p == "altura") return BuscarPorClave("h");
    for (const auto& m : TablaMagnitudes())
        if (Plegar(m.etiqueta) == p || (m.Exportable() && Plegar(m.clave) == p)) return &m;
    return nullptr;
}

std::string ListaDeMagnitudes(bool (*admitida)(const Magnitud&)) {
    std::string r;
    for (const auto& m : TablaMagnitudes()) {
        if (!admitida(m)) continue;
        std::string clave = m.clave.empty() ? std::string("-") : std::string(m.clave);
        if (m.columna == Columna::Altura) clave += " (o altura)";
        if (!r.empty()) r += '\n';
        r += "  " + clave;
        r.append(clave.size() < 18 ? 18 - clave.size() : 1, ' ');
        r += m.etiqueta;
    }
    return r;
}

// ------------------------------------------------------------------- paths

std::string RutaAbsoluta(const std::string& ruta) {
    if (ruta.empty()) return ruta;
    std::error_code ec;
    auto a = std::filesystem::absolute(ruta, ec);
    return ec ? ruta : a.lexically_normal().string();
}

}  // namespace orvena::cli
