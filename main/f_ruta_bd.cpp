// The network folder window.
#include "main/f_ruta_bd.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qlm_fic.h"
#include "main/f_red.h"
#include "main/f_selecdirect.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"

namespace tolve {
namespace {

// Obtains the folder for the shared data, creates it and hands it back in strRuta with booAceptado
// true. The path is typed or comes from F_SELECDIRECT, and nothing is checked until
// cmdAceptar_Click. That method refuses an empty or relative path, notes which folders are
// missing, creates them and then opens each of the noted ones to the group. The result fields are
// set last, so a refusal or a failed creation leaves the window open without a result.
const QString kTitulo = QStringLiteral("Buscar Base de Datos");

// The folders of an absolute path that do not exist yet, the path's own
// included.
QStringList colCarpetasQueFaltan(const QString &p_strCarpeta)
{
    // Climbs from the folder to its first existing ancestor, so the deepest comes first: with only
    // "/srv" present, "/srv/a/b" gives "/srv/a/b" and "/srv/a". The size test ends the climb at
    // "/".
    QStringList colFaltan;
    for (QString strCarpeta = QDir::cleanPath(qv::paths::normalized(p_strCarpeta));
         strCarpeta.size() > 1 && !QFileInfo::exists(strCarpeta); strCarpeta = qv::paths::folderOf(strCarpeta))
        colFaltan << strCarpeta;
    return colFaltan;
}

} // namespace

F_RUTA_BD::F_RUTA_BD(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RUTA_BD"));
    setWindowTitle(QStringLiteral("Instalación en Red"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto etiqueta =
        new QLabel(QStringLiteral("Indique la Carpeta de Red donde el programa ubicará los datos compartidos"), this);
    etiqueta->setObjectName(QStringLiteral("lblCarpeta"));
    etiqueta->setWordWrap(true);
    txtRuta = new QLineEdit(this);
    txtRuta->setObjectName(QStringLiteral("txtRuta"));
    cmdExaminar = new QPushButton(QStringLiteral("Examinar"), this);
    cmdExaminar->setObjectName(QStringLiteral("cmdExaminar"));
    // Buttons in a dialog are auto-default, and one with the focus would take Enter. With this
    // off, Enter stays with "&Aceptar".
    cmdExaminar->setAutoDefault(false);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);

    auto ruta = new QHBoxLayout;
    ruta->addWidget(txtRuta, 1);
    ruta->addWidget(cmdExaminar);
    auto botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto columna = new QVBoxLayout(this);
    columna->addWidget(crearCabeceraRed(this));
    columna->addWidget(etiqueta);
    columna->addLayout(ruta);
    columna->addLayout(botones);
    resize(480, sizeHint().height());

    // All three buttons lower booAceptado before they act, so only an "&Aceptar" that runs to its
    // end leaves it true.
    connect(cmdExaminar, &QPushButton::clicked, this, [this] {
        booAceptado = false;
        cmdExaminar_Click();
    });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        booAceptado = false;
        cmdAceptar_Click();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        booAceptado = false;
        reject();
    });
}

void F_RUTA_BD::cmdExaminar_Click()
{
    qv::trap(kTitulo, [&] {
        // The chooser is not told of the text already typed: its strArchivoDefecto stays empty, so
        // it opens at "/". Cancelling it leaves txtRuta as it was.
        F_SELECDIRECT carpetas(this);
        carpetas.exec();
        if (carpetas.booAceptado)
            txtRuta->setText(carpetas.strPath.trimmed());
    });
}

void F_RUTA_BD::cmdAceptar_Click()
{
    qv::trap(kTitulo, [&] {
        QString strCarpeta = txtRuta->text().trimmed();
        if (strCarpeta.isEmpty()) {
            qv::MsgBox(QStringLiteral("Debe especificar la ruta."), qv::vbInformation, QString());
            txtRuta->setFocus();
            return;
        }
        // One separator at the end goes; the root keeps its own.
        if (strCarpeta.size() > 1 && qv::paths::isSeparator(strCarpeta.back()))
            strCarpeta.chop(1);
        // Relative to what? A folder of every workstation must be absolute.
        if (!QDir::isAbsolutePath(strCarpeta)) {
            qv::MsgBox(QStringLiteral("La carpeta de red debe indicarse con su ruta completa: ") + strCarpeta,
                       qv::vbInformation, kTitulo);
            txtRuta->setFocus();
            return;
        }
        // This must come before booCrearRuta: once the folders exist the climb finds none missing,
        // and the loop below would share nothing.
        const QStringList colFaltan = colCarpetasQueFaltan(strCarpeta);
        if (!QLM_FIC::booCrearRuta(strCarpeta)) {
            qv::MsgBox(QStringLiteral("No se ha podido crear la carpeta ") + strCarpeta, qv::vbInformation, kTitulo);
            return;
        }
        // Every workstation's user must reach the network folder, whatever
        // the umask left of the folders made on the way to it.
        for (const QString &strHecha : colFaltan)
            qv::sys::shareFolderWithGroup(strHecha, qv::sys::GroupAccess::PassThrough);
        booAceptado = true;
        // This is the trimmed text less one final separator, not the cleaned path used for the
        // climb: "/srv//datos/ " is handed back as "/srv//datos".
        strRuta = strCarpeta;
        accept();
    });
}

} // namespace tolve
