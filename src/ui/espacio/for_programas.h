// The workspace window: a child of the main window's multiple-document frame
// with the header shared by every study (location and date range) and one
// tab sheet per study. Its handlers forward the events to the workspace's
// dispatcher; the few rules it runs itself are the degree-day base defaults,
// the export list and the statistics enabling.
// Every control carries its name as objectName, so tests and the views find
// it by that name.
#pragma once

#include <QMdiSubWindow>
#include <array>

#include "ui/espacio/magnitudes_ui.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QWidget;

namespace orvena {

class Grafico;
class ImagenPsicro;
class EtiquetaPulsable;
class TablaComparacion;
class VistaPrograma;

// Help context of each tab sheet, in tab order.
inline constexpr std::array<int, 7> kContextosAyuda{31, 321, 32, 331, 34, 35, 36};

class TforProgramas : public QMdiSubWindow {
    Q_OBJECT
public:
    // Builds every control; the window stays hidden until the dispatcher
    // shows it. Closing it frees it, and its destruction calls the
    // dispatcher's Liberar.
    TforProgramas(QWidget* dueno, VistaPrograma* vista);
    ~TforProgramas() override;

    // The help context of the tab sheet shown.
    int ContextoAyuda() const;
    // Forgets the dispatcher (it is going away before the window).
    void OlvidarVista() { vista_ = nullptr; }

    // --- Header ---------------------------------------------------------------
    QComboBox* cbProvincias;
    QLineEdit* edLatitud;
    QSpinBox *csMesIni, *csDiaIni, *csHorIni, *csMesFin, *csDiaFin, *csHorFin;
    QPushButton* btnActualizar;
    QTabWidget* pcProgramas;
    QWidget *tsDatosGenerales, *tsDiasExtremos, *tsResultadosDiasExtremos, *tsPosicionSolar,
        *tsPsicrometrico, *tsArchivosHorarios, *tsValores;

    // --- "Visualizar datos" ---------------------------------------------------
    Grafico* graEntorno;
    std::array<QCheckBox*, kNumMagnitudes> casillasEntorno;  // cbTS … cbG
    QPushButton* btnSimulacion;

    // --- "Dias extremos" -------------------------------------------------------
    QComboBox* cbLocalidades;
    QComboBox *cbMesCal, *cbMesRef;
    QLineEdit *edPerCal, *edPerRef;
    std::array<QCheckBox*, 24> casillasMeses;  // CheckBox1 … CheckBox24
    QPushButton* btnCalDiaExt;

    // --- "Resultados Dias extremos" -------------------------------------------
    QSplitter* spDiasExtremos;
    QGroupBox *gbCal, *gbRef;
    Grafico *graDiaExtCal, *graDiaExtRef;
    QListWidget* CheckListBox1;
    QPushButton* Button1;
    TablaComparacion* pnComparacion;  // the design temperatures beside their references

    // --- "Posicion solar" -------------------------------------------------------
    QLineEdit *edMes, *edDia, *edHora, *edAltura, *edAcimut;
    QLabel* lbMomento;
    QPushButton *btnMomento, *btnDia, *btnMeses, *btnAbrirPerfil, *btnGuardarPerfil;
    Grafico* graPosSol;
    QLabel* stMeses;
    QLineEdit *edOrientacion, *edInclinacion, *edAlbedo;

    // --- "Psicrométrico" --------------------------------------------------------
    QWidget* pnPsicro;
    ImagenPsicro* imgPsicro;
    QLineEdit *edT, *edW, *edHR, *edTH, *edTR, *edH, *edVE, *edPresion;
    EtiquetaPulsable* Label73;
    QLineEdit* edPunto;
    QPushButton *btnNubes, *btnLimpiar;
    QSpinBox *csPHorIni, *csPHorFin;

    // --- "Archivos horarios" ----------------------------------------------------
    std::array<QCheckBox*, kNumMagnitudes> casillasExportar;  // cbTemSec … cbGlo
    QListWidget* lbListaVariables;
    QPushButton *btnSubir, *btnBajar, *btnEscribir;
    QCheckBox* cbCabecera;
    QRadioButton *rbEspacio, *rbTabulador, *rbComa, *rbPuntoComa;

    // --- "Valores medios y globales" -------------------------------------------
    std::array<QRadioButton*, kNumMagnitudes> radiosValores;  // rbTS … rbG
    QSpinBox *csVHorIni, *csVHorFin;
    QLabel *lbTemperaturas, *lbGraCal, *lbGraCalM, *lbGraRef, *lbGraRefM, *lbDep, *lbDepM;
    QLineEdit *edGraCalBas, *edGraRefBas;
    QLineEdit *edValMin, *edValMax, *edValMed, *edCalBas, *edRefBas, *edDep;

    // The six range spin edits in the order start month, day, hour, end
    // month, day, hour.
    std::array<QSpinBox*, 6> Intervalo() const {
        return {csMesIni, csDiaIni, csHorIni, csMesFin, csDiaFin, csHorFin};
    }

    // The rules the window runs itself (public for the dispatcher and tests).
    void BasesGradosDiaPorDefecto();
    void ElegirMagnitudValores(int indice);

private:
    void CrearCabecera(QWidget* cabecera);
    void CrearDatos();
    void CrearDiasExtremos();
    void CrearResultados();
    void CrearPosicionSolar();
    void CrearPsicrometrico();
    void CrearArchivosHorarios();
    void CrearValores();
    void Conectar();

    VistaPrograma* vista_;
};

}  // namespace orvena
