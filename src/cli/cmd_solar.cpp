// orvena-cli sol: the sun's position for a latitude, a date and a solar hour.
// orvena-cli trayectoria: the sun-path diagram of one day, or of the same day
// of every month, with the marks of the whole solar hours.
#include <charconv>
#include <iostream>
#include <optional>

#include "cli/contexto.h"
#include "core/avisos.h"
#include "core/regional.h"
#include "solar/horizonte.h"
#include "solar/posicion_solar.h"

namespace orvena::cli {

namespace {

struct Entrada {
    const char* opcion;
    const char* propiedad;
    const std::string* texto;
};

// Moves the option texts into the calculator through its bounded setters,
// so that the command accepts what the program accepts (either decimal
// separator, the same limits). A text that is not a number is a usage error;
// a number out of range has been reported by the setter and is bad data.
int Cargar(PosicionSolar& calculadora, std::initializer_list<Entrada> entradas) {
    for (const auto& e : entradas) {
        if (!ConvertirNumero(*e.texto)) {
            std::cerr << "Valor no numérico en " << e.opcion << ": " << *e.texto << '\n';
            return kSalidaUso;
        }
    }
    for (const auto& e : entradas) {
        calculadora.PonTexto(e.propiedad, *e.texto);
        std::int32_t estado = kEstadoDefecto;
        calculadora.DameEstado(e.propiedad, estado);
        if (estado == kEstadoRechazado) {
            std::cerr << "Valor fuera de rango en " << e.opcion << ": " << *e.texto << '\n';
            return kSalidaDatos;
        }
    }
    return kSalidaBien;
}

struct ArgumentosSol {
    std::string latitud, mes, dia, hora;
};

int EjecutarSol(const Contexto& ctx, const ArgumentosSol& a) {
    ctx.Preparar();
    PosicionSolar calculadora(36.82f, 1, 1, 0.0f);
    if (int r = Cargar(calculadora, {{"--latitud", "Latitud", &a.latitud},
                                     {"--mes", "Mes", &a.mes},
                                     {"--dia", "Día", &a.dia},
                                     {"--hora", "Hora", &a.hora}});
        r != kSalidaBien)
        return r;
    float latitud = 0, hora = 0;
    std::int32_t mes = 1, dia = 1;
    calculadora.DameReal("Latitud", latitud);
    calculadora.DameEntero("Mes", mes);
    calculadora.DameEntero("Día", dia);
    calculadora.DameReal("Hora", hora);

    float salida, puesta, acimut, altura, cenit;
    double x, y, z;
    calculadora.CalcularSalidaPuesta(latitud, mes, dia, salida, puesta);
    const double declinacion = calculadora.DameDeclinacion();
    calculadora.CalcularVectorSolar(latitud, mes, dia, hora, x, y, z);
    calculadora.CalcularPosicion(latitud, mes, dia, hora, acimut, altura, cenit);
    bool esDeDia = false;
    calculadora.DameLogico("Es de día", esDeDia);

    if (ctx.json) {
        nlohmann::json j = nlohmann::json::object();
        j["declinacion"] = declinacion;
        j["salida"] = NumeroJson(salida);
        j["puesta"] = NumeroJson(puesta);
        j["es_de_dia"] = esDeDia;
        j["x"] = x;
        j["y"] = y;
        j["z"] = z;
        j["acimut"] = NumeroJson(acimut);
        j["altura"] = NumeroJson(altura);
        j["cenit"] = NumeroJson(cenit);
        ImprimirJson(j);
    } else {
        Texto dia_noche;
        calculadora.DameTexto("Es de día", dia_noche);
        std::cout << "declinacion: " << FormatearGeneral(declinacion) << '\n'
                  << "salida: " << FormatearGeneral(salida) << '\n'
                  << "puesta: " << FormatearGeneral(puesta) << '\n'
                  << "es_de_dia: " << dia_noche << '\n'
                  << "x: " << FormatearGeneral(x) << '\n'
                  << "y: " << FormatearGeneral(y) << '\n'
                  << "z: " << FormatearGeneral(z) << '\n'
                  << "acimut: " << FormatearGeneral(acimut) << '\n'
                  << "altura: " << FormatearGeneral(altura) << '\n'
                  << "cenit: " << FormatearGeneral(cenit) << '\n';
    }
    return kSalidaBien;
}

struct ArgumentosTrayectoria {
    std::string latitud, mes, dia;
};

nlohmann::json PuntosJson(const TrayectoriaSolar& puntos) {
    nlohmann::json lista = nlohmann::json::array();
    for (const auto& p : puntos) lista.push_back({NumeroJson(p.acimut), NumeroJson(p.altura)});
    return lista;
}

int EjecutarTrayectoria(const Contexto& ctx, const ArgumentosTrayectoria& a) {
    ctx.Preparar();
    PosicionSolar calculadora(36.82f, 1, 1, 0.0f);
    int r = a.mes.empty() ? Cargar(calculadora,
                                   {{"--latitud", "Latitud", &a.latitud}, {"--dia", "Día", &a.dia}})
                          : Cargar(calculadora, {{"--latitud", "Latitud", &a.latitud},
                                                 {"--mes", "Mes", &a.mes},
                                                 {"--dia", "Día", &a.dia}});
    if (r != kSalidaBien) return r;
    float latitud = 0;
    std::int32_t mes = 1, dia = 1;
    calculadora.DameReal("Latitud", latitud);
    calculadora.DameEntero("Mes", mes);
    calculadora.DameEntero("Día", dia);

    const bool unDia = !a.mes.empty();
    const DiagramaSolar d = unDia ? DiagramaDia(latitud, mes, dia) : DiagramaMeses(latitud, dia);

    if (ctx.json) {
        nlohmann::json j = nlohmann::json::object();
        j["trayectorias"] = nlohmann::json::array();
        for (const auto& t : d.trayectorias) j["trayectorias"].push_back(PuntosJson(t));
        j["horas"] = nlohmann::json::object();
        for (std::size_t h = 0; h < d.horas.size(); ++h)
            j["horas"][std::to_string(h)] = PuntosJson(d.horas[h]);
        ImprimirJson(j);
        return kSalidaBien;
    }
    // CSV: one row per point. The path number is the month; the field
    // separator is ';' when numbers use a decimal comma.
    const char s = SeparadorDecimal() == ',' ? ';' : ',';
    std::cout << "serie" << s << "numero" << s << "acimut" << s << "altura" << '\n';
    for (std::size_t i = 0; i < d.trayectorias.size(); ++i) {
        const auto numero = unDia ? static_cast<std::size_t>(mes) : i + 1;
        for (const auto& p : d.trayectorias[i])
            std::cout << "trayectoria" << s << numero << s << FormatearGeneral(p.acimut) << s
                      << FormatearGeneral(p.altura) << '\n';
    }
    for (std::size_t h = 0; h < d.horas.size(); ++h)
        for (const auto& p : d.horas[h])
            std::cout << "hora" << s << h << s << FormatearGeneral(p.acimut) << s
                      << FormatearGeneral(p.altura) << '\n';
    return kSalidaBien;
}

}  // namespace

void RegistrarSolar(CLI::App& app, Contexto& ctx) {
    auto* sol = app.add_subcommand(
        "sol", "Sun position: declination, sunrise, sunset, day flag, vector, azimuth, altitude");
    auto a = std::make_shared<ArgumentosSol>();
    sol->add_option("--latitud", a->latitud, "Latitude, degrees north (-89 to 89)")->required();
    sol->add_option("--mes", a->mes, "Month (1 to 12)")->required();
    sol->add_option("--dia", a->dia, "Day of the month (1 to 31)")->required();
    sol->add_option("--hora", a->hora, "Solar hour (0 to 24)")->required();
    sol->callback([&ctx, a] { ctx.codigo = EjecutarSol(ctx, *a); });

    auto* tr = app.add_subcommand(
        "trayectoria", "Sun paths: one day with --mes, else the same day of every month");
    auto b = std::make_shared<ArgumentosTrayectoria>();
    tr->add_option("--latitud", b->latitud, "Latitude, degrees north (-89 to 89)")->required();
    tr->add_option("--dia", b->dia, "Day of the month (1 to 31)")->required();
    tr->add_option("--mes", b->mes, "Month (1 to 12): the diagram of that day only");
    tr->callback([&ctx, b] { ctx.codigo = EjecutarTrayectoria(ctx, *b); });
}

}  // namespace orvena::cli
