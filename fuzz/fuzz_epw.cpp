// EPW files: the whole preparation of an import (reading, gap filling,
// conversion to an hourly weather file and the monthly summary).
#include "fuzz_util.h"
#include "importer/importar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    orvena::fuzz::Silenciar();
    orvena::fuzz::FicheroTemporal f(datos, tam);
    const auto preparado = orvena::importacion::PrepararEpw(f.Ruta(), {});
    (void)preparado.informe.Lineas();
    return 0;
}
