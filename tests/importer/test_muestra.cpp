// The bundled installation: its catalogue and GDR.TXT agree with each other,
// every province is one of its localities, and (when the EPW files are at
// hand) the committed figures are what importing them gives today.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <set>

#include "ayudas.h"
#include "core/codificacion.h"
#include "extreme_days/condiciones_diseno.h"
#include "importer/calibracion.h"
#include "locations/ciudad.h"

namespace orvena::importacion {
namespace {

namespace fs = std::filesystem;
const fs::path kDatos = fs::path(ORVENA_SOURCE_DIR) / "data";

std::vector<RegistroGDR> GdrDeLaMuestra() {
    std::string bytes, motivo;
    EXPECT_TRUE(LeerBytes((kDatos / "GDR.TXT").string(), bytes));
    std::vector<RegistroGDR> r;
    EXPECT_TRUE(LeerRegistrosGDR(bytes, r, &motivo)) << motivo;
    return r;
}

TEST(Muestra, CatalogoYResumenesCoinciden) {
    Ciudad catalogo((kDatos / "meteo" / "LocalidadesCC").string());
    ASSERT_TRUE(catalogo.Cargado());
    auto gdr = GdrDeLaMuestra();
    // The design-day reader looks at the first 177 records only.
    EXPECT_LE(gdr.size(), 177u);
    std::set<std::string> cortas;
    for (const auto& g : gdr) EXPECT_TRUE(cortas.insert(g.corta).second) << g.corta;

    std::vector<std::string> provincias;
    catalogo.DameLista("Provincias", provincias);
    EXPECT_GE(provincias.size(), 50u);
    for (const auto& p : provincias) {
        std::vector<std::string> localidades;
        catalogo.DameListaDe("Localidades", p, localidades);
        EXPECT_NE(std::find(localidades.begin(), localidades.end(), p), localidades.end())
            << "la provincia " << p << " no es una de sus localidades";
    }
    for (const char* l : {"Almería", "Madrid", "A Coruña", "Sevilla"})
        EXPECT_NE(catalogo.Busca(l), nullptr) << l;
    for (const ObjetoCiudad& c : catalogo.Registros()) {
        SCOPED_TRACE(c.Localidad());
        EXPECT_TRUE(cortas.count(c.LocalidadCorta()));
        EXPECT_TRUE(FicheroMeteoSeguro(c.Fichero()));
    }
}

// Each line of the list, imported again (calibrated when its header has design
// conditions, as scripts/generar-muestra does), gives the committed record (to
// the rounding of the file).
TEST(MuestraReal, LasCifrasSonLasDeLosEpw) {
    const fs::path epw = fs::path(ORVENA_SHARED_DATA) / "epw";
    if (!fs::exists(epw)) GTEST_SKIP() << "sin datos compartidos";
    std::ifstream lista(fs::path(ORVENA_SOURCE_DIR) / "scripts" / "muestra" / "localidades.tsv");
    ASSERT_TRUE(lista);
    struct Linea {
        std::string fichero;
        OpcionesImportacion op;
    };
    std::vector<Linea> lineas;
    for (std::string l; std::getline(lista, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::vector<std::string> c;
        for (std::size_t p = 0, q;; p = q + 1) {
            q = l.find('\t', p);
            c.push_back(l.substr(p, q == std::string::npos ? q : q - p));
            if (q == std::string::npos) break;
        }
        ASSERT_EQ(c.size(), 5u) << l;
        Linea x{c[0], {}};
        x.op.nombre = c[1];
        x.op.zona = c[2];
        if (c[3] != "-") x.op.husoHorario = std::stod(c[3]);
        if (c[4] != "-") x.op.altitud = std::stod(c[4]);
        lineas.push_back(x);
    }
    std::vector<std::future<EpwPreparado>> tareas;
    for (const auto& l : lineas)
        tareas.push_back(std::async(std::launch::async, [&epw, &l] {
            return PrepararEpw((epw / l.fichero).string(), l.op);
        }));
    Ciudad catalogo((kDatos / "meteo" / "LocalidadesCC").string());
    auto gdr = GdrDeLaMuestra();
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        EpwPreparado p = tareas[i].get();
        SCOPED_TRACE(lineas[i].fichero);
        CondicionesDiseno condiciones;
        if (LeerCondicionesDiseno(p.cabecera.condicionesDiseno, condiciones) ==
            LecturaCondiciones::Leidas)
            CalibrarPreparado(p);
        ASSERT_TRUE(p.Aceptado()) << p.informe.Lineas().front();
        const ObjetoCiudad* c = catalogo.Busca(p.localidad);
        ASSERT_NE(c, nullptr);
        auto g = std::find_if(gdr.begin(), gdr.end(),
                              [&](const RegistroGDR& r) { return r.corta == c->LocalidadCorta(); });
        ASSERT_NE(g, gdr.end());
        EXPECT_EQ(g->zona, lineas[i].op.zona);
        EXPECT_NEAR(g->altitud, p.cabecera.altitud, 0.5);
        for (std::size_t m = 0; m < 12; ++m) {
            EXPECT_NEAR(g->valores.mediaMaxima[m], p.resumen.mediaMaxima[m], 0.006);
            EXPECT_NEAR(g->valores.mediaMinima[m], p.resumen.mediaMinima[m], 0.006);
            EXPECT_NEAR(g->valores.desvMaxima[m], p.resumen.desvMaxima[m], 0.006);
            EXPECT_NEAR(g->valores.desvMinima[m], p.resumen.desvMinima[m], 0.006);
            EXPECT_NEAR(g->valores.radiacion[m], p.resumen.radiacion[m], 0.6);
            EXPECT_NEAR(g->valores.humedad[m], p.resumen.humedad[m], 0.0006);
        }
    }
    EXPECT_EQ(lineas.size(), catalogo.Registros().size());
}

}  // namespace
}  // namespace orvena::importacion
