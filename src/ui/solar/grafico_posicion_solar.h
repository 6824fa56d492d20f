// The sun-path chart graPosSol: its fixed axes and colours, the paths of one
// day or of the same day of every month with the whole-hour marks, and the
// horizon profile drawn over them as a filled area and edited with the mouse.
// Pixels become azimuth and altitude through the chart's own axis
// conversions, so a click means the same whatever the chart's size.
#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "solar/horizonte.h"

class QCustomPlot;
class QCPGraph;
class QCPCurve;
class QCPTextElement;
class QLabel;

namespace orvena {

class GraficoPosicionSolar : public QObject {
    Q_OBJECT
public:
    // Configures the chart (and hides it until the first diagram) and the
    // month label laid on it. Neither is owned.
    GraficoPosicionSolar(QCustomPlot* grafico, QLabel* meses);

    // The path of one day with its hour marks and the horizon; the month
    // label is hidden.
    void MostrarDia(float latitud, int mes, int dia);
    // The paths of the day number in every month, the hour marks over the
    // year and the horizon; the month label lists the months from the highest
    // path to the lowest for the hemisphere.
    void MostrarMeses(float latitud, int dia);

    // A left release at the pixel: adds a profile point under the profile's
    // rules. True when the profile changed.
    bool AnadirEnPixel(double x, double y);
    // A right press at the pixel: removes at that point. True when the
    // profile changed.
    bool QuitarEnPixel(double x, double y);

    const PerfilHorizonte& Perfil() const { return perfil_; }
    // Replaces the working profile (a file opened, the calculator's profile
    // shown) and draws it.
    void PonerPerfil(const PerfilHorizonte& perfil);

    QCustomPlot* Grafico() const { return grafico_; }
    QCPCurve* SerieDia() const { return dia_; }
    QCPGraph* SerieHora(int h) const { return horas_[static_cast<std::size_t>(h)]; }
    QCPGraph* SerieMes(int m) const { return meses_[static_cast<std::size_t>(m - 1)]; }
    QCPGraph* SerieHorizonte() const { return horizonte_; }
    QString Titulo() const;
    // Where a month label of the given size goes on a chart of the given
    // size: centred vertically, 10 pixels from the right edge.
    static QPoint PosicionMeses(QSize grafico, QSize etiqueta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Ocultar();
    void MostrarHoras(const DiagramaSolar& diagrama);
    void DibujarHorizonte();
    void ColocarMeses();

    QCustomPlot* grafico_;
    QLabel* etiquetaMeses_;
    QCPTextElement* titulo_ = nullptr;
    QCPCurve* dia_ = nullptr;
    std::array<QCPGraph*, 24> horas_{};
    std::array<QCPGraph*, 12> meses_{};
    QCPGraph* horizonte_ = nullptr;
    PerfilHorizonte perfil_;
};

// The month label's text: from the highest path to the lowest.
QString TextoMeses(float latitud);
// The month label's size: 24 x 161 pixels at the least, grown so that the
// twelve names, one per line, fit whole in the label's font.
QSize TamanoMeses(const QLabel& etiqueta);

}  // namespace orvena
