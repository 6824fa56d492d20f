// LocalidadesCC: the location catalogue.
#include "fuzz_util.h"
#include "locations/ciudad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    orvena::fuzz::Silenciar();
    orvena::fuzz::FicheroTemporal f(datos, tam);
    orvena::Ciudad c(f.Ruta());
    std::vector<std::string> provincias;
    c.DameLista("Provincias", provincias);
    for (const auto& p : provincias) {
        std::vector<std::string> locs;
        c.DameListaDe("Localidades", p, locs);
        for (const auto& l : locs) {
            std::string v;
            c.DameDatoDe(l, "Latitud", v);
            c.DameDatoDe(l, "Fichero", v);
        }
    }
    return 0;
}
