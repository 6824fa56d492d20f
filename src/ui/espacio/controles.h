// Small controls of the workspace window: a spin edit changed only by its
// arrows, a label that reports clicks, and the image canvas of the
// psychrometric chart.
#pragma once

#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>
#include <cstdint>

namespace orvena {

// A spin edit whose text cannot be typed: only its arrows (and the arrow
// keys) change it.
class SpinSinEscritura : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinSinEscritura(QWidget* padre = nullptr);
};

class EtiquetaPulsable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Pulsada();

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;
};

// A picture the views draw on (Imagen()); it reports the mouse in its own
// pixel coordinates. Resizing keeps the picture as it is.
class LienzoImagen : public QWidget {
    Q_OBJECT
public:
    explicit LienzoImagen(QWidget* padre = nullptr);
    QImage& Imagen() { return imagen_; }
    // A new white picture of the widget's size.
    void Reiniciar();

signals:
    void Pulsado(int x, int y);
    void Movido(int x, int y);
    void Soltado(int x, int y);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QImage imagen_;
};

}  // namespace orvena

namespace orvena {
// The font colour of a control from a status word (0x00BBGGRR).
void PonColorTexto(QWidget* control, std::int32_t estado);
}  // namespace orvena
