#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/ficheros.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;

TEST(EscribirAtomico, ReemplazaYNoDejaTemporales) {
    fs::path dir = fs::temp_directory_path() / ("orvena_at_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string ruta = (dir / "f.txt").string();
    ASSERT_TRUE(EscribirAtomico(ruta, "uno"));
    ASSERT_TRUE(EscribirAtomico(ruta, "dos"));
    std::string leido;
    ASSERT_TRUE(LeerBytes(ruta, leido));
    EXPECT_EQ(leido, "dos");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(EscribirAtomico, DirectorioDeSoloLecturaConservaElFichero) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
    fs::path dir = fs::temp_directory_path() / ("orvena_ro_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string ruta = (dir / "f.txt").string();
    ASSERT_TRUE(EscribirAtomico(ruta, "viejo"));
    ::chmod(dir.c_str(), 0555);
    std::string motivo;
    EXPECT_FALSE(EscribirAtomico(ruta, "nuevo", &motivo));
    EXPECT_FALSE(motivo.empty());
    ::chmod(dir.c_str(), 0755);
    std::string leido;
    ASSERT_TRUE(LeerBytes(ruta, leido));
    EXPECT_EQ(leido, "viejo");
    fs::remove_all(dir);
}

TEST(EscribirAtomico, RutaImposibleInformaDelFallo) {
    // The parent of the target is a regular file: no temporary can be made.
    fs::path f = fs::temp_directory_path() / ("orvena_nodir_" + std::to_string(::getpid()));
    std::ofstream(f) << "x";
    std::string motivo;
    EXPECT_FALSE(EscribirAtomico((f / "hijo.txt").string(), "datos", &motivo));
    EXPECT_NE(motivo.find("hijo.txt"), std::string::npos);
    EXPECT_FALSE(AnadirBytes((f / "hijo.txt").string(), "datos"));
    fs::remove(f);
}

TEST(EscribirAtomico, SistemaDeFicherosLlenoConservaElFichero) {
    fs::path dir = fs::temp_directory_path() / ("orvena_full_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    if (::geteuid() != 0 ||
        std::system(
            ("mount -t tmpfs -o size=64k tmpfs " + dir.string() + " 2>/dev/null").c_str()) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    const std::string ruta = (dir / "f.txt").string();
    ASSERT_TRUE(EscribirAtomico(ruta, "viejo"));
    std::string motivo;
    EXPECT_FALSE(EscribirAtomico(ruta, std::string(1 << 20, 'x'), &motivo));
    EXPECT_FALSE(motivo.empty());
    std::string leido;
    ASSERT_TRUE(LeerBytes(ruta, leido));
    EXPECT_EQ(leido, "viejo");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_EQ(std::system(("umount " + dir.string()).c_str()), 0);
    fs::remove_all(dir);
}

TEST(EscribirAtomicoVarios, TodosONinguno) {
    fs::path dir = fs::temp_directory_path() / ("orvena_varios_" + std::to_string(::getpid()));
    fs::create_directories(dir);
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
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orvena
