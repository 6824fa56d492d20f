#include "ui/psicrometria/lectura_psicro.h"

#include <algorithm>

#include "core/regional.h"
#include "psychrometrics/corriente_aire.h"
#include "psychrometrics/psicrometrico.h"
#include "weather/leer_met.h"

namespace orvena {

std::optional<LecturaPsicro> LeerPunto(const Psicrometrico& diagrama, float x, float y) {
    // Before the first drawing there is no mapping to read through.
    if (!(diagrama.DameAncho() > 0) || !(diagrama.DameAlto() > 0)) return std::nullopt;
    const float t = diagrama.TdeX(x);
    const float w = diagrama.WdeY(y);
    const float p = diagrama.DameParametro(15);
    CorrienteAire aire;
    aire.pont_hr(t, 100.0f, p);
    if (w > aire.dame("w")) return std::nullopt;
    LecturaPsicro r;
    r.t = FormatearNumero(t, "#0.##");
    r.w = FormatearNumero(w, "#0.####");
    aire.pont_w(t, w, p);
    r.h = FormatearNumero(static_cast<double>(aire.dame("h")), "#0.##");
    r.hr = FormatearNumero(static_cast<double>(aire.dame("hr")), "#0.##");
    r.ve = FormatearNumero(static_cast<double>(aire.dame("ve")), "#0.####");
    r.tr = FormatearNumero(static_cast<double>(aire.dame("tr")), "#0.##");
    r.th = FormatearNumero(static_cast<double>(aire.dame("th")), "#0.##");
    r.presion = FormatearNumero(p, "#0");
    return r;
}

std::vector<EstadoHorario> EstadosHorarios(const LeerMet& met, const IntervaloPsicro& iv) {
    const int i0 = LeerMet::IndiceHora(iv.mesIni, iv.diaIni, iv.horaIni);
    const int i1 = LeerMet::IndiceHora(iv.mesFin, iv.diaFin, iv.horaFin);
    std::vector<EstadoHorario> estados;
    // Only indices of the year are read; the walk still starts at the range's
    // own first hour so that the hour of the day stays in step.
    const int desde = std::max(i0, 0);
    const int hasta = std::min(i1, LeerMet::kHoras - 1);
    if (desde > hasta) return estados;
    std::vector<float> secas(LeerMet::kHoras, 0.0f), humedades(LeerMet::kHoras, 0.0f);
    met.CopiarTemperaturaSeca(secas.data(), desde, hasta);
    met.CopiarHumedadAbsoluta(humedades.data(), desde, hasta);
    estados.reserve(static_cast<std::size_t>(hasta - desde + 1));
    int mes = iv.mesIni, dia = iv.diaIni, hora = iv.horaIni;
    for (int i = i0; i <= hasta; ++i) {
        if (i >= desde && hora >= iv.horaDesde && hora <= iv.horaHasta) {
            estados.push_back(
                {secas[static_cast<std::size_t>(i)], humedades[static_cast<std::size_t>(i)]});
        }
        LeerMet::SiguienteHora(mes, dia, hora);
    }
    return estados;
}

}  // namespace orvena
