// Laid out by grids (labels over their boxes, one grid per person frame), so
// every caption shows whole in either language; without the bank row the
// window is that much shorter.
#include "documents/daqv06/f_personas.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/varglobal.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "screens/ctltextbox/ctltextbox.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/clsinterfazpantalla.h"
#include "validation/orvix40/clsvalnif.h"
#include "validation/orvix40/general.h"

namespace daqv06 {

namespace {

// The boxes of each person frame by the record key they show, and of the
// representative's: person, representative.
struct Campo
{
    // This key serves twice: it looks the value up in a person's record, and appended to a prefix
    // it names the screen property of the box.
    const char *strClave;
    int intPersona;
    int intRepresentante;
    const char *strEtiqueta;
    int intEtiquetaPersona;
    int intEtiquetaRepresentante;
};
// The row order matters. The constructor's layout picks rows by position, so row 7 must stay the
// postcode, and the tab order follows the same sequence. Boxes 0 to 3 have no row here because
// they are the bank boxes, which are handled apart.
constexpr Campo kCampos[] = {
    {"NIF", 4, 14, "NIF_", 0, 10},
    {"NOM", 5, 15, "Apellidos y nombre_", 1, 11},
    {"VIA", 6, 16, "Domicilio Fiscal:", 2, 12},
    {"NUM", 7, 17, "Nº portal_", 3, 13},
    {"ESC", 24, 26, "Escalera_", 21, 23},
    {"PISO", 8, 18, "Piso_", 4, 14},
    {"PTA", 25, 27, "Puerta_", 22, 24},
    {"CPO", 9, 19, "Cod.Postal_", 5, 15},
    {"MUN", 10, 20, "Municipio_", 6, 16},
    {"PRO", 11, 21, "Provincia_", 7, 17},
    {"TEL", 12, 22, "Teléfono_", 8, 18},
    {"EMAIL", 13, 23, "e-mail_", 9, 19},
};

// The empty test is needed because all_of is true for an empty range. Only the characters 0 to 9
// count, not the digits of other scripts.
bool booSoloDigitos(const QString &p_strTexto)
{
    return !p_strTexto.isEmpty() &&
           std::all_of(p_strTexto.begin(), p_strTexto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Works on the stored value, not on the box. For example "801" has three digits, so two zeros go
// in front and give "00801", while "A12" fails the digit test and comes back unchanged.
QString strFormatearCodigoPostal(const QString &p_strCodigo)
{
    if (booSoloDigitos(p_strCodigo)) {
        // This test has to come before the padding, otherwise "00" would be filled up to "00000"
        // instead of becoming empty.
        if (std::all_of(p_strCodigo.begin(), p_strCodigo.end(), [](QChar c) { return c == u'0'; }))
            return QString();
        if (p_strCodigo.size() < 5)
            return QString(5 - p_strCodigo.size(), u'0') + p_strCodigo;
    }
    return p_strCodigo;
}

// Looser than strFormatearCodigoPostal, since it looks only at the leading number. "12A" counts as
// 12 and becomes "0012A", while "A12" counts as 0 and empties the box.
QString strCodigoPostalCaja(const QString &p_strTexto)
{
    if (qv::vb::Val(p_strTexto) == 0)
        return QString();
    if (p_strTexto.size() < 5)
        return orvix40::General::strAlinCadenaDer(p_strTexto, 5, QStringLiteral("0"));
    return p_strTexto;
}

// Creates every box before any label, because each label takes its box as buddy, and both before
// the grids that place them. Nothing here depends on the document, so Inicializar can follow
// later.
F_PERSONAS::F_PERSONAS(QWidget *parent) : VentanaDocumento("F_PERSONAS", parent, true)
{
    setWindowTitle(QStringLiteral("Recurso de reposición_"));
    // The array has no initializer in the class. The table then fills 0 to 19 and 21 to 24, and
    // the bank caption takes 20, which makes up the 25.
    for (int i = 0; i < 25; ++i)
        lbl[i] = nullptr;
    fra[1] = nombrado(new QGroupBox(QStringLiteral("Recurrente_"), this), "fra", 1);
    fra[2] = nombrado(new QGroupBox(QStringLiteral("Representante_"), this), "fra", 2);
    for (int i = 0; i < kCajas; ++i) {
        // The frame chosen here must agree with the table: 14 to 23, 26 and 27 are the
        // representative's boxes, and the rest, bank boxes included, belong to the first person.
        QWidget *marco = (i >= 14 && i <= 23) || i == 26 || i == 27 ? fra[2] : fra[1];
        txt[i] = nombrado(new ctltextbox::ctlTextBox(marco), "txt", i);
        // The filter goes on the inner widget because eventFilter compares the watched object with
        // inner(), not with the box around it.
        txt[i]->inner()->installEventFilter(this);
    }
    const auto etiqueta = [&](int p_intIndice, QWidget *p_Marco, const char *p_strTitulo, QWidget *p_Caja) {
        lbl[p_intIndice] = nombrado(new QLabel(QString::fromUtf8(p_strTitulo), p_Marco), "lbl", p_intIndice);
        lbl[p_intIndice]->setBuddy(p_Caja);
    };
    for (const Campo &c : kCampos) {
        etiqueta(c.intEtiquetaPersona, fra[1], c.strEtiqueta, txt[c.intPersona]);
        etiqueta(c.intEtiquetaRepresentante, fra[2], c.strEtiqueta, txt[c.intRepresentante]);
    }
    etiqueta(20, fra[1], "Datos bancarios_", txt[0]);

    // Rows of label-over-box pairs: NIF and name; street, number, stair,
    // floor, door, postcode; town, province, telephone, e-mail; bank row.
    const auto marco = [&](QWidget *p_Marco, bool p_booRepresentante) {
        auto *rejilla = new QGridLayout(p_Marco);
        // Places one table row as a pair, the label in the given grid row and the box just below
        // it. Pairs therefore start at rows 0, 2 and 4, and the bank row takes 6 and 7.
        const auto par = [&](int p_intCampo, int p_intFila, int p_intColumna, int p_intAncho) {
            const Campo &c = kCampos[p_intCampo];
            rejilla->addWidget(lbl[p_booRepresentante ? c.intEtiquetaRepresentante : c.intEtiquetaPersona], p_intFila,
                               p_intColumna, 1, p_intAncho);
            rejilla->addWidget(txt[p_booRepresentante ? c.intRepresentante : c.intPersona], p_intFila + 1, p_intColumna,
                               1, p_intAncho);
        };
        par(0, 0, 0, 2);
        par(1, 0, 2, 4);
        par(2, 2, 0, 1);
        par(3, 2, 1, 1);
        par(4, 2, 2, 1);
        par(5, 2, 3, 1);
        par(6, 2, 4, 1);
        par(7, 2, 5, 1);
        par(8, 4, 0, 2);
        par(9, 4, 2, 2);
        par(10, 4, 4, 1);
        par(11, 4, 5, 1);
        // Six columns share the spare width in eight parts: the first takes three and the other
        // five take one each, which favours the street.
        rejilla->setColumnStretch(0, 3);
        for (int c = 1; c < 6; ++c)
            rejilla->setColumnStretch(c, 1);
        if (!p_booRepresentante) {
            auto *banco = new QHBoxLayout;
            // The bank boxes get their own horizontal layout so that their widths don't follow the
            // six columns. The shares are 1, 1, 1 and 3, with 2 left empty.
            for (int i = 0; i < 4; ++i)
                banco->addWidget(txt[i], i == 3 ? 3 : 1);
            banco->addStretch(2);
            rejilla->addWidget(lbl[20], 6, 0, 1, 6);
            rejilla->addLayout(banco, 7, 0, 1, 6);
        }
    };
    marco(fra[1], false);
    marco(fra[2], true);
    QHBoxLayout *botones = CrearBotones(cmd, "&Aceptar_", "&Cancelar_", [this](int i) { cmd_Click(i); });
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(fra[1]);
    todo->addWidget(fra[2]);
    todo->addLayout(botones);
    // The tab order follows the frames' reading order.
    QWidget *anterior = nullptr;
    // setTabOrder links just two widgets at a time, so the last one is carried along in anterior.
    // The chain runs 4, 5, 6, 7, 24, 8, 25, 9 to 13, then the bank boxes 0 to 3, then 14 onwards
    // and finally the two buttons.
    for (bool booRepresentante : {false, true}) {
        for (const Campo &c : kCampos) {
            QWidget *caja = txt[booRepresentante ? c.intRepresentante : c.intPersona];
            if (anterior)
                setTabOrder(anterior, caja);
            anterior = caja;
        }
        if (!booRepresentante)
            for (int i = 0; i < 4; ++i) {
                setTabOrder(anterior, txt[i]);
                anterior = txt[i];
            }
    }
    setTabOrder(anterior, cmd[0]);
    setTabOrder(cmd[0], cmd[1]);
}

// Must run before Mostrar. The document and the two records are kept as pointers, so the caller
// has to keep them alive for as long as the window is in use.
void F_PERSONAS::Inicializar(clsDocumento &p_objClase, const QString &p_strObjeto, const QString &p_strIdioma,
                             bool p_booAlta, const QString &p_strConPer, const QString &p_strConRep,
                             const QString &p_strConMod, const QString &p_strNombre, const QString &p_strCabPer,
                             const QString &p_strCabRep, bool p_booDatosBancarios,
                             const colDatosPersona &p_colRecurrente, const colDatosPersona &p_colRepresentante)
{
    qv::trap(QStringLiteral("Inicializar"), [&] {
        m_Documento = &p_objClase;
        m_strObjeto = p_strObjeto;
        m_strIdioma = p_strIdioma;
        m_booAlta = p_booAlta;
        m_strConPer = p_strConPer;
        m_strConRep = p_strConRep;
        m_strConMod = p_strConMod;
        m_strNombre = p_strNombre;
        m_strCabPer = p_strCabPer;
        m_strCabRep = p_strCabRep;
        m_booDatosBancarios = p_booDatosBancarios;
        m_colRecurrente = &p_colRecurrente;
        m_colRepresentante = &p_colRepresentante;
    });
}

int F_PERSONAS::Mostrar()
{
    Form_Load();
    // Without the bank row the height passed is 5760 - 450 = 5310.
    Ajustar(8865, m_booDatosBancarios ? 5760 : 5760 - 450);
    return exec();
}

// Prepares the screen first, then shows or hides the bank row, and fills the boxes last. The bank
// controls exist in either case and are merely hidden.
void F_PERSONAS::Form_Load()
{
    const QString titulo = QStringLiteral("Form Load");
    CargarPantalla(titulo, m_strNombre, m_strIdioma);
    qv::trap(titulo, [&] {
        lbl[20]->setVisible(m_booDatosBancarios);
        for (int i = 0; i < 4; ++i)
            txt[i]->setVisible(m_booDatosBancarios);
    });
    MEM_PAN();
}

// Chooses where the shown values come from: the records handed to Inicializar for a new document,
// or the stored rows for an existing one.
void F_PERSONAS::MEM_PAN()
{
    qv::trap(QStringLiteral("MEM->PAN"), [&] {
        if (!m_Documento)
            throw qv::VbError::objectNotSet();
        // Stands before the choice of source, so it applies to new and stored documents alike
        // whenever the first person's record holds something.
        if (m_colRecurrente && m_colRecurrente->count() > 0)
            goGestorPantallas->DesHabilitar(m_strObjeto, m_strCabPer + QStringLiteral("NIF"), this, m_strNombre);
        // A document whose rows do not exist yet shows the given records,
        // never what another document stored under its number.
        if (m_Documento->booPrimeraVez || m_booAlta) {
            // An absent or empty record is skipped, which leaves that person's boxes untouched
            // instead of writing blanks into them.
            if (m_colRecurrente && m_colRecurrente->count() > 0)
                CargarDatosPersona(false);
            if (m_colRepresentante && m_colRepresentante->count() > 0)
                CargarDatosPersona(true);
            return;
        }
        gesodao::colObjetosMEM datos;
        m_Documento->booBAS_MEM(datos);
        goGestorPantallas->Interfaces.item(m_strNombre)->booMEM_PAN(this, datos, *goGestorObjetos, m_strIdioma);
    });
}

// The caller must have checked that the chosen record is not null, because it is dereferenced at
// once. Each key is read from the record and shown under prefix plus key.
void F_PERSONAS::CargarDatosPersona(bool p_booRepresentante)
{
    const colDatosPersona &registro = p_booRepresentante ? *m_colRepresentante : *m_colRecurrente;
    const QString &strPrefijo = p_booRepresentante ? m_strCabRep : m_strCabPer;
    for (const Campo &c : kCampos) {
        const QString strClave = QString::fromLatin1(c.strClave);
        QString strValor;
        // Each key has its own trap, so a key that cannot be read leaves strValor empty and the
        // remaining boxes are still filled.
        qv::trap(QStringLiteral("Cargar datos persona"), [&] { strValor = registro.item(strClave); });
        MostrarValor(strPrefijo + strClave, strValor);
    }
}

// Reaches the box through the screen's property binding, not through txt. A property without a
// control raises an error that stays in this trap, so the loop in CargarDatosPersona goes on.
void F_PERSONAS::MostrarValor(const QString &p_strPropiedad, const QString &p_strValor)
{
    qv::trap(QStringLiteral("Mostrar Valor"), [&] {
        qv::ui::Control control;
        if (!goGestorPantallas->booObtenerReferenciaControl(this, m_strNombre, m_strObjeto, p_strPropiedad, control))
            throw qv::VbError::invalidCall();
        control.set(QStringLiteral("Text"), p_strValor);
    });
}

void F_PERSONAS::txt_LostFocus(int p_intIndice)
{
    if (m_booCerrado)
        return;
    qv::trap(QStringLiteral("txt lost focus"), [&] {
        ctltextbox::ctlTextBox *caja = txt[p_intIndice];
        // Boxes 4 and 14 hold the two NIFs and get the validator's formatted text back. Boxes 9
        // and 19 hold the postcodes. Other indexes change nothing.
        if (p_intIndice == 4 || p_intIndice == 14) {
            orvix40::clsValNIF validador;
            validador.setBooAutoFormato(true);
            validador.setStrValor(caja->Text());
            caja->setText(validador.strValor());
        } else if (p_intIndice == 9 || p_intIndice == 19) {
            caja->setText(strCodigoPostalCaja(caja->Text()));
        }
    });
}

// Builds a fresh object and registers it under m_strObjeto before the screen is read, so that
// booPAN_MEM has an object to fill.
void F_PERSONAS::PAN_MEM(gesodao::colObjetosMEM &p_Datos)
{
    qv::trap(QStringLiteral("PAN->MEM"), [&] {
        auto objeto = std::make_shared<gesodao::ObjetoMEM>();
        m_Documento->booNuevo(*objeto);
        p_Datos.add(objeto, m_strObjeto);
        goGestorPantallas->Interfaces.item(m_strNombre)->booPAN_MEM(this, p_Datos, *goGestorObjetos, m_strIdioma);
    });
    // Normalises the postcodes in the object itself, so what is validated and stored is right even
    // when the focus never left the box.
    FormatearCodigoPostal(p_Datos, m_strCabPer + QStringLiteral("CPO"));
    FormatearCodigoPostal(p_Datos, m_strCabRep + QStringLiteral("CPO"));
}

// Reads and writes the property on the same object inside the collection, so the caller's data
// changes in place while the screen does not.
void F_PERSONAS::FormatearCodigoPostal(gesodao::colObjetosMEM &p_Datos, const QString &p_strPropiedad)
{
    qv::trap(QStringLiteral("Formatear código postal"), [&] {
        gesodao::ObjetoMEM &objeto = *p_Datos.item(m_strObjeto);
        QString strCodigo;
        goGestorObjetos->RecuperarValor(m_strObjeto, p_strPropiedad, strCodigo, objeto);
        goGestorObjetos->AsignarValor(m_strObjeto, p_strPropiedad, strFormatearCodigoPostal(strCodigo), objeto);
    });
}

// The result stays false unless booGrabarPartes is reached and succeeds, so an error in any
// earlier step counts as not saved.
bool F_PERSONAS::booGuardarPersona(gesodao::colObjetosMEM &p_Datos)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Guardar persona"), [&] {
        const gesodao::ObjetoMEM &objeto = *p_Datos.item(m_strObjeto);
        QString strNifPersona, strNifRepresentante;
        goGestorObjetos->RecuperarValor(m_strObjeto, m_strCabPer + QStringLiteral("NIF"), strNifPersona, objeto);
        goGestorObjetos->RecuperarValor(m_strObjeto, m_strCabRep + QStringLiteral("NIF"), strNifRepresentante, objeto);
        // Both persons and the document hold together: one transaction, and
        // a failure told only after everything was given up.
        QList<clsDocumento::Parte> partes;
        // The second value asks for an insert: a person not yet stored is inserted, a known one
        // updated. The third marks persons, and is false for the document.
        partes.append({m_strConPer, !booExistePersona(strNifPersona), true});
        // The representative is optional. A blank NIF leaves that part out, so two parts are
        // stored instead of three.
        if (!strNifRepresentante.trimmed().isEmpty())
            partes.append({m_strConRep, !booExistePersona(strNifRepresentante), true});
        partes.append({m_strConMod, m_booAlta, false});
        booResultado = m_Documento->booGrabarPartes(p_Datos, m_strIdioma, partes);
    });
    return booResultado;
}

void F_PERSONAS::cmd_Click(int p_intIndice)
{
    AceptarOCancelar(p_intIndice, QStringLiteral("cmd_Click"), booAceptar, [&] {
        gesodao::colObjetosMEM datos;
        PAN_MEM(datos);
        // The && keeps the order: nothing is stored unless validation has passed. The data are
        // rebuilt from the screen at each attempt, so corrections made after a refusal are picked
        // up.
        return booValidarVentana(*m_Documento, datos, m_strObjeto, m_strIdioma, this, m_strNombre) &&
               booGuardarPersona(datos);
    });
}

// The filter sits on all 28 boxes, but only the NIF and postcode boxes need work when they lose
// the focus.
bool F_PERSONAS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        for (int i : {4, 14, 9, 19})
            if (watched == txt[i]->inner()) {
                txt_LostFocus(i);
                break;
            }
    // The event is passed on even after it was handled, so the box still does its own focus-out
    // work.
    return VentanaDocumento::eventFilter(watched, event);
}

} // namespace daqv06
