// What orvena-cli prints: the text of every command for one locality with
// both decimal marks (files in data/salidas), and JSON numbers that are the
// shortest decimals of the very floats the calculators hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/directorios.h"
#include "instalacion_cli.h"
#include "locations/ciudad.h"
#include "psychrometrics/corriente_aire.h"
#include "weather/magnitudes.h"
#include "weather/preparacion.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The float's shortest round-trip decimal, ".0" after a whole number.
std::string Corto(float v) {
    char b[32];
    std::string s(b, std::to_chars(b, b + sizeof b, v).ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// The text of every command for Almería. The files were written by
// orvena-cli itself (ORVENA_REGENERAR_SALIDAS=1) on this fixture and read
// line by line: they pin the labels, units, decimals, decimal marks and list
// separators. The numbers in them are the calculators', which their own
// tests check against independent values.
TEST(CliSalidas, TextoDeCadaOrdenConLosDosSeparadores) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> ordenes = {
        {"localidades", {"localidades", "--localidad", "Almería"}},
        {"informe", {"informe"}},
        {"psicro", {"psicro", "--t", "20", "--hr", "50", "--altitud", "1000"}},
        {"sol", {"sol", "--latitud", "36.85", "--mes", "6", "--dia", "21", "--hora", "10.5"}},
        {"trayectoria", {"trayectoria", "--latitud", "36.85", "--dia", "21", "--mes", "6"}},
        {"horario", {"horario", "--desde", "1", "1", "1", "--hasta", "1", "1", "24"}},
        {"estadisticas",
         {"estadisticas", "--magnitud", "tr", "--desde", "1", "1", "1", "--hasta", "1", "31",
          "24"}},
        {"exportar",
         {"exportar", "--magnitudes", "ts,hr", "--hasta", "1", "1", "3", "--salida", "x.txt"}},
        {"dias-extremos", {"dias-extremos", "--localidad", "Almería"}},
    };
    const bool regenerar = std::getenv("ORVENA_REGENERAR_SALIDAS") != nullptr;
    for (const auto& [nombre, args] : ordenes) {
        for (const char* marca : {".", ","}) {
            SCOPED_TRACE(nombre + " " + marca);
            prueba::InstalacionCli inst;
            std::vector<std::string> a{"--separador-decimal", marca};
            a.insert(a.end(), args.begin(), args.end());
            const auto s = inst.Cli(a);
            ASSERT_EQ(s.codigo, 0) << s.err;
            // The tree's place varies from run to run.
            std::string texto = s.out;
            for (const auto& [ruta, marcador] :
                 {std::pair{fs::weakly_canonical(inst.Raiz()).string(), "<INSTALACION>"},
                  std::pair{fs::weakly_canonical(inst.Trabajo()).string(), "<TRABAJO>"}})
                for (std::size_t p; (p = texto.find(ruta)) != std::string::npos;)
                    texto.replace(p, ruta.size(), marcador);
            // One decimal mark or the other, never both (a comma between
            // digits is a column separator in the CSV of a decimal point).
            const bool csv = nombre == "horario" || nombre == "trayectoria";
            if (marca[0] == ',' || !csv) {
                const char otra = marca[0] == '.' ? ',' : '.';
                for (std::size_t i = 1; i + 1 < texto.size(); ++i)
                    if (texto[i] == otra &&
                        std::isdigit(static_cast<unsigned char>(texto[i - 1])) &&
                        std::isdigit(static_cast<unsigned char>(texto[i + 1])))
                        ADD_FAILURE()
                            << "«" << otra
                            << "» entre cifras: " << texto.substr(i < 30 ? 0 : i - 30, 60);
            }
            const std::string fichero =
                "salidas/" + nombre + (marca[0] == '.' ? ".punto" : ".coma") + ".txt";
            if (regenerar) prueba::EscribirTodo(prueba::RutaDato(fichero), texto);
            EXPECT_EQ(texto, prueba::Dato(fichero));
        }
    }
}

// In-process twin of the command's preparation on the same installation.
struct EnMemoria {
    explicit EnMemoria(const prueba::InstalacionCli& inst) {
        Directorios::PonDirectorioPrograma(inst.Raiz().string() + "/");
        Directorios::Liberar();
        Ciudad::Liberar();
    }
    ~EnMemoria() {
        Ciudad::Liberar();
        Directorios::Liberar();
        Directorios::PonDirectorioPrograma("");
    }
};

TEST(CliSalidas, JsonConLosFlotantesEnMemoria) {
    prueba::InstalacionCli inst;
    const EnMemoria memoria(inst);
    DatosPreparacion d;
    d.localidad = "Almería";
    d.intervalo = {1, 1, 1, 1, 2, 24};
    LeerMet met;
    ASSERT_TRUE(PrepararDatos(met, d));

    // horario: the whole text rebuilt from the columns with to_chars.
    auto s = inst.Cli({"--json", "horario", "--desde", "1", "1", "1", "--hasta", "1", "2", "24"});
    ASSERT_EQ(s.codigo, 0) << s.err;
    std::string esperado = "[";
    met.RecorrerIntervalo([&](int i, int mes, int dia, int hora) {
        esperado += i == 0 ? "\n" : ",\n";
        esperado += "  {\n    \"mes\": " + std::to_string(mes) +
                    ",\n    \"dia\": " + std::to_string(dia) +
                    ",\n    \"hora\": " + std::to_string(hora);
        for (const auto& m : TablaMagnitudes())
            if (m.Exportable())
                esperado += ",\n    \"" + std::string(m.clave) +
                            "\": " + Corto(met.DameColumna(m.columna)[i] * m.factor);
        esperado += "\n  }";
    });
    esperado += "\n]\n";
    EXPECT_EQ(s.out, esperado);

    // estadisticas: every result is the float computed, not its display form.
    s = inst.Cli({"--json", "estadisticas", "--magnitud", "tr", "--desde", "1", "1", "1", "--hasta",
                  "1", "2", "24"});
    ASSERT_EQ(s.codigo, 0) << s.err;
    Estadisticas r;
    met.PonerHorario(1, 24);
    ASSERT_TRUE(met.CalcularValores("Temperatura de rocío (ºC)", 20, 20, r));
    const auto j = nlohmann::json::parse(s.out);
    const std::pair<const char*, float> valores[] = {
        {"minimo", r.minimo},
        {"maximo", r.maximo},
        {"media", r.media},
        {"grados_dia_calefaccion", r.gradosDiaCalefaccion},
        {"grados_dia_refrigeracion", r.gradosDiaRefrigeracion},
        {"depresion", r.depresion}};
    for (const auto& [clave, v] : valores) {
        EXPECT_EQ(static_cast<float>(j.at(clave).get<double>()), v) << clave;
        EXPECT_THAT(s.out, HasSubstr("\"" + std::string(clave) + "\": " + Corto(v))) << clave;
    }

    // psicro, at a pressure the text rounds: every property as the state has it.
    s = inst.Cli({"--json", "psicro", "--t", "21.3", "--hr", "47.5", "--p", "93210.5"});
    ASSERT_EQ(s.codigo, 0) << s.err;
    CorrienteAire aire("x");
    aire.pont_hr(21.3f, 47.5f, 93210.5f);
    const auto k = nlohmann::json::parse(s.out);
    for (const char* c : {"t", "p", "w", "hr", "tr", "th", "h", "ro", "ve"}) {
        const float v = static_cast<float>(aire.dame(c));
        EXPECT_EQ(static_cast<float>(k.at(c).get<double>()), v) << c;
        EXPECT_THAT(s.out, HasSubstr("\"" + std::string(c) + "\": " + Corto(v))) << c;
    }
    EXPECT_EQ(k.at("th_presion"), 101325.0);
}

// Each design-day command, without month or season options, uses its
// hemisphere's seasons: south of the equator the same as informe.
TEST(CliSalidas, DiasExtremosAlSurComoInforme) {
    prueba::DirectorioTemporal dir;
    const fs::path datos = fs::path(ORVENA_SOURCE_DIR) / "data";
    dir.Escribir("i/config.ini", prueba::LeerTodo(datos / "config.ini"));
    dir.Escribir("i/GDR.TXT", prueba::LeerTodo(datos / "GDR.TXT"));
    dir.Escribir("i/meteo/LocalidadesCC", prueba::LeerTodo(datos / "meteo" / "LocalidadesCC"));
    fs::create_directories(dir / "i/resultados");
    const std::string raiz = (dir / "i").string();
    auto s = prueba::EjecutarCli(
        {"--instalacion", raiz, "--json", "dias-extremos", "--localidad", "sidney"});
    ASSERT_EQ(s.codigo, 0) << s.err;
    EXPECT_THAT(s.err, HasSubstr("hemisferio sur"));
    const auto dias = nlohmann::json::parse(s.out);
    EXPECT_EQ(dias["ajustes"]["mes_calefaccion"], 7);
    EXPECT_EQ(dias["ajustes"]["temporada_calefaccion"], nlohmann::json::parse("[6,7,8]"));
    EXPECT_EQ(dias["ajustes"]["temporada_refrigeracion"], nlohmann::json::parse("[1,2,3,12]"));
    EXPECT_EQ(dias["calefaccion"]["mes"], 7);
    // informe has no hourly file here (exit 1) but still gives its design days.
    s = prueba::EjecutarCli({"--instalacion", raiz, "--json", "informe", "--localidad", "Sídney"});
    const auto informe = nlohmann::json::parse(s.out);
    for (const char* c : {"Tc0", "Tc", "Tr0", "Tr"})
        EXPECT_EQ(informe["dias_extremos"][c], dias[c]) << c;
    EXPECT_EQ(informe["dias_extremos"]["ajustes"], dias["ajustes"]);
}

}  // namespace
}  // namespace orvena
