// Small controls of the workspace window: a spin edit changed only by its
// arrows, a label that reports clicks, and the font colour of a control.
#pragma once

#include <QLabel>
#include <QSpinBox>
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

// The font colour of a control from a status word (0x00BBGGRR).
void PonColorTexto(QWidget* control, std::int32_t estado);

}  // namespace orvena
