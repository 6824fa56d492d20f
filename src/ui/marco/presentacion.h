// The program's own pictures: the splash and about-box image, the window icon,
// and the about box itself.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace orvena {

// Size of the splash window and of the about box's picture.
inline constexpr QSize kTamanoPresentacion{470, 439};

// Draws the splash picture: the sun paths of three days over a horizon, and
// below them the saturation and relative-humidity curves of a psychrometric
// chart, with the program's name.
QPixmap DibujarPresentacion(QSize tamano = kTamanoPresentacion);

// The program's icon (a sun over a saturation curve) at the usual sizes.
QIcon IconoOrvena();
QPixmap DibujarIcono(int lado);

// "Acerca de Orvena": the picture above a default "OK" button that closes it.
class TforAcercade : public QDialog {
    Q_OBJECT
public:
    explicit TforAcercade(QWidget* padre = nullptr);
};

}  // namespace orvena
