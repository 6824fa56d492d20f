// Helpers shared by the fuzz targets: the readers take file paths, so each
// input is written to a private temporary file first, and notices are
// swallowed.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/avisos.h"

namespace orvena::fuzz {

class SumideroMudo final : public SumideroAvisos {
public:
    void Mostrar(const Aviso&) override {}
};

inline void Silenciar() {
    static SumideroMudo mudo;
    PonSumidero(&mudo);
}

// Where the inputs are written: memory-backed when the machine has it, so
// that a busy disk never stalls a run into a timeout.
inline std::string DirectorioTemporal() {
    return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
}

// A temporary file holding the input, removed when the object goes.
class FicheroTemporal {
public:
    FicheroTemporal(const std::uint8_t* datos, std::size_t tam) {
        std::string plantilla = DirectorioTemporal() + "orvena_fuzz_XXXXXX";
        int fd = ::mkstemp(plantilla.data());
        ruta_ = plantilla;
        if (fd >= 0) {
            std::size_t hecho = 0;
            while (hecho < tam) {
                ssize_t n = ::write(fd, datos + hecho, tam - hecho);
                if (n <= 0) break;
                hecho += static_cast<std::size_t>(n);
            }
            ::close(fd);
        }
    }
    ~FicheroTemporal() { ::unlink(ruta_.c_str()); }
    FicheroTemporal(const FicheroTemporal&) = delete;
    FicheroTemporal& operator=(const FicheroTemporal&) = delete;
    const std::string& Ruta() const { return ruta_; }

private:
    std::string ruta_;
};

}  // namespace orvena::fuzz
