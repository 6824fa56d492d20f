// What the tests use to touch the disk: a private directory per test, a small
// tmpfs for the failures only a real file system gives, and the module's
// fixture files.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ficheros.h"

namespace orvena::prueba {

// The bytes of a fixture file; a missing fixture fails the test.
inline std::string LeerFixture(const std::string& ruta) {
    EXPECT_TRUE(std::filesystem::is_regular_file(ruta)) << "falta el fichero de prueba " << ruta;
    return LeerTodo(ruta);
}

// Path and bytes of a fixture of the running test's module (its data/
// folder).
inline std::string RutaDato(const std::string& nombre) {
    return (std::filesystem::path(ORVENA_TEST_DATA) / nombre).string();
}
inline std::string Dato(const std::string& nombre) { return LeerFixture(RutaDato(nombre)); }

// Path and bytes of a fixture shared with the benchmarks (fixtures/).
inline std::string RutaDatoComun(const std::string& nombre) {
    return (std::filesystem::path(ORVENA_FIXTURES) / nombre).string();
}
inline std::string DatoComun(const std::string& nombre) {
    return LeerFixture(RutaDatoComun(nombre));
}

// A fresh directory of its own for one test, named after it, removed with
// everything in it when the object goes. Directories the test made read-only
// are opened up first, and the working directory is put back, so that a test
// that moves into the tree leaves the process as it found it.
class DirectorioTemporal {
public:
    DirectorioTemporal() : inicio_(std::filesystem::current_path()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nombre = "orvena_";
        nombre += info ? std::string(info->test_suite_name()) + "_" + info->name() : "prueba";
        for (char& c : nombre)
            if (c == '/') c = '_';
        // mkdtemp makes the name unique, also across processes running the
        // same test at once.
        std::string plantilla =
            (std::filesystem::path(::testing::TempDir()) / (nombre + "_XXXXXX")).string();
        if (!::mkdtemp(plantilla.data()))
            throw std::runtime_error("no se pudo crear el directorio temporal " + plantilla);
        raiz_ = plantilla;
    }
    ~DirectorioTemporal() {
        std::error_code e;
        std::filesystem::current_path(inicio_, e);
        namespace fs = std::filesystem;
        fs::permissions(raiz_, fs::perms::owner_all, fs::perm_options::add, e);
        for (auto it = fs::recursive_directory_iterator(raiz_, e);
             !e && it != fs::recursive_directory_iterator(); it.increment(e))
            if (it->is_directory(e))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, e);
        e.clear();
        fs::remove_all(raiz_, e);
    }
    DirectorioTemporal(const DirectorioTemporal&) = delete;
    DirectorioTemporal& operator=(const DirectorioTemporal&) = delete;

    const std::filesystem::path& Raiz() const { return raiz_; }
    std::filesystem::path operator/(const std::string& relativa) const { return raiz_ / relativa; }
    std::string Ruta(const std::string& relativa) const { return (raiz_ / relativa).string(); }
    // Writes `bytes` to a file of the tree (its directories made) and returns
    // its path.
    std::string Escribir(const std::string& relativa, const std::string& bytes) const {
        const auto p = raiz_ / relativa;
        std::filesystem::create_directories(p.parent_path());
        EscribirTodo(p, bytes);
        return p.string();
    }
    std::string Leer(const std::string& relativa) const { return LeerTodo(raiz_ / relativa); }

private:
    std::filesystem::path inicio_;
    std::filesystem::path raiz_;
};

// A small tmpfs mounted on `dir` for the life of the object and unmounted
// when it goes, also when an assertion ends the test early. Montado() is
// false when this process may not mount (not root, no capability): the test
// then skips.
class SistemaPequeno {
public:
    explicit SistemaPequeno(const std::filesystem::path& dir, const std::string& tamano = "64k")
        : dir_(dir), opciones_("size=" + tamano) {
        std::filesystem::create_directories(dir);
        montado_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, opciones_.c_str()) == 0;
    }
    ~SistemaPequeno() {
        if (montado_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    SistemaPequeno(const SistemaPequeno&) = delete;
    SistemaPequeno& operator=(const SistemaPequeno&) = delete;

    bool Montado() const { return montado_; }
    // Makes the mounted file system read-only; false when it cannot.
    bool SoloLectura() {
        return montado_ && ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                                   opciones_.c_str()) == 0;
    }
    // Fills every free byte with filler files.
    void Llenar() {
        std::FILE* f = std::fopen((dir_ / "relleno").c_str(), "wb");
        if (!f) return;
        const std::string bloque(4096, 'r');
        while (std::fwrite(bloque.data(), 1, bloque.size(), f) == bloque.size()) {
        }
        std::fclose(f);
        // What a buffered stream could not place, one byte at a time.
        f = std::fopen((dir_ / "relleno2").c_str(), "wb");
        if (f) {
            std::setvbuf(f, nullptr, _IONBF, 0);
            while (std::fputc('r', f) != EOF) {
            }
            std::fclose(f);
        }
    }

private:
    std::filesystem::path dir_;
    std::string opciones_;
    bool montado_ = false;
};

}  // namespace orvena::prueba
