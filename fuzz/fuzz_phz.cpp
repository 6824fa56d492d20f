// Horizon profiles (.phz): the reader, then the profile handed to the
// editor and to the radiation on a surface.
#include <vector>

#include "fuzz_util.h"
#include "solar/horizonte.h"
#include "solar/posicion_solar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    orvena::fuzz::Silenciar();
    orvena::fuzz::FicheroTemporal f(datos, tam);
    orvena::PosicionSolar sol(40.0f, 6, 21, 12.0f);
    if (!sol.LeerHorizonte(f.Ruta())) return 0;
    const auto n = static_cast<std::size_t>(sol.TamanoHorizonte());
    std::vector<float> x(n), y(n);
    sol.ObtenerHorizonte("Horizonte X", x.data());
    sol.ObtenerHorizonte("Horizonte Y", y.data());
    orvena::PerfilHorizonte perfil;
    perfil.MostrarDesde(sol);
    perfil.AnadirPunto(10.0f, 20.0f);
    perfil.QuitarEn(0.0f, 0.0f);
    perfil.CopiarA(sol);
    return 0;
}
