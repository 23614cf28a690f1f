/*
 * Asks for the drive, folder and name of a new copy file and hands the caller a full path.
 * Choosing a drive moves the folder list, and each change of the name decides whether the accept
 * button is enabled. The buttons store the outcome in booAceptar and two private fields, which
 * strArchivoEscogido joins after the window has closed. The public fields must be filled before
 * the first show, because they are read once, there.
 */
#include "backup/gescs/f_guardar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backup/gescs/carpetas.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace gescs {

F_GUARDAR::F_GUARDAR(QWidget *parent) : QDialog(parent)
{
    PrepararVentana(this, "F_GUARDAR", true);
    Unidad = control<QComboBox>(this, "Unidad");
    Carpeta = control<ListaCarpetas>(this, "Carpeta");
    txtArchivo = control<QLineEdit>(this, "txtArchivo");
    auto botones = new QVBoxLayout;
    CrearBotones(this, cmd, botones, [this](int i) { cmd_Click(i); });
    cmd[0]->setDefault(true);
    botones->addStretch(1);
    auto izquierda = new QVBoxLayout;
    izquierda->addWidget(Unidad);
    izquierda->addWidget(Carpeta, 1);
    izquierda->addWidget(txtArchivo);
    auto todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addLayout(botones);
    connect(Unidad, &QComboBox::activated, this, [this] { Unidad_Change(); });
    connect(txtArchivo, &QLineEdit::textChanged, this, [this] { txtArchivo_Change(); });
    // No textChanged has come yet, so this call sets the accept button's first state: disabled
    // while the name is empty.
    txtArchivo_Change();
}

void F_GUARDAR::showEvent(QShowEvent *event)
{
    // Loading only once keeps what the user typed and chose if the window is shown again.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
        qv::ui::fitToLayout(this, 5565, 3720, qv::ui::Sizing::Fixed, false);
    }
    QDialog::showEvent(event);
}

void F_GUARDAR::Form_Load()
{
    const QString strTitulo = QStringLiteral("Form Load");
    qv::trap(strTitulo, [&] { LlenarUnidades(Unidad); });
    qv::trap(strTitulo, [&] { AbrirCarpetaInicial(Unidad, Carpeta, strPathDefecto); });
    qv::trap(strTitulo, [&] {
        // Setting the text emits textChanged, which enables the accept button for a name that is
        // not blank.
        if (!strArchivoDefecto.isEmpty())
            txtArchivo->setText(strArchivoDefecto);
    });
    qv::trap(strTitulo, [&] {
        PonerTextos(this, cmd, strIdioma,
                    QStringLiteral("Indicar el nombre del fichero donde crear la copia de seguridad"),
                    QStringLiteral("Adierazi segurtasun kopia gordeko den fitxategiaren izena"));
    });
}

void F_GUARDAR::Unidad_Change()
{
    // A drive that cannot be read leaves the folder list where it was.
    qv::trapSilently([&] { Carpeta->Abrir(Unidad->currentText()); });
}

void F_GUARDAR::txtArchivo_Change()
{
    qv::trapSilently([&] { cmd[0]->setEnabled(!txtArchivo->text().trimmed().isEmpty()); });
}

void F_GUARDAR::cmd_Click(int p_intIndice)
{
    qv::trap(QStringLiteral("cmd_click"), [&] {
        const bool booAceptado = p_intIndice == 0;
        // The name is trimmed as in txtArchivo_Change, so what enabled the button is what gets
        // stored. Cancelling empties both fields.
        m_strArchivo = booAceptado ? txtArchivo->text().trimmed() : QString();
        m_strCarpeta = booAceptado ? Carpeta->strCarpeta() : QString();
        booAceptar = booAceptado;
    });
    close();
}

QString F_GUARDAR::strArchivoEscogido() const
{
    QString strRuta;
    qv::trap(QStringLiteral("Nombre fichero"), [&] {
        const QString strCarpeta = strConSeparador(m_strCarpeta);
        QString strNombre = m_strArchivo;
        if (!strNombre.isEmpty()) {
            // With "enero.v2.zip" p is 5, so "enero" is kept and the result is "enero.KWE"; a name
            // without a point is kept whole. After a cancel the name is empty and gets no
            // extension.
            const qsizetype p = strNombre.indexOf(u'.');
            strNombre = (p < 0 ? strNombre : strNombre.left(p)) + QStringLiteral(".KWE");
        }
        strRuta = strCarpeta + strNombre;
    });
    return strRuta;
}

} // namespace gescs
