#include "extreme_days/dias_extremos.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/avisos.h"
#include "core/calendario.h"
#include "core/campos.h"
#include "core/codificacion.h"
#include "core/directorios.h"
#include "core/ficheros.h"
#include "core/mensajes.h"
#include "core/regional.h"
#include "extreme_days/gdr.h"
#include "locations/ciudad.h"
#include "solar/posicion_solar.h"

namespace orvena {

namespace {

// Every month's hours are divided by those of a 31-day month.
constexpr float kHorasMesLargo = 744.0f;

const char* const kNombreMes[12] = {"enero",      "febrero", "marzo",     "abril",
                                    "mayo",       "junio",   "julio",     "agosto",
                                    "septiembre", "octubre", "noviembre", "diciembre"};

// Harmonics of the daily temperature profile and hours of the daily maximum.
struct Zona {
    float a1, fase1, a2, fase2;
    float maximoCal, maximoRef;
};
constexpr Zona kCosta{0.9141667f, 219.81667f, 0.23916666f, 18.616667f, 14.0f, 13.0f};
constexpr Zona kInterior{0.92083335f, 236.00084f, 0.2175f, 62.370834f, 14.0f, 15.0f};

// "%f": fixed, six decimals, always a point.
void AnadirF(std::string& s, double v) {
    char buf[400];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    if (ec == std::errc()) s.append(buf, fin);
}

void AnadirLinea(std::string& s, std::initializer_list<double> valores) {
    bool primero = true;
    for (double v : valores) {
        if (!primero) s.push_back(' ');
        AnadirF(s, v);
        primero = false;
    }
    s += "\r\n";
}

bool TemporadaVacia(const Temporada& t) {
    for (auto v : t)
        if (v != 0) return false;
    return true;
}

bool Finito(float v) { return std::isfinite(v); }

}  // namespace

DiasExtremos::DiasExtremos() : DiasExtremos(Ciudad::Instancia()) {}

DiasExtremos::DiasExtremos(std::shared_ptr<Ciudad> catalogo)
    : ObjetoBase("DiasExtremos"), catalogo_(std::move(catalogo)) {}

// ------------------------------------------------------------ properties

void DiasExtremos::DameTexto(Texto nombre, Texto& valor) const {
    if (nombre == "Provincia")
        valor = provincia_;
    else if (nombre == "Localidad")
        valor = localidad_;
    else if (nombre == "Percentil calefacción")
        valor = FormatearNumero(percentilCal_, "0.0");
    else if (nombre == "Percentil refrigeración")
        valor = FormatearNumero(percentilRef_, "0.0");
    else if (nombre == "Mes calefacción")
        valor = FormatearNumero(mesCal_, "0.0");
    else if (nombre == "Mes refrigeración")
        valor = FormatearNumero(mesRef_, "0.0");
}

void DiasExtremos::DameReal(Texto nombre, float& valor) const {
    if (nombre == "Percentil calefacción")
        valor = percentilCal_;
    else if (nombre == "Percentil refrigeración")
        valor = percentilRef_;
}

void DiasExtremos::DameEntero(Texto nombre, std::int32_t& valor) const {
    if (nombre == "Mes calefacción")
        valor = mesCal_;
    else if (nombre == "Mes refrigeración")
        valor = mesRef_;
}

void DiasExtremos::DameEstado(Texto nombre, std::int32_t& estado) const {
    if (nombre == "Provincia")
        estado = estadoProvincia_;
    else if (nombre == "Localidad")
        estado = estadoLocalidad_;
    else if (nombre == "Percentil calefacción")
        estado = estadoPercentilCal_;
    else if (nombre == "Percentil refrigeración")
        estado = estadoPercentilRef_;
    else if (nombre == "Mes calefacción")
        estado = estadoMesCal_;
    else if (nombre == "Mes refrigeración")
        estado = estadoMesRef_;
}

void DiasExtremos::PonTexto(Texto nombre, Texto valor) {
    if (nombre == "Provincia")
        PonCampoTexto(provincia_, estadoProvincia_, valor, "Ninguno");
    else if (nombre == "Localidad")
        PonCampoTexto(localidad_, estadoLocalidad_, valor, "Ninguno");
    else if (nombre == "Percentil calefacción")
        PonCampoReal(*this, percentilCal_, estadoPercentilCal_, valor, 0, 100, 99);
    else if (nombre == "Percentil refrigeración")
        PonCampoReal(*this, percentilRef_, estadoPercentilRef_, valor, 0, 100, 1);
    else if (nombre == "Mes calefacción")
        PonCampoEntero(*this, mesCal_, estadoMesCal_, valor, 1, 12, 1);
    else if (nombre == "Mes refrigeración")
        PonCampoEntero(*this, mesRef_, estadoMesRef_, valor, 1, 12, 7);
}

void DiasExtremos::PonReal(Texto nombre, float valor) {
    if (nombre == "Mes calefacción")
        PonCampoEntero(*this, mesCal_, estadoMesCal_, FormatearGeneral(valor), 1, 12, 1);
    else if (nombre == "Mes refrigeración")
        PonCampoEntero(*this, mesRef_, estadoMesRef_, FormatearGeneral(valor), 1, 12, 7);
}

void DiasExtremos::PonVector(Texto nombre, const void* datos, std::size_t elementos) {
    if (!datos || elementos < 12) return;
    Temporada* destino = nullptr;
    if (nombre == "Temporada calefacción")
        destino = &temporadaCal_;
    else if (nombre == "Temporada refrigeración")
        destino = &temporadaRef_;
    if (destino) std::memcpy(destino->data(), datos, sizeof(Temporada));
}

void DiasExtremos::ObtenerTemporada(const Texto& nombre, Temporada& temporada) const {
    if (nombre == "Temporada calefacción")
        temporada = temporadaCal_;
    else if (nombre == "Temporada refrigeración")
        temporada = temporadaRef_;
}

void DiasExtremos::ListaProvincias(std::vector<std::string>& lista) const {
    if (catalogo_) catalogo_->DameLista("Provincias", lista);
}

void DiasExtremos::ListaLocalidades(const std::string& provincia,
                                    std::vector<std::string>& lista) const {
    if (catalogo_) catalogo_->DameListaDe("Localidades", provincia, lista);
}

void DiasExtremos::ConsultarLocalidad(const std::string& campo, const std::string& localidad,
                                      std::string& valor) const {
    if (catalogo_) catalogo_->DameDatoDe(localidad, campo, valor);
}

// ----------------------------------------------------------- calculation

void DiasExtremos::Avisar(const std::string& texto) const {
    orvena::Avisar(texto, "Información", Icono::Informacion);
}

bool DiasExtremos::Calcular() {
    std::string corta;
    if (catalogo_) catalogo_->DameDatoDe(localidad_, "Localidad Corta", corta);
    const bool bien = GenerarDiasExtremos(corta, percentilCal_, percentilRef_, temporadaCal_,
                                          temporadaRef_, mesCal_, mesRef_);
    if (!bien && falloRegistro_) Error::Instancia().Mostrar(59, localidad_);
    return bien;
}

HistogramaMensual DiasExtremos::HistogramaMes(int mes, const ClasesNormales* clases) const {
    DatosMes d;
    d.dias = kDiasMes[mes - 1];
    d.mediaMaxima = trabajo_.mediaMaxima;
    d.mediaMinima = trabajo_.mediaMinima;
    d.desvMaxima = trabajo_.desvMaxima;
    d.desvMinima = trabajo_.desvMinima;
    d.factorMuestra = trabajo_.factorMuestra;
    d.a1 = trabajo_.a1;
    d.fase1 = trabajo_.fase1;
    d.a2 = trabajo_.a2;
    d.fase2 = trabajo_.fase2;
    return clases ? orvena::HistogramaMes(d, *clases) : orvena::HistogramaMes(d);
}

bool DiasExtremos::GenerarDiasExtremos(const std::string& corta, float percentilCal,
                                       float percentilRef, const Temporada& temporadaCal,
                                       const Temporada& temporadaRef, int mc, int mr) {
    falloRegistro_ = false;
    if (mc < 1 || mc > 12 || mr < 1 || mr > 12) {
        Avisar("El mes de diseño debe estar entre 1 y 12.\n ");
        return false;
    }
    if (TemporadaVacia(temporadaCal) || TemporadaVacia(temporadaRef)) {
        Avisar(std::string("La temporada de ") +
               (TemporadaVacia(temporadaCal) ? "calefacción" : "refrigeración") +
               " no tiene ningún mes. Marque al menos uno para calcular los días extremos.\n ");
        return false;
    }

    // The locality's record.
    RegistroGDR reg;
    std::string motivo;
    const std::string ruta = Directorios::Instancia().RutaEXE("GDR.TXT");
    switch (BuscarRegistroGDR(ruta, corta, reg, &motivo)) {
        case LecturaGDR::Encontrado:
            break;
        case LecturaGDR::SinFichero:
            Error::Instancia().Mostrar(0, "");
            falloRegistro_ = true;
            return false;
        case LecturaGDR::SinRegistro:
            falloRegistro_ = true;
            return false;
        case LecturaGDR::Danado:
            orvena::Avisar(motivo, "Aviso", Icono::Aviso);
            falloRegistro_ = true;
            return false;
    }
    const float lat = reg.latitud;
    const auto& a = reg.valores.mediaMaxima;
    const auto& b = reg.valores.mediaMinima;
    Meses g = reg.valores.radiacion;
    const auto& w = reg.valores.humedad;
    const auto ic = static_cast<std::size_t>(mc - 1);
    const auto ir = static_cast<std::size_t>(mr - 1);

    // The record's data must lie within the formulas before anything changes.
    auto fuera = [&](const std::string& texto) {
        Avisar("No se pueden calcular los días extremos de " + reg.corta + ": " + texto + "\n ");
        return false;
    };
    // Sunrise of the 15th of each design month.
    const float srCal = PosicionSolar(lat, mc, 15, 12.0f).DameSalida();
    const float srRef = PosicionSolar(lat, mr, 15, 12.0f).DameSalida();
    for (int m : {mc, mr}) {
        const float sr = m == mc ? srCal : srRef;
        if (sr < 0 || !GeometriaDiaria(m, lat).valida)
            return fuera("a la latitud " + FormatearNumero(lat, "0.00") +
                         " el sol no sale o no se pone el 15 de " + kNombreMes[m - 1] + ".");
    }
    // Irradiation from kJ/m² to W·h/m².
    for (auto& v : g) v = v * 0.2777778f;
    for (int m : {mc, mr}) {
        const float k = ClaridadMensual(m, lat, g[static_cast<std::size_t>(m - 1)]);
        if (!(k >= 0.0f && k <= 1.0f))
            return fuera("el índice de claridad medio de " + std::string(kNombreMes[m - 1]) + " (" +
                         FormatearNumero(k, "0.000") +
                         ") está fuera del intervalo de 0 a 1 de las correlaciones.");
        if (!(w[static_cast<std::size_t>(m - 1)] > 0.0f))
            return fuera("la humedad absoluta media de " + std::string(kNombreMes[m - 1]) +
                         " debe ser mayor que 0.");
    }

    // The working fields change from here on; a later refusal restores them.
    const Trabajo guardado = trabajo_;
    auto restaurar = [&] { trabajo_ = guardado; };
    trabajo_.factorMuestra = reg.factorMuestra;

    // Zone: coastal only for the exact word "COSTA".
    const Zona& zona = reg.zona == "COSTA" ? kCosta : kInterior;
    trabajo_.a1 = zona.a1;
    trabajo_.fase1 = zona.fase1;
    trabajo_.a2 = zona.a2;
    trabajo_.fase2 = zona.fase2;

    // Target fractions.
    ValoresDiasExtremos v;
    v.corta = reg.corta;
    v.salidaCal = srCal;
    v.salidaRef = srRef;
    v.pc = (100.0f - percentilCal) * 0.01f;
    v.pr = (100.0f - percentilRef) * 0.01f;

    // Working tables.
    ResultadoDiasExtremos res;
    TablaCasillas hs{}, cs{}, hm{}, cm{}, ene{}, jul{};
    RangoCasillas rangoHs = RangoCasillas::Vacio(), rangoCs = RangoCasillas::Vacio();
    RangoCasillas rangoEne, rangoJul;
    float nc = 0, nr = 0;

    // Monthly histograms. The normal classes depend only on the month's
    // length, so the three lengths share theirs.
    std::array<ClasesNormales, 32> clasesPorDias{};
    std::array<bool, 32> hayClases{};
    for (int m = 1; m <= 12; ++m) {
        const auto im = static_cast<std::size_t>(m - 1);
        trabajo_.mediaMaxima = a[im];
        trabajo_.mediaMinima = b[im];
        trabajo_.desvMaxima = reg.valores.desvMaxima[im];
        trabajo_.desvMinima = reg.valores.desvMinima[im];
        const auto dias = static_cast<std::size_t>(kDiasMes[im]);
        if (!hayClases[dias]) {
            clasesPorDias[dias] = CalcularClases(static_cast<float>(dias) * trabajo_.factorMuestra);
            hayClases[dias] = true;
        }
        const HistogramaMensual h = HistogramaMes(m, &clasesPorDias[dias]);
        if (!h.valido) {
            restaurar();
            const float n = static_cast<float>(kDiasMes[im]) * reg.factorMuestra;
            return fuera("con el factor de muestra " + FormatearGeneral(reg.factorMuestra) +
                         " quedan " + FormatearNumero(n, "#0.##") + " días en " + kNombreMes[im] +
                         ", y el reparto de la temperatura necesita más de 2 y no más de unos "
                         "31 500.");
        }
        const int lo = h.rango.inferior, hi = h.rango.superior;
        auto mensual = [&](TablaCasillas& t) {
            for (int bin = lo; bin <= hi; ++bin)
                t[Entrada(bin)] = h.horas[Entrada(bin)] / kHorasMesLargo;
        };
        if (m == mc) {
            mensual(hm);
            res.frecMesCal = hm;
            res.rangoMesCal = h.rango;
        }
        if (m == 1) {
            mensual(ene);
            rangoEne = h.rango;
        }
        if (m == mr) {
            mensual(cm);
            res.frecMesRef = cm;
            res.rangoMesRef = h.rango;
        }
        if (m == 7) {
            mensual(jul);
            rangoJul = h.rango;
        }
        const float horas = 24.0f * static_cast<float>(kDiasMes[im]);
        if (temporadaCal[im] != 0) {
            nc += horas;
            rangoHs.Ampliar(h.rango);
            for (int bin = lo; bin <= hi; ++bin) hs[Entrada(bin)] += h.horas[Entrada(bin)];
        }
        if (temporadaRef[im] != 0) {
            nr += horas;
            rangoCs.Ampliar(h.rango);
            for (int bin = lo; bin <= hi; ++bin) cs[Entrada(bin)] += h.horas[Entrada(bin)];
        }
    }

    // Season fractions.
    for (int bin = rangoHs.inferior; bin <= rangoHs.superior; ++bin) hs[Entrada(bin)] /= nc;
    for (int bin = rangoCs.inferior; bin <= rangoCs.superior; ++bin) cs[Entrada(bin)] /= nr;
    res.frecTemporadaCal = hs;
    res.rangoTemporadaCal = rangoHs;
    res.frecTemporadaRef = cs;
    res.rangoTemporadaRef = rangoCs;

    // Cumulative tables; the monthly ones scaled to a maximum of 1.
    Acumular(hs, rangoHs);
    Acumular(cs, rangoCs);
    Acumular(hm, res.rangoMesCal);
    Acumular(ene, rangoEne);
    Acumular(cm, res.rangoMesRef);
    Acumular(jul, rangoJul);
    res.acumTemporadaCal = hs;
    res.acumTemporadaRef = cs;
    for (TablaCasillas* t : {&hm, &ene, &cm, &jul}) {
        float mayor = 0;
        for (float x : *t) mayor = std::max(mayor, x);
        if (mayor > 0)
            for (float& x : *t) x /= mayor;
    }
    res.acumMesCal = hm;
    res.acumMesRef = cm;

    // Design temperatures of the seasons, carried over to the design
    // months through their shares in January and July.
    using enum ModoPercentil;
    v.tc = BuscarPercentil(Interpolar, v.pc, hs, rangoHs);
    v.tr = BuscarPercentil(Interpolar, v.pr, cs, rangoCs);
    v.fc = BuscarPercentil(Leer, v.tc, hm, res.rangoMesCal);
    v.fr = BuscarPercentil(Leer, v.tr, cm, res.rangoMesRef);
    v.fj = BuscarPercentil(Leer, v.tc, ene, rangoEne);
    v.fl = BuscarPercentil(Leer, v.tr, jul, rangoJul);
    v.tc0 = v.tc;
    v.tr0 = v.tr;
    if (mc != 1) v.tc = BuscarPercentil(Interpolar, v.fj, hm, res.rangoMesCal);
    if (mr != 7) v.tr = BuscarPercentil(Interpolar, v.fl, cm, res.rangoMesRef);

    // Temperature profiles: the design temperature is the heating day's
    // minimum and the cooling day's maximum.
    const float dc = (a[ic] - b[ic]) * 0.5f;
    const float dr = (a[ir] - b[ir]) * 0.5f;
    res.series[kTextCal] = PerfilTemperatura(v.tc, v.tc + 2.0f * dc, zona.maximoCal, srCal);
    res.series[kTextRef] = PerfilTemperatura(v.tr - 2.0f * dr, v.tr, zona.maximoRef, srRef);

    // Daily irradiation at the temperatures' cumulative shares.
    v.hc = RadiacionDiaria(mc, lat, g[ic], v.fc);
    v.hr = RadiacionDiaria(mr, lat, g[ir], v.fr);

    // Hourly irradiation, humidity and sky temperature of each day.
    struct Dia {
        int mes;
        float radiacion, humedad;
        SerieDia text, tcielo, trocio, rdir, rdif, habs, hrel;
    };
    const Dia dias[2] = {
        {mc, v.hc, w[ic], kTextCal, kTcieloCal, kTrocioCal, kRdirCal, kRdifCal, kHabsCal, kHrelCal},
        {mr, v.hr, w[ir], kTextRef, kTcieloRef, kTrocioRef, kRdirRef, kRdifRef, kHabsRef,
         kHrelRef}};
    for (const Dia& d : dias) {
        const RadiacionHorariaDia rad = RadiacionHoraria(d.mes, lat, d.radiacion);
        trabajo_.claridad = rad.claridad;
        for (std::size_t k = 0; k < 24; ++k) {
            res.series[d.rdir][k] = rad.directa[k] > 0 ? rad.directa[k] : 0.0f;
            res.series[d.rdif][k] = rad.difusa[k] > 0 ? rad.difusa[k] : 0.0f;
        }
        const HumedadHorariaDia hum = HumedadHoraria(res.series[d.text], d.humedad * 0.001f);
        res.series[d.trocio] = hum.rocio;
        res.series[d.habs] = hum.humedad;
        res.series[d.hrel] = hum.relativa;
        res.series[d.tcielo] = TemperaturaCielo(rad.claridad, hum.rocio, res.series[d.text]);
    }

    // Nothing that is not a number ever reaches the results or the files.
    bool finito = Finito(v.tc) && Finito(v.tr) && Finito(v.hc) && Finito(v.hr);
    for (const auto& serie : res.series)
        for (float x : serie) finito = finito && Finito(x);
    if (!finito) {
        restaurar();
        return fuera("los datos del registro dan valores que no son números.");
    }

    // Commit and trace.
    resultado_ = res;
    valores_ = std::move(v);
    acumEnero_ = ene;
    acumJulio_ = jul;
    // The trace is a courtesy: a file that cannot be appended to is skipped.
    AnadirBytes(Directorios::Instancia().DirectorioPrograma() + "salida.txt", TextoTraza());
    return true;
}

// ------------------------------------------------------------ trace, files

std::string DiasExtremos::TextoTraza() const {
    const ValoresDiasExtremos& v = valores_;
    const ResultadoDiasExtremos& r = resultado_;
    std::string s;
    s.reserve(16000);
    s += v.corta + "\r\n";
    AnadirLinea(s, {v.pc, v.pr});
    AnadirLinea(s, {v.fj, v.fl});
    AnadirLinea(s, {v.tc0, v.tr0});
    AnadirLinea(s, {v.tc, v.tr});
    for (std::size_t i = 0; i < kNumCasillas; ++i)
        AnadirLinea(s, {static_cast<double>(static_cast<int>(i) - 48), r.acumTemporadaCal[i],
                        r.acumTemporadaRef[i], acumEnero_[i], acumJulio_[i], r.acumMesCal[i],
                        r.acumMesRef[i]});
    AnadirLinea(s, {v.hc, v.hr});
    return HaciaFichero(s);
}

std::string DiasExtremos::TextoFichero(bool calefaccion) const {
    const std::size_t d = calefaccion ? 0 : 1;  // heating series are even, cooling odd
    const auto& s = resultado_.series;
    std::string t = localidad_ + " " + provincia_ + "\r\n";
    t += "mes\tdia\thora\ttext\ttrocio\ttcielo\trdir\trdif\thabs\threl\r\n";
    const std::string mes = std::to_string(calefaccion ? mesCal_ : mesRef_);
    auto columna = [&t](float v, const char* patron) {
        t.push_back('\t');
        t += FormatearNumero(v, patron);
    };
    for (std::size_t k = 0; k < 24; ++k) {
        t += mes;
        t += "\t15\t";
        t += std::to_string(k);
        columna(s[kTextCal + d][k], "0.0");
        columna(s[kTrocioCal + d][k], "0.0");
        columna(s[kTcieloCal + d][k], "0.0");
        columna(s[kRdirCal + d][k], "0");
        columna(s[kRdifCal + d][k], "0");
        columna(s[kHabsCal + d][k], "0.0");
        columna(s[kHrelCal + d][k], "0.0");
        t += "\r\n";
    }
    return HaciaFichero(t);
}

bool DiasExtremos::EscribirFicherosExtremos(std::string* motivo) const {
    // The two days are one result: both files are replaced, or neither.
    const Directorios& dirs = Directorios::Instancia();
    // A results directory that does not exist yet is made on first use.
    std::error_code ec;
    std::filesystem::create_directories(dirs.RutaRES(""), ec);
    return EscribirAtomicoVarios({{dirs.RutaRES("extreCal.met"), TextoFichero(true)},
                                  {dirs.RutaRES("extreRef.met"), TextoFichero(false)}},
                                 motivo);
}

}  // namespace orvena
