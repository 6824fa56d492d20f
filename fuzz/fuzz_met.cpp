// Hourly weather files: the strict reader, then a day of derived magnitudes,
// a statistic and an export text over whatever was read.
#include "fuzz_util.h"
#include "weather/leer_met.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    orvena::fuzz::Silenciar();
    orvena::fuzz::FicheroTemporal f(datos, tam);
    static orvena::LeerMet met;
    if (!met.LeerFichero(f.Ruta())) return 0;
    met.PonerIntervalo(6, 21, 1, 6, 21, 24);
    met.PonerHorario(1, 24);
    met.CalcularPsicrometria(101325.0f);
    orvena::Estadisticas e;
    met.CalcularValores("Temperatura seca (ºC)", 15.0f, 25.0f, e);
    (void)met.TextoExportacion({"Temperatura seca (ºC)", "Humedad relativa (%)"});
    return 0;
}
