/*
 * Holds what the file windows share: buttons and texts, a drive combo, a folder list and a file
 * list. AbrirCarpetaInicial picks the drive, opens it in the folder list and then opens the wanted
 * folder over it. Each folder line carries its full path as item data, so a click goes back
 * through Abrir, which rebuilds the list, stores the folder and then emits carpetaCambiada. Paths
 * are put in one absolute form first, because the drive match compares them as text.
 */
#include "backup/gescs/carpetas.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "platform/core/paths.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"

namespace gescs {

namespace {

// Item data role for a line's absolute path; the visible text is indented and, below the root,
// only a folder name, so it cannot be opened.
constexpr int kRuta = Qt::UserRole;
constexpr auto kOrden = QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;

// Gives an absolute path with no "..", doubled separators or separator at its end: "/a/b/../c/"
// becomes "/a/c".
QString limpia(const QString &p_strRuta)
{
    return QDir::cleanPath(QDir(p_strRuta).absolutePath());
}

} // namespace

void PrepararVentana(QDialog *p_Ventana, const char *p_strNombre, bool p_booModal)
{
    p_Ventana->setObjectName(QString::fromLatin1(p_strNombre));
    p_Ventana->setModal(p_booModal);
    p_Ventana->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                              Qt::WindowTitleHint);
}

void CrearBotones(QDialog *p_Ventana, QPushButton *(&p_cmd)[2], QBoxLayout *p_Caja,
                  const std::function<void(int)> &p_alPulsar)
{
    for (int i = 0; i < 2; ++i) {
        p_cmd[i] = control<QPushButton>(p_Ventana, "cmd", i);
        // In a QDialog an auto-default button is clicked by Enter pressed in another control;
        // these react only to their own use.
        p_cmd[i]->setAutoDefault(false);
        p_Caja->addWidget(p_cmd[i]);
        // The handler is copied into the connection, so the caller's own may go; the window as
        // context ends the connection with it.
        QObject::connect(p_cmd[i], &QPushButton::clicked, p_Ventana, [p_alPulsar, i] { p_alPulsar(i); });
    }
}

void PonerTextos(QDialog *p_Ventana, QPushButton *const (&p_cmd)[2], const QString &p_strIdioma,
                 const QString &p_strTituloCas, const QString &p_strTituloEus)
{
    const bool booEus = p_strIdioma == u"E";
    p_Ventana->setWindowTitle(booEus ? p_strTituloEus : p_strTituloCas);
    p_cmd[0]->setText(booEus ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
    p_cmd[1]->setText(booEus ? QStringLiteral("&Ezeztatu") : QStringLiteral("&Cancelar"));
}

ListaCarpetas::ListaCarpetas(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *p_Item) {
        // A folder gone meanwhile leaves the list where it was.
        qv::trapSilently([&] { Abrir(p_Item->data(kRuta).toString()); });
    });
}

void ListaCarpetas::Abrir(const QString &p_strCarpeta)
{
    const QString strCarpeta = limpia(qv::paths::resolve(p_strCarpeta));
    const QDir carpeta(strCarpeta);
    // All checks come before clear(), so a throw leaves the lines and m_strCarpeta untouched.
    if (p_strCarpeta.trimmed().isEmpty() || !QFileInfo(strCarpeta).isDir())
        throw qv::VbError::pathNotFound();
    clear();
    // The path from the root down, one level a line, indented as deep as it is.
    QStringList niveles;
    // For "/home/datos" the levels become "/", "/home" and "/home/datos". A cdUp that fails also
    // ends the walk.
    for (QDir d = carpeta;;) {
        niveles.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int intNivel = 0;
    for (const QString &strNivel : niveles) {
        // The root has no file name, so its whole path is shown.
        const QString strNombre = intNivel == 0 ? strNivel : QFileInfo(strNivel).fileName();
        auto linea = new QListWidgetItem(QString(intNivel * 2, u' ') + strNombre, this);
        linea->setData(kRuta, strNivel);
        ++intNivel;
    }
    // The open folder is the last line at this point, so it must be selected before the
    // sub-folders are added.
    setCurrentRow(count() - 1);
    for (const QString &strSub : carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, kOrden)) {
        auto linea = new QListWidgetItem(QString(intNivel * 2, u' ') + strSub, this);
        linea->setData(kRuta, carpeta.filePath(strSub));
    }
    // Stored before the signal, so a slot that asks strCarpeta() gets the new folder.
    m_strCarpeta = strCarpeta;
    emit carpetaCambiada();
}

void LlenarUnidades(QComboBox *p_cboUnidades)
{
    p_cboUnidades->clear();
    p_cboUnidades->addItems(qv::sys::drives());
}

bool booSeleccionarUnidad(QComboBox *p_cboUnidades, const QString &p_strRuta)
{
    const QString strRuta = limpia(p_strRuta);
    int intMejor = -1;
    qsizetype lngLongitud = -1;
    for (int i = 0; i < p_cboUnidades->count(); ++i) {
        const QString strUnidad = p_cboUnidades->itemText(i);
        // The added slash keeps "/home" from holding "/homes/x". "/" is tested apart, since it
        // would become "//". For "/home/datos" both "/" and "/home" match and the longer wins.
        const bool booContiene = strUnidad == u"/" || strRuta == strUnidad || strRuta.startsWith(strUnidad + u'/');
        if (booContiene && strUnidad.size() > lngLongitud) {
            intMejor = i;
            lngLongitud = strUnidad.size();
        }
    }
    if (intMejor < 0)
        return false;
    p_cboUnidades->setCurrentIndex(intMejor);
    return true;
}

// The drive is opened first so that the list has something to show if the folder then fails. Only
// that first opening is silent; the second one's error reaches the caller.
void AbrirCarpetaInicial(QComboBox *p_cboUnidades, ListaCarpetas *p_lstCarpetas, const QString &p_strCarpeta)
{
    if (!p_strCarpeta.isEmpty())
        booSeleccionarUnidad(p_cboUnidades, p_strCarpeta);
    // A drive that cannot be read leaves the folder list where it was.
    qv::trapSilently([&] { p_lstCarpetas->Abrir(p_cboUnidades->currentText()); });
    if (!p_strCarpeta.isEmpty())
        p_lstCarpetas->Abrir(p_strCarpeta);
}

QString strConSeparador(const QString &p_strCarpeta)
{
    return p_strCarpeta.isEmpty() || p_strCarpeta.endsWith(u'/') || p_strCarpeta.endsWith(u'\\') ? p_strCarpeta
                                                                                                 : p_strCarpeta + u'/';
}

void LlenarArchivos(QListWidget *p_lstArchivos, const QString &p_strCarpeta, const QString &p_strPatron)
{
    // Cleared before reading, so a folder that gives no entries leaves an empty list, not the last
    // folder's files.
    p_lstArchivos->clear();
    const QDir carpeta(p_strCarpeta);
    for (const QFileInfo &info : carpeta.entryInfoList(QDir::Files, kOrden))
        if (info.isFile() && qv::paths::matchesWildcard(info.fileName(), p_strPatron))
            p_lstArchivos->addItem(info.fileName());
}

} // namespace gescs
