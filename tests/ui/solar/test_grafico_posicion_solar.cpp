// The sun-path chart: its fixed settings, what one day and all months show,
// the month label by hemisphere, and the horizon edited at pixels that the
// chart's own conversion gives for the intended azimuth and altitude.
#include <qcustomplot.h>

#include <QLabel>
#include <QtTest>

#include "ui/solar/grafico_posicion_solar.h"

using namespace orvena;

namespace {

struct Banco {
    QCustomPlot grafico;
    QLabel* meses = new QLabel;
    GraficoPosicionSolar sol{&grafico, meses};
    Banco() {
        grafico.resize(800, 500);
        sol.MostrarDia(36.82f, 6, 21);
    }
    QPointF Pixel(double acimut, double altura) const {
        return {grafico.xAxis->coordToPixel(acimut), grafico.yAxis->coordToPixel(altura)};
    }
    bool Anadir(double acimut, double altura) {
        const QPointF p = Pixel(acimut, altura);
        return sol.AnadirEnPixel(p.x(), p.y());
    }
    bool Quitar(double acimut, double altura) {
        const QPointF p = Pixel(acimut, altura);
        return sol.QuitarEnPixel(p.x(), p.y());
    }
    QString Perfil() const {
        QStringList t;
        for (const auto& p : sol.Perfil().Puntos()) {
            t << QString("(%1, %2)").arg(std::round(p.acimut)).arg(std::round(p.altura));
        }
        return t.join(' ');
    }
};

int Visibles(QCustomPlot& g) {
    int n = 0;
    for (int i = 0; i < g.plottableCount(); ++i) n += g.plottable(i)->visible() ? 1 : 0;
    return n;
}

}  // namespace

class PruebaGraficoSolar : public QObject {
    Q_OBJECT
private slots:
    void ajustesFijos();
    void unDiaYTodosLosMeses();
    void etiquetaDeMeses_data();
    void etiquetaDeMeses();
    void editarHorizonte();
};

void PruebaGraficoSolar::ajustesFijos() {
    QCustomPlot grafico;
    GraficoPosicionSolar sol(&grafico, new QLabel);
    QVERIFY(grafico.isHidden());
    QCOMPARE(grafico.xAxis->range(), QCPRange(-180, 180));
    QCOMPARE(grafico.yAxis->range(), QCPRange(0, 100));
    QCOMPARE(grafico.xAxis->label(), QString("Acimut Solar"));
    QCOMPARE(grafico.yAxis->label(), QString("Altura Solar"));
    QCOMPARE(grafico.interactions(), QCP::Interactions());
    QVERIFY(!grafico.legend->visible());
    QCOMPARE(grafico.axisRect()->backgroundBrush().color(), QColor(Qt::white));
    // The horizon is drawn above every path.
    QVERIFY(sol.SerieHorizonte()->layer()->index() > sol.SerieDia()->layer()->index());
    QCOMPARE(sol.SerieHorizonte()->brush().color(), QColor(0xF4, 0x63, 0x0B));
}

void PruebaGraficoSolar::unDiaYTodosLosMeses() {
    Banco b;
    QVERIFY(b.grafico.isVisible() || !b.grafico.isHidden());
    QCOMPARE(b.sol.Titulo(), QString("Latitud = 36.82, Mes = 06, Día = 21"));
    // The path runs from sunrise to sunset; the noon mark sits on azimuth 0
    // at 90 - 36.82 + 23.45 degrees.
    QVERIFY(b.sol.SerieDia()->dataCount() > 1000);
    QCOMPARE(b.sol.SerieHora(12)->dataCount(), 1);
    QVERIFY(std::abs(b.sol.SerieHora(12)->data()->begin()->key) < 0.01);
    QVERIFY(std::abs(b.sol.SerieHora(12)->data()->begin()->value - 76.63) < 0.05);
    QCOMPARE(b.sol.SerieHora(2)->dataCount(), 0);

    b.sol.MostrarMeses(36.82f, 21);
    QCOMPARE(b.sol.Titulo(), QString("Latitud = 36.82, día 21 de todos los meses"));
    QVERIFY(!b.sol.SerieDia()->visible());
    for (int m = 1; m <= 12; ++m) QVERIFY(b.sol.SerieMes(m)->dataCount() > 0);
    QCOMPARE(b.sol.SerieMes(1)->scatterStyle().pen().color(), QColor(Qt::red));
    QCOMPARE(b.sol.SerieMes(3)->scatterStyle().pen().color(), QColor(0, 128, 0));
    QCOMPARE(b.sol.SerieHora(12)->dataCount(), 12);
    QCOMPARE(Visibles(b.grafico), 12 + 24 + 1);

    // One day again: the month label goes and only the path, the hour marks
    // and the horizon are left.
    b.sol.MostrarDia(36.82f, 1, 15);
    QVERIFY(b.meses->isHidden());
    QCOMPARE(Visibles(b.grafico), 1 + 24 + 1);
}

void PruebaGraficoSolar::etiquetaDeMeses_data() {
    QTest::addColumn<float>("latitud");
    QTest::addColumn<QString>("texto");
    const QString norte = "Jun Jul May Ago Abr Sep Mar Oct Feb Nov Ene Dic";
    const QString sur = "Dic Ene Nov Feb Oct Mar Sep Abr Ago May Jul Jun";
    QTest::newRow("norte") << 36.82f << norte;
    QTest::newRow("sur") << -30.0f << sur;
    QTest::newRow("ecuador") << 0.0f << sur;
}

void PruebaGraficoSolar::etiquetaDeMeses() {
    QFETCH(float, latitud);
    Banco b;
    b.sol.MostrarMeses(latitud, 21);
    QTEST(b.meses->text(), "texto");
    QVERIFY(!b.meses->isHidden());
    // Every name fits on a line of its own, whatever the font.
    const QSize t = b.meses->size();
    QVERIFY(t.width() >= 24 && t.height() >= 161);
    const QFontMetrics fm = b.meses->fontMetrics();
    for (const QString& m : b.meses->text().split(' ')) {
        QVERIFY2(fm.horizontalAdvance(m) < t.width(), qPrintable(m));
        QVERIFY(fm.horizontalAdvance(m + " Ene") > t.width());
    }
    QVERIFY(12 * fm.lineSpacing() < t.height());
    QCOMPARE(b.meses->pos(), QPoint(800 - t.width() - 10, 250 - t.height() / 2));
    b.grafico.resize(600, 400);
    QCOMPARE(b.meses->pos(), QPoint(600 - t.width() - 10, 200 - t.height() / 2));
}

void PruebaGraficoSolar::editarHorizonte() {
    Banco b;
    QCOMPARE(b.Perfil(), QString("(-180, 0) (180, 0)"));
    // The first point raises the whole horizon.
    QVERIFY(b.Anadir(30, 12));
    QCOMPARE(b.Perfil(), QString("(-180, 12) (30, 12) (180, 12)"));
    // No two points closer than 5 degrees of azimuth; none outside the axes.
    QVERIFY(!b.Anadir(33, 20));
    QVERIFY(!b.Anadir(-60, 101));
    QVERIFY(!b.Anadir(-60, -1));
    QVERIFY(!b.sol.AnadirEnPixel(b.Pixel(-185, 20).x(), b.Pixel(-185, 20).y()));
    QVERIFY(b.Anadir(36, 20));
    QCOMPARE(b.Perfil(), QString("(-180, 12) (30, 12) (36, 20) (180, 12)"));
    QCOMPARE(b.sol.SerieHorizonte()->dataCount(), 4);

    // A right press near a point removes it; at the ends it drops them to 0.
    QVERIFY(!b.Quitar(30.3, 13));
    QVERIFY(b.Quitar(30.3, 12.4));
    QVERIFY(b.Quitar(-180, 50));
    QVERIFY(b.Quitar(180, 50));
    QCOMPARE(b.Perfil(), QString("(-180, 0) (36, 20) (180, 0)"));
    QCOMPARE(b.sol.SerieHorizonte()->dataCount(), 3);
}

QTEST_MAIN(PruebaGraficoSolar)
#include "test_grafico_posicion_solar.moc"
