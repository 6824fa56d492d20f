#include "core/directorios.h"

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <memory>

#include "core/ficheros.h"

namespace orvena {

// ---------------------------------------------------------------- LeerBDL

LeerBDL::LeerBDL(const std::string& ruta) {
    std::string bytes;
    if (LeerBytes(ruta, bytes)) Cargar(bytes);
}

LeerBDL LeerBDL::DesdeTexto(const std::string& bytes) {
    LeerBDL r;
    r.Cargar(bytes);
    return r;
}

const std::string& LeerBDL::Texto() const {
    static const std::string vacio;
    return texto_ ? *texto_ : vacio;
}

// Every line end becomes " \n " (or " \r ") and runs of blanks shrink to one,
// so that a key's trailing blank matches whatever spacing the file used. The
// result grows as needed: no size limit relative to the file.
void LeerBDL::Cargar(const std::string& bytes) {
    std::string r;
    r.reserve(bytes.size() + bytes.size() / 2 + 1);
    for (char c : bytes) {
        if (c == '\n' || c == '\r') {
            r.push_back(' ');
            r.push_back(c);
            r.push_back(' ');
        } else if (c == ' ') {
            if (r.empty() || r.back() != ' ') r.push_back(' ');
        } else {
            r.push_back(c);
        }
    }
    texto_ = std::move(r);
}

// Finds the key and returns the position just after the equals sign that
// follows it, or npos. A key with no equals sign after it counts as absent.
static std::size_t TrasIgual(const std::string& texto, const std::string& clave) {
    if (clave.empty()) return std::string::npos;
    auto pos = texto.find(clave);
    if (pos == std::string::npos) return pos;
    auto igual = texto.find('=', pos + 1);
    if (igual == std::string::npos) return igual;
    return igual + 1;
}

// A quoted value that is never closed runs to the end of the text, and so
// does an unquoted value that ends the text without a blank after it.
int LeerBDL::BuscarClave(const std::string& clave, std::string& destino) const {
    const std::string& t = Texto();
    std::size_t i = TrasIgual(t, clave);
    if (i == std::string::npos) return -1;
    for (int n = 0; n < 100 && i < t.size() && t[i] == ' '; ++n) ++i;
    std::size_t fin;
    if (i < t.size() && t[i] == '"') {
        fin = t.find('"', i + 1);
        fin = (fin == std::string::npos) ? t.size() : fin + 1;
    } else {
        fin = t.find(' ', i);
        if (fin == std::string::npos) fin = t.size();
    }
    destino = t.substr(i, fin - i);
    return 0;
}

int LeerBDL::BuscarReal(const std::string& clave, float& destino) const {
    const std::string& t = Texto();
    std::size_t i = TrasIgual(t, clave);
    if (i == std::string::npos) return -1;
    while (i < t.size() && std::strchr(" \t\r\n\f\v", t[i]) && t[i] != '\0') ++i;
    if (i < t.size() && t[i] == '+') ++i;
    float v = 0;
    auto res = std::from_chars(t.data() + i, t.data() + t.size(), v);
    if (res.ec == std::errc()) destino = v;
    return 0;
}

// ----------------------------------------------------------- Directorios

namespace {
std::unique_ptr<Directorios> compartido;
std::string dirProgramaPedido;

std::string ConBarra(std::string dir) {
    for (char& c : dir)
        if (c == '\\') c = '/';
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}
}  // namespace

std::string QuitarComillas(const std::string& valor) {
    if (valor.empty() || valor.front() != '"') return valor;
    auto fin = valor.find('"', 1);
    return valor.substr(1, fin == std::string::npos ? std::string::npos : fin - 1);
}

std::string Directorios::DirectorioEjecutable() {
    std::string buf(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "./";
    buf.resize(static_cast<std::size_t>(n));
    auto barra = buf.rfind('/');
    return barra == std::string::npos ? "./" : buf.substr(0, barra + 1);
}

void Directorios::PonDirectorioPrograma(std::string dir) { dirProgramaPedido = std::move(dir); }

Directorios& Directorios::Instancia() {
    if (!compartido)
        compartido = std::make_unique<Directorios>(
            dirProgramaPedido.empty() ? DirectorioEjecutable() : dirProgramaPedido);
    return *compartido;
}

void Directorios::Liberar() { compartido.reset(); }

// Configured directories may be written with Windows backslashes ("meteo\")
// or slashes; a directory written without its final separator gets one.
Directorios::Directorios(std::string dirPrograma) : programa_(ConBarra(std::move(dirPrograma))) {
    if (::chdir(programa_.c_str()) != 0) {
        // The directory does not exist: the paths still point there, and the
        // files' own readers report what they cannot open.
    }
    LeerBDL config(programa_ + "config.ini");
    std::string* destinos[] = {&per_, &met_, &res_, &exe_};
    const char* claves[] = {"PER ", "MET ", "RES ", "EXE "};
    for (int i = 0; i < 4; ++i) {
        config.BuscarClave(claves[i], *destinos[i]);
        *destinos[i] = ConBarra(QuitarComillas(*destinos[i]));
    }
}

std::string Directorios::Ruta(const std::string& dir, const std::string& fichero) const {
    return programa_ + dir + fichero;
}

}  // namespace orvena
