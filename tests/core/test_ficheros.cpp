#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/ficheros.h"
#include "temporal.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;

TEST(EscribirAtomico, ReemplazaYNoDejaTemporales) {
    prueba::DirectorioTemporal dir;
    const std::string ruta = dir.Ruta("f.txt");
    ASSERT_TRUE(EscribirAtomico(ruta, "uno"));
    ASSERT_TRUE(EscribirAtomico(ruta, "dos"));
    std::string leido;
    ASSERT_TRUE(LeerBytes(ruta, leido));
    EXPECT_EQ(leido, "dos");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Raiz()), fs::directory_iterator()), 1);
}

// The target's directory refuses new files. A read-only mount refuses them to
// root too; without the right to mount, a directory without write permission
// does the same for anyone but root.
TEST(EscribirAtomico, DirectorioDeSoloLecturaConservaElFichero) {
    prueba::DirectorioTemporal dir;
    const fs::path destino = dir / "ro";
    prueba::SistemaPequeno sp(destino);
    const std::string ruta = (destino / "f.txt").string();
    ASSERT_TRUE(EscribirAtomico(ruta, "viejo"));
    if (sp.Montado()) {
        ASSERT_TRUE(sp.SoloLectura());
    } else {
        if (::geteuid() == 0) GTEST_SKIP() << "root ignores permissions and cannot mount here";
        fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_exec);
    }
    std::string motivo;
    EXPECT_FALSE(EscribirAtomico(ruta, "nuevo", &motivo));
    EXPECT_NE(motivo.find("f.txt"), std::string::npos) << motivo;
    std::string leido;
    ASSERT_TRUE(LeerBytes(ruta, leido));
    EXPECT_EQ(leido, "viejo");
    EXPECT_EQ(std::distance(fs::directory_iterator(destino), fs::directory_iterator()), 1);
}

TEST(EscribirAtomico, RutaImposibleInformaDelFallo) {
    // The parent of the target is a regular file: no temporary can be made.
    prueba::DirectorioTemporal dir;
    const std::string f = dir.Escribir("no_es_dir", "x");
    std::string motivo;
    EXPECT_FALSE(EscribirAtomico(f + "/hijo.txt", "datos", &motivo));
    EXPECT_NE(motivo.find("hijo.txt"), std::string::npos);
    EXPECT_FALSE(AnadirBytes(f + "/hijo.txt", "datos"));
}

TEST(EscribirAtomico, SistemaDeFicherosLlenoConservaElFichero) {
    prueba::DirectorioTemporal dir;
    prueba::SistemaPequeno sp(dir / "lleno");
    if (!sp.Montado()) GTEST_SKIP() << "cannot mount a small file system here";
    const std::string ruta = dir.Ruta("lleno/f.txt");
    ASSERT_TRUE(EscribirAtomico(ruta, "viejo"));
    std::string motivo;
    EXPECT_FALSE(EscribirAtomico(ruta, std::string(1 << 20, 'x'), &motivo));
    EXPECT_FALSE(motivo.empty());
    std::string leido;
    ASSERT_TRUE(LeerBytes(ruta, leido));
    EXPECT_EQ(leido, "viejo");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "lleno"), fs::directory_iterator()), 1);
}

TEST(EscribirAtomicoVarios, TodosONinguno) {
    prueba::DirectorioTemporal tmp;
    const fs::path& dir = tmp.Raiz();
    const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string();
    ASSERT_TRUE(EscribirAtomicoVarios({{a, "a1"}, {b, "b1"}}));
    // The second target cannot be written: the first keeps its old contents.
    fs::remove(b);
    fs::create_directories(dir / "b.txt" / "ocupado");
    std::string motivo;
    EXPECT_FALSE(EscribirAtomicoVarios({{a, "a2"}, {b, "b2"}}, &motivo));
    EXPECT_NE(motivo.find("b.txt"), std::string::npos) << motivo;
    std::string leido;
    ASSERT_TRUE(LeerBytes(a, leido));
    EXPECT_EQ(leido, "a1");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace orvena
