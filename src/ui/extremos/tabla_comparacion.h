// The design-day comparison under the results tab's charts: the program's
// design temperatures beside the weather file's design conditions and the
// hourly year's percentiles, the definitions used, and the warnings. The
// rows and texts are the library's (FilasComparacion), so the desktop and
// the command line show the same table.
#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace orvena {

struct ComparacionDiseno;
class DiasExtremos;

class TablaComparacion : public QWidget {
    Q_OBJECT
public:
    explicit TablaComparacion(QWidget* padre = nullptr);

    // Replaces what is shown by the comparison `c` and shows the panel
    // (hidden until the first comparison).
    void Mostrar(const ComparacionDiseno& c);
    // The comparison of the last successful run of `dias` for its
    // "Localidad" (nothing changes when the catalogue has no such record).
    void MostrarDe(const DiasExtremos& dias);

    QTableWidget* Tabla() const { return tabla_; }
    QLabel* Notas() const { return notas_; }
    // One line per warning, each marked "AVISO:"; hidden when there are none.
    QLabel* Avisos() const { return avisos_; }

private:
    QLabel* titulo_;
    QTableWidget* tabla_;
    QLabel* notas_;
    QLabel* avisos_;
};

}  // namespace orvena
