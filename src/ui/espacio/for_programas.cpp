#include "ui/espacio/for_programas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/campos.h"
#include "core/regional.h"
#include "ui/espacio/controles.h"
#include "ui/espacio/vista_programa.h"
#include "ui/exportacion/pestana_horarios.h"
#include "ui/extremos/tabla_comparacion.h"
#include "ui/graficos/grafico.h"
#include "ui/plataforma/plataforma.h"
#include "ui/psicrometria/imagen_psicro.h"

namespace orvena {

namespace {

template <class T>
T* Nombrado(T* control, const char* nombre) {
    control->setObjectName(nombre);
    return control;
}

QLineEdit* Edicion(const char* nombre, bool soloLectura = false) {
    auto* e = Nombrado(new QLineEdit, nombre);
    e->setReadOnly(soloLectura);
    return e;
}

QPushButton* Boton(const char* nombre, const char* texto) {
    return Nombrado(new QPushButton(texto), nombre);
}

QSpinBox* Spin(QSpinBox* s, const char* nombre, int minimo, int maximo, int valor) {
    s->setObjectName(nombre);
    s->setRange(minimo, maximo);
    s->setValue(valor);
    return s;
}

QWidget* Hoja(const char* nombre) { return Nombrado(new QWidget, nombre); }

// A group box holding the three magnitude groups of a list of 21 controls.
template <class Control>
QWidget* Grupos(const std::array<Control*, kNumMagnitudes>& controles) {
    auto* panel = new QWidget;
    auto* capa = new QVBoxLayout(panel);
    for (std::size_t g = 0; g < kGrupos.size(); ++g) {
        auto* grupo = new QGroupBox(kGrupos[g]);
        auto* dentro = new QVBoxLayout(grupo);
        dentro->setSpacing(2);
        for (int i = kInicioGrupo[g]; i < kInicioGrupo[g + 1]; ++i)
            dentro->addWidget(controles[static_cast<std::size_t>(i)]);
        capa->addWidget(grupo);
    }
    capa->addStretch(1);
    return panel;
}

}  // namespace

TforProgramas::TforProgramas(QWidget* dueno, VistaPrograma* vista)
    : QMdiSubWindow(dueno), vista_(vista) {
    setObjectName("forProgramas");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* cuerpo = new QWidget;
    auto* capa = new QVBoxLayout(cuerpo);
    auto* cabecera = Nombrado(new QWidget, "pnCabecera");
    CrearCabecera(cabecera);
    capa->addWidget(cabecera);

    pcProgramas = Nombrado(new QTabWidget, "pcProgramas");
    tsDatosGenerales = Hoja("tsDatosGenerales");
    tsDiasExtremos = Hoja("tsDiasExtremos");
    tsResultadosDiasExtremos = Hoja("tsResultadosDiasExtremos");
    tsPosicionSolar = Hoja("tsPosicionSolar");
    tsPsicrometrico = Hoja("tsPsicrometrico");
    tsArchivosHorarios = Hoja("tsArchivosHorarios");
    tsValores = Hoja("tsValores");
    pcProgramas->addTab(tsDatosGenerales, "Visualizar datos");
    pcProgramas->addTab(tsDiasExtremos, "Dias extremos  ");
    pcProgramas->addTab(tsResultadosDiasExtremos, "Resultados Dias extremos");
    pcProgramas->addTab(tsPosicionSolar, "Posicion solar  ");
    pcProgramas->addTab(tsPsicrometrico, "Psicrométrico  ");
    pcProgramas->addTab(tsArchivosHorarios, "Archivos horarios  ");
    pcProgramas->addTab(tsValores, "Valores medios y globales  ");
    capa->addWidget(pcProgramas, 1);

    CrearDatos();
    CrearDiasExtremos();
    CrearResultados();
    CrearPosicionSolar();
    CrearPsicrometrico();
    CrearArchivosHorarios();
    CrearValores();
    setWidget(cuerpo);
    resize(1200, 800);
    hide();

    BasesGradosDiaPorDefecto();
    Conectar();
}

TforProgramas::~TforProgramas() {
    if (vista_ != nullptr) vista_->Liberar();
}

int TforProgramas::ContextoAyuda() const {
    const int i = pcProgramas->currentIndex();
    return i >= 0 && i < static_cast<int>(kContextosAyuda.size())
               ? kContextosAyuda[static_cast<std::size_t>(i)]
               : 1;
}

void TforProgramas::CrearCabecera(QWidget* cabecera) {
    auto* capa = new QGridLayout(cabecera);
    cbProvincias = Nombrado(new QComboBox, "cbProvincias");
    cbProvincias->setMinimumContentsLength(20);
    edLatitud = Edicion("edLatitud");
    edLatitud->setEnabled(false);
    edLatitud->setMaximumWidth(90);
    capa->addWidget(new QLabel("Provincia"), 0, 0);
    capa->addWidget(cbProvincias, 1, 0);
    capa->addWidget(new QLabel("Latitud"), 0, 1);
    capa->addWidget(edLatitud, 1, 1);

    csMesIni = Spin(new SpinSinEscritura, "csMesIni", 1, 12, 1);
    csDiaIni = Spin(new SpinSinEscritura, "csDiaIni", 1, 31, 1);
    csHorIni = Spin(new SpinSinEscritura, "csHorIni", 1, 24, 1);
    csMesFin = Spin(new SpinSinEscritura, "csMesFin", 1, 12, 1);
    csDiaFin = Spin(new SpinSinEscritura, "csDiaFin", 1, 31, 1);
    csHorFin = Spin(new SpinSinEscritura, "csHorFin", 1, 24, 24);
    auto* rango = new QGridLayout;
    rango->addWidget(new QLabel("Mes"), 0, 1);
    rango->addWidget(new QLabel("Día"), 0, 2);
    rango->addWidget(new QLabel("Hora"), 0, 3);
    rango->addWidget(new QLabel("Desde:"), 1, 0);
    rango->addWidget(csMesIni, 1, 1);
    rango->addWidget(csDiaIni, 1, 2);
    rango->addWidget(csHorIni, 1, 3);
    rango->addWidget(new QLabel("Hasta:"), 2, 0);
    rango->addWidget(csMesFin, 2, 1);
    rango->addWidget(csDiaFin, 2, 2);
    rango->addWidget(csHorFin, 2, 3);
    capa->addLayout(rango, 0, 2, 3, 1);
    btnActualizar = Boton("btnActualizar", "Actualizar");
    capa->addWidget(btnActualizar, 1, 3);
    capa->setColumnStretch(4, 1);
}

void TforProgramas::CrearDatos() {
    auto* capa = new QHBoxLayout(tsDatosGenerales);
    for (int i = 0; i < kNumMagnitudes; ++i) {
        const MagnitudUi& m = kMagnitudesUi[static_cast<std::size_t>(i)];
        casillasEntorno[static_cast<std::size_t>(i)] =
            Nombrado(new QCheckBox(m.etiqueta), m.casilla);
    }
    auto* izquierda = new QWidget;
    auto* lado = new QVBoxLayout(izquierda);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->addWidget(Grupos(casillasEntorno));
    btnSimulacion = Boton("btnSimulacion", "Visualizar");
    lado->addWidget(btnSimulacion);
    graEntorno = Nombrado(new Grafico, "graEntorno");
    capa->addWidget(izquierda);
    capa->addWidget(graEntorno, 1);
}

void TforProgramas::CrearDiasExtremos() {
    static constexpr const char* kMeses[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                             "Mayo",       "Junio",   "Julio",     "Agosto",
                                             "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    static constexpr const char* kAbreviados[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                  "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    auto* capa = new QGridLayout(tsDiasExtremos);
    cbLocalidades = Nombrado(new QComboBox, "cbLocalidades");
    capa->addWidget(new QLabel("Localidad"), 0, 0);
    capa->addWidget(cbLocalidades, 0, 1, 1, 3);
    cbMesCal = Nombrado(new QComboBox, "cbMesCal");
    cbMesRef = Nombrado(new QComboBox, "cbMesRef");
    for (const char* m : kMeses) {
        cbMesCal->addItem(m);
        cbMesRef->addItem(m);
    }
    edPerCal = Edicion("edPerCal");
    edPerCal->setText("99.0");
    edPerRef = Edicion("edPerRef");
    edPerRef->setText("1.0");
    for (int i = 0; i < 24; ++i) {
        const QByteArray nombre = "CheckBox" + QByteArray::number(i + 1);
        auto* c = new QCheckBox(kAbreviados[i % 12]);
        c->setObjectName(QString::fromLatin1(nombre));
        casillasMeses[static_cast<std::size_t>(i)] = c;
    }
    for (int i : {0, 1, 11, 17, 18, 19, 20})
        casillasMeses[static_cast<std::size_t>(i)]->setChecked(true);
    const struct {
        const char* mes;
        QComboBox* combo;
        const char* percentil;
        QLineEdit* edit;
        int primera;
    } grupos[] = {{"Mes Extremo Invierno", cbMesCal, "Percentil Calefacción (%)", edPerCal, 0},
                  {"Mes Extremo Verano", cbMesRef, "Percentil Refrigeración (%)", edPerRef, 12}};
    int fila = 1;
    for (const auto& g : grupos) {
        capa->addWidget(new QLabel(g.mes), fila, 0);
        capa->addWidget(g.combo, fila, 1);
        capa->addWidget(new QLabel(g.percentil), fila, 2);
        capa->addWidget(g.edit, fila, 3);
        auto* meses = new QHBoxLayout;
        for (int i = 0; i < 12; ++i)
            meses->addWidget(casillasMeses[static_cast<std::size_t>(g.primera + i)]);
        capa->addLayout(meses, fila + 1, 0, 1, 4);
        fila += 2;
    }
    btnCalDiaExt = Boton("btnCalDiaExt", "Calcular");
    capa->addWidget(btnCalDiaExt, fila, 0);
    capa->setRowStretch(fila + 1, 1);
    capa->setColumnStretch(4, 1);
}

void TforProgramas::CrearResultados() {
    auto* capa = new QVBoxLayout(tsResultadosDiasExtremos);
    spDiasExtremos = Nombrado(new QSplitter(Qt::Horizontal), "spDiasExtremos");
    gbCal = Nombrado(new QGroupBox("Calefacción  "), "gbCal");
    gbRef = Nombrado(new QGroupBox("Refrigeración   "), "gbRef");
    graDiaExtCal = Nombrado(new Grafico, "graDiaExtCal");
    graDiaExtRef = Nombrado(new Grafico, "graDiaExtRef");
    (new QVBoxLayout(gbCal))->addWidget(graDiaExtCal);
    (new QVBoxLayout(gbRef))->addWidget(graDiaExtRef);
    spDiasExtremos->addWidget(gbCal);
    spDiasExtremos->addWidget(gbRef);
    capa->addWidget(spDiasExtremos, 1);
    auto* abajo = Nombrado(new QWidget, "pnInferior");
    auto* fila = new QHBoxLayout(abajo);
    CheckListBox1 = Nombrado(new QListWidget, "CheckListBox1");
    CheckListBox1->setMaximumHeight(140);
    CheckListBox1->setMaximumWidth(320);
    Button1 = Boton("Button1", "Visualizar Archivos");
    // The check list, the comparison of the design temperatures beside it
    // taking the free width, the button at the right.
    pnComparacion = Nombrado(new TablaComparacion, "pnComparacion");
    fila->addWidget(CheckListBox1, 0, Qt::AlignTop);
    fila->addWidget(pnComparacion, 1);
    fila->addWidget(Button1, 0, Qt::AlignBottom);
    capa->addWidget(abajo);
}

void TforProgramas::CrearPosicionSolar() {
    auto* capa = new QHBoxLayout(tsPosicionSolar);
    auto* izquierda = new QVBoxLayout;

    auto* calculo = new QGroupBox("Calculo Posiciones Solares");
    auto* rejilla = new QGridLayout(calculo);
    edMes = Edicion("edMes");
    edDia = Edicion("edDia");
    edHora = Edicion("edHora");
    edAltura = Edicion("edAltura", true);
    edAcimut = Edicion("edAcimut", true);
    const struct {
        const char* rotulo;
        QLineEdit* edit;
    } filas[] = {{"Mes", edMes},
                 {"Dia", edDia},
                 {"Hora Solar", edHora},
                 {"Altura", edAltura},
                 {"Azimuth", edAcimut}};
    int f = 0;
    for (const auto& e : filas) {
        rejilla->addWidget(new QLabel(e.rotulo), f, 0);
        rejilla->addWidget(e.edit, f, 1);
        ++f;
    }
    lbMomento = Nombrado(new QLabel, "lbMomento");
    rejilla->addWidget(lbMomento, f++, 0, 1, 2);
    btnMomento = Boton("btnMomento", "Este momento");
    btnDia = Boton("btnDia", "Este día");
    btnMeses = Boton("btnMeses", "Todos los Meses");
    rejilla->addWidget(btnMomento, f++, 0, 1, 2);
    rejilla->addWidget(btnDia, f++, 0, 1, 2);
    rejilla->addWidget(btnMeses, f++, 0, 1, 2);
    izquierda->addWidget(calculo);

    auto* perfil = new QGroupBox(" Perfil de horizonte  ");
    auto* botones = new QHBoxLayout(perfil);
    btnAbrirPerfil = Boton("btnAbrirPerfil", "Abrir");
    btnGuardarPerfil = Boton("btnGuardarPerfil", "Guardar");
    botones->addWidget(btnAbrirPerfil);
    botones->addWidget(btnGuardarPerfil);
    izquierda->addWidget(perfil);

    auto* superficie = new QGroupBox("Superficie Inclinada");
    auto* sup = new QGridLayout(superficie);
    edOrientacion = Edicion("edOrientacion");
    edInclinacion = Edicion("edInclinacion");
    edAlbedo = Edicion("edAlbedo");
    sup->addWidget(new QLabel("Orientación"), 0, 0);
    sup->addWidget(edOrientacion, 0, 1);
    sup->addWidget(new QLabel("Inclinación"), 1, 0);
    sup->addWidget(edInclinacion, 1, 1);
    sup->addWidget(new QLabel("Albedo"), 2, 0);
    sup->addWidget(edAlbedo, 2, 1);
    izquierda->addWidget(superficie);
    izquierda->addStretch(1);

    graPosSol = Nombrado(new Grafico, "graPosSol");
    // A plain right click removes a horizon point on this chart, so its
    // context menu opens with Ctrl held.
    graPosSol->PonerMenu(Grafico::AperturaMenu::ControlYBotonDerecho);
    graPosSol->setToolTip(
        "Clic: añade un punto al perfil del horizonte.\n"
        "Botón derecho: quita el punto más cercano.\n"
        "Ctrl + botón derecho: guardar o copiar la imagen.");
    stMeses = Nombrado(new QLabel("Jun Jul May Ago Abr Sep Mar Oct Feb Nov Ene Dic", graPosSol),
                       "stMeses");
    stMeses->setWordWrap(true);
    stMeses->setFixedSize(24, 161);
    stMeses->hide();
    capa->addLayout(izquierda);
    capa->addWidget(graPosSol, 1);
}

void TforProgramas::CrearPsicrometrico() {
    auto* capa = new QHBoxLayout(tsPsicrometrico);
    pnPsicro = Nombrado(new QWidget, "pnPsicro");
    imgPsicro = Nombrado(new ImagenPsicro, "imgPsicro");
    (new QVBoxLayout(pnPsicro))->addWidget(imgPsicro);
    pnPsicro->layout()->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(pnPsicro, 1);

    auto* derecha = new QVBoxLayout;
    auto* valores = new QGroupBox("Valores  ");
    auto* rejilla = new QGridLayout(valores);
    edT = Edicion("edT", true);
    edW = Edicion("edW", true);
    edHR = Edicion("edHR", true);
    edTH = Edicion("edTH", true);
    edTR = Edicion("edTR", true);
    edH = Edicion("edH", true);
    edVE = Edicion("edVE", true);
    edPresion = Edicion("edPresion", true);
    const struct {
        const char* rotulo;
        QLineEdit* edit;
        const char* unidad;
    } filas[] = {{"T", edT, "ºC"},      {"W", edW, "kg/ kg"},        {"HR", edHR, ""},
                 {"TH", edTH, "ºC"},    {"TR", edTR, "ºC"},          {"H", edH, "J/kg"},
                 {"VE", edVE, "m³/kg"}, {"Presión", edPresion, "Pa"}};
    int f = 0;
    for (const auto& e : filas) {
        rejilla->addWidget(new QLabel(e.rotulo), f, 0);
        rejilla->addWidget(e.edit, f, 1);
        rejilla->addWidget(new QLabel(e.unidad), f, 2);
        ++f;
    }
    derecha->addWidget(valores);

    auto* punto = new QHBoxLayout;
    Label73 = Nombrado(new EtiquetaPulsable("Punto"), "Label73");
    Label73->setCursor(Qt::PointingHandCursor);
    edPunto = Edicion("edPunto", true);
    edPunto->setMaximumWidth(40);
    punto->addWidget(Label73);
    punto->addWidget(edPunto);
    derecha->addLayout(punto);
    btnNubes = Boton("btnNubes", "Representar");
    btnLimpiar = Boton("btnLimpiar", "Limpiar");
    derecha->addWidget(btnNubes);
    derecha->addWidget(btnLimpiar);

    auto* horario = new QGroupBox(" Horario  ");
    auto* h = new QGridLayout(horario);
    csPHorIni = Spin(new QSpinBox, "csPHorIni", 1, 24, 1);
    csPHorFin = Spin(new QSpinBox, "csPHorFin", 1, 24, 24);
    h->addWidget(new QLabel("Inicio"), 0, 0);
    h->addWidget(csPHorIni, 0, 1);
    h->addWidget(new QLabel("Final"), 1, 0);
    h->addWidget(csPHorFin, 1, 1);
    derecha->addWidget(horario);
    derecha->addStretch(1);
    capa->addLayout(derecha);
}

void TforProgramas::CrearArchivosHorarios() {
    auto* capa = new QHBoxLayout(tsArchivosHorarios);
    for (int i = 0; i < kNumMagnitudes; ++i) {
        const MagnitudUi& m = kMagnitudesUi[static_cast<std::size_t>(i)];
        casillasExportar[static_cast<std::size_t>(i)] =
            Nombrado(new QCheckBox(m.etiquetaExp), m.exportar);
    }
    capa->addWidget(Grupos(casillasExportar));

    auto* centro = new QVBoxLayout;
    lbListaVariables = Nombrado(new QListWidget, "lbListaVariables");
    lbListaVariables->setSelectionMode(QAbstractItemView::SingleSelection);
    centro->addWidget(lbListaVariables, 1);
    auto* orden = new QHBoxLayout;
    btnSubir = Boton("btnSubir", "Subir");
    btnBajar = Boton("btnBajar", "Bajar");
    orden->addWidget(btnSubir);
    orden->addWidget(btnBajar);
    centro->addLayout(orden);
    capa->addLayout(centro, 1);

    auto* derecha = new QVBoxLayout;
    cbCabecera = Nombrado(new QCheckBox("Escribir cabecera"), "cbCabecera");
    cbCabecera->setChecked(true);
    derecha->addWidget(cbCabecera);
    auto* separador = new QGroupBox("Separador");
    auto* s = new QVBoxLayout(separador);
    rbEspacio = Nombrado(new QRadioButton("Espacio"), "rbEspacio");
    rbTabulador = Nombrado(new QRadioButton("Tabulador"), "rbTabulador");
    rbComa = Nombrado(new QRadioButton("Coma"), "rbComa");
    rbPuntoComa = Nombrado(new QRadioButton("Punto y coma"), "rbPuntoComa");
    for (QRadioButton* r : {rbEspacio, rbTabulador, rbComa, rbPuntoComa}) s->addWidget(r);
    rbEspacio->setChecked(true);
    derecha->addWidget(separador);
    btnEscribir = Boton("btnEscribir", "Escribir");
    derecha->addWidget(btnEscribir);
    derecha->addStretch(1);
    capa->addLayout(derecha);
}

void TforProgramas::CrearValores() {
    auto* capa = new QHBoxLayout(tsValores);
    for (int i = 0; i < kNumMagnitudes; ++i) {
        const MagnitudUi& m = kMagnitudesUi[static_cast<std::size_t>(i)];
        radiosValores[static_cast<std::size_t>(i)] =
            Nombrado(new QRadioButton(m.etiquetaEst), m.radio);
    }
    capa->addWidget(Grupos(radiosValores));

    auto* derecha = new QVBoxLayout;
    auto* horario = new QGroupBox("Horario");
    auto* h = new QGridLayout(horario);
    csVHorIni = Spin(new QSpinBox, "csVHorIni", 1, 24, 1);
    csVHorFin = Spin(new QSpinBox, "csVHorFin", 1, 24, 24);
    h->addWidget(new QLabel("Inicio"), 0, 0);
    h->addWidget(csVHorIni, 0, 1);
    h->addWidget(new QLabel("Final"), 1, 0);
    h->addWidget(csVHorFin, 1, 1);
    derecha->addWidget(horario);

    auto* resultados = new QGroupBox("Resultados");
    auto* r = new QGridLayout(resultados);
    edValMin = Edicion("edValMin", true);
    edValMax = Edicion("edValMax", true);
    edValMed = Edicion("edValMed", true);
    r->addWidget(new QLabel("Mínimo"), 0, 0);
    r->addWidget(edValMin, 0, 1);
    r->addWidget(new QLabel("Máximo"), 1, 0);
    r->addWidget(edValMax, 1, 1);
    r->addWidget(new QLabel("Medio"), 2, 0);
    r->addWidget(edValMed, 2, 1);
    derecha->addWidget(resultados);

    auto* grados = new QGroupBox;
    auto* g = new QGridLayout(grados);
    lbTemperaturas = Nombrado(new QLabel("Temperaturas"), "lbTemperaturas");
    lbGraCal = Nombrado(new QLabel("Grados día calefacción en base "), "lbGraCal");
    lbGraRef = Nombrado(new QLabel("Grados día refrigeración en base "), "lbGraRef");
    lbGraCalM = Nombrado(new QLabel("Grados día calefacción"), "lbGraCalM");
    lbGraRefM = Nombrado(new QLabel("Grados día refrigeración"), "lbGraRefM");
    lbDep = Nombrado(new QLabel("Depresión respecto a Temperatura Exterior"), "lbDep");
    lbDepM = Nombrado(new QLabel("Depresión (ºC día)"), "lbDepM");
    edGraCalBas = Edicion("edGraCalBas");
    edGraRefBas = Edicion("edGraRefBas");
    edCalBas = Edicion("edCalBas", true);
    edRefBas = Edicion("edRefBas", true);
    edDep = Edicion("edDep", true);
    g->addWidget(lbTemperaturas, 0, 0, 1, 2);
    g->addWidget(lbGraCal, 1, 0);
    g->addWidget(edGraCalBas, 1, 1);
    g->addWidget(lbGraCalM, 2, 0);
    g->addWidget(edCalBas, 2, 1);
    g->addWidget(lbGraRef, 3, 0);
    g->addWidget(edGraRefBas, 3, 1);
    g->addWidget(lbGraRefM, 4, 0);
    g->addWidget(edRefBas, 4, 1);
    g->addWidget(lbDep, 5, 0, 1, 2);
    g->addWidget(lbDepM, 6, 0);
    g->addWidget(edDep, 6, 1);
    derecha->addWidget(grados);
    derecha->addStretch(1);
    capa->addLayout(derecha, 1);
    // Until a temperature is chosen the degree-day controls stay disabled.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbTemperaturas, lbGraCal, lbGraCalM, lbGraRef, lbGraRefM,
                                         edGraCalBas, edGraRefBas, lbDep, lbDepM})
        w->setEnabled(false);
}

void TforProgramas::BasesGradosDiaPorDefecto() {
    ObjetoBase h("h");
    const float base = LeerNumeroReal(h, "20.0", 0.0f, 100.0f, 20.0f);
    const QString texto = Q(FormatearNumero(base, "0.00"));
    edGraCalBas->setText(texto);
    edGraRefBas->setText(texto);
}

void TforProgramas::ElegirMagnitudValores(int indice) {
    if (vista_ == nullptr) return;
    const std::string etiqueta = kMagnitudesUi[static_cast<std::size_t>(indice)].etiquetaEst;
    // Dry bulb 0, sky 9, dew point 10, wet bulb 11.
    if (indice == 0 || indice == 9 || indice == 10 || indice == 11)
        vista_->ElegirTemperatura(etiqueta, indice == 0);
    else
        vista_->ElegirMagnitud(etiqueta);
}

void TforProgramas::Conectar() {
    // Each handler asks for the dispatcher at the time of the event: it is
    // gone once the window has been released.
    auto con = [this](auto&& f) {
        return [this, f] {
            if (vista_ != nullptr) f(*vista_);
        };
    };
    connect(pcProgramas, &QTabWidget::currentChanged, this,
            con([](VistaPrograma& v) { v.Titulo(); }));
    connect(cbProvincias, &QComboBox::currentIndexChanged, this, con([](VistaPrograma& v) {
                CursorOcupado ocupado;
                v.CambiarUbicacion();
                v.Titulo();
                v.Estadisticas();
            }));
    connect(btnActualizar, &QPushButton::clicked, this, con([](VistaPrograma& v) {
                CursorOcupado ocupado;
                v.Actualizar();
                v.Estadisticas();
            }));
    for (QSpinBox* s : Intervalo())
        connect(s, &QSpinBox::valueChanged, this, con([](VistaPrograma& v) {
                    v.CambiarIntervalo();
                    v.BorrarValores();
                }));
    connect(btnSimulacion, &QPushButton::clicked, this,
            con([](VistaPrograma& v) { v.Actualizar(); }));
    for (QCheckBox* c : casillasEntorno)
        connect(c, &QCheckBox::toggled, this, con([](VistaPrograma& v) { v.MostrarSeries(); }));

    connect(btnCalDiaExt, &QPushButton::clicked, this, con([](VistaPrograma& v) {
                if (!v.LeerDiasExtremos()) {
                    v.RefrescarDiasExtremos();
                    v.CalcularDiasExtremos();
                }
                v.RefrescarDiasExtremos();
                v.Titulo();
            }));
    connect(cbLocalidades, &QComboBox::currentIndexChanged, this,
            con([](VistaPrograma& v) { v.Titulo(); }));
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            con([](VistaPrograma& v) { v.SeleccionDiasExtremos(); }));
    connect(Button1, &QPushButton::clicked, this,
            con([](VistaPrograma& v) { v.VerFicherosExtremos(); }));

    connect(btnMomento, &QPushButton::clicked, this, con([](VistaPrograma& v) { v.Momento(); }));
    connect(btnDia, &QPushButton::clicked, this, con([](VistaPrograma& v) { v.Dia(); }));
    connect(btnMeses, &QPushButton::clicked, this, con([](VistaPrograma& v) { v.Meses(); }));
    connect(btnAbrirPerfil, &QPushButton::clicked, this,
            con([](VistaPrograma& v) { v.AbrirPerfil(); }));
    connect(btnGuardarPerfil, &QPushButton::clicked, this, con([](VistaPrograma& v) {
                v.FijarPerfil();
                v.GuardarPerfil();
            }));
    connect(graPosSol, &QCustomPlot::mousePress, this, [this](QMouseEvent* e) {
        // Ctrl + right button opens the context menu instead.
        if (vista_ != nullptr && e->button() == Qt::RightButton &&
            !(e->modifiers() & Qt::ControlModifier))
            vista_->PulsarGrafico(e->position().x(), e->position().y());
    });
    connect(graPosSol, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* e) {
        if (vista_ != nullptr && e->button() != Qt::RightButton &&
            !(e->modifiers() & Qt::ShiftModifier))
            vista_->SoltarGrafico(false, e->position().x(), e->position().y());
    });

    connect(imgPsicro, &ImagenPsicro::Pulsado, this, [this](int x, int y) {
        if (vista_ != nullptr) vista_->PulsarPsicro(x, y);
    });
    connect(imgPsicro, &ImagenPsicro::Movido, this, [this](int x, int y) {
        if (vista_ != nullptr) vista_->MoverPsicro(x, y);
    });
    connect(imgPsicro, &ImagenPsicro::Soltado, this, [this](int x, int y) {
        if (vista_ != nullptr) vista_->SoltarPsicro(x, y);
    });
    connect(btnNubes, &QPushButton::clicked, this, con([](VistaPrograma& v) { v.Representar(); }));
    connect(btnLimpiar, &QPushButton::clicked, this, con([](VistaPrograma& v) {
                CursorOcupado ocupado;
                v.Limpiar();
            }));
    connect(Label73, &EtiquetaPulsable::Pulsada, this, [this] {
        if (vista_ == nullptr) return;
        const QColor actual = edPunto->palette().color(QPalette::Base);
        auto color = DamePlataforma().ElegirColor(this, actual);
        if (!color) return;
        QPalette paleta = edPunto->palette();
        paleta.setColor(QPalette::Base, *color);
        edPunto->setPalette(paleta);
        vista_->ColorPunto(*color);
    });
    for (QSpinBox* s : {csPHorIni, csVHorIni, csVHorFin})
        connect(s, &QSpinBox::valueChanged, this, con([](VistaPrograma& v) {
                    v.HorarioValores();
                    v.Estadisticas();
                }));

    for (QCheckBox* c : casillasExportar)
        connect(c, &QCheckBox::toggled, this, [this, c](bool marcada) {
            CambiarSeleccion(*lbListaVariables, c->text(), marcada);
        });
    connect(btnSubir, &QPushButton::clicked, this, [this] { Subir(*lbListaVariables); });
    connect(btnBajar, &QPushButton::clicked, this, [this] { Bajar(*lbListaVariables); });
    connect(btnEscribir, &QPushButton::clicked, this, con([](VistaPrograma& v) {
                v.FijarPerfil();
                v.EscribirHorarios();
            }));
    for (int i = 0; i < kNumMagnitudes; ++i)
        connect(radiosValores[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { ElegirMagnitudValores(i); });
}

}  // namespace orvena
