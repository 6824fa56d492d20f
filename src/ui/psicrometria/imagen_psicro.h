// The psychrometric chart image: the chart model drawn at the widget's size,
// the plotted hourly states as small crosses, and the pointer's pixels handed
// on for the readout. Every drawing stores the surface size in the model, so
// the model's mapping always matches the pixels on screen; a resize draws the
// chart again at the new size with the crosses already plotted.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "ui/psicrometria/lectura_psicro.h"

namespace orvena {

class Psicrometrico;

class ImagenPsicro : public QWidget {
    Q_OBJECT
public:
    explicit ImagenPsicro(QWidget* padre = nullptr);

    // The chart model drawn here (not owned). Until one is set, the image
    // stays white.
    void PonerDiagrama(Psicrometrico* diagrama);
    Psicrometrico* Diagrama() const { return diagrama_; }

    // Draws the chart at the current size and forgets the plotted crosses.
    void DibujarDiagrama();
    // Plots states as crosses of the colour (0x00BBGGRR) over the current
    // drawing; they stay until the next DibujarDiagrama.
    void AnadirCruces(const std::vector<EstadoHorario>& estados, std::uint32_t color);
    std::size_t NumeroCruces() const { return cruces_.size(); }

    const QImage& Imagen() const { return imagen_; }
    // The chart and its crosses drawn at another size (image export); the
    // widget's own drawing and mapping are left as they are.
    QImage Exportar(const QSize& tamano) const;
    // Saves Exportar's picture as PNG; false when it cannot be written.
    bool GuardarImagen(const QString& ruta, const QSize& tamano) const;

signals:
    void Pulsado(int x, int y);
    void Movido(int x, int y);
    void Soltado(int x, int y);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    // "Guardar imagen…" (at a chosen size, with the crosses) and "Copiar
    // imagen", as on the other charts.
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    struct Cruz {
        EstadoHorario estado;
        std::uint32_t color;
    };
    // Chart and crosses on a fresh image of the size, with the model's
    // mapping set to that size.
    static QImage Pintar(Psicrometrico& diagrama, const QSize& tamano,
                         const std::vector<Cruz>& cruces);
    static void PintarCruces(QImage& imagen, const Psicrometrico& diagrama,
                             const std::vector<Cruz>& cruces, std::size_t desde);

    Psicrometrico* diagrama_ = nullptr;
    QImage imagen_;
    std::vector<Cruz> cruces_;
};

}  // namespace orvena
