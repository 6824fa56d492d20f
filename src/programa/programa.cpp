#include "programa/programa.h"

#include "extreme_days/dias_extremos.h"
#include "programa/configuracion.h"
#include "psychrometrics/psicrometrico.h"
#include "solar/posicion_solar.h"
#include "weather/leer_met.h"

namespace orvena {

Programa::Programa()
    : ObjetoBase("Programas"),
      colores_(Configuracion::Instancia()),
      psicro_(std::make_shared<Psicrometrico>()),
      met_(std::make_shared<LeerMet>()),
      solar_(std::make_shared<PosicionSolar>()),
      dias_(std::make_shared<DiasExtremos>()) {}

Programa::~Programa() = default;

}  // namespace orvena
