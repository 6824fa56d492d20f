// The root-finding step: its convergence tests, its three modes and the
// state it keeps between steps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "psychrometrics/corriente_aire.h"

namespace orvena {
namespace {

EstadoIteracion Estado(double x1, double f1, double x2, double f2, double tolerancia = 1e-5) {
    EstadoIteracion e;
    e.x1 = x1;
    e.f1 = f1;
    e.x2 = x2;
    e.f2 = f2;
    e.tolerancia = tolerancia;
    return e;
}

double Paso(EstadoIteracion& e, float x, float f, int k, bool& convergido) {
    return static_cast<double>(PasoIterativo(e, x, f, k, convergido));
}

// Runs the search the way every caller does: up to 'maximo' steps from x0.
struct Resultado {
    double x;
    int pasos;
    bool convergido;
};
Resultado Buscar(const std::function<double(double)>& f, float x0, double tolerancia,
                 int maximo = 50) {
    EstadoIteracion estado;
    estado.tolerancia = tolerancia;
    float x = x0;
    bool convergido = false;
    int k = 0;
    for (; k < maximo; ++k) {
        x = static_cast<float>(PasoIterativo(estado, x, static_cast<float>(f(x)), k, convergido));
        if (convergido) break;
    }
    return {x, k + 1, convergido};
}

TEST(PasoIterativo, PasoInicial) {
    struct {
        float x;
        double siguiente;
    } const casos[] = {{5.0f, 5.5}, {-2.0f, -2.2}, {0.01f, 0.1}, {0.0f, 0.1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.x);
        auto e = Estado(7, 3, 8, 4);
        bool convergido = true;
        EXPECT_DOUBLE_EQ(Paso(e, c.x, 2.5f, 0, convergido), c.siguiente);
        EXPECT_FALSE(convergido);
        // The previous point moves to the second place, the new one to the first.
        EXPECT_EQ(e.x1, c.x);
        EXPECT_EQ(e.f1, 2.5);
        EXPECT_EQ(e.x2, 7);
        EXPECT_EQ(e.f2, 3);
    }
}

// Convergence returns x itself and leaves the state as it was.
TEST(PasoIterativo, Convergencia) {
    struct {
        const char* nombre;
        float x, f;
        int k;
        double x1;
        bool convergido;
    } const casos[] = {
        {"residuo nulo, primer paso", 3.0f, 0.0f, 0, 9.0, true},
        {"paso relativo bajo la tolerancia", 100.0f, 1.0f, 1, 100.0009, true},
        {"paso relativo sobre la tolerancia", 100.0f, 1.0f, 1, 100.0011, false},
        {"cerca de cero, tolerancia absoluta", 0.001f, 1.0f, 3, 0.001 + 9e-8, true},
        {"en el primer paso no se compara", 100.0f, 1.0f, 0, 100.0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto e = Estado(c.x1, 5, 4, 6);
        bool convergido = !c.convergido;
        const long double r = PasoIterativo(e, c.x, c.f, c.k, convergido);
        EXPECT_EQ(convergido, c.convergido);
        if (c.convergido) {
            EXPECT_EQ(r, static_cast<long double>(c.x));
            EXPECT_EQ(e.x1, c.x1);
            EXPECT_EQ(e.f1, 5);
        }
    }
}

TEST(PasoIterativo, Secante) {
    // Through (1, -1) and (2, 1): the root of the line is 1.5.
    auto e = Estado(1, -1, 0, 0);
    bool convergido = true;
    EXPECT_DOUBLE_EQ(Paso(e, 2.0f, 1.0f, 1, convergido), 1.5);
    EXPECT_FALSE(convergido);
    EXPECT_EQ(e.x2, 1);
    EXPECT_EQ(e.x1, 2);
    // A flat secant falls back to the starting step.
    e = Estado(1, 1, 0, 0);
    EXPECT_DOUBLE_EQ(Paso(e, 2.0f, 1.0f, 1, convergido), 2.2);
}

TEST(PasoIterativo, Cuadratico) {
    // Three points of x² - 2: the parabola is the function itself and the
    // step lands on the nearer root.
    auto e = Estado(1, -1, 0, -2);
    bool convergido = true;
    EXPECT_NEAR(static_cast<double>(PasoIterativo(e, 2.0f, 2.0f, 2, convergido)), std::sqrt(2.0),
                1e-15);
    EXPECT_FALSE(convergido);
    // f2 and f have opposite signs: (x2, f2) is kept, x1 takes the new point.
    EXPECT_EQ(e.x2, 0);
    EXPECT_EQ(e.x1, 2);
    EXPECT_EQ(e.f1, 2);

    // Collinear points: no curvature, so a secant step through x1.
    e = Estado(1, 1, 0, 0);
    EXPECT_DOUBLE_EQ(Paso(e, 2.0f, 2.0f, 2, convergido), 0.0);

    // x² + 1 has no real root: negative discriminant, secant step instead.
    e = Estado(1, 2, 0, 1);
    EXPECT_DOUBLE_EQ(Paso(e, 2.0f, 5.0f, 2, convergido), 2.0 - 5.0 / 3.0);

    // The new point equals the oldest: secant through x1.
    e = Estado(1, -1, 2, 1);
    EXPECT_DOUBLE_EQ(Paso(e, 2.0f, 3.0f, 2, convergido), 2.0 - 3.0 / 4.0);
}

// All residuals of one sign: (x2, f2) gives way to (x1, f1) only when x1 is
// the better point.
TEST(PasoIterativo, CuadraticoConservaElMejorPunto) {
    // (x - 3)² - 0.5 left of its roots: f(1) = 3.5, f(1.5) = 1.75, f(2) = 0.5.
    const auto f = [](double x) { return (x - 3) * (x - 3) - 0.5; };
    auto e = Estado(2, f(2), 1, f(1));
    bool convergido = false;
    PasoIterativo(e, 1.5f, static_cast<float>(f(1.5)), 2, convergido);
    EXPECT_EQ(e.x2, 2);  // |f(1)| > |f(2)|: replaced
    EXPECT_EQ(e.x1, 1.5);
    e = Estado(1.5, f(1.5), 2, f(2));
    PasoIterativo(e, 1.0f, static_cast<float>(f(1.0)), 2, convergido);
    EXPECT_EQ(e.x2, 2);  // |f(2)| < |f(1.5)|: kept
}

TEST(PasoIterativo, BusquedasCompletas) {
    struct {
        const char* nombre;
        std::function<double(double)> f;
        float x0;
        double raiz;
    } const casos[] = {
        {"lineal", [](double x) { return 3 * x - 7; }, 1.0f, 7.0 / 3},
        {"cubica", [](double x) { return x * x * x - 2 * x - 5; }, 1.0f, 2.0945514815423265},
        {"exponencial", [](double x) { return std::exp(x) - 10; }, 0.0f, std::log(10.0)},
        {"raiz negativa", [](double x) { return x + 4; }, 1.0f, -4.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Resultado r = Buscar(c.f, c.x0, 1e-5);
        EXPECT_TRUE(r.convergido);
        EXPECT_NEAR(r.x, c.raiz, 1e-4 * std::fabs(c.raiz));
        EXPECT_LE(r.pasos, 30);
    }
}

}  // namespace
}  // namespace orvena
