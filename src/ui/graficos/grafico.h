// Our chart: QCustomPlot with a context menu to save the picture (PNG or
// PDF, at the chart's size or a chosen one), copy it, and for charts of data
// series copy the shown series of the visible range as tab-separated text.
#pragma once

#include <qcustomplot.h>

namespace orvena {

class Grafico : public QCustomPlot {
    Q_OBJECT
public:
    explicit Grafico(QWidget* padre = nullptr);

    // The context menu on the right button (on by default). A chart whose
    // right button does something else turns it off.
    void PonerMenu(bool activo) { menu_ = activo; }
    // Adds "Copiar datos" to the menu; `cabeceraX` heads the first column.
    void PonerCopiarDatos(const QString& cabeceraX) { cabeceraX_ = cabeceraX; }

    // The shown graphs' points whose key lies in the visible range of the
    // bottom axis, one line per key: a header line (cabeceraX, then each
    // graph's name), then the key and each graph's value, tab-separated,
    // with the decimal separator in force.
    QString DatosVisibles() const;

    // Saves the picture; PDF when the name ends in ".pdf", PNG otherwise.
    bool GuardarImagen(const QString& ruta, const QSize& tamano);
    // "Guardar imagen…": asks for the file and the size, then saves.
    void GuardarImagenComo();
    void CopiarImagen();
    void CopiarDatos();

signals:
    void MenuMostrado(QMenu* menu);

protected:
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    bool menu_ = true;
    QString cabeceraX_;
};

}  // namespace orvena
