/*
 * Lets the user pick an existing copy file by drive, folder, filter and name, and keeps the choice
 * for the caller. A new drive is opened in Carpeta, whose change signal refills the file list with
 * the pattern in m_strPatron; a new filter changes that pattern and refills the list too. The
 * buttons store the outcome in booAceptar and two private fields, from which strArchivoEscogido
 * builds the path. The public fields and filters must be set before the first show, because
 * loading happens once, there.
 */
#include "backup/gescs/f_elegir.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "backup/gescs/carpetas.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace gescs {

F_ELEGIR::F_ELEGIR(QWidget *parent) : QDialog(parent)
{
    PrepararVentana(this, "F_ELEGIR", true);
    Unidad = control<QComboBox>(this, "Unidad");
    Carpeta = control<ListaCarpetas>(this, "Carpeta");
    Archivo = control<QListWidget>(this, "Archivo");
    cboExtension = control<QComboBox>(this, "cboExtension");
    auto izquierda = new QVBoxLayout;
    izquierda->addWidget(Unidad);
    izquierda->addWidget(Carpeta, 1);
    izquierda->addWidget(cboExtension);
    auto botones = new QHBoxLayout;
    CrearBotones(this, cmd, botones, [this](int i) { Cmd_Click(i); });
    auto derecha = new QVBoxLayout;
    derecha->addWidget(Archivo, 1);
    derecha->addLayout(botones);
    auto todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addLayout(derecha, 1);
    connect(Unidad, &QComboBox::activated, this, [this] { Unidad_Change(); });
    connect(Carpeta, &ListaCarpetas::carpetaCambiada, this, [this] { Carpeta_Change(); });
    connect(cboExtension, &QComboBox::activated, this, [this] { cboExtension_Click(); });
    // Form_Load disables the accept button; a click on a file enables it.
    connect(Archivo, &QListWidget::itemClicked, this, [this] { qv::trapSilently([&] { cmd[0]->setEnabled(true); }); });
}

// Only stores the filter. Form_Load copies the collection into the drop-down list, so a filter
// added after the first show would not appear there.
void F_ELEGIR::AddExtension(const QString &p_strWildCard, const QString &p_strDes_Cas, const QString &p_StrDes_Eus)
{
    qv::trap(QStringLiteral("AddExtension"), [&] { m_colFiltros.append({p_strWildCard, p_strDes_Cas, p_StrDes_Eus}); });
}

void F_ELEGIR::showEvent(QShowEvent *event)
{
    // A dialog gets a show event each time it is shown. The flag keeps the filters and drives from
    // being added a second time.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
        qv::ui::fitToLayout(this, 6705, 3795, qv::ui::Sizing::Fixed, false);
    }
    QDialog::showEvent(event);
}

void F_ELEGIR::Form_Load()
{
    const QString strTitulo = QStringLiteral("Form Load");
    const bool booEus = strIdioma == u"E";
    AddExtension(QStringLiteral("*.*"), QStringLiteral("Todos los archivos"), QStringLiteral("Artxivo Guztiak"));
    qv::trap(strTitulo, [&] {
        for (const Filtro &f : m_colFiltros)
            cboExtension->addItem((booEus ? f.EUS : f.CAS) + QStringLiteral(" (") + f.EXT + u')');
    });
    // The first filter is applied by hand, because setCurrentIndex does not emit activated. It
    // comes before the initial folder is opened, so that the pattern is already set by then.
    qv::trap(strTitulo, [&] {
        if (cboExtension->count() > 0) {
            cboExtension->setCurrentIndex(0);
            cboExtension_Click();
        }
    });
    qv::trap(strTitulo, [&] { LlenarUnidades(Unidad); });
    qv::trap(strTitulo, [&] { AbrirCarpetaInicial(Unidad, Carpeta, strPathDefecto); });
    qv::trap(strTitulo, [&] { cmd[0]->setEnabled(false); });
    qv::trap(strTitulo, [&] {
        PonerTextos(this, cmd, strIdioma, QStringLiteral("Seleccionar el fichero de copia de seguridad para restaurar"),
                    QStringLiteral("Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia"));
    });
}

void F_ELEGIR::cboExtension_Click()
{
    qv::trapSilently([&] {
        // The items were added in the order of m_colFiltros, so an item's index is also its
        // filter's index.
        m_strPatron = m_colFiltros.at(cboExtension->currentIndex()).EXT;
        LlenarArchivos(Archivo, Carpeta->strCarpeta(), m_strPatron);
    });
}

void F_ELEGIR::Unidad_Change()
{
    qv::trapSilently([&] { Carpeta->Abrir(Unidad->currentText()); });
}

void F_ELEGIR::Carpeta_Change()
{
    qv::trapSilently([&] { LlenarArchivos(Archivo, Carpeta->strCarpeta(), m_strPatron); });
}

void F_ELEGIR::Cmd_Click(int p_intIndice)
{
    qv::trap(QStringLiteral("Cmd_Click"), [&] {
        // Cancelling clears the name and folder of an earlier choice. booAceptar is set last, so a
        // failure while reading the controls leaves it as it was.
        const bool booAceptado = p_intIndice == 0;
        const QListWidgetItem *seleccion = booAceptado ? Archivo->currentItem() : nullptr;
        m_strArchivo = seleccion ? seleccion->text() : QString();
        m_strCarpeta = booAceptado ? Carpeta->strCarpeta() : QString();
        booAceptar = booAceptado;
    });
    close();
}

QString F_ELEGIR::strArchivoEscogido() const
{
    QString strRuta;
    qv::trap(QStringLiteral("Nombre fichero"), [&] {
        const QString strCarpeta = strConSeparador(m_strCarpeta);
        strRuta = (strCarpeta.trimmed() + m_strArchivo.trimmed()).trimmed();
    });
    return strRuta;
}

} // namespace gescs
