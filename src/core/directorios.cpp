#include "core/directorios.h"

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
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
    // A value that begins at the line end is empty ("EXE = " alone on its
    // line means the program directory itself).
    if (i < t.size() && (t[i] == '\n' || t[i] == '\r')) {
        destino.clear();
        return 0;
    }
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
// or slashes; a directory written without its final separator gets one. The
// program directory is made absolute once, so that every path built from it
// names the same file whatever the working directory is later: the process's
// working directory is never changed, and relative paths a user types keep
// meaning relative to where the user stands.
Directorios::Directorios(std::string dirPrograma) {
    std::error_code ec;
    std::filesystem::path absoluto = std::filesystem::absolute(dirPrograma, ec);
    programa_ = ConBarra(ec || dirPrograma.empty() ? dirPrograma : absoluto.string());
    if (programa_.empty()) programa_ = "./";
    const std::string ruta = programa_ + "config.ini";
    LeerBDL config(ruta);
    std::string* destinos[] = {&per_, &met_, &res_, &exe_};
    const char* claves[] = {"PER ", "MET ", "RES ", "EXE "};
    for (int i = 0; i < 4; ++i) {
        config.BuscarClave(claves[i], *destinos[i]);
        *destinos[i] = ConBarra(QuitarComillas(*destinos[i]));
        if (*destinos[i] == "./") destinos[i]->clear();  // the program directory itself
    }
    motivoConfig_ = DiagnosticarConfig(ruta);
}

// What is wrong with a config.ini, or empty when it can be used: it must
// exist, be readable, hold something, hold no NUL byte (a binary or UTF-16
// file read as text), and name the weather directory, the one key every
// installation needs.
std::string DiagnosticarConfig(const std::string& ruta) {
    std::string bytes, motivo;
    std::error_code ec;
    if (!std::filesystem::exists(ruta, ec)) return ruta + ": no existe";
    if (std::filesystem::is_directory(ruta, ec)) return ruta + ": es un directorio";
    if (!LeerBytes(ruta, bytes, &motivo)) return motivo;
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) return ruta + ": está vacío";
    if (bytes.find('\0') != std::string::npos)
        return ruta + ": está dañado (contiene bytes nulos; ¿no es un fichero de texto?)";
    std::string met;
    if (LeerBDL::DesdeTexto(bytes).BuscarClave("MET ", met) != 0)
        return ruta + ": está dañado (no indica el directorio meteorológico, clave «MET »)";
    return {};
}

std::string Directorios::Ruta(const std::string& dir, const std::string& fichero) const {
    return programa_ + dir + fichero;
}

}  // namespace orvena
