#include "ui/espacio/controles.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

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

LienzoImagen::LienzoImagen(QWidget* padre) : QWidget(padre) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LienzoImagen::Reiniciar() {
    imagen_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    imagen_.fill(Qt::white);
    update();
}

void LienzoImagen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!imagen_.isNull()) p.drawImage(0, 0, imagen_);
}

void LienzoImagen::mousePressEvent(QMouseEvent* e) {
    const QPoint q = e->position().toPoint();
    emit Pulsado(q.x(), q.y());
}

void LienzoImagen::mouseMoveEvent(QMouseEvent* e) {
    const QPoint q = e->position().toPoint();
    emit Movido(q.x(), q.y());
}

void LienzoImagen::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint q = e->position().toPoint();
    emit Soltado(q.x(), q.y());
}

}  // namespace orvena

namespace orvena {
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
