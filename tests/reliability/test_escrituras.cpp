// Every writer against a target it cannot write: a path whose parent is a
// regular file, a read-only file system and a full one. Each failure must be
// reported and leave the old file whole, with no temporary file behind. The
// trace salida.txt is appended to, a whole calculation at a time, and
// failing to append is silent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "comun.h"
#include "core/avisos.h"
#include "core/directorios.h"
#include "extreme_days/dias_extremos.h"
#include "locations/ciudad.h"
#include "programa/configuracion.h"
#include "solar/posicion_solar.h"
#include "weather/leer_met.h"

namespace orvena::prueba {
namespace {

namespace fs = std::filesystem;

const Temporada kCal{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const Temporada kRef{0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};

// An installation in `programa` whose results directory is `resultados`
// (any directory: it is reached from the program directory by a relative
// path), holding the test record of GDR.TXT.
class Instalacion {
public:
    Instalacion(const fs::path& programa, const fs::path& resultados) {
        fs::create_directories(programa / "meteo");
        const std::string res = fs::relative(resultados, programa).string();
        EscribirTodo(programa / "config.ini",
                     "Directorios\r\nMET = meteo\\\r\nRES = " + res + "\\\r\nEXE = .\\\r\n");
        EscribirTodo(programa / "meteo" / "LocalidadesCC", "0, vacio\r\n");
        EscribirTodo(programa / "GDR.TXT", kAlmeria);
        Directorios::PonDirectorioPrograma(programa.string() + "/");
        Directorios::Liberar();
        Directorios::Instancia();
        catalogo_ = std::make_shared<Ciudad>((programa / "meteo" / "LocalidadesCC").string());
    }
    ~Instalacion() {
        Directorios::Liberar();
        Directorios::PonDirectorioPrograma("");
    }
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;
    std::shared_ptr<Ciudad> Catalogo() const { return catalogo_; }

private:
    std::shared_ptr<Ciudad> catalogo_;
};

// A writer: replaces the file named `fichero` in directory `dir`.
struct Escritor {
    const char* nombre;
    const char* fichero;
    std::function<bool(const fs::path& dir, std::string* motivo)> escribir;
};

const std::vector<Escritor>& Escritores() {
    static const std::vector<Escritor> e = {
        {"exportacion", "export.txt",
         [](const fs::path& dir, std::string* motivo) {
             LeerMet met;
             met.PonerIntervalo(1, 1, 1, 12, 31, 24);  // the whole year: over 64 KiB
             SumideroGrabador avisos;
             SumideroTemporal instalado(avisos);
             const bool bien =
                 met.EscribirFichero((dir / "export.txt").string(),
                                     {"Temperatura seca (ºC)", "Humedad relativa (%)"}, motivo);
             // A failed export is also shown to the user, once.
             EXPECT_EQ(avisos.avisos.size(), bien ? 0u : 1u);
             return bien;
         }},
        {"perfil_de_horizonte", "perfil.phz",
         [](const fs::path& dir, std::string* motivo) {
             PosicionSolar sol;
             return sol.GuardarHorizonte((dir / "perfil.phz").string(), motivo);
         }},
        {"colores", "orv.inp",
         [](const fs::path& dir, std::string* motivo) {
             Configuracion c;
             return c.GuardarColores((dir / "orv.inp").string(), motivo);
         }},
        {"dias_de_diseno", "extreCal.met",
         [](const fs::path& dir, std::string* motivo) {
             // The program directory lives outside the target directory,
             // which may be read-only or full.
             const fs::path programa = dir.parent_path() / (dir.filename().string() + "_prog");
             Instalacion ins(programa, dir);
             DiasExtremos dias(ins.Catalogo());
             SumideroGrabador avisos;
             SumideroTemporal instalado(avisos);
             if (!dias.GenerarDiasExtremos("Almeria", 99, 1, kCal, kRef, 1, 7)) {
                 if (motivo) *motivo = "el cálculo falló";
                 return false;
             }
             return dias.EscribirFicherosExtremos(motivo);
         }},
    };
    return e;
}

std::set<std::string> Contenido(const fs::path& dir) {
    std::set<std::string> r;
    std::error_code e;
    for (const auto& f : fs::directory_iterator(dir, e)) r.insert(f.path().filename().string());
    return r;
}

const std::string kAntiguo = "contenido antiguo que debe quedar entero\r\n";

TEST(EscriturasFallidas, PadreQueEsUnFichero) {
    for (const Escritor& w : Escritores()) {
        SCOPED_TRACE(w.nombre);
        DirectorioTemporal dir;
        EscribirTodo(dir.Raiz() / "no_es_dir", kAntiguo);
        std::string motivo;
        EXPECT_FALSE(w.escribir(dir.Raiz() / "no_es_dir", &motivo));
        EXPECT_FALSE(motivo.empty());
        EXPECT_EQ(LeerTodo(dir.Raiz() / "no_es_dir"), kAntiguo);
    }
}

TEST(EscriturasFallidas, DestinoQueEsUnDirectorio) {
    for (const Escritor& w : Escritores()) {
        SCOPED_TRACE(w.nombre);
        DirectorioTemporal dir;
        const fs::path destino = dir.Raiz() / "d";
        fs::create_directories(destino / w.fichero);
        EscribirTodo(destino / w.fichero / "dentro", kAntiguo);
        std::string motivo;
        EXPECT_FALSE(w.escribir(destino, &motivo));
        EXPECT_FALSE(motivo.empty());
        EXPECT_EQ(LeerTodo(destino / w.fichero / "dentro"), kAntiguo);
        EXPECT_EQ(Contenido(destino), std::set<std::string>{w.fichero});
    }
}

TEST(EscriturasFallidas, SistemaDeSoloLectura) {
    for (const Escritor& w : Escritores()) {
        SCOPED_TRACE(w.nombre);
        DirectorioTemporal dir;
        const fs::path destino = dir.Raiz() / "ro";
        SistemaPequeno sp(destino);
        EscribirTodo(destino / w.fichero, kAntiguo);
        if (sp.Montado()) {
            ASSERT_TRUE(sp.SoloLectura());
        } else if (::geteuid() != 0) {
            // Without mounting, a directory without write permission does
            // the same for anyone but root.
            fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_exec);
        } else {
            GTEST_SKIP() << "no se puede montar un tmpfs aquí";
        }
        std::string motivo;
        EXPECT_FALSE(w.escribir(destino, &motivo));
        EXPECT_FALSE(motivo.empty());
        EXPECT_EQ(LeerTodo(destino / w.fichero), kAntiguo);
        EXPECT_EQ(Contenido(destino), std::set<std::string>{w.fichero});
    }
}

TEST(EscriturasFallidas, SistemaLleno) {
    for (const Escritor& w : Escritores()) {
        SCOPED_TRACE(w.nombre);
        DirectorioTemporal dir;
        const fs::path destino = dir.Raiz() / "lleno";
        SistemaPequeno sp(destino);
        if (!sp.Montado()) GTEST_SKIP() << "no se puede montar un tmpfs aquí";
        EscribirTodo(destino / w.fichero, kAntiguo);
        sp.Llenar();
        const auto antes = Contenido(destino);
        std::string motivo;
        EXPECT_FALSE(w.escribir(destino, &motivo));
        EXPECT_FALSE(motivo.empty());
        EXPECT_EQ(LeerTodo(destino / w.fichero), kAntiguo);
        EXPECT_EQ(Contenido(destino), antes);
    }
}

// With room, each writer replaces the old file (the failures above are the
// targets', not the writers').
TEST(EscriturasFallidas, ConSitioReemplazan) {
    for (const Escritor& w : Escritores()) {
        SCOPED_TRACE(w.nombre);
        DirectorioTemporal dir;
        const fs::path destino = dir.Raiz() / "bien";
        fs::create_directories(destino);
        EscribirTodo(destino / w.fichero, kAntiguo);
        std::string motivo;
        EXPECT_TRUE(w.escribir(destino, &motivo)) << motivo;
        EXPECT_NE(LeerTodo(destino / w.fichero), kAntiguo);
        EXPECT_EQ(Contenido(destino).size(), std::string(w.nombre) == "dias_de_diseno" ? 2u : 1u);
    }
}

// ------------------------------------------------------------------- trace

TEST(Traza, SeAnadeSinBorrarLoAnterior) {
    DirectorioTemporal dir;
    Instalacion ins(dir.Raiz(), dir.Raiz() / "resultados");
    fs::create_directories(dir.Raiz() / "resultados");
    EscribirTodo(dir.Raiz() / "salida.txt", kAntiguo);
    DiasExtremos dias(ins.Catalogo());
    SumideroGrabador avisos;
    SumideroTemporal instalado(avisos);
    ASSERT_TRUE(dias.GenerarDiasExtremos("Almeria", 99, 1, kCal, kRef, 1, 7));
    const std::string traza = dias.TextoTraza();
    ASSERT_TRUE(dias.GenerarDiasExtremos("Almeria", 99, 1, kCal, kRef, 1, 7));
    EXPECT_EQ(LeerTodo(dir.Raiz() / "salida.txt"), kAntiguo + traza + traza);
    EXPECT_TRUE(avisos.avisos.empty());
}

TEST(Traza, UnFalloAlAnadirEsSilencioso) {
    DirectorioTemporal dir;
    Instalacion ins(dir.Raiz(), dir.Raiz() / "resultados");
    DiasExtremos dias(ins.Catalogo());
    SumideroGrabador avisos;
    SumideroTemporal instalado(avisos);

    // salida.txt is a directory: it cannot be opened for appending.
    fs::create_directories(dir.Raiz() / "salida.txt");
    EXPECT_TRUE(dias.GenerarDiasExtremos("Almeria", 99, 1, kCal, kRef, 1, 7));
    EXPECT_TRUE(avisos.avisos.empty());
}

// On a full disk the trace is whole or absent: a calculation's trace that
// does not fit is taken back, never left cut in the middle of a line.
TEST(Traza, EnUnDiscoLlenoEntraEnteraONoEntra) {
    DirectorioTemporal dir;
    SistemaPequeno sp(dir.Raiz() / "lleno");
    if (!sp.Montado()) GTEST_SKIP() << "no se puede montar un tmpfs aquí";
    Instalacion ins(dir.Raiz() / "lleno", dir.Raiz() / "lleno");
    DiasExtremos dias(ins.Catalogo());
    SumideroGrabador avisos;
    SumideroTemporal instalado(avisos);
    ASSERT_TRUE(dias.GenerarDiasExtremos("Almeria", 99, 1, kCal, kRef, 1, 7));
    const std::string traza = dias.TextoTraza();
    ASSERT_GT(traza.size(), 4096u);  // more than the one page left free below
    const fs::path salida = dir.Raiz() / "lleno" / "salida.txt";
    ASSERT_EQ(LeerTodo(salida), traza);

    sp.Llenar();
    // One free page: room for a part of the next trace only.
    fs::remove(dir.Raiz() / "lleno" / "relleno2");
    const fs::path relleno = dir.Raiz() / "lleno" / "relleno";
    fs::resize_file(relleno, fs::file_size(relleno) - 4096);
    EXPECT_TRUE(dias.GenerarDiasExtremos("Almeria", 99, 1, kCal, kRef, 1, 7));
    EXPECT_TRUE(avisos.avisos.empty());
    EXPECT_EQ(LeerTodo(salida), traza);
}

}  // namespace
}  // namespace orvena::prueba
