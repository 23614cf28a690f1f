// Laid out by Qt layouts: the top band, the step frames stacked in one
// place, the button row. Step 1's entity blocks share the frame's height and
// scroll when they do not fit; with no entity there is no block, and the
// others row keeps its place. Labels filled from data show plain text.
#include "import/gesimpordao/f_importar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/qlm_fic.h"
#include "filing/gespre/estadoformulario.h"
#include "filing/gespre/f_avance.h"
#include "import/gesimpordao/f_mostrar.h"
#include "import/gesimpordao/lectorlineas.h"
#include "import/gesimpordao/procesoimportacion.h"
#include "import/gesimpordao/registrorechazos.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/geometry.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace gesimpordao {

namespace {

// The grid has a fixed number of columns whatever the format holds. ConfigurarGrid gives field n
// of the format the column n - 1 and narrows the unused ones to nothing, so a format with more
// than 100 fields shows just its first 100.
constexpr int kColumnasGrid = 100;
// Compared with the row count, which includes the header: AgregarFilaGrid still adds at 500 rows
// (header and 499 records) and stops at 501, so a grid shows at most 500 records. The counters are
// not bound by this limit.
constexpr int kFilasGrid = 500;
// RealizarImportacion lists this many messages and only counts the ones after them, so a bad file
// can't fill the list without end.
constexpr qint32 kMaximoMensajes = 500;
// The progress bar's range: bytes are scaled to it, since a file may hold
// more bytes than the bar counts.
constexpr qint32 kEscalaBarra = 10000;
// How often the counters and the percentage reach the screen while a file
// is processed.
constexpr qint64 kMsRefresco = 50;

// Plain text is set before the text itself, so data such as an entity name holding "<b>" shows as
// typed. A negative index leaves the index property unset, and a null tag leaves the tag unset.
// The parent owns the label.
QLabel *etiqueta(QWidget *padre, const char *nombre, int indice, const QString &texto, const char *tag = nullptr)
{
    auto *l = new QLabel(padre);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QString::fromLatin1(nombre));
    if (indice >= 0)
        l->setProperty(qv::ui::kIndexProperty, indice);
    if (tag)
        l->setProperty(qv::ui::kTagProperty, QString::fromLatin1(tag));
    l->setText(texto);
    return l;
}

// With 0 points, the default, the widget keeps the size of its own font and only turns bold. The
// font is copied from the widget, altered and set back, so the family stays as it was.
void negrita(QWidget *w, int puntos = 0)
{
    QFont f = w->font();
    f.setBold(true);
    if (puntos > 0)
        f.setPointSize(puntos);
    w->setFont(f);
}

// Groups the digits by thousands; the closing 0 of the pattern makes a zero show as "0" and not as
// an empty text. The value passes through a double, which is exact for whole numbers up to 2^53,
// far above the size of a real file.
QString strFormatoNumero(qint64 p_lngValor)
{
    return qv::vb::Format(qv::Variant(double(p_lngValor)), QStringLiteral("###,###,###,###,##0"));
}

// A valid list index as remembered in the settings, else nothing.
std::optional<int> indiceGuardado(const QString &p_strValor, int p_intElementos)
{
    // Nine digits at the most always fit an int (999999999 is below 2147483647), so toInt can't
    // overflow. Signs and digits of other scripts are turned away by the loop, so the result is
    // never negative. With 2 elements "1" gives 1, while "2", "-1" and an empty text give nothing.
    const QString strValor = qv::vb::Trim(p_strValor);
    if (strValor.isEmpty() || strValor.size() > 9)
        return std::nullopt;
    for (const QChar c : strValor)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    const int intIndice = strValor.toInt();
    if (intIndice >= p_intElementos)
        return std::nullopt;
    return intIndice;
}

// Whether the settings can keep the path as it is: at most 255 characters,
// every one of them in Windows-1252.
bool booRecordable(const QString &p_strRuta)
{
    // A character that Windows-1252 lacks, such as a Greek alpha, doesn't come back the same from
    // the round trip, so the comparison fails. Callers still use such a path for this run; they
    // just don't store it.
    return p_strRuta.size() <= 255 && qv::codec::fromAnsi(qv::codec::toAnsi(p_strRuta)) == p_strRuta;
}

} // namespace

F_IMPORTAR::F_IMPORTAR(std::shared_ptr<clsGesImportacion> p_objGesImportacion, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      objGesImportacion(std::move(p_objGesImportacion))
{
    setObjectName(QStringLiteral("F_IMPORTAR"));
    setWindowTitle(QStringLiteral("Importación de Datos"));
    // The address of a function in this code tells moduleFolder which module is meant, so the log
    // lies beside the library that holds the window and not in the current folder. ProcesarFichero
    // writes this file and builds its reservation name from it, and MostrarRechazados shows it.
    strFicheroLog = QLM_FIC::strComponerRuta(qv::sys::moduleFolder(reinterpret_cast<const void *>(&strFormatoNumero)),
                                             QStringLiteral("Importacion.Log"));

    fraFondoFijo = new QFrame(this);
    fraFondoFijo->setObjectName(QStringLiteral("fraFondoFijo"));
    // A child frame doesn't paint its own background unless told to, so without this the white set
    // in the palette below would not show.
    fraFondoFijo->setAutoFillBackground(true);
    QPalette blanco = fraFondoFijo->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    fraFondoFijo->setPalette(blanco);
    lblMensajePasoTitulo =
        etiqueta(fraFondoFijo, "lblMensajePasoTitulo", -1, QStringLiteral("Título de lo que se realiza en cada paso"));
    negrita(lblMensajePasoTitulo);
    lblMensajePasoExplicacion = etiqueta(fraFondoFijo, "lblMensajePasoExplicacion", -1,
                                         QStringLiteral("Explicación de lo que se realiza en cada paso."));
    lblMensajePasoExplicacion->setWordWrap(true);
    auto banda = new QVBoxLayout(fraFondoFijo);
    banda->addWidget(lblMensajePasoTitulo);
    banda->addWidget(lblMensajePasoExplicacion);

    auto *fraCentral = new QFrame(this);
    fraCentral->setObjectName(QStringLiteral("fraCentral"));
    auto central = new QVBoxLayout(fraCentral);
    // The four step frames share one layout with equal stretch. MostrarPaso leaves just one of
    // them visible, and a hidden widget takes no room in a layout, so the visible frame gets the
    // whole centre.
    for (int i = 0; i < 4; ++i) {
        Fra[i] = new QFrame(fraCentral);
        Fra[i]->setObjectName(QStringLiteral("Fra"));
        Fra[i]->setProperty(qv::ui::kIndexProperty, i);
        central->addWidget(Fra[i], 1);
    }
    // The indexes are filled out of order below: 0 to 2 in step 0, 4 and then 3, 5, 6 and 7 in
    // step 1, 9 in step 3. Clearing the array first means that an index nobody fills holds null
    // and not a stray pointer.
    for (auto &l : lbl)
        l = nullptr;

    // Step 0.
    lbl[0] = etiqueta(Fra[0], "lbl", 0, QStringLiteral("Fichero que contiene los datos a importar _"), "M_FICH");
    txt0 = new QLineEdit(Fra[0]);
    txt0->setObjectName(QStringLiteral("txt"));
    txt0->setProperty(qv::ui::kIndexProperty, 0);
    // The filter selects the whole path when the box gets the focus; see eventFilter.
    txt0->installEventFilter(this);
    cmdBuscar = new QPushButton(QStringLiteral("&Buscar _"), Fra[0]);
    cmdBuscar->setObjectName(QStringLiteral("cmdBuscar"));
    cmdBuscar->setProperty(qv::ui::kTagProperty, QStringLiteral("M_BUSCAR"));
    lbl[1] = etiqueta(Fra[0], "lbl", 1, QStringLiteral("Formato del fichero _"), "M_FTO");
    cboFormato = new QComboBox(Fra[0]);
    cboFormato->setObjectName(QStringLiteral("cboFormato"));
    lbl[2] = etiqueta(Fra[0], "lbl", 2, QStringLiteral("Juego de Caracteres _"), "M_JUEGO");
    cboJuego = new QComboBox(Fra[0]);
    cboJuego->setObjectName(QStringLiteral("cboJuego"));
    for (int i = 0; i < 3; ++i)
        negrita(lbl[i]);
    {
        auto paso0 = new QGridLayout(Fra[0]);
        paso0->addWidget(lbl[0], 0, 0, 1, 2);
        paso0->addWidget(txt0, 1, 0);
        paso0->addWidget(cmdBuscar, 1, 1);
        paso0->addWidget(lbl[1], 2, 0, 1, 2);
        paso0->addWidget(cboFormato, 3, 0, 1, 2);
        paso0->addWidget(lbl[2], 4, 0, 1, 2);
        paso0->addWidget(cboJuego, 5, 0, 1, 2);
        paso0->setRowStretch(6, 1);
    }

    // Step 1: the file, the percentage, and the blocks in a scrolling area.
    lbl[4] = etiqueta(Fra[1], "lbl", 4, QStringLiteral("Fichero de datos"), "M_FICHERO_DATOS");
    lblFichero = etiqueta(Fra[1], "lblFichero", -1, QString());
    lblTama = etiqueta(Fra[1], "lblTama", -1, QStringLiteral("0 bytes."));
    lblProgreso = etiqueta(Fra[1], "lblProgreso", -1, QStringLiteral("0%"));
    lblProgreso->setAlignment(Qt::AlignCenter);
    negrita(lblProgreso);
    lblProgreso->hide();
    scrBloques = new QScrollArea(Fra[1]);
    scrBloques->setObjectName(QStringLiteral("scrBloques"));
    scrBloques->setWidgetResizable(true);
    scrBloques->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget, further down, hands it to the scroll area, which
    // owns it from then on. The headers, the others row and the blocks of CargarDatosImportar are
    // all children of this widget.
    auto *contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("fraBloques"));
    m_rejillaBloques = new QGridLayout(contenido);
    const char *encabezados[4][3] = {{"Procesados _", "M_PROCESADOS", nullptr},
                                     {"Correctos _", "M_CORRECTOS", nullptr},
                                     {"Erróneos _", "M_ERRONEOS", nullptr},
                                     {"Rechazados _", "M_RECHAZADOS", nullptr}};
    // The header indexes skip 4, which is the file label of this same step. The position in this
    // array decides the column: index 3 goes to column 1, 5 to column 2, 6 to column 3 and 7 to
    // column 4. Column 0 is left for the entity names.
    const int indices[4] = {3, 5, 6, 7};
    for (int i = 0; i < 4; ++i) {
        QLabel *l = etiqueta(contenido, "lbl", indices[i], QString::fromUtf8(encabezados[i][0]), encabezados[i][1]);
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(p);
        l->setAlignment(Qt::AlignCenter);
        lbl[indices[i]] = l;
        m_rejillaBloques->addWidget(l, 0, i + 1);
    }
    m_rejillaBloques->setColumnStretch(0, 2);
    for (int c = 1; c <= 4; ++c)
        m_rejillaBloques->setColumnStretch(c, 1);
    // Index 99 keeps this row apart from the entity blocks, which are numbered from 0. It has a
    // figure only in column 4, under the rejected header: ProcesarFichero fills it from the
    // reader's own rejected count, not from an entity's. CargarDatosImportar moves the row but
    // never deletes it.
    lblEntidadOtros = etiqueta(contenido, "lblEntidad", 99, QStringLiteral("Otros"), "M_OTROS");
    lblRechazadosOtros = etiqueta(contenido, "lblRechazados", 99, QStringLiteral("0"));
    lblRechazadosOtros->setAlignment(Qt::AlignCenter);
    negrita(lblRechazadosOtros);
    m_rejillaBloques->addWidget(lblEntidadOtros, 1, 0);
    m_rejillaBloques->addWidget(lblRechazadosOtros, 1, 4);
    m_rejillaBloques->setRowStretch(2, 1);
    scrBloques->setWidget(contenido);
    {
        auto paso1 = new QGridLayout(Fra[1]);
        paso1->addWidget(lbl[4], 0, 0);
        paso1->addWidget(lblFichero, 0, 1);
        paso1->addWidget(lblProgreso, 1, 0);
        paso1->addWidget(lblTama, 1, 1);
        paso1->addWidget(scrBloques, 2, 0, 1, 2);
        paso1->setColumnStretch(1, 1);
        paso1->setRowStretch(2, 1);
    }

    // Step 2.
    const char *frases[4] = {
        "Alguno de los retenedores del fichero ya existe en el programa _",
        "¿Que desea hacer en el caso de que alguno de estos retenedores tenga perceptores "
        "asociados en el programa? _",
        "Deseo agregar los perceptores del fichero a los que tengo en el programa. _",
        "Deseo sustituir los perceptores que tengo en el prorgama por los que tengo en el fichero. _"};
    for (int i = 0; i < 4; ++i) {
        lblFrase[i] = etiqueta(Fra[2], "lblFrase", i, QString::fromUtf8(frases[i]));
        lblFrase[i]->setWordWrap(true);
        lblFrase[i]->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i) {
        opt[i] = new QRadioButton(Fra[2]);
        opt[i]->setObjectName(QStringLiteral("opt"));
        opt[i]->setProperty(qv::ui::kIndexProperty, i);
        // Qt won't let the checked button of an exclusive group be unchecked, and cmd_Click must
        // clear both when step 2 opens so that the user makes a fresh choice. Exclusion is
        // therefore done by hand, in the two clicked handlers below and in eventFilter.
        opt[i]->setAutoExclusive(false);
    }
    lblNotaPaso2 = etiqueta(Fra[2], "lblNotaPaso2", -1, QStringLiteral("Nota: Los registros ...."));
    negrita(lblNotaPaso2, 12);
    {
        QPalette p = lblNotaPaso2->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        lblNotaPaso2->setPalette(p);
    }
    lblNotaPaso2->setWordWrap(true);
    lblNotaPaso2->hide();
    {
        auto paso2 = new QGridLayout(Fra[2]);
        paso2->addWidget(lblFrase[0], 0, 0, 1, 2);
        paso2->addWidget(lblFrase[1], 1, 0, 1, 2);
        paso2->addWidget(opt[0], 2, 0);
        paso2->addWidget(lblFrase[2], 2, 1);
        paso2->addWidget(opt[1], 3, 0);
        paso2->addWidget(lblFrase[3], 3, 1);
        paso2->addWidget(lblNotaPaso2, 4, 0, 1, 2);
        paso2->setColumnStretch(1, 1);
        paso2->setRowStretch(5, 1);
    }
    connect(opt[0], &QRadioButton::clicked, this, [this] { opt[1]->setChecked(false); });
    connect(opt[1], &QRadioButton::clicked, this, [this] { opt[0]->setChecked(false); });

    // Step 3.
    lbl[9] = etiqueta(Fra[3], "lbl", 9, QStringLiteral("Importando Datos _"));
    negrita(lbl[9]);
    lstErrores = new QListWidget(Fra[3]);
    lstErrores->setObjectName(QStringLiteral("lstErrores"));
    {
        auto paso3 = new QVBoxLayout(Fra[3]);
        paso3->addWidget(lbl[9]);
        paso3->addWidget(lstErrores, 1);
    }

    // The button row.
    auto *FraBotones = new QFrame(this);
    FraBotones->setObjectName(QStringLiteral("FraBotones"));
    const char *textos[5] = {"< &Anterior _", "Si&guiente > _", "&Salir _", "&Registros Rechazados",
                             "&Lista de Errores"};
    const char *tags[5] = {"M_ANTERIOR", "M_SIGUIENTE", "M_SALIR", "M_LST_RECHAZADOS", "M_LST_ERRORES"};
    auto botones = new QHBoxLayout(FraBotones);
    for (int i = 0; i < 5; ++i) {
        cmd[i] = new QPushButton(QString::fromUtf8(textos[i]), FraBotones);
        cmd[i]->setObjectName(QStringLiteral("cmd"));
        cmd[i]->setProperty(qv::ui::kIndexProperty, i);
        cmd[i]->setProperty(qv::ui::kTagProperty, QString::fromLatin1(tags[i]));
        // Keeps Enter, pressed elsewhere in the dialog, from setting off one of these five
        // buttons.
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // The order on screen differs from the indexes: the two list buttons stand on the left, then
    // back, next and exit on the right. cmd_Click and MostrarPaso go by the index, so moving a
    // button here is free but renumbering it is not.
    botones->addWidget(cmd[3]);
    botones->addWidget(cmd[4]);
    botones->addStretch(1);
    botones->addWidget(cmd[0]);
    botones->addWidget(cmd[1]);
    botones->addWidget(cmd[2]);

    auto ventana = new QVBoxLayout(this);
    ventana->setContentsMargins(0, 0, 0, 0);
    ventana->addWidget(fraFondoFijo);
    ventana->addWidget(fraCentral, 1);
    ventana->addWidget(FraBotones);

    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    // The activated signal comes only from a choice of the user, not from setCurrentIndex, so
    // filling the box from the settings doesn't write them back.
    connect(cboJuego, &QComboBox::activated, this, [this] { cboJuego_Click(); });
    // 10335 x 7305 twips, or what the layout needs; centred on the screen.
    qv::ui::fitToLayout(this, 10335, 7305, qv::ui::Sizing::Fixed, true);
}

// Descargar comes first, so descargada is emitted even when the window is destroyed without being
// closed. The progress window is made before objGesImportacion is released because its texts come
// from there. Each stage is trapped by itself: no exception may leave a destructor, and a failure
// in one stage must not keep the next from releasing its part.
F_IMPORTAR::~F_IMPORTAR()
{
    Descargar();
    std::unique_ptr<gespre::F_AVANCE> avance;
    qv::trapSilently([&] {
        avance = std::make_unique<gespre::F_AVANCE>();
        avance->lngMinimo = 1;
        avance->lngMaximo = 100;
        avance->lngIncremento = 1;
        avance->booAutoIncremento = true;
        avance->booAutoReverse = true;
        avance->setStrTitulo(strTextoMensaje(QStringLiteral("M_DESCARGA")));
        avance->setStrCancelar(strTextoMensaje(QStringLiteral("M_CANCELAR")));
        avance->Mostrar();
    });
    // The records read go before objGesImportacion does. Both can take a while with a large file,
    // which is why the progress window is up around them.
    qv::trapSilently([&] { m_colDatos.clear(); });
    m_Reserva.close();
    qv::trapSilently([&] { objGesImportacion.reset(); });
    if (avance)
        qv::trapSilently([&] { avance->Descargar(true); });
}

// Gives an empty text when there is no message manager or when the lookup fails, so callers can
// build captions and boxes without a check of their own. It also serves the destructor, where an
// exception would end the program.
QString F_IMPORTAR::strTextoMensaje(const QString &p_strCodigo) const
{
    QString strTexto;
    qv::trapSilently([&] {
        if (objGesImportacion && objGesImportacion->objGestorMensajes)
            strTexto = objGesImportacion->objGestorMensajes->strMensaje(p_strCodigo);
    });
    return strTexto;
}

// Returns 0 if the box itself fails. That is neither vbYes (6) nor vbNo (7), so a caller must
// compare with the answer it needs: testing for "not vbNo" would take a failure as consent.
qint32 F_IMPORTAR::lngMsgBox(const QString &p_strCaption, qint32 p_lngParametros, const QString &p_strTitulo)
{
    qint32 lngRespuesta = 0;
    qv::trapSilently([&] { lngRespuesta = qv::MsgBox(p_strCaption, p_lngParametros, p_strTitulo); });
    return lngRespuesta;
}

qint32 F_IMPORTAR::MensajeSiNo(const QString &p_strMensaje)
{
    return lngMsgBox(p_strMensaje, qv::vbYesNo | qv::vbQuestion, windowTitle());
}

// Item 13 of the field's description decides, compared trimmed and in upper case. The result
// starts as false, so a field whose description can't be read stays hidden rather than stopping
// the grid.
bool F_IMPORTAR::booCampoMostrable(const qv::Collection &p_colCampo) const
{
    bool booMostrable = false;
    qv::trapSilently([&] {
        const QString strVisor = qv::trimmedUpper(p_colCampo.item(13).toString());
        booMostrable = strVisor != u"IMPORTACION_OCULTO" && strVisor != u"FILLER";
    });
    return booMostrable;
}

const clsFtoImportacion *F_IMPORTAR::objFormatoElegido() const
{
    // The combo is filled by CargarCombos in the order of the collection, so its position, which
    // counts from 0, maps to the item one higher: position 2 is item 3. Sorting the combo would
    // break this. The pointer is borrowed from the collection and must not be deleted; it is null
    // when nothing is chosen, and callers check for that.
    const int i = cboFormato->currentIndex();
    if (i < 0 || i >= objGesImportacion->colFormatosImportacion.count())
        return nullptr;
    return objGesImportacion->colFormatosImportacion.item(i + 1).get();
}

void F_IMPORTAR::showEvent(QShowEvent *event)
{
    // Loading waits for the first show and happens once. The flag goes up before Form_Load, so a
    // show event that arrives while it works, or a later hide and show, doesn't load again.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_IMPORTAR::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form Load");
    // Each stage below has its own trap, so one that fails doesn't stop the rest and the window
    // still opens. The order counts: the general texts come first and the entities' own phrases
    // are written over the labels after them.
    const auto paso = [&](auto &&accion) { qv::trap(kTitulo, accion); };
    paso([&] {
        if (objGesImportacion->objGestorMensajes)
            objGesImportacion->objGestorMensajes->CargarMensajes(qv::ui::Window(this), QStringLiteral("M_CAPTION"));
    });
    paso([&] {
        // Entities that check for existing data supply the wording of step 2. When several do, the
        // last one in the collection wins label by label; one with only two phrases changes the
        // first two labels and leaves the others as they were.
        for (const auto &entidad : objGesImportacion->colEntidades)
            if (entidad->booComprobarExistencia())
                for (int i = 0; i < 4 && i < entidad->colFrases.count(); ++i)
                    lblFrase[i]->setText(entidad->colFrases.item(i + 1));
    });
    paso([&] {
        lblNotaPaso2->setVisible(!objGesImportacion->strNotaPaso2.isEmpty());
        lblNotaPaso2->setText(objGesImportacion->strNotaPaso2);
    });
    paso([&] { MostrarPaso(); });
    paso([&] {
        // While this flag is up cboJuego_Click saves nothing, so filling the combos can't
        // overwrite the remembered character set.
        m_booCargando = true;
        CargarCombos();
        txt0->setText(objGesImportacion->strParametroIni(QStringLiteral("Fichero")));
        m_booCargando = false;
    });
    paso([&] {
        if (cboFormato->currentIndex() < 0 && cboFormato->count() > 0)
            cboFormato->setCurrentIndex(0);
    });
    // The texts loaded may need more room than the design gave.
    paso([&] { qv::ui::fitToLayout(this, 10335, 7305, qv::ui::Sizing::Fixed, true); });
    // Raised only after the window has been fitted and centred, since event moves it from that
    // final position.
    m_booPrimeraActivacion = true;
}

bool F_IMPORTAR::event(QEvent *event)
{
    // The first activation after loading moves the window 110 twips up.
    if (event->type() == QEvent::WindowActivate && m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        // At 15 twips to the pixel, 110 / 15 is a division of whole numbers and gives 7 pixels.
        // The flag is cleared before the move, so later activations leave the window where the
        // user put it.
        move(x(), y() - 110 / 15);
    }
    return QDialog::event(event);
}

void F_IMPORTAR::CargarCombos()
{
    qv::trapSilently([&] {
        cboJuego->clear();
        // The order and the spelling both matter: the position is what the settings keep (0 for
        // ANSI, 1 for ASCII), while ProcesarFichero looks for the text "ASCII" to choose the
        // character set. ANSI stands unless a valid position is remembered.
        cboJuego->addItems({QStringLiteral("ANSI"), QStringLiteral("ASCII")});
        cboJuego->setCurrentIndex(0);
        if (auto i = indiceGuardado(objGesImportacion->strParametroIni(QStringLiteral("Juego Caracteres")),
                                    cboJuego->count()))
            cboJuego->setCurrentIndex(*i);
        cboFormato->clear();
        for (const auto &formato : objGesImportacion->colFormatosImportacion)
            cboFormato->addItem(formato->strDescripcion);
        // The format is remembered by position too, so it is checked against the formats present
        // now: with 3 formats a stored "5" is ignored.
        if (auto i = indiceGuardado(objGesImportacion->strParametroIni(QStringLiteral("Formato Importacion")),
                                    cboFormato->count()))
            cboFormato->setCurrentIndex(*i);
    });
}

void F_IMPORTAR::cboJuego_Click()
{
    if (!m_booCargando)
        qv::trapSilently([&] {
            objGesImportacion->setStrParametroIni(QStringLiteral("Juego Caracteres"),
                                                  QString::number(cboJuego->currentIndex()));
        });
}

bool F_IMPORTAR::eventFilter(QObject *watched, QEvent *event)
{
    // The selection is queued because a mouse click gives the focus first and only then places the
    // cursor, which would undo a selection made at once. Queued, it runs after the click has been
    // handled.
    if (watched == txt0 && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(txt0, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (event->type() == QEvent::MouseButtonRelease) {
        // Phrases 2 and 3 act as the captions of the two radio buttons. setChecked doesn't emit
        // clicked, so the handlers that clear the other button don't run and both are set here. A
        // disabled option ignores its phrase as well.
        if (watched == lblFrase[2] && opt[0]->isEnabled()) {
            opt[0]->setChecked(true);
            opt[1]->setChecked(false);
        } else if (watched == lblFrase[3] && opt[1]->isEnabled()) {
            opt[1]->setChecked(true);
            opt[0]->setChecked(false);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void F_IMPORTAR::cmdBuscar_Click()
{
    qv::trapSilently([&] {
        // The filter is a chain of description and pattern pairs parted by bars: all files first,
        // then *.txt. The dialog starts in the folder of the path now in the box.
        const QString filtro = strTextoMensaje(QStringLiteral("M_TODOS")) + QStringLiteral("|*|") +
                               strTextoMensaje(QStringLiteral("M_TEXTO")) + QStringLiteral("|*.txt");
        const QString strElegido =
            qv::ui::chooseFileToOpen(this, QString(), QLM_FIC::strExtraerRuta(txt0->text()), filtro);
        if (strElegido.isEmpty())
            return;
        txt0->setText(strElegido);
        // A path the settings can't keep is still put in the box and can be imported; only the
        // remembered one stays as it was.
        if (booRecordable(strElegido))
            objGesImportacion->setStrParametroIni(QStringLiteral("Fichero"), strElegido);
    });
}

// Redraws the window from m_lngPaso, m_strFicheroDatos and m_booExiste and changes none of them,
// so it can be called again at any time. cmd_Click calls it before the long work of a step. The
// button states set here are a starting point: ProcesarFichero sets them anew when it finishes.
void F_IMPORTAR::MostrarPaso()
{
    qv::trapSilently([&] {
        const QString n = QString::number(m_lngPaso);
        lblMensajePasoTitulo->setText(strTextoMensaje(QStringLiteral("M_MSG_PASO_") + n + QStringLiteral("_TITULO")));
        lblMensajePasoExplicacion->setText(
            strTextoMensaje(QStringLiteral("M_MSG_PASO_") + n + QStringLiteral("_EXPLICACION")));
        for (int i = 0; i < 4; ++i)
            Fra[i]->setVisible(i == m_lngPaso);
        // Going back is possible only from step 2, to the results of step 1. From step 1 there is
        // no way back to the choice of file, so one window reads one file.
        cmd[0]->setEnabled(m_lngPaso == 2);
        cmd[1]->setEnabled(m_lngPaso < 3);
        cmd[4]->setVisible(m_lngPaso == 1 && objGesImportacion->BooHabilitarButonLErrores);
        lblFichero->setText(m_strFicheroDatos);
        const QFileInfo info(m_strFicheroDatos);
        lblTama->setText(!m_strFicheroDatos.isEmpty() && info.isFile()
                             ? strFormatoNumero(info.size()) + u' ' + strTextoMensaje(QStringLiteral("M_BYTES"))
                             : QString());
        // The choice of step 2 matters only when ProcesarFichero found a payer that exists
        // already. Otherwise all of it is disabled, and booValidarPaso takes that as nothing to
        // ask.
        for (int i = 0; i < 4; ++i)
            lblFrase[i]->setEnabled(m_booExiste);
        opt[0]->setEnabled(m_booExiste);
        opt[1]->setEnabled(m_booExiste);
        if (m_booExiste) {
            // Adding to the existing data can be withheld by itself; then only replacing is left.
            // The phrase is switched with its button because a click on it works as one on the
            // button.
            opt[0]->setEnabled(objGesImportacion->BooHabilitarOpt0);
            lblFrase[2]->setEnabled(objGesImportacion->BooHabilitarOpt0);
        }
        cmd[1]->setText(m_lngPaso == 2 ? strTextoMensaje(QStringLiteral("M_IMPORTAR"))
                                       : strTextoMensaje(QStringLiteral("M_SIGUIENTE")));
        if (m_lngPaso == 1) {
            cmd[3]->setText(strTextoMensaje(QStringLiteral("M_REGISTROS_RECHAZADOS")));
            cmd[3]->setVisible(true);
        } else {
            cmd[3]->setVisible(false);
        }
        // Lets the new step be painted before cmd_Click starts work that keeps the thread busy.
        gespre::F_AVANCE::ProcesarEventos();
    });
}

// Decides whether the next button may leave the current step. The returns inside the lambda leave
// only the lambda, so booValido carries the answer out; it starts as false, so each refusal just
// returns. An error caught by the trap counts as a refusal too.
bool F_IMPORTAR::booValidarPaso()
{
    bool booValido = false;
    if (!qv::trap(QStringLiteral("Validar"), [&] {
            const auto rehusar = [&](const char *codigo, QWidget *foco) {
                qv::MsgBox(strTextoMensaje(QString::fromLatin1(codigo)), qv::vbInformation, windowTitle());
                foco->setFocus();
            };
            switch (m_lngPaso) {
            case 0: {
                const QString strTecleado = qv::vb::Trim(txt0->text());
                if (strTecleado.isEmpty()) {
                    rehusar("M_ERROR_FALTA_FICHERO", txt0);
                    return;
                }
                // The one path checked, stored, shown and opened.
                const QString strRuta = qv::paths::resolve(strTecleado);
                if (!QLM_FIC::booExisteFichero(strRuta)) {
                    rehusar("M_ERROR_FICHERO_NO_ENCONTRADO", txt0);
                    return;
                }
                // The file is taken and remembered before the format is checked, so a refusal for
                // lack of a format doesn't make the user pick the file again.
                m_strFicheroDatos = strRuta;
                txt0->setText(strRuta);
                if (booRecordable(strRuta))
                    objGesImportacion->setStrParametroIni(QStringLiteral("Fichero"), strRuta);
                if (cboFormato->currentIndex() < 0) {
                    rehusar("M_SELECCIONAR_FORMATO", cboFormato);
                    return;
                }
                booValido = true;
                return;
            }
            case 2:
                // With no existing payer MostrarPaso has disabled both options and the step passes
                // without a choice. With one, an option must be checked: cmd_Click cleared both on
                // entering the step, so the user has to decide between adding and replacing.
                if ((!opt[0]->isEnabled() || !opt[1]->isEnabled()) && !m_booExiste)
                    booValido = true;
                else if (opt[0]->isChecked() || opt[1]->isChecked())
                    booValido = true;
                else
                    rehusar("M_ERROR_SELECCION", opt[0]);
                return;
            default: booValido = true;
            }
        }))
        return false;
    return booValido;
}

// Works in two parts. The trapped switch handles the button and sets booCola if the step changed;
// the tail then shows the new step and runs its work. A refused validation returns from the lambda
// with booCola still false, so nothing moves. Exit, rejected records and error list never reach
// the tail.
void F_IMPORTAR::cmd_Click(int p_intIndex)
{
    const QString kTitulo = QStringLiteral("cmd Click");
    bool booCola = false;
    bool booSiguiente = false;
    qv::trap(kTitulo, [&] {
        switch (p_intIndex) {
        case 0:
            --m_lngPaso;
            booCola = true;
            break;
        case 1:
            if (!booValidarPaso())
                return;
            ++m_lngPaso;
            booCola = true;
            booSiguiente = true;
            break;
        case 2: close(); break;
        case 3:
            if (m_lngPaso > 0)
                MostrarRechazados();
            break;
        case 4: objGesImportacion->objArbolErrores->MostrarVentana(objGesImportacion->objGestorMensajes, true); break;
        default: break;
        }
    });
    if (!booCola)
        return;
    m_lngPaso = std::clamp(m_lngPaso, 0, 3);
    MostrarPaso();
    // While this is up closeEvent refuses to close, since the work below runs events and the user
    // could otherwise shut the window in the middle of it.
    m_booOcupado = true;
    // The window may go while the work runs events: nothing of it is touched
    // after that.
    const QPointer<F_IMPORTAR> yo(this);
    // The file is read only when step 1 is reached by going forward. Coming back from step 2 shows
    // the counters and grids already there. The blocks are built first because ProcesarFichero
    // writes its rows and counters into them.
    if (m_lngPaso == 1 && booSiguiente) {
        qv::trap(kTitulo, [&] { CargarDatosImportar(); });
        qv::trap(kTitulo, [&] { ProcesarFichero(); });
    } else if (m_lngPaso == 2) {
        opt[0]->setChecked(false);
        opt[1]->setChecked(false);
    } else if (m_lngPaso == 3) {
        gespre::colEstadoFormulario colEstado;
        // The form's state is kept before the import and brought back after it. If the window went
        // meanwhile there is nothing to restore, hence the check in between.
        gespre::GuardarEstadoFormulario(qv::ui::Window(this), colEstado, true);
        qv::trap(kTitulo, [&] { RealizarImportacion(); });
        if (!yo)
            return;
        gespre::RecuperarEstadoFormulario(qv::ui::Window(this), colEstado);
        // Set after the state is brought back, so whatever that restores, an import that has run
        // can be neither repeated nor stepped back from.
        cmd[0]->setEnabled(false);
        cmd[1]->setEnabled(false);
    }
    if (yo)
        m_booOcupado = false;
}

void F_IMPORTAR::MostrarRechazados()
{
    qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
    F_MOSTRAR visor(this);
    visor.strFichero = strFicheroLog;
    visor.exec();
    qv::ui::setScreenMousePointer(qv::ui::vbDefault);
}

void F_IMPORTAR::closeEvent(QCloseEvent *event)
{
    bool booCerrar = true;
    qv::trapSilently([&] {
        // A busy window stays open without a question. Steps 1 and 2 ask first, because the file
        // has been read but not imported and closing loses that; steps 0 and 3 have nothing
        // pending and close at once.
        if (m_booOcupado) {
            booCerrar = false;
        } else if (m_lngPaso == 1 || m_lngPaso == 2) {
            booCerrar = qv::MsgBox(strTextoMensaje(QStringLiteral("M_CONFIRMAR")), qv::vbYesNo | qv::vbQuestion,
                                   windowTitle()) == qv::vbYes;
        }
    });
    if (!booCerrar) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::closeEvent(event);
    Descargar();
}

// Reached from closeEvent and from the destructor, so the flag makes it work once: the reservation
// is freed and descargada is emitted a single time, whichever comes first. Releasing the
// reservation here lets another import start as soon as the window closes, even if the object
// lives on.
void F_IMPORTAR::Descargar()
{
    if (m_booDescargada)
        return;
    m_booDescargada = true;
    booActivo = false;
    m_Reserva.close();
    emit descargada();
}

// Entity counters and record grids.

void F_IMPORTAR::CargarDatosImportar()
{
    const QString kTitulo = QStringLiteral("Cargar Datos Importar");
    qv::trap(kTitulo, [&] {
        // Blocks of an earlier call are deleted before new ones are made. Deleting a widget also
        // takes it out of the layout, so the rows are free for reuse.
        for (const Bloque &b : std::as_const(colBloques)) {
            delete b.lblEntidad;
            delete b.lblProcesados;
            delete b.lblCorrectos;
            delete b.lblErroneos;
            delete b.lblRechazados;
            delete b.GrdEntidad;
        }
        colBloques.clear();
        lblRechazadosOtros->setText(QStringLiteral("0"));
    });
    QWidget *contenido = scrBloques->widget();
    const qsizetype n = objGesImportacion->colEntidades.count();
    // The others row goes below the last block.
    m_rejillaBloques->removeWidget(lblEntidadOtros);
    m_rejillaBloques->removeWidget(lblRechazadosOtros);
    // A grid layout keeps its row count and stretches after its widgets are gone. Without this
    // reset, rows that once held a grid would go on claiming height.
    for (int r = 1; r < m_rejillaBloques->rowCount(); ++r)
        m_rejillaBloques->setRowStretch(r, 0);
    for (qsizetype k = 0; k < n; ++k) {
        qv::trap(kTitulo, [&] {
            const clsEntidad &entidad = *objGesImportacion->colEntidades.item(k + 1);
            const int indice = int(k);
            Bloque b;
            b.lblEntidad = etiqueta(contenido, "lblEntidad", indice, entidad.strDescripcionPlural);
            negrita(b.lblEntidad);
            QPalette rojo = b.lblEntidad->palette();
            rojo.setColor(QPalette::WindowText, QColor(128, 0, 0));
            b.lblEntidad->setPalette(rojo);
            QLabel **contadores[4] = {&b.lblProcesados, &b.lblCorrectos, &b.lblErroneos, &b.lblRechazados};
            const char *nombres[4] = {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"};
            for (int c = 0; c < 4; ++c) {
                *contadores[c] = etiqueta(contenido, nombres[c], indice, QStringLiteral("0"));
                (*contadores[c])->setAlignment(Qt::AlignCenter);
                negrita(*contadores[c]);
            }
            b.GrdEntidad = new QTableWidget(contenido);
            b.GrdEntidad->setObjectName(QStringLiteral("GrdEntidad"));
            b.GrdEntidad->setProperty(qv::ui::kIndexProperty, indice);
            // 1215 twips high at the least.
            b.GrdEntidad->setMinimumHeight(81);
            // Each entity takes two rows below the headers, the counters and then the grid: entity
            // 0 has rows 1 and 2, entity 1 has rows 3 and 4. The stretch goes to the grid's row,
            // so the grids share the spare height and the counters stay one line high.
            const int fila = 1 + 2 * indice;
            m_rejillaBloques->addWidget(b.lblEntidad, fila, 0);
            for (int c = 0; c < 4; ++c)
                m_rejillaBloques->addWidget(*contadores[c], fila, c + 1);
            m_rejillaBloques->addWidget(b.GrdEntidad, fila + 1, 0, 1, 5);
            m_rejillaBloques->setRowStretch(fila + 1, 1);
            // The block is kept before its grid is set up, so if the columns fail the block is
            // still listed and will be deleted with the rest.
            colBloques.append(b);
            ConfigurarGrid(b.GrdEntidad, entidad);
        });
    }
    // The first row after the last block: with 2 entities 1 + 2 * 2 = 5, with none it is 1.
    const int filaOtros = 1 + 2 * int(n);
    m_rejillaBloques->addWidget(lblEntidadOtros, filaOtros, 0);
    m_rejillaBloques->addWidget(lblRechazadosOtros, filaOtros, 4);
    // Without blocks, the others row keeps its place at the top.
    if (n == 0)
        m_rejillaBloques->setRowStretch(filaOtros + 1, 1);
}

void F_IMPORTAR::ConfigurarGrid(QTableWidget *p_Grid, const clsEntidad &p_objEntidad)
{
    const QString kTitulo = QStringLiteral("Configurar Grid");
    const qv::ui::Grid grid{qv::ui::Control(p_Grid)};
    if (!qv::trap(kTitulo, [&] {
            grid.setCols(kColumnasGrid);
            // One header row and one empty row, since the grid keeps a row below the fixed one.
            // AgregarFilaGrid takes the empty row away when the first record comes in.
            grid.setRows(2);
            grid.setFixedRows(1);
            for (int c = 0; c < kColumnasGrid; ++c)
                grid.setTextMatrix(1, c, QString());
        }))
        return;
    qv::Collection colCampos;
    if (!qv::trap(kTitulo, [&] {
            if (const clsFtoImportacion *formato = objFormatoElegido())
                formato->objGesFicheros->ObtenerDatosFormato(p_objEntidad.strTipoRegistro, colCampos);
        }))
        return;
    // Widths are in twips, so the pixels of an "X" in the window's font are multiplied by 15. An
    // "X" of 8 pixels gives 120: a field whose item 5 is 9 gets 1080, and one whose item 5 is 3
    // would get 360 and is raised to 500.
    const double dblAnchoX = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('X')) * 15;
    for (int c = 0; c < kColumnasGrid; ++c) {
        qv::trap(kTitulo, [&] {
            if (c < colCampos.count() && booCampoMostrable(colCampos.item(c + 1).asCollection())) {
                const qv::Collection &campo = colCampos.item(c + 1).asCollection();
                const QString strDescripcion = campo.item(9).toString();
                grid.setTextMatrix(0, c, strDescripcion);
                const int ancho = strDescripcion.isEmpty()
                                      ? 0
                                      : std::max(500, int(qv::vb::Val(campo.item(5).toString()) * dblAnchoX));
                grid.setColWidth(c, ancho);
                grid.setColAlignment(c, qv::trimmedUpper(campo.item(6).toString()) == u"NUM"
                                            ? qv::ui::flexAlignRightCenter
                                            : qv::ui::flexAlignLeftCenter);
            } else {
                // A hidden field keeps its column at width 0 instead of being left out.
                // AgregarFilaGrid writes all fields of the record in order, so dropping a column
                // here would shift the values after it under the wrong headers.
                grid.setColWidth(c, 0);
            }
        });
    }
}

void F_IMPORTAR::AgregarFilaGrid(const QString &p_strRegistro, const QString &p_strFormato, QTableWidget *p_Grid)
{
    qv::trap(QStringLiteral("Configurar Grid"), [&] {
        const qv::ui::Grid grid{qv::ui::Control(p_Grid)};
        // Leaves before any field is extracted, so once a grid is full the remaining records of a
        // large file cost nothing here.
        if (grid.rows() > kFilasGrid)
            return;
        const clsFtoImportacion *formato = objFormatoElegido();
        if (!formato)
            return;
        qv::Collection colCampos;
        formato->objGesFicheros->ObtenerDatosFormato(p_strFormato, colCampos);
        // One cell for each field, parted by tabs and in the order of the format, hidden fields
        // included, to match the columns of ConfigurarGrid.
        QString strFila;
        for (const qv::Variant &campo : colCampos)
            strFila += formato->objGesFicheros->strFTO_ExtraerCampo(
                           p_strRegistro, campo.asCollection().item(8).toString(), QString(), 0, p_strFormato) +
                       u'\t';
        grid.addItem(strFila);
        // The empty row from ConfigurarGrid is removed after the record is added, not before: the
        // first record takes the grid from 2 rows to 3, and the removal brings it back to 2, so
        // there is always a row below the header.
        if (qv::vb::Trim(grid.textMatrix(1, 0)).isEmpty() && grid.rows() > 2)
            grid.removeItem(1);
    });
}

void F_IMPORTAR::InicializarContadores()
{
    for (const Bloque &b : std::as_const(colBloques))
        for (QLabel *l : {b.lblProcesados, b.lblCorrectos, b.lblErroneos, b.lblRechazados})
            l->setText(QStringLiteral("0"));
    lblRechazadosOtros->setText(QStringLiteral("0"));
}

// Processing.

void F_IMPORTAR::ProcesarFichero()
{
    const QString kTitulo = QStringLiteral("Procesar Fichero");
    const QPointer<F_IMPORTAR> yo(this);
    // The results are emptied first, so a run that stops early leaves no records behind for step 3
    // to import.
    m_booExiste = false;
    m_booHayDatos = false;
    m_colDatos = ListaDatos();
    bool booFallo = false;
    const clsFtoImportacion *formato = nullptr;
    QString strTabla;
    clsAppImportacion *objHost = objGesImportacion->objAppImportacion.get();
    // Like a plain trap, but it remembers that something failed. Errors thrown on purpose below,
    // for a missing format or host, go the same way and end the run before the log is started.
    const auto paso = [&](auto &&accion) {
        if (!qv::trap(kTitulo, accion))
            booFallo = true;
    };
    paso([&] {
        formato = objFormatoElegido();
        if (!formato)
            throw qv::VbError::subscriptOutOfRange();
        strTabla = formato->strFichero;
    });
    paso([&] { objGesImportacion->objArbolErrores->Inicializar(); });
    paso([&] {
        if (!objHost)
            throw qv::VbError::objectNotSet();
        objHost->CargarFormato(strTabla);
    });
    // One import at a time in the library's folder: the log is this run's.
    if (!booFallo && !m_Reserva.isHeld() &&
        m_Reserva.reserve(strFicheroLog + QStringLiteral(".lck"), 0600) == qv::filelock::Reservation::Outcome::Taken) {
        qv::MsgBox(strTextoMensaje(QStringLiteral("M_OTRA_IMPORTACION")), qv::vbInformation, windowTitle());
        booFallo = true;
    }
    clsRegistroRechazos registro(strFicheroLog);
    clsLectorLineas lector;
    if (!booFallo) {
        registro.booComenzar();
        InicializarContadores();
    }
    // Enables all the buttons and then takes back those that don't apply, which leaves exit usable
    // in each case. Next needs importable data, and the two lists need something to show.
    const auto terminar = [&](bool booHayDatos, qint64 lngRechazados, bool booHayErrores) {
        for (QPushButton *b : cmd)
            b->setEnabled(true);
        cmd[0]->setEnabled(false);
        cmd[3]->setEnabled(lngRechazados > 0);
        cmd[4]->setEnabled(booHayErrores);
        cmd[1]->setEnabled(booHayDatos);
    };
    if (booFallo) {
        // Nothing was read: nothing to go on with, nothing to show.
        cmd[1]->setEnabled(false);
        cmd[3]->setEnabled(false);
        return;
    }
    qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
    // No button of this window may start anything while the file is read. Stopping is done from
    // the progress window, whose cancel flag the loop looks at before each line.
    for (QPushButton *b : cmd)
        b->setEnabled(false);
    lblProgreso->setText(QStringLiteral("0,00%"));
    lblProgreso->show();
    qv::trap(kTitulo, [&] { objHost->booRechazarTodo = false; });
    const bool booAscii = qv::trimmedUpper(cboJuego->currentText()) == u"ASCII";
    // Works on references to the format, the import manager and the log of this call, so it must
    // not outlive this method. Only its results are kept, taken over at the end.
    clsProcesoImportacion proceso(*objGesImportacion, *formato, booAscii, &registro);
    proceso.strTablaFormato = strTabla;
    // Called for records to be shown, with the entity's position counted from 0, the same as in
    // colBloques. The window and the position are checked first, since events run between lines
    // and a block may be missing.
    proceso.AgregarFila = [&](qsizetype k, const QString &p_strRegistro, const QString &p_strFormato) {
        if (yo && k < colBloques.size())
            AgregarFilaGrid(p_strRegistro, p_strFormato, colBloques[k].GrdEntidad);
    };
    auto avance = std::make_unique<gespre::F_AVANCE>();
    const bool booAbierto = lector.booAbrir(m_strFicheroDatos);
    bool booParado = false;
    if (booAbierto) {
        const qint64 lngTamano = lector.lngTamano();
        qv::trap(kTitulo, [&] {
            avance->setStrTitulo(windowTitle());
            avance->lngMinimo = 0;
            avance->lngMaximo = kEscalaBarra;
            avance->booHabilitarCancelar = true;
            avance->setStrCancelar(strTextoMensaje(QStringLiteral("M_CANCELAR")));
            avance->Mostrar();
        });
        qint32 lngBarra = 0;
        const auto mostrar = [&] {
            // The bytes read are capped at the size taken on opening, so neither the bar nor the
            // percentage passes its end. With 750,000,000 of 3,000,000,000 bytes the bar stands at
            // 2500 of 10000. An empty file counts as complete, which also avoids a division by
            // zero.
            const qint64 lngLeidos = std::min(lector.lngLeidos(), lngTamano);
            const qint32 lngNueva = lngTamano < 1 ? kEscalaBarra : qint32(lngLeidos * kEscalaBarra / lngTamano);
            // The bar takes steps, not positions, so the difference from the last position shown
            // is passed: going from 2500 to 2600 sends 100.
            avance->Incrementar(lngNueva - lngBarra, strFormatoNumero(lngLeidos) + QStringLiteral(" / ") +
                                                         strFormatoNumero(lngTamano) + QStringLiteral(" Bytes."));
            lngBarra = lngNueva;
            // Rounded down to two decimals: 1 of 3 bytes gives 3333 / 100 = 33.33, and 100 appears
            // only when all has been read, never through rounding.
            const double dblPorcentaje =
                lngTamano < 1 ? 100.0 : std::floor(double(lngLeidos) * 10000.0 / double(lngTamano)) / 100.0;
            lblProgreso->setText(qv::vb::Format(qv::Variant(dblPorcentaje), QStringLiteral("###,###,###,##0.00")) +
                                 u'%');
            for (qsizetype k = 0; k < colBloques.size() && k < proceso.colContadores.size(); ++k) {
                const ContadoresEntidad &c = proceso.colContadores[k];
                colBloques[k].lblProcesados->setText(QString::number(c.lngProcesados));
                colBloques[k].lblCorrectos->setText(QString::number(c.lngCorrectos));
                colBloques[k].lblErroneos->setText(QString::number(c.lngErroneos));
                colBloques[k].lblRechazados->setText(QString::number(c.lngRechazados));
            }
            lblRechazadosOtros->setText(QString::number(proceso.lngRechazados));
        };
        QElapsedTimer reloj;
        reloj.start();
        QByteArray linea;
        bool booCortada = false;
        // The order within a turn matters. A fatal error or a cancel is noticed before another
        // line is read, so a line once read is always processed and the counters match it. Events
        // run last, and right after them the window is checked, because they may have destroyed
        // it; then the method leaves without touching a member.
        while (!proceso.booError) {
            if (avance->booCancelarPulsado) {
                booParado = true;
                break;
            }
            if (!lector.booSiguiente(linea, booCortada))
                break;
            proceso.Procesar(linea, booCortada);
            if (reloj.elapsed() >= kMsRefresco) {
                reloj.restart();
                mostrar();
            }
            gespre::F_AVANCE::ProcesarEventos();
            if (!yo)
                return;
        }
        if (proceso.booError)
            booParado = true;
        // The loop refreshes at most once every 50 ms, so the last lines may not be on screen yet;
        // this shows the final figures, also after a cancel or an error.
        mostrar();
    }
    // Also reached when the file could not be opened. The log is closed before it is asked whether
    // it is whole, so a failure in the last write is counted as well.
    lector.Cerrar();
    qv::trapSilently([&] { avance->Descargar(false); });
    avance.reset();
    registro.Cerrar();
    if (!registro.booEntero())
        qv::MsgBox(strTextoMensaje(QStringLiteral("M_ERROR_LOG")) + QStringLiteral(" ") + strFicheroLog,
                   qv::vbInformation, kTitulo);
    // Only the records are moved out; the counters and flags of proceso are still read below.
    // After a cancel, what was read up to that point is kept.
    m_colDatos = std::move(proceso.colDatos);
    m_booExiste = proceso.booExiste;
    m_booHayDatos = proceso.booHayDatos;
    terminar(m_booHayDatos, proceso.lngRechazados, proceso.booHayErrores);
    // A run stopped before the end keeps how far it read on screen.
    lblProgreso->setVisible(booParado);
    qv::ui::setScreenMousePointer(qv::ui::vbDefault);
}

// The import.

void F_IMPORTAR::RealizarImportacion()
{
    const QString kTitulo = QStringLiteral("Realizar Importación");
    const QPointer<F_IMPORTAR> yo(this);
    lstErrores->clear();
    bool booSaltarSiguiente = false;
    qint64 lngFallidos = 0;
    qint64 lngNoListados = 0;
    clsAppImportacion *objHost = objGesImportacion->objAppImportacion.get();
    qv::trapSilently([&] {
        if (objHost)
            objHost->AntesDeImportar(*this);
    });
    // The host got the whole window and may have run events, so its survival is checked before the
    // first label is touched.
    if (!yo)
        return;
    lbl[9]->setText(strTextoMensaje(QStringLiteral("M_IMPORTANDO")));
    const qsizetype n = m_colDatos.count();
    auto avance = std::make_unique<gespre::F_AVANCE>();
    qv::trap(kTitulo, [&] {
        // Kept between 1 and the largest 32-bit number: with no records the range would otherwise
        // end below its minimum of 1, and a larger count would not fit the bar.
        avance->lngMaximo = qint32(std::min<qsizetype>(std::max<qsizetype>(n, 1), INT32_MAX));
        avance->lngMinimo = 1;
        avance->lngIncremento = 1;
        avance->booAutoReverse = true;
        avance->setStrCancelar(strTextoMensaje(QStringLiteral("M_CANCELAR")));
        avance->setStrTitulo(strTextoMensaje(QStringLiteral("M_IMPORTANDO")));
        avance->Mostrar();
    });
    QElapsedTimer reloj;
    reloj.start();
    qsizetype lngMostrado = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        // The bar moves by the records passed since the last refresh: shown at 40 and then at 95,
        // it gets 40 and 55. The last record always refreshes, so the steps add up to n.
        if (i == n || reloj.elapsed() >= kMsRefresco) {
            reloj.restart();
            avance->Incrementar(qint32(i - lngMostrado), QString::number(i) + u'/' + QString::number(n));
            lngMostrado = i;
        }
        gespre::F_AVANCE::ProcesarEventos();
        if (!yo)
            return;
        // The host raises this flag when it has dealt with the next record along with the current
        // one. It is lowered at once, so just one record is skipped. The test stands after the
        // refresh, so a skipped record still counts as progress.
        if (booSaltarSiguiente) {
            booSaltarSiguiente = false;
            continue;
        }
        const clsDatoImp &dato = *m_colDatos.item(i);
        ValoresEntidad colValores;
        clsProcesoImportacion::ObtenerDatosImportacion(m_colDatos, colValores, dato);
        ValoresEntidad colSiguientes;
        QString strSiguiente;
        // The last record has no follower: the host then gets empty values and an empty entity
        // name.
        if (i < n) {
            const clsDatoImp &siguiente = *m_colDatos.item(i + 1);
            clsProcesoImportacion::ObtenerDatosImportacion(m_colDatos, colSiguientes, siguiente);
            strSiguiente = siguiente.strEntidad;
        }
        // Worked out again for each record, so a change the host made to it would not reach the
        // next one. Replacing needs both an existing payer and the second option; in all other
        // cases it is false, which stands for adding.
        bool booSustituir = m_booExiste && opt[1]->isChecked();
        qv::Collection colMensajes;
        auto fallo = qv::attempt([&] {
            if (!objHost)
                throw qv::VbError::objectNotSet();
            objHost->booImportar(colValores, dato.strEntidad, colSiguientes, strSiguiente, booSaltarSiguiente,
                                 booSustituir, true, colMensajes);
        });
        if (fallo) {
            // Told once; the rest are counted.
            if (lngFallidos++ == 0)
                qv::MsgBox(fallo->description(), qv::vbInformation, kTitulo);
            if (!yo)
                return;
        }
        // Runs after a failure too, so messages the host had gathered before it failed are not
        // lost. Selecting the newest line keeps it in view as the list grows.
        for (const qv::Variant &mensaje : std::as_const(colMensajes)) {
            if (lstErrores->count() < kMaximoMensajes) {
                lstErrores->addItem(mensaje.isObject() ? strMotivo(mensaje) : mensaje.toString());
                lstErrores->setCurrentRow(lstErrores->count() - 1);
            } else {
                ++lngNoListados;
            }
        }
    }
    qv::trapSilently([&] { avance->Descargar(true); });
    avance.reset();
    // The closing text always comes; the numbers of failed records and of unlisted messages are
    // added only when above zero. arg puts each number where the message text has its place
    // marker.
    QString strFinal = strTextoMensaje(QStringLiteral("M_FINAL_IMPORTACION"));
    if (lngFallidos > 0)
        strFinal += u' ' + strTextoMensaje(QStringLiteral("M_DATOS_FALLIDOS")).arg(lngFallidos);
    if (lngNoListados > 0)
        strFinal += u' ' + strTextoMensaje(QStringLiteral("M_MENSAJES_NO_LISTADOS")).arg(lngNoListados);
    lbl[9]->setText(strFinal);
    cmd[0]->setEnabled(false);
    cmd[1]->setEnabled(false);
}

} // namespace gesimpordao
