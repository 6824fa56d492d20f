// Helpers shared by the weather tests: a scratch directory and a store read
// from a generated file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "generador.h"
#include "weather/leer_met.h"

namespace orvena::prueba {

// A fresh directory under the test's temporary directory, removed at the end.
class DirectorioTemporal {
public:
    DirectorioTemporal() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ruta_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("orvena_weather_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(ruta_);
        std::filesystem::create_directories(ruta_);
    }
    ~DirectorioTemporal() { std::filesystem::remove_all(ruta_); }
    DirectorioTemporal(const DirectorioTemporal&) = delete;
    DirectorioTemporal& operator=(const DirectorioTemporal&) = delete;

    std::filesystem::path operator/(const std::string& nombre) const { return ruta_ / nombre; }
    const std::filesystem::path& Ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
};

// Reads `texto` as a weather file into `met`; fails the test when refused.
inline void Cargar(LeerMet& met, const DirectorioTemporal& dir, const std::string& texto,
                   const std::string& nombre = "ano.met") {
    Escribir(dir / nombre, texto);
    std::string motivo;
    ASSERT_TRUE(met.LeerFichero((dir / nombre).string(), &motivo)) << motivo;
}

inline std::string Fixture(const std::string& nombre) {
    return std::string(ORVENA_TEST_DATA) + "/" + nombre;
}

}  // namespace orvena::prueba
