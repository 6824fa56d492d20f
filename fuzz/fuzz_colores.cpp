// orv.inp: the 21 chart colours.
#include "fuzz_util.h"
#include "programa/configuracion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    orvena::fuzz::FicheroTemporal f(datos, tam);
    orvena::Configuracion c;
    c.LeerColores(f.Ruta());
    for (int i = 0; i < orvena::kNumColores; ++i) (void)c.DameColor(i, 0);
    return 0;
}
