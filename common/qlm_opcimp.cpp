/*
 * Keeps the values of a print options window and steers its loading and closing. The keys given at
 * creation fill the store that the later reads and assignments go through. Showing the window runs
 * the derived class's Form_Load once, and hiding it arms that load again. The free functions serve
 * the controls that each window lays out itself.
 */
#include "common/qlm_opcimp.h"

#include <QComboBox>
#include <QWidget>

#include "platform/core/msgbox.h"
#include "platform/printer/printsystem.h"

namespace QLM_OPCIMP {

ValoresOpciones::ValoresOpciones(std::initializer_list<std::pair<const char *, const char *>> p_Claves)
{
    // The keys are also kept in a list of their own, which holds the order they were given in.
    for (const auto &[clave, valor] : p_Claves) {
        m_colValores.add(QString::fromLatin1(valor), QString::fromLatin1(clave));
        m_colClaves << QString::fromLatin1(clave);
    }
}

QString ValoresOpciones::strValor(const QString &p_strClave) const
{
    if (const QString *strValor = m_colValores.find(p_strClave))
        return *strValor;
    qv::MsgBox(QStringLiteral("No existe la clave: ") + p_strClave, qv::vbInformation,
               QStringLiteral("Get Parametros"));
    return QString();
}

void ValoresOpciones::Asignar(const QString &p_strClave, const QString &p_strValor)
{
    if (QString *strValor = m_colValores.find(p_strClave)) {
        *strValor = p_strValor;
        return;
    }
    qv::MsgBox(QStringLiteral("Intentaba insertar una Clave ") + p_strClave + QStringLiteral(" incorrecta"),
               qv::vbInformation, QStringLiteral("Let Parametro"));
}

const QString VentanaOpciones::kSeccionINI = QStringLiteral("OPCIONES IMPRESION");

VentanaOpciones::VentanaOpciones(QWidget *parent, std::initializer_list<std::pair<const char *, const char *>> p_Claves)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint),
      colValores(p_Claves)
{
    setObjectName(QStringLiteral("F_IMPRESORA"));
    setModal(true);
}

void VentanaOpciones::showEvent(QShowEvent *event)
{
    // The load waits for the showing because Form_Load is pure virtual here and cannot be reached
    // from this class's constructor. It runs before the base class handles the event.
    m_Carga.Mostrado([this] { Form_Load(); });
    QDialog::showEvent(event);
}

void VentanaOpciones::hideEvent(QHideEvent *event)
{
    m_Carga.Ocultado();
    QDialog::hideEvent(event);
}

void VentanaOpciones::reject()
{
    // QDialog brings both Escape and the close button here, so a True left by an earlier
    // acceptance does not survive a cancel.
    booAceptarPulsado = false;
    QDialog::reject();
}

QString strTexto(bool p_booCastellano, const char *p_strCas, const char *p_strEus)
{
    return QString::fromUtf8(p_booCastellano ? p_strCas : p_strEus);
}

bool booLlenarImpresoras(QComboBox &p_cbo)
{
    p_cbo.clear();
    const QString strDefecto = qv::printer::defaultPrinter();
    for (const QString &strNombre : qv::printer::installedPrinters()) {
        p_cbo.addItem(strNombre);
        // The item just added is the last one, hence count() - 1. If no name matches the default,
        // nothing is selected here.
        if (strNombre == strDefecto)
            p_cbo.setCurrentIndex(p_cbo.count() - 1);
    }
    return p_cbo.count() > 0;
}

bool booDatoObligatorio(const QString &p_strValor, QWidget &p_Control, bool p_booCastellano, const QString &p_strTitulo)
{
    // Only an empty text counts as missing; one made of blanks passes, so any trimming is up to
    // the caller.
    if (!p_strValor.isEmpty())
        return true;
    qv::MsgBox(p_booCastellano ? QStringLiteral("Falta dato obligatorio")
                               : QStringLiteral("Nahitezko datuak falta dira"),
               qv::vbInformation, p_strTitulo);
    p_Control.setFocus();
    return false;
}

} // namespace QLM_OPCIMP
