// The daily degree-days of imported real files against the figures their
// .stat reports give (computed there from daily means of the same year):
// within 1 % at HDD18 and CDD10. Skipped without the shared data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "temporal.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;

// "-  331 annual (wthr file) cooling degree-days (18°C baseline)": the
// report's annual figure of one kind and base; -1 when absent.
double CifraStat(const std::string& stat, const std::string& tipo, int base) {
    const std::regex r("-\\s*([0-9]+) annual \\(wthr file\\) " + tipo + " degree-days \\(" +
                       std::to_string(base) + "[^0-9]");
    std::smatch m;
    return std::regex_search(stat, m, r) ? std::stod(m[1]) : -1;
}

TEST(GradosDiaDiariosReales, CoincidenConLosInformesStat) {
    const fs::path raiz = fs::path(ORVENA_SHARED_DATA) / "epw";
    if (!fs::exists(raiz)) GTEST_SKIP() << "sin datos compartidos";
    std::vector<fs::path> epw;
    for (const auto& e : fs::recursive_directory_iterator(raiz)) {
        fs::path stat = e.path();
        stat.replace_extension(".stat");
        if (e.path().extension() == ".epw" && fs::exists(stat)) epw.push_back(e.path());
    }
    ASSERT_FALSE(epw.empty());
    prueba::DirectorioTemporal dir;
    std::vector<std::string> args{"--instalacion", dir.Raiz().string(), "--json", "importar-epw",
                                  "--crear"};
    for (const auto& p : epw) args.push_back(p.string());
    const auto importacion = prueba::EjecutarCli(args);
    ASSERT_EQ(importacion.codigo, 0) << importacion.err;
    for (const auto& i : nlohmann::json::parse(importacion.out)) {
        fs::path stat = i["epw"].get<std::string>();
        SCOPED_TRACE(stat.filename().string());
        stat.replace_extension(".stat");
        std::ifstream f(stat, std::ios::binary);
        std::ostringstream texto;
        texto << f.rdbuf();
        const double hdd18 = CifraStat(texto.str(), "heating", 18);
        const double cdd10 = CifraStat(texto.str(), "cooling", 10);
        ASSERT_GE(hdd18, 0);
        ASSERT_GE(cdd10, 0);
        const auto s = prueba::EjecutarCli(
            {"--instalacion", dir.Raiz().string(), "--json", "estadisticas", "--localidad",
             i["localidad"].get<std::string>(), "--magnitud", "ts", "--metodo", "diario",
             "--base-calefaccion", "18", "--base-refrigeracion", "10"});
        ASSERT_EQ(s.codigo, 0) << s.err;
        const auto j = nlohmann::json::parse(s.out);
        EXPECT_EQ(j["metodo_grados_dia"], "diario");
        // The report rounds to whole degree-days, and its days are civil
        // days while the hourly file's are solar days (shifted by up to about
        // an hour): on a mild site with a few dozen degree-days that alone
        // moves one or so, hence the floor of 1.5.
        EXPECT_NEAR(j["grados_dia_calefaccion"].get<double>(), hdd18, std::max(0.01 * hdd18, 1.5));
        EXPECT_NEAR(j["grados_dia_refrigeracion"].get<double>(), cdd10,
                    std::max(0.01 * cdd10, 1.5));
    }
}

}  // namespace
}  // namespace orvena
