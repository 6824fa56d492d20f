#include "ui/espacio/controles.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace orvena {

SpinSinEscritura::SpinSinEscritura(QWidget* padre) : QSpinBox(padre) {
    lineEdit()->setReadOnly(true);
    setKeyboardTracking(false);
}

void EtiquetaPulsable::mouseReleaseEvent(QMouseEvent* evento) {
    QLabel::mouseReleaseEvent(evento);
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit Pulsada();
}

void PonColorTexto(QWidget* control, std::int32_t estado) {
    const auto bgr = static_cast<std::uint32_t>(estado);
    const QColor color(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                       static_cast<int>((bgr >> 16) & 0xFF));
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::Text, color);
    paleta.setColor(QPalette::WindowText, color);
    paleta.setColor(QPalette::ButtonText, color);
    control->setPalette(paleta);
}
}  // namespace orvena
