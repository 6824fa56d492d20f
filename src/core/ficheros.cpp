#include "core/ficheros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

#include "core/sistema.h"

namespace orvena {

namespace {
std::string Razon(const std::string& que, const std::string& ruta) {
    return que + " " + ruta + ": " + MotivoSistema(errno);
}
}  // namespace

bool LeerBytes(const std::string& ruta, std::string& bytes, std::string* motivo) {
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) {
        if (motivo) *motivo = Razon("no se puede abrir", ruta);
        return false;
    }
    // A regular file's size is known at once; other files are cut off below.
    struct stat st {};
    bool grande = ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) &&
                  static_cast<std::uintmax_t>(st.st_size) > kMaxBytesLectura;
    std::string r;
    char buf[65536];
    std::size_t n = 0;
    while (!grande && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (r.size() + n > kMaxBytesLectura) {
            grande = true;
            break;
        }
        r.append(buf, n);
    }
    bool error = std::ferror(f) != 0;
    std::fclose(f);
    if (grande) {
        if (motivo)
            *motivo = ruta + ": el fichero es demasiado grande (el máximo es " +
                      std::to_string(kMaxBytesLectura >> 20) + " MiB)";
        return false;
    }
    if (error) {
        if (motivo) *motivo = Razon("error al leer", ruta);
        return false;
    }
    bytes = std::move(r);
    return true;
}

namespace {
// Writes straight into a target that is not a regular file (a terminal, a
// pipe, /dev/stdout): there is nothing to replace atomically.
bool EscribirDirecto(const std::string& ruta, const std::string& bytes, std::string* motivo) {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) {
        if (motivo) *motivo = Razon("no se puede abrir", ruta);
        return false;
    }
    bool bien = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    bien = (std::fflush(f) == 0) && bien;
    if (std::fclose(f) != 0) bien = false;
    if (!bien && motivo) *motivo = Razon("error al escribir", ruta);
    return bien;
}
}  // namespace

namespace {

// One file of a replacement: its temporary beside the target, or a special
// file to be written in place.
struct Reemplazo {
    std::string ruta, destino, temporal;
    const std::string* bytes = nullptr;
    bool directo = false;
};

// Writes the temporary file completely (every write, the fsync and the close
// checked). A symbolic link is followed, so the file it names is replaced
// and the link kept; a special file is written in place later; a directory
// cannot be replaced.
bool Preparar(Reemplazo& r, std::string& razon) {
    r.destino = r.ruta;
    struct stat st {};
    if (::stat(r.ruta.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            razon = "no se puede reemplazar " + r.ruta + ": es un directorio";
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            r.directo = true;
            return true;
        }
        if (char* real = ::realpath(r.ruta.c_str(), nullptr)) {
            r.destino = real;
            std::free(real);
        }
    }
    // The temporary file lives beside the target so that rename() replaces
    // it within one file system.
    std::string temporal = r.destino + ".tmpXXXXXX";
    int fd = ::mkstemp(temporal.data());
    if (fd < 0) {
        razon = Razon("no se puede crear", r.ruta);
        return false;
    }
    r.temporal = temporal;
    bool bien = true;
    const char* p = r.bytes->data();
    std::size_t quedan = r.bytes->size();
    while (bien && quedan > 0) {
        ssize_t n = ::write(fd, p, quedan);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            bien = false;
            break;
        }
        p += n;
        quedan -= static_cast<std::size_t>(n);
    }
    if (bien && ::fsync(fd) != 0) bien = false;
    if (!bien) razon = Razon("error al escribir", r.ruta);
    if (::close(fd) != 0 && bien) {
        bien = false;
        razon = Razon("error al cerrar", r.ruta);
    }
    // mkstemp creates 0600; data files get the usual permissions.
    if (bien) ::chmod(r.temporal.c_str(), 0644);
    return bien;
}

bool Confirmar(Reemplazo& r, std::string& razon) {
    if (r.directo) return EscribirDirecto(r.ruta, *r.bytes, &razon);
    if (std::rename(r.temporal.c_str(), r.destino.c_str()) != 0) {
        razon = Razon("no se puede reemplazar", r.ruta);
        return false;
    }
    r.temporal.clear();
    return true;
}

void Descartar(const Reemplazo& r) {
    if (!r.temporal.empty()) ::unlink(r.temporal.c_str());
}

}  // namespace

bool EscribirAtomico(const std::string& ruta, const std::string& bytes, std::string* motivo) {
    return EscribirAtomicoVarios({{ruta, bytes}}, motivo);
}

bool EscribirAtomicoVarios(const std::vector<std::pair<std::string, std::string>>& ficheros,
                           std::string* motivo) {
    std::vector<Reemplazo> reemplazos(ficheros.size());
    for (std::size_t i = 0; i < ficheros.size(); ++i) {
        reemplazos[i].ruta = ficheros[i].first;
        reemplazos[i].bytes = &ficheros[i].second;
    }
    std::string razon;
    bool bien = true;
    for (auto& r : reemplazos)
        if (!(bien = Preparar(r, razon))) break;
    for (std::size_t i = 0; bien && i < reemplazos.size(); ++i)
        bien = Confirmar(reemplazos[i], razon);
    for (const auto& r : reemplazos) Descartar(r);
    if (!bien && motivo) *motivo = razon;
    return bien;
}

bool AnadirBytes(const std::string& ruta, const std::string& bytes) {
    std::FILE* f = std::fopen(ruta.c_str(), "ab");
    if (!f) return false;
    bool bien = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0) bien = false;
    return bien;
}

}  // namespace orvena
