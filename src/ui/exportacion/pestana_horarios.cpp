#include "ui/exportacion/pestana_horarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "core/directorios.h"
#include "core/instalacion.h"
#include "core/regional.h"
#include "ui/espacio/controles.h"
#include "ui/espacio/for_programas.h"
#include "ui/plataforma/plataforma.h"

namespace orvena {

void CambiarSeleccion(QListWidget& lista, const QString& etiqueta, bool marcada) {
    const auto presentes = lista.findItems(etiqueta, Qt::MatchExactly);
    if (marcada) {
        if (presentes.isEmpty()) lista.addItem(etiqueta);
    } else {
        for (QListWidgetItem* item : presentes) delete lista.takeItem(lista.row(item));
    }
    lista.update();
}

namespace {

int PrimeraSeleccionada(const QListWidget& lista, int desde) {
    for (int i = desde; i < lista.count(); ++i)
        if (lista.item(i)->isSelected()) return i;
    return -1;
}

void Mover(QListWidget& lista, int de, int a) {
    QListWidgetItem* item = lista.takeItem(de);
    lista.insertItem(a, item);
    lista.clearSelection();
    item->setSelected(true);
    lista.setCurrentItem(item);
}

}  // namespace

void Subir(QListWidget& lista) {
    const int i = PrimeraSeleccionada(lista, 1);
    if (i > 0) Mover(lista, i, i - 1);
}

void Bajar(QListWidget& lista) {
    const int i = PrimeraSeleccionada(lista, 0);
    if (i >= 0 && i + 1 < lista.count()) Mover(lista, i, i + 1);
}

std::vector<Texto> Seleccion(const QListWidget& lista) {
    std::vector<Texto> r;
    for (int i = 0; i < lista.count(); ++i) r.push_back(S(lista.item(i)->text()));
    return r;
}

Texto SeparadorElegido(const TforProgramas& v) {
    if (v.rbEspacio->isChecked()) return " ";
    if (v.rbTabulador->isChecked()) return "\t";
    if (v.rbComa->isChecked()) return ",";
    if (v.rbPuntoComa->isChecked()) return ";";
    return {};
}

DatosPreparacion DatosDe(const TforProgramas& v, const float* x, const float* y, int n) {
    DatosPreparacion d;
    d.localidad = S(v.cbProvincias->currentText());
    d.inclinacion = S(v.edInclinacion->text());
    d.orientacion = S(v.edOrientacion->text());
    d.albedo = S(v.edAlbedo->text());
    d.intervalo = {v.csMesIni->value(), v.csDiaIni->value(), v.csHorIni->value(),
                   v.csMesFin->value(), v.csDiaFin->value(), v.csHorFin->value()};
    d.separador = SeparadorElegido(v);
    d.cabecera = v.cbCabecera->isChecked();
    const auto puntos = static_cast<std::size_t>(n > 0 ? n : 0);
    d.horizonteX.assign(x, x + puntos);
    d.horizonteY.assign(y, y + puntos);
    return d;
}

void RefrescarArchivosHorarios(TforProgramas& v, const LeerMet& datos) {
    v.cbCabecera->setChecked(datos.Cabecera());
    const Texto& s = datos.DameSeparador();
    QRadioButton* radio = s == "\t"  ? v.rbTabulador
                          : s == " " ? v.rbEspacio
                          : s == "," ? v.rbComa
                          : s == ";" ? v.rbPuntoComa
                                     : nullptr;
    if (radio != nullptr) {
        radio->setChecked(true);
    } else {
        // None of the four: no button stays checked.
        for (QRadioButton* r : {v.rbEspacio, v.rbTabulador, v.rbComa, v.rbPuntoComa}) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    }
    // The store keeps no selection of its own: every box but the two wind
    // ones starts unchecked, and its magnitude leaves the list.
    for (int i = 0; i < kNumMagnitudes; ++i) {
        if (i == 4 || i == 5) continue;
        QCheckBox* c = v.casillasExportar[static_cast<std::size_t>(i)];
        {
            const QSignalBlocker bloqueo(c);
            c->setChecked(false);
        }
        CambiarSeleccion(*v.lbListaVariables, c->text(), false);
    }
    const struct {
        QLineEdit* edit;
        float valor;
        const char* nombre;
    } superficie[] = {{v.edOrientacion, datos.Orientacion(), "Orientación"},
                      {v.edInclinacion, datos.Inclinacion(), "Inclinación"},
                      {v.edAlbedo, datos.Albedo(), "Albedo"}};
    for (const auto& c : superficie) {
        c.edit->setText(Q(FormatearNumero(c.valor, "0.00")));
        std::int32_t estado = kEstadoDefecto;
        datos.DameEstado(c.nombre, estado);
        PonColorTexto(c.edit, estado);
    }
}

void EscribirArchivoHorario(TforProgramas& v, LeerMet& datos, const DatosPreparacion& d) {
    if (!ConMotivo([&](std::string* motivo) { return PrepararDatos(datos, d, motivo); })) return;
    Plataforma& plataforma = DamePlataforma();
    const QString resultados = Q(Directorios::Instancia().RutaRES(""));
    // Both cases of the extension: the file system tells them apart.
    auto ruta = plataforma.GuardarFichero(
        &v, {"Guardar", resultados, "Resultados meteorológicos(*.MET *.met)", "met"});
    if (!ruta) return;
    const std::vector<Texto> etiquetas = Seleccion(*v.lbListaVariables);
    // A file written inside the installation (its results directory, most
    // often) is written under the installation's lock.
    std::unique_ptr<CerrojoInstalacion> cerrojo;
    const std::string instalacion = Directorios::Instancia().DirectorioPrograma();
    if (S(QFileInfo(*ruta).absoluteFilePath()).rfind(instalacion, 0) == 0) {
        std::string motivo;
        cerrojo = CerrojoInstalacion::Tomar(instalacion, {}, &motivo);
        if (!cerrojo) {
            plataforma.Mostrar(
                {"No se puede escribir en la instalación: " + motivo, "Error", Icono::Error});
            return;
        }
    }
    ConMotivo(
        [&](std::string* motivo) { return datos.EscribirFichero(S(*ruta), etiquetas, motivo); });
}

}  // namespace orvena
