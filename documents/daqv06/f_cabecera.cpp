// Laid out by grids (labels over their boxes and lists), so every caption
// shows whole in either language.
#include "documents/daqv06/f_cabecera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <initializer_list>

#include "common/qlm_bas.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/varglobal.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "screens/ctltextbox/ctltextbox.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/clsinterfazpantalla.h"

namespace daqv06 {

namespace {

using registrobas::ListaRegistros;

// The rows of a query on the library's data base, its values bound; none
// when it failed.
ListaRegistros filasConsulta(const QString &p_strSQL, const QList<qv::Variant> &p_Parametros)
{
    // Both callers run inside a trap, so a data base that is not open ends their list load with an
    // error instead of a null access.
    if (!goInterfazAlmac)
        throw qv::VbError::objectNotSet();
    // A null result becomes an empty list, so the callers' loops, which count rows and columns
    // from 1, simply run no times.
    auto filas = QLM_BAS::colConsultaDAO(goInterfazAlmac->Dtb, p_strSQL, 0, QString(), p_Parametros);
    return filas ? *filas : ListaRegistros();
}

} // namespace

// Builds what the three windows share. The derived constructor must then create its labels and
// boxes, lay them out inside fra[0] and call Componer, which puts the frame and the button row
// into the window.
F_CABECERA_BASE::F_CABECERA_BASE(const Diseno &p_Diseno, QWidget *parent)
    : VentanaDocumento(p_Diseno.strNombre, parent, true), m_Diseno(p_Diseno)
{
    fra[0] = nombrado(new QFrame(this), "fra", 0);
    fra[0]->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 3; ++i)
        cbo[i] = nuevaLista(i);
    m_filaBotones = CrearBotones(cmd, "Aceptar_", "Cancelar_", [this](int i) { cmd_Click(i); });
}

QComboBox *F_CABECERA_BASE::nuevaLista(int p_intIndice)
{
    auto *lista = nombrado(new QComboBox(fra[0]), "cbo", p_intIndice);
    lista->setEditable(false);
    // Clearing a list reports row -1, which is no choice and is dropped here. Code that fills or
    // selects blocks this signal and calls cbo_Click itself.
    connect(lista, &QComboBox::currentIndexChanged, this, [this, p_intIndice](int p_intFila) {
        if (p_intFila >= 0)
            cbo_Click(p_intIndice);
    });
    return lista;
}

ctltextbox::ctlTextBox *F_CABECERA_BASE::nuevaCaja(int p_intIndice)
{
    auto *caja = nombrado(new ctltextbox::ctlTextBox(fra[0]), "txt", p_intIndice);
    // The filter goes on the inner editor, the object that eventFilter compares with when focus
    // leaves. Without it txt_LostFocus would not run for this box.
    caja->inner()->installEventFilter(this);
    txt[p_intIndice] = caja;
    return caja;
}

void F_CABECERA_BASE::Inicializar(clsDocumento &p_Documento, const QString &p_strIdioma, const QString &p_strModelo,
                                  bool p_booAlta)
{
    qv::trap(m_Diseno.strTituloInicializar, [&] {
        // Keeps a pointer, not a copy: the document must outlive the window, and this call must
        // come before Mostrar, because Form_Load reads the document and the language.
        m_Documento = &p_Documento;
        m_strIdioma = p_strIdioma;
        m_strModelo = p_strModelo;
        m_booAlta = p_booAlta;
    });
}

// Takes four grid rows from p_intFila: concept caption, concept list, the year and period
// captions, and their two lists. Started at row 7 it fills rows 7 to 10, and on the last two it
// uses columns 0 and 1, leaving any further column to the caller.
void F_CABECERA_BASE::ColocarListas(QGridLayout *p_Rejilla, int p_intFila, int p_intColumnas, QLabel *p_lblConcepto,
                                    QLabel *p_lblEjercicio, QLabel *p_lblPeriodo)
{
    p_Rejilla->addWidget(p_lblConcepto, p_intFila, 0, 1, p_intColumnas);
    p_Rejilla->addWidget(cbo[0], p_intFila + 1, 0, 1, p_intColumnas);
    p_Rejilla->addWidget(p_lblEjercicio, p_intFila + 2, 0);
    p_Rejilla->addWidget(p_lblPeriodo, p_intFila + 2, 1);
    p_Rejilla->addWidget(cbo[1], p_intFila + 3, 0);
    p_Rejilla->addWidget(cbo[2], p_intFila + 3, 1);
}

void F_CABECERA_BASE::Componer()
{
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(fra[0]);
    todo->addLayout(m_filaBotones);
}

int F_CABECERA_BASE::Mostrar()
{
    Form_Load();
    Ajustar(m_Diseno.lngAncho, m_Diseno.lngAlto);
    return exec();
}

QString F_CABECERA_BASE::strPropiedad(const char *p_strSufijo) const
{
    // With the prefix "RECT_" the suffix "ORGANO" gives "RECT_ORGANO"; this lets the base class
    // name the properties of all three kinds of document.
    return m_Diseno.strPrefijo + QString::fromLatin1(p_strSufijo);
}

// The order matters: the stored values are read into strConcepto, strEjercicio and strPeriodo
// first, and the lists filled afterwards look for those values to choose their rows.
void F_CABECERA_BASE::Form_Load()
{
    const QString titulo = QStringLiteral("Form load");
    const QString strNombre = objectName();
    CargarPantalla(titulo, strNombre, m_strIdioma);
    qv::trap(titulo, [&] {
        if (!m_Documento)
            throw qv::VbError::objectNotSet();
        gesodao::colObjetosMEM datos;
        // A document whose rows do not exist yet is shown new: what is stored
        // under its number (another program's document) is not its own.
        bool booCargado = !m_booAlta && m_Documento->booBAS_MEM(datos);
        // Without a loaded object a default one is added, so MEM_PAN always finds the object under
        // its name. For a new document the defaults count as loaded; after a failed load of a
        // stored one they are shown only if the design asks for it.
        if (!datos.find(m_Diseno.strObjeto)) {
            auto objeto = std::make_shared<gesodao::ObjetoMEM>();
            m_Documento->booNuevo(*objeto);
            datos.add(objeto, m_Diseno.strObjeto);
            booCargado = booCargado || m_booAlta;
        }
        if (booCargado || m_Diseno.booMostrarSiempre)
            MEM_PAN(datos);
    });
    qv::trap(titulo, [&] {
        // Comes after MEM_PAN because MostrarValor fills only an empty box, so a stored issuing
        // body wins over the document's default.
        MostrarValor(strPropiedad("ORGANO"), m_Documento->strOrgano);
        // The box stays open for typing only when the design allows it and there is no default
        // caption, blanks counting as none.
        if (!m_Diseno.booOrganoEditable || !m_Documento->strOrgano.trimmed().isEmpty())
            goGestorPantallas->DesHabilitar(m_Diseno.strObjeto, strPropiedad("ORGANO"), this, strNombre);
    });
    CargarListaConceptos();
    // Loading the concepts reloads the other two lists only if the chosen caption differs from
    // strConcepto. When a stored concept is found unchanged nothing cascades, so years and periods
    // are loaded explicitly.
    CargarListaEjercicios();
    CargarListaPeriodos();
}

bool F_CABECERA_BASE::booEsConcepto(const QString &p_strTexto) const
{
    // With several forms two captions are the same concept when they yield the same form number,
    // even if their wording differs. Otherwise the texts must be identical.
    if (m_Documento && m_Documento->booVariosModelos)
        return strObtenerModelo(p_strTexto) == strObtenerModelo(strConcepto);
    return p_strTexto == strConcepto;
}

QString F_CABECERA_BASE::strModeloListas() const
{
    // The form whose years and periods are listed: taken from the chosen concept when the document
    // covers several forms, else the one given to Inicializar. Changing the concept can therefore
    // change both lists.
    if (m_Documento && m_Documento->booVariosModelos)
        return strObtenerModelo(strConcepto);
    return m_strModelo;
}

void F_CABECERA_BASE::Seleccionar(int p_intLista, int p_intPosicion)
{
    // Callers pass count() - 1 or 0 even for an empty list; such a position is ignored and the
    // value in memory stays as it was.
    if (p_intPosicion < 0 || p_intPosicion >= cbo[p_intLista]->count())
        return;
    {
        // A combo box makes its first added item current by itself, so setting row 0 again would
        // signal nothing. Blocking the signal and calling cbo_Click makes the handler run exactly
        // once in either case.
        const QSignalBlocker bloqueo(cbo[p_intLista]);
        cbo[p_intLista]->setCurrentIndex(p_intPosicion);
    }
    cbo_Click(p_intLista);
}

void F_CABECERA_BASE::cbo_Click(int p_intIndice)
{
    qv::trap(m_Diseno.strTituloLista, [&] {
        QComboBox *lista = cbo[p_intIndice];
        if (lista->currentIndex() < 0)
            return;
        switch (p_intIndice) {
        case 0:
            // Only a real change goes further. This comparison stops the reloads from repeating
            // when a list is refilled and the same caption is chosen again.
            if (lista->currentText() != strConcepto) {
                strConcepto = lista->currentText();
                CargarListaEjercicios();
                // Loading the years reloads the periods only if the year changes. The same year
                // under another form can have other periods, so they are loaded here as well.
                CargarListaPeriodos();
            }
            break;
        case 1:
            if (lista->currentText() != strEjercicio) {
                strEjercicio = lista->currentText();
                CargarListaPeriodos();
            }
            break;
        // The period is kept as the ORDEN number stored with the row, not as its caption, so it
        // does not depend on the language.
        default: strPeriodo = QString::number(lista->currentData().toInt()); break;
        }
    });
}

void F_CABECERA_BASE::CargarListaConceptos()
{
    qv::trap(QStringLiteral("Cargar lista conceptos"), [&] {
        if (!m_Documento || m_Documento->colConceptos.isEmpty())
            return;
        // Stays 0, the first caption, when none matches the concept in memory.
        int intPosicion = 0;
        {
            const QSignalBlocker bloqueo(cbo[0]);
            cbo[0]->clear();
            for (const QString &strCaption : m_Documento->colConceptos) {
                cbo[0]->addItem(strCaption);
                if (booEsConcepto(strCaption))
                    intPosicion = cbo[0]->count() - 1;
            }
        }
        Seleccionar(0, intPosicion);
        cbo_Click(0);
    });
}

void F_CABECERA_BASE::CargarListaEjercicios()
{
    qv::trap(QStringLiteral("Cargar lista ejercicios"), [&] {
        int intGuardado = -1;
        int intActual = -1;
        {
            // The blocker lives only in this inner block, so clearing and filling do not reach
            // cbo_Click; the final selection is made after it has ended.
            const QSignalBlocker bloqueo(cbo[1]);
            cbo[1]->clear();
            const QString strModelo = strModeloListas();
            // Without a form the list is left empty and strEjercicio keeps its value.
            if (strModelo.isEmpty())
                return;
            const QString strActual = QString::number(datHoy.year());
            // DISTINCT is needed because the table also tells period types apart, so one year can
            // have several rows for the same form.
            const ListaRegistros filas = filasConsulta(
                QStringLiteral("SELECT DISTINCT EJERCICIO FROM MOD_EJ_PER WHERE MODELO = ? ORDER BY EJERCICIO"),
                {strModelo});
            // Notes two candidates in one pass: the year in memory and today's year. With 2019,
            // 2020 and 2021 listed, a year in memory of 2020 gives position 1; if neither
            // candidate is listed, count() - 1 gives position 2, which is 2021.
            for (qsizetype i = 1; i <= filas.count(); ++i) {
                const QString strValor = filas.item(i).item(1);
                cbo[1]->addItem(strValor);
                if (strValor == strEjercicio)
                    intGuardado = cbo[1]->count() - 1;
                if (strValor == strActual)
                    intActual = cbo[1]->count() - 1;
            }
        }
        // None of them in the list: the last year.
        Seleccionar(1, intGuardado >= 0 ? intGuardado : intActual >= 0 ? intActual : cbo[1]->count() - 1);
    });
}

void F_CABECERA_BASE::CargarListaPeriodos()
{
    qv::trap(QStringLiteral("Cargar lista períodos"), [&] {
        // The first period is the fallback when strPeriodo is not among the rows, as can happen
        // after a change of form or year.
        int intPosicion = 0;
        {
            const QSignalBlocker bloqueo(cbo[2]);
            cbo[2]->clear();
            const QString strModelo = strModeloListas();
            if (strModelo.isEmpty() || strEjercicio.isEmpty())
                return;
            // A column name cannot be bound as a parameter, so it is joined into the SQL text; it
            // is one of these two constants.
            const QString strColumna = m_strIdioma == u"E" ? QStringLiteral("TXTEUS") : QStringLiteral("TXTCAS");
            // The year is compared as the number the column holds.
            bool booNumero = false;
            const qint32 lngEjercicio = strEjercicio.trimmed().toInt(&booNumero);
            // A year that does not read as a number is bound as text instead of stopping the load.
            const ListaRegistros tipos = filasConsulta(
                QStringLiteral("SELECT DISTINCT TIPO_PER FROM MOD_EJ_PER WHERE MODELO = ? AND EJERCICIO = ?"),
                {strModelo, booNumero ? qv::Variant(lngEjercicio) : qv::Variant(strEjercicio)});
            // A form can have several period types in one year; their periods are added one type
            // after another to the same list.
            for (qsizetype t = 1; t <= tipos.count(); ++t) {
                const QString strTipo = tipos.item(t).item(1);
                QString strCondicion;
                // Each known type picks its rows by VALOR: exactly '0', a number above zero, or a
                // text that does not begin with a digit. SQLite casts a text without leading
                // digits to 0, which keeps the third group out of the second. Other types add
                // nothing.
                if (strTipo == u"A")
                    strCondicion = QStringLiteral(" WHERE VALOR = '0'");
                else if (strTipo == u"T")
                    strCondicion = QStringLiteral(" WHERE CAST(VALOR AS INTEGER) > 0 ORDER BY ORDEN");
                else if (strTipo == u"M")
                    strCondicion = QStringLiteral(" WHERE NOT (VALOR GLOB '[0-9]*') ORDER BY ORDEN");
                else
                    continue;
                const ListaRegistros periodos =
                    filasConsulta(QStringLiteral("SELECT ") + strColumna +
                                      QStringLiteral(", ORDEN FROM LISTA_PERIODOS") + strCondicion,
                                  {});
                for (qsizetype i = 1; i <= periodos.count(); ++i) {
                    const QString strOrden = periodos.item(i).item(2);
                    // ORDEN travels as the item's data, where cbo_Click reads it back into
                    // strPeriodo. The match below compares it as text, so "3" finds "3" but not
                    // "03".
                    cbo[2]->addItem(periodos.item(i).item(1), qint32(qv::vb::CLng(qv::Variant(strOrden))));
                    if (strOrden == strPeriodo)
                        intPosicion = cbo[2]->count() - 1;
                }
            }
        }
        Seleccionar(2, intPosicion);
    });
}

void F_CABECERA_BASE::MostrarValoresCombo()
{
    qv::trap(QStringLiteral("Mostrar valores combo"), [&] {
        // Each selection reloads the lists after it, so each is searched
        // only once the one before is chosen.
        const auto seleccionarPrimera = [this](int p_intLista, const auto &p_Cumple) {
            // Takes the first row that matches; when none does, the list keeps its current choice.
            // An empty list, as before the first load, is passed over.
            for (int i = 0; i < cbo[p_intLista]->count(); ++i)
                if (p_Cumple(i)) {
                    Seleccionar(p_intLista, i);
                    return;
                }
        };
        seleccionarPrimera(0, [&](int i) { return booEsConcepto(cbo[0]->itemText(i)); });
        seleccionarPrimera(1, [&](int i) { return cbo[1]->itemText(i) == strEjercicio; });
        // Read after the first two selections, since their reloads may have replaced strPeriodo.
        // The comparison is numeric here, so "03" finds the row whose data is 3; a text that is no
        // number selects nothing.
        bool booNumero = false;
        const int intPeriodo = strPeriodo.trimmed().toInt(&booNumero);
        if (booNumero)
            seleccionarPrimera(2, [&](int i) { return cbo[2]->itemData(i).toInt() == intPeriodo; });
    });
}

// Builds the object from defaults, then the screen's controls, then the three list values, so the
// later steps overwrite the earlier ones. The collection must not hold the object's name yet; both
// callers pass a fresh one.
void F_CABECERA_BASE::PAN_MEM(gesodao::colObjetosMEM &p_Datos)
{
    const QString titulo = QStringLiteral("PAN->MEM");
    const QString &strObjeto = m_Diseno.strObjeto;
    // Held here as well as in the collection, so the assignments below reach the same object that
    // validation and storing will use.
    auto objeto = std::make_shared<gesodao::ObjetoMEM>();
    qv::trap(titulo, [&] {
        m_Documento->booNuevo(*objeto);
        p_Datos.add(objeto, strObjeto);
        goGestorPantallas->Interfaces.item(objectName())->booPAN_MEM(this, p_Datos, *goGestorObjetos, m_strIdioma);
    });
    // Each value on its own: an empty year fails alone and keeps the default.
    qv::trap(titulo, [&] { goGestorObjetos->AsignarValor(strObjeto, strPropiedad("CONC_IMP"), strConcepto, *objeto); });
    qv::trap(titulo, [&] {
        goGestorObjetos->AsignarValor(strObjeto, strPropiedad("EJERCICIO"), qv::vb::CLng(qv::Variant(strEjercicio)),
                                      *objeto);
    });
    qv::trap(titulo, [&] { goGestorObjetos->AsignarValor(strObjeto, strPropiedad("PERIODO"), strPeriodo, *objeto); });
    // The description is stored next to the period number, in the window's language.
    qv::trap(titulo, [&] {
        goGestorObjetos->AsignarValor(strObjeto, strPropiedad("PER_DES"),
                                      strDescripcionPeriodo(strPeriodo, m_strIdioma), *objeto);
    });
}

void F_CABECERA_BASE::MEM_PAN(gesodao::colObjetosMEM &p_Datos)
{
    qv::trap(m_Diseno.strTituloMEM_PAN, [&] {
        const QString &strObjeto = m_Diseno.strObjeto;
        // The controls come first, then the list values are taken from the object into the three
        // fields, and only then are the rows selected, because the selection searches for those
        // fields.
        goGestorPantallas->Interfaces.item(objectName())->booMEM_PAN(this, p_Datos, *goGestorObjetos, m_strIdioma);
        const gesodao::ObjetoMEM &objeto = *p_Datos.item(strObjeto);
        goGestorObjetos->RecuperarValor(strObjeto, strPropiedad("CONC_IMP"), strConcepto, objeto);
        qint32 lngEjercicio = 0;
        goGestorObjetos->RecuperarValor(strObjeto, strPropiedad("EJERCICIO"), lngEjercicio, objeto);
        // The year is a number in the object but a text in the list, so 2020 becomes "2020" for
        // the comparison.
        strEjercicio = QString::number(lngEjercicio);
        goGestorObjetos->RecuperarValor(strObjeto, strPropiedad("PERIODO"), strPeriodo, objeto);
        MostrarValoresCombo();
    });
}

void F_CABECERA_BASE::MostrarValor(const QString &p_strPropiedad, const QString &p_strValor)
{
    qv::trap(QStringLiteral("Mostrar Valor"), [&] {
        qv::ui::Control control;
        if (!goGestorPantallas->booObtenerReferenciaControl(this, objectName(), m_Diseno.strObjeto, p_strPropiedad,
                                                            control))
            return;
        // A box holding only blanks counts as empty; anything else is left alone.
        if (qv::vb::Trim(qv::vb::CStr(control.get(QStringLiteral("Text")))).isEmpty())
            control.set(QStringLiteral("Text"), p_strValor);
    });
}

void F_CABECERA_BASE::cmd_Click(int p_intIndice)
{
    AceptarOCancelar(p_intIndice, QStringLiteral("cmd_click"), booAceptar, [&] {
        gesodao::colObjetosMEM datos;
        PAN_MEM(datos);
        // The order of the operands is the rule: the store runs only if validation passed.
        // m_booAlta decides between a new row and a change, and the last argument False makes a
        // duplicate key a failure instead of an overwrite.
        return booValidarVentana(*m_Documento, datos, m_Diseno.strObjeto, m_strIdioma, this, objectName()) &&
               m_Documento->booMEM_BAS(datos, m_strIdioma, m_Diseno.strConexion, m_booAlta, false);
    });
}

void F_CABECERA_BASE::txt_LostFocus(int)
{
    // Focus can also leave a box while the window closes or before Inicializar has run; there is
    // nothing to refresh then.
    if (m_booCerrado || !m_Documento)
        return;
    qv::trapSilently([&] {
        // Sends the screen through a temporary object and back, so the boxes show their values as
        // the object returns them. The collection is dropped afterwards and nothing is stored.
        gesodao::colObjetosMEM datos;
        PAN_MEM(datos);
        MEM_PAN(datos);
    });
}

bool F_CABECERA_BASE::eventFilter(QObject *watched, QEvent *event)
{
    // Runs before the editor handles its own loss of focus. A window creates only some of the five
    // boxes, hence the null test, and the base filter still receives the event.
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < 5; ++i)
            if (txt[i] && watched == txt[i]->inner()) {
                txt_LostFocus(i);
                break;
            }
    return VentanaDocumento::eventFilter(watched, event);
}

namespace {

// The label array p_lbl, one wrapping label per design caption, indexed in
// the order given.
void etiquetas(QWidget *p_Padre, const char *p_strNombre, QLabel **p_lbl, std::initializer_list<const char *> p_Titulos)
{
    // The position in the list is the index in p_lbl, so the captions' order must agree with the
    // indexes used in the layouts, and the array must have room for all of them.
    int i = 0;
    for (const char *strTitulo : p_Titulos) {
        p_lbl[i] = nombrado(new QLabel(QString::fromUtf8(strTitulo), p_Padre), p_strNombre, i);
        p_lbl[i]->setWordWrap(true);
        ++i;
    }
}

// Tab goes through the controls in the order given.
void ordenTabulacion(std::initializer_list<QWidget *> p_Orden)
{
    // Links neighbours in pairs: six controls give five links, and the first has none before it.
    QWidget *anterior = nullptr;
    for (QWidget *w : p_Orden) {
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

} // namespace

F_CAB_REC::F_CAB_REC(QWidget *parent)
    : F_CABECERA_BASE({"F_CAB_REC", QStringLiteral("RECTIFICACION"), QStringLiteral("RECT_"),
                       QStringLiteral("CABECERA_RECTIFICACION"), QStringLiteral("Inicializar"),
                       QStringLiteral("(Cabecera rectificación)MEM->PAN"), QStringLiteral("cbo_click"), false, false,
                       6945, 2985},
                      parent)
{
    setWindowTitle(QStringLiteral("Datos Rectificación_"));
    etiquetas(fra[0], "lblCab", lblCab, {"Organo_", "Concepto Impositivo_", "Ejercicio_", "Período_"});
    auto *rejilla = new QGridLayout(fra[0]);
    rejilla->addWidget(lblCab[0], 0, 0, 1, 2);
    rejilla->addWidget(nuevaCaja(0), 1, 0, 1, 2);
    // The lists take rows 2 to 5, directly under the issuing body's caption and box in rows 0 and
    // 1.
    ColocarListas(rejilla, 2, 2, lblCab[1], lblCab[2], lblCab[3]);
    rejilla->setColumnStretch(1, 1);
    Componer();
    ordenTabulacion({txt[0], cbo[0], cbo[1], cbo[2], cmd[0], cmd[1]});
}

F_CAB_REQ::F_CAB_REQ(QWidget *parent)
    : F_CABECERA_BASE({"F_CAB_REQ", QStringLiteral("CONTESTACION"), QStringLiteral("CONT_"),
                       QStringLiteral("CABECERA_REQUERIMIENTO"), QStringLiteral("Pasar Clase"),
                       QStringLiteral("(Cabecera requerimiento)MEM->PAN"), QStringLiteral("cbo_click"), true, false,
                       6945, 3000},
                      parent)
{
    setWindowTitle(QStringLiteral("Datos Requerimiento_"));
    // The number's caption sits at index 2, which moves year and period to 3 and 4, one further
    // than in F_CAB_REC.
    etiquetas(fra[0], "lblCab", lblCab,
              {"Organo_", "Concepto Impositivo_", "NºRequerimiento_", "Ejercicio_", "Período_"});
    auto *rejilla = new QGridLayout(fra[0]);
    rejilla->addWidget(lblCab[0], 0, 0, 1, 2);
    rejilla->addWidget(lblCab[2], 0, 2);
    rejilla->addWidget(nuevaCaja(0), 1, 0, 1, 2);
    // The boxes here are 0 and 2, with no box 1. Both must be created before ordenTabulacion reads
    // txt.
    rejilla->addWidget(nuevaCaja(2), 1, 2);
    ColocarListas(rejilla, 2, 3, lblCab[1], lblCab[3], lblCab[4]);
    rejilla->setColumnStretch(1, 1);
    Componer();
    ordenTabulacion({txt[0], txt[2], cbo[0], cbo[1], cbo[2], cmd[0], cmd[1]});
}

F_IDENTIFICACION::F_IDENTIFICACION(QWidget *parent)
    : F_CABECERA_BASE({"F_IDENTIFICACION", QStringLiteral("RECURSO"), QStringLiteral("RECU_"),
                       QStringLiteral("RECURSO_IDENTIFICACION"), QStringLiteral("Pasar Clase"),
                       QStringLiteral("(Identificación)MEM->PAN"), QStringLiteral("cbo_change"), true, true, 7545,
                       5205},
                      parent)
{
    setWindowTitle(QStringLiteral("Identificación del acto recurrido_"));
    const char *actos[7] = {"Liquidación a ingresar o devolver_",
                            "Providencia de apremio_",
                            "Embargos_",
                            "Valoración_",
                            "Compensación_",
                            "Sanción_",
                            "Otros_"};
    for (int i = 0; i < 7; ++i)
        chk[i] = nombrado(new QCheckBox(QString::fromUtf8(actos[i]), fra[0]), "chk", i);
    etiquetas(fra[0], "lbl", lbl,
              {"Recurso de reposición contra el acto administrativo que sigue_", "Descripción:_",
               "Organo ante el que se presenta el acto:_", "Nº de liquidación/expediente:_", "Concepto impositivo:_",
               "Ejercicio_", "Importe:_", "Período_"});
    auto *rejilla = new QGridLayout(fra[0]);
    rejilla->addWidget(lbl[0], 0, 0, 1, 3);
    rejilla->addWidget(lbl[1], 1, 0, 1, 3);
    // The act kinds in three columns, as they are read.
    rejilla->addWidget(chk[0], 2, 0);
    rejilla->addWidget(chk[1], 3, 0);
    rejilla->addWidget(chk[2], 4, 0);
    rejilla->addWidget(chk[3], 2, 1);
    rejilla->addWidget(chk[4], 3, 1);
    rejilla->addWidget(chk[5], 4, 1);
    rejilla->addWidget(chk[6], 2, 2);
    rejilla->addWidget(lbl[2], 5, 0, 1, 2);
    rejilla->addWidget(lbl[3], 5, 2);
    rejilla->addWidget(nuevaCaja(0), 6, 0, 1, 2);
    rejilla->addWidget(nuevaCaja(1), 6, 2);
    // Starting at row 7, the year and period captions fall on row 9 and their lists on row 10,
    // columns 0 and 1. The amount's caption and box use column 2 of those same two rows.
    ColocarListas(rejilla, 7, 3, lbl[4], lbl[5], lbl[7]);
    rejilla->addWidget(lbl[6], 9, 2);
    rejilla->addWidget(nuevaCaja(4), 10, 2);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(2, 1);
    Componer();
    // Tab goes down each column of act kinds in turn, matching their indexes, and reaches the
    // amount after the lists, just before the buttons.
    ordenTabulacion({chk[0], chk[1], chk[2], chk[3], chk[4], chk[5], chk[6], txt[0], txt[1], cbo[0], cbo[1], cbo[2],
                     txt[4], cmd[0], cmd[1]});
}

} // namespace daqv06
