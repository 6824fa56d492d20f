// orvena-cli horario, estadisticas, exportar: the hourly magnitudes of a
// locality over a range, their statistics and their export file, through the
// same preparation sequence as the workspace.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/contexto.h"
#include "core/mensajes.h"
#include "core/regional.h"
#include "solar/posicion_solar.h"
#include "weather/magnitudes.h"
#include "weather/preparacion.h"

namespace orvena::cli {

namespace {

// Options shared by the three commands.
struct Comunes {
    std::string localidad = "Almería";
    std::vector<int> desde{1, 1, 1};
    std::vector<int> hasta{12, 31, 24};
    std::string inclinacion = "90";
    std::string orientacion = "0";
    std::string albedo = "0.2";
    std::string horizonte;  // .phz file
};

void AnadirComunes(CLI::App* sub, Comunes& c) {
    sub->add_option("--localidad", c.localidad, "Locality of the catalogue (default Almería)");
    sub->add_option("--desde", c.desde, "First hour: MONTH DAY HOUR (default 1 1 1)")->expected(3);
    sub->add_option("--hasta", c.hasta, "Last hour: MONTH DAY HOUR (default 12 31 24)")
        ->expected(3);
    sub->add_option("--inclinacion", c.inclinacion, "Surface tilt, degrees 0..180 (default 90)");
    sub->add_option("--orientacion", c.orientacion,
                    "Surface azimuth, degrees -180..180, 0 toward the equator (default 0)");
    sub->add_option("--albedo", c.albedo, "Ground reflectance 0..1 (default 0.2)");
    sub->add_option("--horizonte", c.horizonte, "Horizon profile file (.phz)");
}

bool FechaValida(const std::vector<int>& f) {
    return f.size() == 3 && f[0] >= 1 && f[0] <= 12 && f[1] >= 1 && f[1] <= 31 && f[2] >= 1 &&
           f[2] <= 24;
}

void ImprimirMotivo(const std::string& motivo) {
    if (!motivo.empty()) std::cerr << motivo << '\n';
}

// Builds the preparation inputs; false (usage error printed) on bad options.
bool Datos(const Comunes& c, DatosPreparacion& d, int& codigo) {
    for (const auto* f : {&c.desde, &c.hasta}) {
        if (!FechaValida(*f)) {
            std::cerr << "--desde y --hasta llevan mes (1-12), día (1-31) y hora (1-24)\n";
            codigo = kSalidaUso;
            return false;
        }
    }
    d.localidad = c.localidad;
    d.inclinacion = c.inclinacion;
    d.orientacion = c.orientacion;
    d.albedo = c.albedo;
    d.intervalo = {c.desde[0], c.desde[1], c.desde[2], c.hasta[0], c.hasta[1], c.hasta[2]};
    if (!c.horizonte.empty()) {
        PosicionSolar sol(36.82f, 1, 1, 12.0f);
        std::string motivo;
        if (!sol.LeerHorizonte(c.horizonte, &motivo)) {
            std::cerr << motivo << '\n';
            codigo = kSalidaDatos;
            return false;
        }
        d.horizonteX = sol.HorizonteX();
        d.horizonteY = sol.HorizonteY();
    }
    return true;
}

bool Preparar(LeerMet& met, const DatosPreparacion& d, int& codigo) {
    std::string motivo;
    if (!PrepararDatos(met, d, &motivo)) {
        ImprimirMotivo(motivo);
        codigo = kSalidaDatos;
        return false;
    }
    return true;
}

// A magnitude named by its label or its export key.
const Magnitud* Magnitud_(const std::string& nombre) {
    if (const Magnitud* m = BuscarMagnitud(nombre)) return m;
    return BuscarPorClave(nombre);
}

// A value rounded to its pattern, as a JSON number.
double Redondeado(float v, int decimales) {
    std::string s;
    AnadirFijo(s, v, decimales, '.');
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

// Writes out in pieces so that a year never sits whole in memory.
class Salida {
public:
    ~Salida() { Vaciar(); }
    std::string& Texto() { return s_; }
    void QuizaVaciar() {
        if (s_.size() > (1u << 16)) Vaciar();
    }
    void Vaciar() {
        std::fwrite(s_.data(), 1, s_.size(), stdout);
        s_.clear();
    }

private:
    std::string s_;
};

// ---------------------------------------------------------------- horario

int Horario(const Contexto& ctx, const Comunes& c) {
    ctx.Preparar();
    DatosPreparacion d;
    int codigo = kSalidaBien;
    if (!Datos(c, d, codigo)) return codigo;
    LeerMet met;
    if (!Preparar(met, d, codigo)) return codigo;

    std::vector<const Magnitud*> magnitudes;
    for (const auto& m : TablaMagnitudes())
        if (m.Exportable()) magnitudes.push_back(&m);
    std::vector<const float*> columnas;
    for (const auto* m : magnitudes) columnas.push_back(met.DameColumna(m->columna));

    Salida salida;
    std::string& s = salida.Texto();
    if (ctx.json) {
        bool primero = true;
        s += "[";
        met.RecorrerIntervalo([&](int i, int mes, int dia, int hora) {
            nlohmann::ordered_json fila;
            fila["mes"] = mes;
            fila["dia"] = dia;
            fila["hora"] = hora;
            for (std::size_t k = 0; k < magnitudes.size(); ++k)
                fila[std::string(magnitudes[k]->clave)] =
                    Redondeado(columnas[k][i], DecimalesDe(magnitudes[k]->formatoExportacion));
            // Each element as the whole array's dump(2) would lay it out.
            std::string e = fila.dump(2);
            s += primero ? "\n  " : ",\n  ";
            primero = false;
            for (char ch : e) {
                s += ch;
                if (ch == '\n') s += "  ";
            }
            salida.QuizaVaciar();
        });
        s += primero ? "]\n" : "\n]\n";
        return kSalidaBien;
    }
    s += "mes,dia,hora";
    for (const auto* m : magnitudes) {
        s += ',';
        s += m->etiqueta;
    }
    s += '\n';
    // Comma-separated columns take a decimal point whatever the regional mark.
    met.RecorrerIntervalo([&](int i, int mes, int dia, int hora) {
        s += std::to_string(mes) + ',' + std::to_string(dia) + ',' + std::to_string(hora);
        for (std::size_t k = 0; k < magnitudes.size(); ++k) {
            s += ',';
            AnadirFijo(s, columnas[k][i], DecimalesDe(magnitudes[k]->formatoExportacion), '.');
        }
        s += '\n';
        salida.QuizaVaciar();
    });
    return kSalidaBien;
}

// ----------------------------------------------------------- estadisticas

struct OpcionesEstadisticas {
    std::string magnitud;
    std::vector<int> horario{1, 24};
    std::string baseCalefaccion = "20";
    std::string baseRefrigeracion = "20";
};

int EstadisticasCmd(const Contexto& ctx, const Comunes& c, const OpcionesEstadisticas& o) {
    ctx.Preparar();
    const Magnitud* m = Magnitud_(o.magnitud);
    // The humidity ratio's statistics are those of its g/kg row.
    if (m && m->columna == Columna::Humedad) m = BuscarMagnitud("Humedad absoluta (g/kg)");
    if (!m || !m->ConEstadistica()) {
        std::cerr << "Magnitud desconocida: " << o.magnitud << '\n';
        return kSalidaUso;
    }
    if (o.horario.size() != 2 || o.horario[0] < 1 || o.horario[0] > 24 || o.horario[1] < 1 ||
        o.horario[1] > 24) {
        std::cerr << "--horario lleva dos horas de 1 a 24\n";
        return kSalidaUso;
    }
    DatosPreparacion d;
    int codigo = kSalidaBien;
    if (!Datos(c, d, codigo)) return codigo;
    const bool temperatura = m->tipo == TipoEstadistica::Temperatura;
    float baseCal = 0, baseRef = 0;
    if (temperatura) {
        auto cal = LeerBase(o.baseCalefaccion, kRotuloBaseCalefaccion);
        if (!cal) return kSalidaDatos;
        auto ref = LeerBase(o.baseRefrigeracion, kRotuloBaseRefrigeracion);
        if (!ref) return kSalidaDatos;
        baseCal = *cal;
        baseRef = *ref;
    }
    LeerMet met;
    if (!Preparar(met, d, codigo)) return codigo;
    int ini = o.horario[0], fin = o.horario[1];
    AjustarHorario(ini, fin);
    met.PonerHorario(ini, fin);
    Estadisticas r;
    met.CalcularValores(std::string(m->etiqueta), baseCal, baseRef, r);
    const bool hay = r.horas > 0;
    const int dec = DecimalesDe(r.formato);

    if (ctx.json) {
        nlohmann::ordered_json j;
        auto valor = [&](float v) -> nlohmann::ordered_json {
            if (!hay) return nullptr;
            return Redondeado(v, dec);
        };
        j["magnitud"] = std::string(m->etiqueta);
        j["horas"] = r.horas;
        j["minimo"] = valor(r.minimo);
        j["maximo"] = valor(r.maximo);
        j["media"] = valor(r.media);
        if (temperatura) {
            j["grados_dia_calefaccion"] = valor(r.gradosDiaCalefaccion);
            j["grados_dia_refrigeracion"] = valor(r.gradosDiaRefrigeracion);
            j["depresion"] = valor(r.depresion);
        }
        std::cout << j.dump(2) << '\n';
        return kSalidaBien;
    }
    auto texto = [&](float v) { return hay ? FormatearNumero(v, r.formato) : "sin datos"; };
    std::cout << "Magnitud: " << m->etiqueta << '\n'
              << "Horas: " << r.horas << '\n'
              << "Mínimo: " << texto(r.minimo) << '\n'
              << "Máximo: " << texto(r.maximo) << '\n'
              << "Media: " << texto(r.media) << '\n';
    if (temperatura) {
        std::cout << kRotuloBaseCalefaccion << o.baseCalefaccion << ": "
                  << texto(r.gradosDiaCalefaccion) << '\n'
                  << kRotuloBaseRefrigeracion << o.baseRefrigeracion << ": "
                  << texto(r.gradosDiaRefrigeracion) << '\n';
        if (m->ConDepresion())
            std::cout << "Depresión respecto a Temperatura Exterior: " << texto(r.depresion)
                      << '\n';
    }
    return kSalidaBien;
}

// --------------------------------------------------------------- exportar

struct OpcionesExportar {
    std::string magnitudes;
    std::string separador = "espacio";
    bool sinCabecera = false;
    std::string salida;
};

int Exportar(const Contexto& ctx, const Comunes& c, const OpcionesExportar& o) {
    ctx.Preparar();
    std::vector<Texto> etiquetas;
    std::stringstream lista(o.magnitudes);
    for (std::string e; std::getline(lista, e, ',');) {
        if (e.empty()) continue;
        const Magnitud* m = Magnitud_(e);
        if (!m || !m->Exportable()) {
            std::cerr << "Magnitud desconocida o no exportable: " << e << '\n';
            return kSalidaUso;
        }
        etiquetas.emplace_back(m->etiqueta);
    }
    if (etiquetas.empty()) {
        Error::Instancia().Mostrar(57, "");
        return kSalidaDatos;
    }
    DatosPreparacion d;
    int codigo = kSalidaBien;
    if (!Datos(c, d, codigo)) return codigo;
    const std::pair<const char*, const char*> separadores[] = {
        {"espacio", " "}, {"tab", "\t"}, {"coma", ","}, {"puntoycoma", ";"}};
    for (const auto& [nombre, s] : separadores)
        if (o.separador == nombre) d.separador = s;
    d.cabecera = !o.sinCabecera;
    LeerMet met;
    if (!Preparar(met, d, codigo)) return codigo;
    std::string motivo;
    if (!met.EscribirFichero(o.salida, etiquetas, &motivo)) {
        ImprimirMotivo(motivo);
        return kSalidaDatos;
    }
    int horas = 0;
    met.RecorrerIntervalo([&](int, int, int, int) { ++horas; });
    if (ctx.json) {
        nlohmann::ordered_json j;
        j["fichero"] = o.salida;
        j["horas"] = horas;
        j["claves"] = met.ClavesExportacion();
        ImprimirJson(j);
    } else {
        std::cout << "Escrito " << o.salida << ": " << horas << " horas, "
                  << met.ClavesExportacion().size() << " magnitudes\n";
    }
    return kSalidaBien;
}

}  // namespace

void RegistrarMeteo(CLI::App& app, Contexto& ctx) {
    {
        auto* sub = app.add_subcommand(
            "horario", "The 21 hourly magnitudes of every hour of a range (CSV or --json)");
        auto c = std::make_shared<Comunes>();
        AnadirComunes(sub, *c);
        sub->callback([&ctx, c] { ctx.codigo = Horario(ctx, *c); });
    }
    {
        auto* sub = app.add_subcommand("estadisticas",
                                       "Minimum, maximum, mean and degree-days of one magnitude");
        auto c = std::make_shared<Comunes>();
        auto o = std::make_shared<OpcionesEstadisticas>();
        AnadirComunes(sub, *c);
        sub->add_option("--magnitud", o->magnitud, "Label or export key (\"ts\", \"tr\"…)")
            ->required();
        sub->add_option("--horario", o->horario, "Hour-of-day window H0 H1 (default 1 24)")
            ->expected(2);
        sub->add_option("--base-calefaccion", o->baseCalefaccion,
                        "Heating degree-day base, °C (default 20)");
        sub->add_option("--base-refrigeracion", o->baseRefrigeracion,
                        "Cooling degree-day base, °C (default 20)");
        sub->callback([&ctx, c, o] { ctx.codigo = EstadisticasCmd(ctx, *c, *o); });
    }
    {
        auto* sub = app.add_subcommand("exportar", "Write the hourly export file");
        auto c = std::make_shared<Comunes>();
        auto o = std::make_shared<OpcionesExportar>();
        AnadirComunes(sub, *c);
        sub->add_option("--magnitudes", o->magnitudes, "Labels or keys, separated by commas")
            ->required();
        sub->add_option("--separador", o->separador, "Column separator (default espacio)")
            ->check(CLI::IsMember({"espacio", "tab", "coma", "puntoycoma"}));
        sub->add_flag("--sin-cabecera", o->sinCabecera, "Leave out the location lines");
        sub->add_option("--salida", o->salida, "Output file")->required();
        sub->callback([&ctx, c, o] { ctx.codigo = Exportar(ctx, *c, *o); });
    }
}

}  // namespace orvena::cli
