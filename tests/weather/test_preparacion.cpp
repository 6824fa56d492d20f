/*
 * Drives the weather preparation, the statistics tab and the yearly summary against a small
 * installation built on disk for each fixture test. One weather file is generated from known
 * values, so expected figures can be worked out by hand or recomputed from the same generator. The
 * fixture points the static directory and city state at that tree, and a single LeerMet object
 * carries the loaded data and chosen settings from one call to the next within a test. Notices go
 * to a recording sink, which lets the tests check what is reported as well as what is returned.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "comun.h"
#include "core/avisos.h"
#include "core/directorios.h"
#include "locations/ciudad.h"
#include "psychrometrics/corriente_aire.h"
#include "psychrometrics/psicrometrico.h"
#include "weather/preparacion.h"
#include "weather/resumen.h"

namespace orvena {
namespace {

namespace fs = std::filesystem;
using prueba::Registro;

// An installation with the sample catalogue and a generated file for
// Almería only (Sevilla's file is missing).
class Instalacion : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path datos = fs::path(ORVENA_SOURCE_DIR) / "data";
        fs::create_directories(dir / "meteo");
        fs::copy_file(datos / "config.ini", dir / "config.ini");
        fs::copy_file(datos / "meteo" / "LocalidadesCC", dir / "meteo" / "LocalidadesCC");
        prueba::Cabecera c;
        // The altitude travels in the file header, and SecuenciaCompletaGuardaLosAjustes repeats
        // this number to work out the expected pressure. Change both together.
        c.altura = 582;
        prueba::EscribirTodo(dir / "meteo" / "ESP_Almeria.met",
                             prueba::TextoMet(
                                 [](int i, Registro& r) {
                                     // The plausible year must be written first, because the next
                                     // line overwrites the dry temperature of records 0 to 23.
                                     // With a constant 15, the statistics of that day can be
                                     // checked by hand.
                                     prueba::AnoPlausible(i, r, 37.5f);
                                     if (i < 24) r.seca = 15;  // 1 January
                                 },
                                 c));
        Directorios::PonDirectorioPrograma(dir.Raiz().string() + "/");
        Directorios::Liberar();
        Ciudad::Liberar();
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the static state is
    // released while dir still exists.
    void TearDown() override {
        Ciudad::Liberar();
        Directorios::Liberar();
    }
    DatosPreparacion Datos(const char* localidad = "Almería") const {
        DatosPreparacion d;
        d.localidad = localidad;
        // From month, day, hour to month, day, hour: here 1 January, hours 1 to 24, the same 24
        // records that SetUp fixes at 15.
        d.intervalo = {1, 1, 1, 1, 1, 24};
        return d;
    }

    prueba::DirectorioTemporal dir;
    SumideroGrabador avisos;
    // Takes avisos in its constructor, so it must be declared after it. Members are destroyed in
    // reverse order, which also ends this one first.
    SumideroTemporal sumidero{avisos};
    LeerMet met;
};

// The fields are checked in the order inclination, orientation, albedo, and the first empty one
// stops the call. The first row leaves all three empty and still gives a single notice.
TEST_F(Instalacion, CamposDeSuperficieVacios) {
    struct Caso {
        const char* inclinacion;
        const char* orientacion;
        const char* albedo;
        const char* casilla;
    } casos[] = {
        {"", "", "", "Inclinación"},
        {"90", "", "", "Orientación"},
        {"90", "0", "", "Albedo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.casilla);
        // The sink accumulates notices, so without emptying it the second row would find two and
        // fail the size check.
        avisos.Vaciar();
        DatosPreparacion d = Datos();
        d.inclinacion = c.inclinacion;
        d.orientacion = c.orientacion;
        d.albedo = c.albedo;
        EXPECT_FALSE(PrepararDatos(met, d));
        ASSERT_EQ(avisos.Formateados().size(), 1u);
        EXPECT_EQ(avisos.Formateados()[0], std::string("Información: La casilla de ") + c.casilla +
                                               " no tiene ningún valor. Introduzca uno.");
        EXPECT_FLOAT_EQ(met.Latitud(), 36.84f);  // nothing read
    }
}

TEST_F(Instalacion, FicheroQueFaltaDejaLoAnterior) {
    ASSERT_TRUE(PrepararDatos(met, Datos()));
    // Record 5000 falls in late July, well outside the requested day. Comparing it later shows
    // that a failed call leaves the rest of the loaded year alone too.
    const float antes = met.DameColumna(Columna::Seca)[5000];
    for (const char* localidad : {"Sevilla", "Atlántida"}) {
        SCOPED_TRACE(localidad);
        avisos.Vaciar();
        std::string motivo;
        EXPECT_FALSE(PrepararDatos(met, Datos(localidad), &motivo));
        ASSERT_EQ(avisos.Formateados().size(), 1u);
        EXPECT_EQ(avisos.Formateados()[0],
                  std::string("Información: El fichero meteorológico asociado a la ciudad ") +
                      localidad + " no se ha podido abrir.");
        EXPECT_FALSE(motivo.empty());
        EXPECT_EQ(met.Localidad(), "Almería");
        EXPECT_EQ(met.DameColumna(Columna::Seca)[5000], antes);
    }
    std::string motivo;
    // Calling the reader directly shows that the reason names the missing file, a detail the
    // user's notice leaves out.
    EXPECT_FALSE(LeerFicheroLocalidad(met, "Sevilla", &motivo));
    EXPECT_NE(motivo.find("ESP_Sevilla.met"), std::string::npos);
}

TEST_F(Instalacion, SecuenciaCompletaGuardaLosAjustes) {
    DatosPreparacion d = Datos();
    d.inclinacion = "30";
    d.orientacion = "-45";
    // A decimal comma is accepted in the text fields: "0,3" is stored as 0.3.
    d.albedo = "0,3";
    d.separador = ";";
    d.cabecera = false;
    // Two whole days, so the first and last indices checked below are 48 records apart counting
    // both ends.
    d.intervalo = {6, 1, 1, 6, 2, 24};
    ASSERT_TRUE(PrepararDatos(met, d));
    EXPECT_TRUE(avisos.avisos.empty());
    EXPECT_EQ(met.Localidad(), "Almería");
    EXPECT_EQ(met.DameSeparador(), ";");
    EXPECT_FALSE(met.Cabecera());
    EXPECT_FLOAT_EQ(met.Inclinacion(), 30);
    EXPECT_FLOAT_EQ(met.Orientacion(), -45);
    EXPECT_FLOAT_EQ(met.Albedo(), 0.3f);
    EXPECT_EQ(met.PrimerIndice(), LeerMet::IndiceHora(6, 1, 1));
    EXPECT_EQ(met.UltimoIndice(), LeerMet::IndiceHora(6, 2, 24));
    ASSERT_TRUE(met.HayDerivadas());

    // The pressure is the standard one of the file's altitude (582 m).
    Psicrometrico modelo;
    modelo.PonerAltitud(582);
    // Hour 13 of 1 June, inside the prepared interval.
    const int i = met.PrimerIndice() + 12;
    CorrienteAire aire;
    aire.pont_w(met.DameColumna(Columna::Seca)[i], met.DameColumna(Columna::Humedad)[i],
                modelo.DamePresion());
    // Specific volume is the reciprocal of the density "ro". The value depends on the state left
    // by pont_w, so that call has to come first.
    EXPECT_FLOAT_EQ(met.DameColumna(Columna::Volumen)[i], static_cast<float>(1 / aire.dame("ro")));
    // A given chart pressure wins.
    d.presion = 101325.0f;
    // The file and interval are unchanged, so i still points to the same hour and only the
    // pressure can move the volume.
    ASSERT_TRUE(PrepararDatos(met, d));
    aire.pont_w(met.DameColumna(Columna::Seca)[i], met.DameColumna(Columna::Humedad)[i], 101325);
    EXPECT_FLOAT_EQ(met.DameColumna(Columna::Volumen)[i], static_cast<float>(1 / aire.dame("ro")));

    // A rejected horizon stops the sequence with the radiation's notice.
    d.horizonteX = {0, -10};
    // The second X lies below the first while both heights are equal. Everything else in d was
    // accepted by the previous call.
    d.horizonteY = {0, 0};
    avisos.Vaciar();
    EXPECT_FALSE(PrepararDatos(met, d));
    EXPECT_EQ(avisos.avisos.size(), 1u);
}

// ElegirMagnitud records the chosen magnitude in met and RecalcularEstadisticas works from that
// record, so the order of the calls in this test matters. The request p is also reused, and each
// step inherits the fields it does not set.
TEST_F(Instalacion, PestanaDeEstadisticas) {
    PeticionEstadisticas p;
    p.localidad = "Almería";
    p.intervalo = {1, 1, 1, 1, 1, 24};
    // Nothing chosen yet: recomputing does nothing.
    EXPECT_FALSE(RecalcularEstadisticas(met, p).has_value());

    struct Caso {
        const char* nombre;
        const char* etiqueta;
        const char* cal;
        const char* ref;
        const char* aviso;  // empty: accepted
    } casos[] = {
        {"base cero", "Temperatura seca (ºC)", "0", "20", "Grados día calefacción en base "},
        {"base vacía", "Temperatura seca (ºC)", "20", "", "Grados día refrigeración en base "},
        {"no es un número", "Temperatura seca (ºC)", "veinte", "20",
         "Grados día calefacción en base "},
        {"0.0 es un número", "Temperatura seca (ºC)", "0.0", "20", ""},
        {"otras magnitudes no miran las bases", "Humedad relativa (%)", "0", "", ""},
    };
    // "0" is rejected but "0.0" passes, so the check looks at the text and not just its numeric
    // value. The last row has two bases that would be refused for dry temperature, yet humidity
    // accepts them.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.Vaciar();
        p.baseCalefaccion = c.cal;
        p.baseRefrigeracion = c.ref;
        auto r = ElegirMagnitud(met, c.etiqueta, p);
        if (*c.aviso) {
            EXPECT_FALSE(r.has_value());
            ASSERT_EQ(avisos.Formateados().size(), 1u);
            EXPECT_EQ(avisos.Formateados()[0], std::string("Información: La casilla \"") + c.aviso +
                                                   "\" contiene un valor incorrecto.");
        } else {
            EXPECT_TRUE(r.has_value());
            EXPECT_TRUE(avisos.avisos.empty());
        }
    }

    p.baseCalefaccion = "20";
    // All 24 hours are at 15, so heating gives (20 - 15) * 24 / 24 = 5.0 degree days and cooling
    // stays at 0.0 because 15 never exceeds 20.
    p.baseRefrigeracion = "20,0";
    auto r = ElegirMagnitud(met, "Temperatura seca (ºC)", p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->minimo, "15.0");
    EXPECT_EQ(r->media, "15.0");
    EXPECT_EQ(r->calefaccion, "5.0");
    EXPECT_EQ(r->refrigeracion, "0.0");
    EXPECT_EQ(r->depresion, "0.0");
    Texto variable;
    met.DameTexto("Variable", variable);
    EXPECT_EQ(variable, "Temperatura seca (ºC)");

    // Recomputing over the night hours of the chosen daylight magnitude
    // shows empty fields.
    ASSERT_TRUE(ElegirMagnitud(met, "Radiación solar directa (W/m²)", p));
    p.horaIni = 1;
    p.horaFin = 5;
    // January has no sun in hours 1 to 5, so no hour counts. The result still exists, with blank
    // texts, unlike the empty optional returned when nothing is chosen or the file is missing.
    r = RecalcularEstadisticas(met, p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valores.horas, 0);
    EXPECT_EQ(r->minimo, "");
    EXPECT_EQ(r->maximo, "");
    EXPECT_EQ(r->media, "");
    EXPECT_FALSE(r->calefaccion.has_value());
    // A missing file stops it with message 59.
    p.localidad = "Sevilla";
    avisos.Vaciar();
    EXPECT_FALSE(RecalcularEstadisticas(met, p));
    EXPECT_EQ(avisos.avisos.size(), 1u);
}

// Dry temperature offers degree days without depression, the other temperatures listed offer both,
// and humidity and radiation offer neither.
TEST(ControlesEstadisticas, SegunLaMagnitudYLaVentana) {
    struct Caso {
        const char* etiqueta;
        bool gradosDia, depresion;
    } casos[] = {
        {"Temperatura seca (ºC)", true, false},    {"Temperatura de cielo (ºC)", true, true},
        {"Temperatura de rocío (ºC)", true, true}, {"Temperatura húmeda (ºC)", true, true},
        {"Humedad absoluta (g/kg)", false, false}, {"Global (W/m²)", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.etiqueta);
        EXPECT_EQ(ControlesDe(c.etiqueta).gradosDia, c.gradosDia);
        EXPECT_EQ(ControlesDe(c.etiqueta).depresion, c.depresion);
    }
    int ini = 14, fin = 10;
    // The end hour is raised to the start when it comes earlier: 14 and 10 give an end of 14. With
    // a start of 3 the end is already later and stays at 14.
    AjustarHorario(ini, fin);
    EXPECT_EQ(fin, 14);
    ini = 3;
    AjustarHorario(ini, fin);
    EXPECT_EQ(fin, 14);
}

TEST_F(Instalacion, ResumenAnualDeLaLocalidad) {
    ResumenAnual r;
    std::string motivo;
    ASSERT_TRUE(ResumenAnualLocalidad("Almería", r, &motivo)) << motivo;
    // The same figures straight from the generator.
    double suma = 0, cal = 0, ref = 0, minimo = 1e9, maximo = -1e9;
    // Repeats the edits made in SetUp, including the 24 hours at 15. A change to the generated
    // year there must be copied here or the figures will differ.
    prueba::CadaRegistro([&](int i, Registro& g) {
        prueba::AnoPlausible(i, g, 37.5f);
        if (i < 24) g.seca = 15;
        // The file holds two decimals, so 12.346 is read back as 12.35. Unrounded values could
        // miss the extremes by up to 0.005, far beyond the 1e-4 tolerance.
        const double t = std::round(g.seca * 100.0) / 100.0;  // as written, "%.2f"
        suma += t;
        minimo = std::min(minimo, t);
        maximo = std::max(maximo, t);
        // Each hour adds its distance below or above a base of 20. The sums are in degree hours,
        // hence the division by 24 in the checks: a day at 15 adds 120, or 5 degree days.
        cal += std::max(0.0, 20 - t);
        ref += std::max(0.0, t - 20);
    });
    EXPECT_NEAR(r.minimo, minimo, 1e-4);
    EXPECT_NEAR(r.maximo, maximo, 1e-4);
    // 8760 is 365 days of 24 hours, so the mean covers the whole year.
    EXPECT_NEAR(r.media, suma / 8760, 1e-3);
    EXPECT_NEAR(r.gradosDiaCalefaccion, cal / 24, 1e-2);
    EXPECT_NEAR(r.gradosDiaRefrigeracion, ref / 24, 1e-2);
    EXPECT_FALSE(ResumenAnualLocalidad("Sevilla", r, &motivo));
    EXPECT_NE(motivo.find("ESP_Sevilla.met"), std::string::npos);
    EXPECT_FALSE(ResumenAnualLocalidad("Atlántida", r, &motivo));
}

}  // namespace
}  // namespace orvena
