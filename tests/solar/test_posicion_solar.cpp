// The solar position calculator: day of the year, declination, sunrise and
// sunset, the day test, the sun vector and the solar angles, the clock
// construction and the named properties.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/avisos.h"
#include "core/regional.h"
#include "solar/posicion_solar.h"

namespace orvena {
namespace {

// n float ulps at the magnitude of v: the tolerance for values that are
// exact in real arithmetic but pass through single precision.
double Ulps(double v, int n = 4) {
    const float f = std::fabs(static_cast<float>(v));
    return n * static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()) - f);
}

struct Angulos {
    float acimut = -999.0f, altura = -999.0f, cenit = -999.0f;
    bool dia = false;
};

Angulos Posicion(float latitud, int mes, int dia, float hora) {
    PosicionSolar c(latitud, mes, dia, hora);
    Angulos a;
    c.CalcularPosicion(latitud, mes, dia, hora, a.acimut, a.altura, a.cenit);
    a.dia = c.EsDeDia();
    return a;
}

TEST(DiaDelAnio, AnioDe365DiasSinValidarElDia) {
    struct Caso {
        int mes, dia, n;
    } casos[] = {{1, 1, 1},
                 {2, 28, 59},
                 {3, 1, 60},
                 {6, 21, 172},
                 {12, 31, 365},
                 // February 31 is not checked: it is day 62, that is 3 March.
                 {2, 31, 62},
                 {3, 3, 62}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + "/" + std::to_string(c.dia));
        EXPECT_EQ(DiaDelAnio(c.mes, c.dia), c.n);
    }
}

TEST(SalidaPuesta, SolsticioDeVeranoALatitud36_82) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    float salida = 0, puesta = 0;
    c.CalcularSalidaPuesta(36.82f, 6, 21, salida, puesta);
    // 23.45 sin(2 pi 456/365), c = -tan(36.82) tan(23.4498) = -0.3247.
    EXPECT_NEAR(c.DameDeclinacion(), 23.4498, 5e-5);
    EXPECT_NEAR(salida, 4.737, 5e-4);
    EXPECT_NEAR(puesta, 19.263, 5e-4);
    EXPECT_NEAR(salida + puesta, 24.0, Ulps(24.0));
    // The explicit construction keeps the same sunrise and sunset.
    EXPECT_EQ(c.DameSalida(), salida);
    EXPECT_EQ(c.DamePuesta(), puesta);
}

TEST(SalidaPuesta, LatitudesYFechas) {
    // At the equinox of the formula (n = 81, declination 0) and on the
    // equator the day lasts 12 h; in the southern hemisphere the June day is
    // as long as the northern night.
    struct Caso {
        float latitud;
        int mes, dia;
        double salida, tolerancia;
    } casos[] = {
        {36.82f, 3, 22, 6.0, 1e-5}, {-50.0f, 3, 22, 6.0, 1e-5},    {0.0f, 6, 21, 6.0, 1e-5},
        {0.0f, 12, 21, 6.0, 1e-5},  {-36.82f, 6, 21, 7.263, 5e-4}, {36.82f, 12, 21, 7.263, 5e-3},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(::testing::Message() << k.latitud << " " << k.mes << "/" << k.dia);
        PosicionSolar c(k.latitud, k.mes, k.dia, 12.0f);
        float salida = 0, puesta = 0;
        c.CalcularSalidaPuesta(k.latitud, k.mes, k.dia, salida, puesta);
        EXPECT_NEAR(salida, k.salida, k.tolerancia);
        EXPECT_NEAR(puesta, 24.0 - k.salida, k.tolerancia);
    }
}

TEST(SalidaPuesta, CentinelasPolares) {
    struct Caso {
        float latitud;
        int mes;
        float salida, puesta;
    } casos[] = {
        {89.0f, 6, -1.0f, 25.0f},  {89.0f, 12, -1.0f, -1.0f},  {70.0f, 6, -1.0f, 25.0f},
        {70.0f, 12, -1.0f, -1.0f}, {-89.0f, 12, -1.0f, 25.0f}, {-89.0f, 6, -1.0f, -1.0f},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(::testing::Message() << k.latitud << " month " << k.mes);
        PosicionSolar c(k.latitud, k.mes, 21, 12.0f);
        float salida = 0, puesta = 0;
        c.CalcularSalidaPuesta(k.latitud, k.mes, 21, salida, puesta);
        EXPECT_EQ(salida, k.salida);
        EXPECT_EQ(puesta, k.puesta);
        // With the sentinels every hour of the day is day, or every one night.
        const bool siempreDia = k.puesta == 25.0f;
        for (float h = 0.0f; h <= 24.0f; h += 0.25f) {
            PosicionSolar en(k.latitud, k.mes, 21, h);
            bool dia = !siempreDia;
            en.DameLogico("Es de día", dia);
            EXPECT_EQ(dia, siempreDia) << "hour " << h;
        }
    }
}

TEST(PruebaDeDia, LaSalidaMismaEsDeNoche) {
    const float salida = PosicionSolar(36.82f, 6, 21, 12.0f).DameSalida();
    const float puesta = PosicionSolar(36.82f, 6, 21, 12.0f).DamePuesta();
    struct Caso {
        const char* que;
        float hora;
        bool dia;
    } casos[] = {
        {"sunrise", salida, false},
        {"within 1.0001 of sunrise", static_cast<float>(salida * 1.00009), false},
        {"just past that", static_cast<float>(salida * 1.0002), true},
        {"noon", 12.0f, true},
        {"within 0.99999 of sunset", static_cast<float>(puesta * 0.999995), false},
        {"just before that", static_cast<float>(puesta * 0.99998), true},
        {"sunset", puesta, false},
        {"midnight", 0.0f, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        PosicionSolar c(36.82f, 6, 21, k.hora);
        bool dia = !k.dia;
        c.DameLogico("Es de día", dia);
        EXPECT_EQ(dia, k.dia);
        Texto texto;
        c.DameTexto("Es de día", texto);
        EXPECT_EQ(texto, k.dia ? "Es de día" : "Es de noche");
        // The vector and the angles agree with the flag.
        double x = 9, y = 9, z = 9;
        c.CalcularVectorSolar(36.82f, 6, 21, k.hora, x, y, z);
        EXPECT_EQ(c.EsDeDia(), k.dia);
        if (!k.dia) {
            EXPECT_EQ(x, 0.0);
            EXPECT_EQ(y, 0.0);
            EXPECT_EQ(z, 0.0);
            const Angulos a = Posicion(36.82f, 6, 21, k.hora);
            EXPECT_EQ(a.acimut, 0.0f);
            EXPECT_EQ(a.altura, 0.0f);
            EXPECT_EQ(a.cenit, 90.0f);
            EXPECT_FALSE(a.dia);
        }
    }
}

TEST(Posicion, MediodiaEnElMeridiano) {
    // At solar noon the sun stands on the meridian, at altitude
    // 90 - |latitude - declination|, toward the equator unless the
    // declination lies beyond the latitude.
    struct Caso {
        float latitud;
        int mes;
        float acimut;
    } casos[] = {
        {36.82f, 1, 0.0f},    {36.82f, 3, 0.0f},  {36.82f, 6, 0.0f},   {36.82f, 9, 0.0f},
        {36.82f, 12, 0.0f},   {-36.82f, 6, 0.0f}, {-36.82f, 12, 0.0f}, {10.0f, 6, 180.0f},
        {-10.0f, 12, 180.0f}, {0.0f, 6, 180.0f},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(::testing::Message() << k.latitud << " month " << k.mes);
        PosicionSolar c(k.latitud, k.mes, 21, 12.0f);
        float acimut, altura, cenit;
        c.CalcularPosicion(k.latitud, k.mes, 21, 12.0f, acimut, altura, cenit);
        const double esperada = 90.0 - std::fabs(k.latitud - c.DameDeclinacion());
        EXPECT_NEAR(acimut, k.acimut, Ulps(180.0));
        EXPECT_NEAR(altura, esperada, Ulps(esperada));
        EXPECT_NEAR(cenit, 90.0 - esperada, Ulps(90.0));
        EXPECT_TRUE(c.EsDeDia());
    }
    // The worked value: 90 - 36.82 + 23.45 at the June solstice.
    EXPECT_NEAR(Posicion(36.82f, 6, 21, 12.0f).altura, 76.63, 5e-3);
}

TEST(Posicion, MananaYTardeSimetricasRespectoAlMediodia) {
    const float latitudes[] = {36.82f, -36.82f, 0.0f, 60.0f};
    const int meses[] = {3, 6, 12};
    const float desfases[] = {1.0f, 2.5f, 4.0f};
    for (float lat : latitudes)
        for (int mes : meses)
            for (float d : desfases) {
                SCOPED_TRACE(::testing::Message() << lat << " month " << mes << " +-" << d);
                const Angulos m = Posicion(lat, mes, 21, 12.0f - d);
                const Angulos t = Posicion(lat, mes, 21, 12.0f + d);
                if (!m.dia) continue;       // polar night
                EXPECT_LT(m.acimut, 0.0f);  // east in the morning
                EXPECT_GT(t.acimut, 0.0f);  // west in the afternoon
                EXPECT_NEAR(m.acimut, -t.acimut, Ulps(t.acimut));
                EXPECT_NEAR(m.altura, t.altura, Ulps(t.altura));
            }
}

TEST(Posicion, EcuadorMiraAlPoloDelVerano) {
    // On the equator the morning sun of June lies north of the east-west line
    // (|azimuth| > 90, x < 0) and that of December south of it.
    const Angulos junio = Posicion(0.0f, 6, 21, 9.0f);
    const Angulos diciembre = Posicion(0.0f, 12, 21, 9.0f);
    EXPECT_LT(junio.acimut, -90.0f);
    EXPECT_GT(diciembre.acimut, -90.0f);
    EXPECT_LT(diciembre.acimut, 0.0f);
    PosicionSolar c(0.0f, 6, 21, 9.0f);
    double x, y, z;
    c.CalcularVectorSolar(0.0f, 6, 21, 9.0f, x, y, z);
    EXPECT_LT(x, 0.0);
}

TEST(VectorSolar, UnitarioYCoherenteConLosAngulos) {
    const float latitudes[] = {36.82f, -36.82f, 0.0f, 66.0f, 89.0f};
    const float horas[] = {5.5f, 8.0f, 11.9f, 12.1f, 15.25f, 19.0f};
    for (float lat : latitudes)
        for (int mes = 1; mes <= 12; mes += 2)
            for (float h : horas) {
                SCOPED_TRACE(::testing::Message() << lat << " " << mes << " " << h);
                PosicionSolar c(lat, mes, 15, h);
                double x, y, z;
                c.CalcularVectorSolar(lat, mes, 15, h, x, y, z);
                if (!c.EsDeDia()) continue;
                EXPECT_NEAR(x * x + y * y + z * z, 1.0, 1e-12);
                EXPECT_GE(z, -1e-12);  // the day test keeps the sun up
                float acimut, altura, cenit;
                c.CalcularPosicion(lat, mes, 15, h, acimut, altura, cenit);
                // The altitude is rounded to float before the azimuth is
                // taken from it; near the east-west line that rounding moves
                // the azimuth by up to about 1e-4 degrees.
                constexpr double k = 3.141592653589793 / 180.0;
                EXPECT_NEAR(std::sin(altura * k), z, 1e-6);
                EXPECT_NEAR(std::cos(altura * k) * std::sin(acimut * k), y, 1e-5);
                EXPECT_NEAR(std::cos(altura * k) * std::cos(acimut * k), x, 1e-5);
            }
}

FechaHora Fecha(int mes, int dia, int hora, int minuto) {
    FechaHora f;
    f.anio = 2026;
    f.mes = mes;
    f.dia = dia;
    f.hora = hora;
    f.minuto = minuto;
    return f;
}

float HoraSolar(const FechaHora& f) {
    PosicionSolar c([f] { return f; });
    float hora = 0;
    c.DameReal("Hora", hora);
    return hora;
}

TEST(ConstruccionPorDefecto, HoraSolarDelReloj) {
    // 1 January, 12:00: B = 0, so the equation of time is
    // 229.2 (0.000075 + 0.001868 - 0.014615) = -2.9044224 min.
    EXPECT_NEAR(HoraSolar(Fecha(1, 1, 12, 0)), 12.0 - 1.4006666666666665 - 2.9044224 / 60.0,
                Ulps(10.55));
    // 00:30 in July: summer time and the longitude offset give about -1.9 h,
    // and the equation of time of mid-July (about -6 min) a little more.
    const float julio = HoraSolar(Fecha(7, 15, 0, 30));
    EXPECT_LT(julio, -1.9f);
    EXPECT_GT(julio, -2.1f);
    // Summer time is removed from April to October inclusive.
    EXPECT_NEAR(HoraSolar(Fecha(3, 31, 12, 0)) - HoraSolar(Fecha(4, 1, 12, 0)), 1.0, 0.01);
    EXPECT_NEAR(HoraSolar(Fecha(11, 1, 12, 0)) - HoraSolar(Fecha(10, 31, 12, 0)), 1.0, 0.01);
}

TEST(ConstruccionPorDefecto, EstadoInicial) {
    PosicionSolar c([] { return Fecha(7, 15, 9, 45); });
    EXPECT_EQ(c.DameNombre(), "PosicionSolar");
    EXPECT_EQ(c.NombreClase(), "");
    float lat = 0;
    std::int32_t mes = 0, dia = 0, tamano = -1;
    c.DameReal("Latitud", lat);
    c.DameEntero("Mes", mes);
    c.DameEntero("Día", dia);
    c.DameEntero("Tamaño horizonte", tamano);
    EXPECT_FLOAT_EQ(lat, 36.82f);
    EXPECT_EQ(mes, 7);
    EXPECT_EQ(dia, 15);
    EXPECT_EQ(tamano, 0);
    bool diaFlag = true;
    c.DameLogico("Es de día", diaFlag);
    EXPECT_FALSE(diaFlag);  // no position is computed at construction
    for (const char* p : {"Latitud", "Mes", "Día", "Hora", "Acimut", "Altura", "Es de día",
                          "Inclinación", "Orientación", "Albedo"}) {
        std::int32_t estado = -1;
        c.DameEstado(p, estado);
        EXPECT_EQ(estado, kEstadoDefecto) << p;
    }
    // The system clock gives a real date.
    PosicionSolar ahora;
    mes = 0;
    ahora.DameEntero("Mes", mes);
    EXPECT_GE(mes, 1);
    EXPECT_LE(mes, 12);
}

TEST(Propiedades, TextosConSuFormato) {
    PosicionSolar c(36.82f, 6, 21, 12.5f);
    struct Caso {
        const char* nombre;
        const char* punto;
        const char* coma;
    } casos[] = {
        {"Latitud", "36.82", "36,82"},
        {"Mes", "6", "6"},
        {"Día", "21", "21"},
        {"Hora", "12.50", "12,50"},
        {"Acimut", "0.00", "0,00"},
        {"Altura", "0.00", "0,00"},
        {"Inclinación", "90.00", "90,00"},
        {"Orientación", "0.00", "0,00"},
        {"Albedo", "0.20", "0,20"},
        {"Es de día", "Es de día", "Es de día"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Texto t;
        {
            SeparadorTemporal s('.');
            c.DameTexto(k.nombre, t);
            EXPECT_EQ(t, k.punto);
        }
        SeparadorTemporal s(',');
        c.DameTexto(k.nombre, t);
        EXPECT_EQ(t, k.coma);
    }
    float real = 0;
    c.DameReal("Mes", real);
    EXPECT_EQ(real, 6.0f);
    c.DameReal("Día", real);
    EXPECT_EQ(real, 21.0f);
}

TEST(Propiedades, NombresDesconocidosNoTocanLaSalida) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    Texto t = "sin tocar";
    c.DameTexto("latitud", t);  // case matters
    c.DameTexto("Tamaño horizonte", t);
    EXPECT_EQ(t, "sin tocar");
    float r = -7.0f;
    c.DameReal("Es de día", r);
    c.DameReal("Tamaño horizonte", r);
    EXPECT_EQ(r, -7.0f);
    std::int32_t e = -7;
    c.DameEntero("Latitud", e);
    c.DameEntero("Hora", e);
    c.DameEstado("Tamaño horizonte", e);
    EXPECT_EQ(e, -7);
    bool b = false;
    c.DameLogico("Latitud", b);
    EXPECT_FALSE(b);
}

TEST(Propiedades, PonTextoConLimites) {
    SeparadorTemporal sep('.');
    struct Caso {
        const char* nombre;
        const char* texto;
        float valor;
        std::int32_t estado;
        const char* aviso;  // "" when none
    } casos[] = {
        {"Latitud", "45.5", 45.5f, kEstadoUsuario, ""},
        {"Latitud", "-89", -89.0f, kEstadoUsuario, ""},
        {"Latitud", "90", 1.0f, kEstadoRechazado,
         "Error: 90.000000 > 89.000000 (máximo), valor por defecto: 1.000000"},
        {"Mes", "12", 12.0f, kEstadoUsuario, ""},
        {"Mes", "13", 1.0f, kEstadoRechazado, "Error: 13 > 12 (máximo), valor por defecto: 1"},
        {"Día", "31", 31.0f, kEstadoUsuario, ""},
        {"Día", "0", 1.0f, kEstadoRechazado, "Error: 0 < 1 (mínimo), valor por defecto: 1"},
        {"Hora", "24", 24.0f, kEstadoUsuario, ""},
        {"Hora", "7,25", 7.25f, kEstadoUsuario, ""},
        {"Hora", "24.5", 0.0f, kEstadoRechazado,
         "Error: 24.500000 > 24.000000 (máximo), valor por defecto: 0.000000"},
        {"Hora", "", 0.0f, kEstadoRechazado, ""},
        {"Acimut", "10000", 10000.0f, kEstadoUsuario, ""},
        {"Altura", "-1", 0.0f, kEstadoRechazado,
         "Error: -1.000000 < 0.000000 (mínimo), valor por defecto: 0.000000"},
        {"Inclinación", "181", 90.0f, kEstadoRechazado,
         "Error: 181.000000 > 180.000000 (máximo), valor por defecto: 90.000000"},
        {"Orientación", "-180", -180.0f, kEstadoUsuario, ""},
        {"Albedo", "abc", 0.2f, kEstadoRechazado, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(::testing::Message() << k.nombre << " = '" << k.texto << "'");
        PosicionSolar c(36.82f, 6, 21, 12.0f);
        SumideroGrabador grabador;
        SumideroTemporal sumidero(grabador);
        c.PonTexto(k.nombre, k.texto);
        float v = -999.0f;
        std::int32_t estado = -1;
        c.DameReal(k.nombre, v);
        c.DameEstado(k.nombre, estado);
        EXPECT_FLOAT_EQ(v, k.valor);
        EXPECT_EQ(estado, k.estado);
        EXPECT_EQ(c.hayErrores, k.estado == kEstadoRechazado);
        if (*k.aviso) {
            ASSERT_EQ(grabador.avisos.size(), 1u);
            EXPECT_EQ(grabador.Formateados()[0], k.aviso);
        } else {
            EXPECT_TRUE(grabador.avisos.empty());
        }
    }
}

TEST(Propiedades, PonTextoSoloGuardaYNoConoceLosResultados) {
    PosicionSolar c(36.82f, 6, 21, 12.0f);
    ASSERT_TRUE(c.EsDeDia());
    c.PonTexto("Hora", "3");  // a night hour: nothing is recomputed
    c.PonTexto("Es de día", "Es de noche");
    c.PonTexto("Tamaño horizonte", "5");
    EXPECT_TRUE(c.EsDeDia());
    std::int32_t estado = -1, tamano = -1;
    c.DameEstado("Es de día", estado);
    c.DameEntero("Tamaño horizonte", tamano);
    EXPECT_EQ(estado, kEstadoDefecto);
    EXPECT_EQ(tamano, 0);
}

TEST(Propiedades, TreintaYUnoDeFebreroEsElTresDeMarzo) {
    PosicionSolar c(36.82f, 1, 1, 12.0f);
    c.PonTexto("Mes", "2");
    c.PonTexto("Día", "31");
    std::int32_t mes = 0, dia = 0, estado = -1;
    c.DameEntero("Mes", mes);
    c.DameEntero("Día", dia);
    c.DameEstado("Día", estado);
    EXPECT_EQ(dia, 31);
    EXPECT_EQ(estado, kEstadoUsuario);

    float s1, p1, s2, p2;
    c.CalcularSalidaPuesta(36.82f, mes, dia, s1, p1);
    const double declinacion = c.DameDeclinacion();
    c.CalcularSalidaPuesta(36.82f, 3, 3, s2, p2);
    EXPECT_EQ(declinacion, c.DameDeclinacion());
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(p1, p2);
}

}  // namespace
}  // namespace orvena
