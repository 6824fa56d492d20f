// The multi-file commits of the importer and the synthesis under faults: the
// n-th write or rename fails, for every n, either as a plain failure (the
// writer's error path runs) or as a crash (nothing after it happens). After
// each fault the installation must pass the consistency check (save for the
// crash's temporaries, which the next writer removes under the lock), and a
// fresh run must give what a run without faults gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/ficheros.h"
#include "core/instalacion.h"
#include "epw.h"
#include "importer/comprobar.h"
#include "importer/importar.h"
#include "importer/sintetizar_localidades.h"
#include "temporal.h"

namespace orvena::importacion {
namespace {

namespace fs = std::filesystem;
using prueba::DirectorioTemporal;
using prueba::LeerTodo;
using ::testing::HasSubstr;

std::string Epw(const std::string& ciudad) {
    std::string r = "LOCATION," + ciudad +
                    ",AN,ESP,Ensayo,000001,37.00,-3.00,1.0,100.0\r\n"
                    "DESIGN CONDITIONS,0\r\nTYPICAL/EXTREME PERIODS,0\r\nGROUND TEMPERATURES,0\r\n"
                    "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\r\nCOMMENTS 1,ensayo\r\nCOMMENTS 2,-\r\n"
                    "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\r\n";
    return r + prueba::AnoEpwSintetico();
}

// Every file of a tree with its bytes, temporaries left out.
std::map<std::string, std::string> Contenido(const fs::path& raiz) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(raiz))
        if (e.is_regular_file() && !EsTemporal(e.path().filename().string()) &&
            e.path().filename() != kFicheroCerrojo)
            r[fs::relative(e.path(), raiz).string()] = LeerTodo(e.path());
    return r;
}

// The files whose bytes differ between two trees (by name). The catalogue,
// GDR.TXT and the origin table are compared line by line in any order: a
// file refused by a fault and imported by the next run comes after the
// others there.
std::vector<std::string> Diferentes(const std::map<std::string, std::string>& a,
                                    std::map<std::string, std::string> b) {
    auto lineas = [](const std::string& t) {
        std::vector<std::string> r;
        std::istringstream s(t);
        for (std::string l; std::getline(s, l);) r.push_back(l);
        std::sort(r.begin(), r.end());
        return r;
    };
    std::vector<std::string> r;
    for (const auto& [nombre, bytes] : a) {
        const auto it = b.find(nombre);
        const bool sinOrden = nombre == "GDR.TXT" || nombre == "meteo/LocalidadesCC" ||
                              nombre == "meteo/Origenes.txt";
        if (it == b.end() || (sinOrden ? lineas(bytes) != lineas(it->second) : bytes != it->second))
            r.push_back(nombre);
        if (it != b.end()) b.erase(it);
    }
    for (const auto& [nombre, bytes] : b) r.push_back(nombre);
    return r;
}

std::vector<std::string> Problemas(const fs::path& dir, bool tambienTemporales) {
    std::vector<std::string> r;
    for (const auto& p : ComprobarInstalacion(dir.string()))
        if (tambienTemporales || p.motivo.find("temporal") == std::string::npos)
            r.push_back(p.Texto());
    return r;
}

PeticionSintesis Todas(bool sobrescribir) {
    PeticionSintesis p;
    p.todas = true;
    p.sobrescribir = sobrescribir;
    return p;
}

class Confirmaciones : public ::testing::Test {
protected:
    // A small installation of two synthesised localities, and three EPW
    // files: two new localities and a replacement of Granada.
    void SetUp() override {
        const fs::path datos = fs::path(ORVENA_SOURCE_DIR) / "data";
        base_ = dir_ / "base";
        fs::create_directories(base_ / "meteo");
        fs::copy_file(datos / "config.ini", base_ / "config.ini");
        fs::copy_file(datos / "GDR.TXT", base_ / "GDR.TXT");
        dir_.Escribir(
            "base/meteo/LocalidadesCC",
            "2, Andaluc\xed"
            "a\r\n"
            "Almer\xed"
            "a,Almeria,Almer\xed"
            "a,ESP,Almer\xed"
            "a,ESP_Almeria.met,36.85,"
            "-2.38,15,21,0\r\n"
            "Granada,Granada,Granada,ESP,Granada,ESP_Granada.met,37.14,-3.63,15,567,0\r\n");
        InformeSintesis inf;
        ASSERT_TRUE(SintetizarLocalidades(Instalacion::De(base_.string()), Todas(false), inf))
            << ::testing::PrintToString(inf.errores);
        ASSERT_EQ(Problemas(base_, true), std::vector<std::string>{});
        for (const char* c : {"Villa Uno", "Villa Dos", "Granada"})
            rutas_.push_back(dir_.Escribir(std::string(c) + ".epw", Epw(c)));
    }
    void TearDown() override { pruebas::QuitarFallos(); }

    fs::path Copia(const std::string& nombre) const {
        const fs::path d = dir_ / nombre;
        fs::remove_all(d);
        fs::copy(base_, d, fs::copy_options::recursive);
        return d;
    }
    // True when every file went in. `escribiendo`: the hourly files are
    // written while the others are converted, as the command line does.
    bool Importar(const fs::path& d, std::string* motivo = nullptr, bool escribiendo = true) const {
        const Instalacion ins = Instalacion::De(d.string());
        if (preparados_.empty()) preparados_ = PrepararEnParalelo(rutas_, {});
        auto preparados = escribiendo ? PrepararEscribiendo(ins, rutas_, {}) : preparados_;
        std::vector<Instalado> hechos;
        const bool bien = Instalar(ins, preparados, hechos, motivo, {.reemplazar = true});
        for (const auto& p : preparados)
            if (!p.Aceptado() && motivo) *motivo = p.informe.errores.front().motivo;
        return bien && hechos.size() == preparados.size();
    }

    void ImportarConFallos(bool escribiendo);

    DirectorioTemporal dir_;
    fs::path base_;
    std::vector<std::string> rutas_;
    mutable std::vector<EpwPreparado> preparados_;  // converted once
};

// The import with a fault at each operation in turn, as a failure and as a
// crash.
void Confirmaciones::ImportarConFallos(bool escribiendo) {
    const fs::path limpia = Copia("limpia");
    ASSERT_TRUE(Importar(limpia));
    const auto esperado = Contenido(limpia);
    const auto inicial = Contenido(base_);
    {
        for (bool caida : {false, true}) {
            long n = 1;
            for (;; ++n) {
                SCOPED_TRACE((caida ? "caída en la operación " : "fallo en la operación ") +
                             std::to_string(n) + (escribiendo ? ", escribiendo al convertir" : ""));
                const fs::path d = Copia("fallo");
                pruebas::FallarOperacion(n, caida);
                std::string motivo;
                const bool bien = Importar(d, &motivo, escribiendo);
                const long hechas = pruebas::OperacionesContadas();
                pruebas::QuitarFallos();
                if (hechas < n) {  // no fault was injected: every operation passed
                    EXPECT_TRUE(bien) << motivo;
                    break;
                }
                EXPECT_FALSE(bien);
                EXPECT_THAT(motivo, HasSubstr("error de entrada/salida"));
                // Consistent at once; a crash may leave temporaries, a failure not.
                EXPECT_EQ(Problemas(d, !caida), std::vector<std::string>{});
                // The catalogue goes last: while GDR.TXT is old, so is it.
                const auto ahora = Contenido(d);
                if (ahora.at("GDR.TXT") == inicial.at("GDR.TXT")) {
                    EXPECT_EQ(ahora.at("meteo/LocalidadesCC"), inicial.at("meteo/LocalidadesCC"));
                }
                // The next writer removes the temporaries under the lock...
                { auto cerrojo = CerrojoInstalacion::Tomar(d.string()); }
                EXPECT_EQ(Problemas(d, true), std::vector<std::string>{});
                // ...and a fresh run completes the import.
                ASSERT_TRUE(Importar(d, &motivo)) << motivo;
                // The origin table holds the file dates, equal in both.
                EXPECT_EQ(Diferentes(Contenido(d), esperado), std::vector<std::string>{});
            }
            EXPECT_GE(n, 10) << "hourly files, origin table, GDR.TXT and catalogue: five writes "
                                "and five renames at least";
        }
    }
}

TEST_F(Confirmaciones, ImportarConUnFalloEnCadaEscrituraORenombrado) { ImportarConFallos(false); }

// The command line's way: the hourly files written while the others convert.
TEST_F(Confirmaciones, ImportarEscribiendoAlConvertirConUnFalloEnCadaOperacion) {
    ImportarConFallos(true);
}

TEST_F(Confirmaciones, SintetizarConUnFalloEnCadaEscrituraORenombrado) {
    const PeticionSintesis todas = Todas(true);
    const fs::path limpia = Copia("limpia");
    InformeSintesis inf;
    ASSERT_TRUE(SintetizarLocalidades(Instalacion::De(limpia.string()), todas, inf));
    const auto esperado = Contenido(limpia);
    for (bool caida : {false, true})
        for (long n = 1;; ++n) {
            SCOPED_TRACE(std::to_string(n) + (caida ? " (caída)" : ""));
            const fs::path d = Copia("fallo");
            pruebas::FallarOperacion(n, caida);
            const bool bien = SintetizarLocalidades(Instalacion::De(d.string()), todas, inf);
            const long hechas = pruebas::OperacionesContadas();
            pruebas::QuitarFallos();
            if (hechas < n) {
                EXPECT_TRUE(bien);
                break;
            }
            EXPECT_FALSE(bien);
            EXPECT_EQ(Problemas(d, !caida), std::vector<std::string>{});
            { auto cerrojo = CerrojoInstalacion::Tomar(d.string()); }
            EXPECT_EQ(Problemas(d, true), std::vector<std::string>{});
            ASSERT_TRUE(SintetizarLocalidades(Instalacion::De(d.string()), todas, inf));
            EXPECT_EQ(Diferentes(Contenido(d), esperado), std::vector<std::string>{});
        }
}

// The cleaning is the next writer's: temporaries of both kinds go, and
// files that only look alike stay.
TEST_F(Confirmaciones, ElSiguienteEscritorQuitaLosTemporales) {
    const fs::path d = Copia("temporales");
    const std::vector<std::string> restos = {"meteo/ESP_Granada.met.tmpAb12Cd", "GDR.TXT.tmpXXXXXX",
                                             "meteo/x.met.importando"};
    const std::vector<std::string> ajenos = {"meteo/notas.tmp", "meteo/a.tmp1234567",
                                             "meteo/b.tmpab-cde"};
    for (const auto& f : restos) std::ofstream(d / f) << "resto";
    for (const auto& f : ajenos) std::ofstream(d / f) << "del usuario";
    auto antes = Problemas(d, true);
    EXPECT_EQ(antes.size(), restos.size()) << ::testing::PrintToString(antes);
    for (const auto& p : antes) EXPECT_THAT(p, HasSubstr("escritura interrumpida"));
    { auto cerrojo = CerrojoInstalacion::Tomar(d.string()); }
    for (const auto& f : restos) EXPECT_FALSE(fs::exists(d / f)) << f;
    for (const auto& f : ajenos) EXPECT_TRUE(fs::exists(d / f)) << f;
    EXPECT_EQ(Problemas(d, true), std::vector<std::string>{});
}

}  // namespace
}  // namespace orvena::importacion
