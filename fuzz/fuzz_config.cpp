// config.ini: the key/value reader and the directory keys.
#include <string>

#include "core/directorios.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    auto lector =
        orvena::LeerBDL::DesdeTexto(std::string(reinterpret_cast<const char*>(datos), tam));
    for (const char* clave : {"PER ", "MET ", "RES ", "EXE "}) {
        std::string v;
        if (lector.BuscarClave(clave, v) == 0) (void)orvena::QuitarComillas(v);
        float r = 0;
        lector.BuscarReal(clave, r);
    }
    return 0;
}
