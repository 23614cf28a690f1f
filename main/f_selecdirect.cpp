// The folder chooser. Its lists are built from the file system each time
// they move: the folder list holds ".." (above the root there is nothing)
// and the folder's sub-folders in name order, hidden ones left out.
#include "main/f_selecdirect.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/dialogs.h"
#include "validation/orvix40/general.h"

namespace tolve {
namespace {

// Lets the user walk the file system and returns the open folder in strPath. Clicks, drive
// changes, new folders and the first load all go through abrirCarpeta, which sets m_strCarpeta,
// refills the list and has mostrarRuta fit the path to the frame. It throws for a folder that does
// not exist, so its callers run inside qv::trap. The texts and the starting folder are read at the
// first showing, so strIdioma and strArchivoDefecto must be set before it.
const QString kArriba = QStringLiteral("..");

// Filled by position from the two lists in textos(). All members are strings, so a field moved
// here without moving its text in both lists still compiles and shows the wrong caption.
struct Textos
{
    QString titulo, carpetas, unidades, seleccionar, cancelar, crear, pregunta, tituloPregunta;
};

// "C" or "c" gives Spanish; any other value, the empty one included, gives Basque.
Textos textos(const QString &p_strIdioma)
{
    if (p_strIdioma.toUpper() == u"C")
        return {QStringLiteral("Seleccionar directorio"),
                QStringLiteral("Unidad o carpeta destino:"),
                QStringLiteral("Unidades"),
                QStringLiteral("Seleccionar"),
                QStringLiteral("Cancelar"),
                QStringLiteral("Crear Carpeta"),
                QStringLiteral("Escriba el nombre de la nueva carpeta"),
                QStringLiteral("Crear Carpeta")};
    return {QStringLiteral("Aukeratu Direktorioa"),
            QStringLiteral("Destinoko unitatea edo karpeta:"),
            QStringLiteral("Unitateak"),
            QStringLiteral("Aukeratu"),
            QStringLiteral("Utzi"),
            QStringLiteral("Sortu Karpeta"),
            QStringLiteral("Idatzi karpeta berriaren izena"),
            QStringLiteral("Sortu Karpeta")};
}

// The roots of the mounted file systems, "/" first: the drives of this system.
QStringList unidades()
{
    QStringList raices{QStringLiteral("/")};
    for (const QStorageInfo &volumen : QStorageInfo::mountedVolumes()) {
        if (volumen.isValid() && volumen.isReady() && !raices.contains(volumen.rootPath()))
            raices << volumen.rootPath();
    }
    // The sort starts at the second entry to keep "/" at position 0, which Form_Load falls back
    // on: "/", "/mnt/b", "/mnt/a" becomes "/", "/mnt/a", "/mnt/b".
    std::sort(raices.begin() + 1, raices.end());
    return raices;
}

} // namespace

F_SELECDIRECT::F_SELECDIRECT(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SELECDIRECT"));
    setModal(true);
    // A fixed border.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    fraMarco = new QFrame(this);
    fraMarco->setObjectName(QStringLiteral("fraMarco"));
    fraMarco->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 3; ++i) {
        lblEtiqueta[i] = new QLabel(fraMarco);
        lblEtiqueta[i]->setObjectName(QStringLiteral("lblEtiqueta"));
        lblEtiqueta[i]->setProperty(qv::ui::kIndexProperty, i);
    }
    dirCarpetas = new QListWidget(fraMarco);
    dirCarpetas->setObjectName(QStringLiteral("dirCarpetas"));
    drvUnidades = new QComboBox(fraMarco);
    drvUnidades->setObjectName(QStringLiteral("drvUnidades"));
    auto marco = new QVBoxLayout(fraMarco);
    marco->addWidget(lblEtiqueta[0]);
    marco->addWidget(lblEtiqueta[1]);
    marco->addWidget(dirCarpetas, 1);
    marco->addWidget(lblEtiqueta[2]);
    marco->addWidget(drvUnidades);
    auto botones = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdBoton[i] = new QPushButton(this);
        cmdBoton[i]->setObjectName(QStringLiteral("cmdBoton"));
        cmdBoton[i]->setProperty(qv::ui::kIndexProperty, i);
        // No button is left as a default one, so Enter typed in the list presses none of them.
        cmdBoton[i]->setAutoDefault(false);
        botones->addWidget(cmdBoton[i]);
        connect(cmdBoton[i], &QPushButton::clicked, this, [this, i] { cmdBoton_Click(i); });
    }
    auto columna = new QVBoxLayout(this);
    columna->addWidget(fraMarco, 1);
    columna->addLayout(botones);
    resize(420, 380);
    connect(dirCarpetas, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { dirCarpetas_Click(item); });
    // The activated signal comes only from a choice by the user. Filling the box and setting its
    // index in Form_Load therefore do not open a folder by themselves.
    connect(drvUnidades, &QComboBox::activated, this, [this] { drvUnidades_Change(); });
}

void F_SELECDIRECT::showEvent(QShowEvent *event)
{
    // Loading waits for the first showing so that the opener can set the public fields after
    // construction. The flag keeps a later showing from adding the file systems a second time.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_SELECDIRECT::resizeEvent(QResizeEvent *event)
{
    // The label is fitted again from the full path kept by mostrarRuta, not from its shortened
    // text, so names replaced by ".." come back when the window grows.
    QDialog::resizeEvent(event);
    if (m_booCargado)
        mostrarRuta(m_strRutaMostrada);
}

void F_SELECDIRECT::Form_Load()
{
    qv::trap(QStringLiteral("Form Load"), [&] {
        const Textos t = textos(strIdioma);
        setWindowTitle(t.titulo);
        lblEtiqueta[0]->setText(t.carpetas);
        lblEtiqueta[2]->setText(t.unidades);
        cmdBoton[0]->setText(t.seleccionar);
        cmdBoton[1]->setText(t.cancelar);
        cmdBoton[2]->setText(t.crear);
        drvUnidades->addItems(unidades());
        QString strInicio = QStringLiteral("/");
        if (!strArchivoDefecto.trimmed().isEmpty()) {
            const QFileInfo info(strArchivoDefecto.trimmed());
            // A folder opens itself and anything else opens the folder it lies in: "/tmp/a.txt"
            // opens "/tmp", and so does a missing "/tmp/x".
            strInicio = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
            const int unidad = drvUnidades->findText(QStorageInfo(strInicio).rootPath());
            drvUnidades->setCurrentIndex(unidad < 0 ? 0 : unidad);
        }
        abrirCarpeta(strInicio);
    });
}

void F_SELECDIRECT::abrirCarpeta(const QString &p_strCarpeta)
{
    const QDir carpeta(p_strCarpeta);
    // Checked before anything changes, so a failed move leaves the list, the label and
    // m_strCarpeta on the previous folder.
    if (!carpeta.exists())
        throw qv::VbError::pathNotFound();
    // Going up needs this path without a final slash: absolutePath() of "/a/b" is "/a", but of
    // "/a/b/" it is "/a/b", and ".." would lead nowhere.
    m_strCarpeta = QDir::cleanPath(carpeta.absolutePath());
    dirCarpetas->clear();
    // Only the root of the whole tree lacks "..": a file system mounted at "/mnt/a" can be left
    // upwards.
    if (!carpeta.isRoot())
        dirCarpetas->addItem(kArriba);
    dirCarpetas->addItems(
        carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
    mostrarRuta(m_strCarpeta);
}

QString F_SELECDIRECT::strEtiquetaRuta() const
{
    return lblEtiqueta[1]->text();
}

QString F_SELECDIRECT::strAcortarRuta(const QString &p_strRuta, const std::function<bool(const QString &)> &p_cabe)
{
    if (p_cabe(p_strRuta))
        return p_strRuta;
    const qsizetype primera = p_strRuta.indexOf(u'/');
    if (primera < 0)
        return p_strRuta;
    const QString strUnidad = p_strRuta.left(primera + 1);
    QStringList nombres = p_strRuta.mid(primera + 1).split(u'/');
    QString strRuta = p_strRuta;
    // With room for 12 characters, "/opt/app/datos" (14) becomes "/../app/datos" (13), then
    // "/../../datos" (12), and stops. The last name is never replaced, so the result may still be
    // too wide.
    for (qsizetype i = 0; i + 1 < nombres.size() && !p_cabe(strRuta); ++i) {
        nombres[i] = kArriba;
        strRuta = strUnidad + nombres.join(u'/');
    }
    return strRuta;
}

void F_SELECDIRECT::mostrarRuta(const QString &p_strRuta)
{
    m_strRutaMostrada = p_strRuta;
    const QFontMetrics medidas(lblEtiqueta[1]->font());
    // The left margin is taken off twice, standing for the right one too: a frame 400 wide inside
    // with margins of 9 leaves 382.
    const int ancho = fraMarco->contentsRect().width() - 2 * fraMarco->layout()->contentsMargins().left();
    lblEtiqueta[1]->setText(
        strAcortarRuta(p_strRuta, [&](const QString &texto) { return medidas.horizontalAdvance(texto) <= ancho; }));
}

void F_SELECDIRECT::dirCarpetas_Click(QListWidgetItem *p_Item)
{
    qv::trap(QStringLiteral("Dir List Box"), [&] {
        // The name is copied first because abrirCarpeta clears the list, which deletes p_Item; the
        // item must not be used after that call.
        const QString strNombre = p_Item->text();
        abrirCarpeta(strNombre == kArriba ? QFileInfo(m_strCarpeta).absolutePath()
                                          : QDir(m_strCarpeta).filePath(strNombre));
    });
}

void F_SELECDIRECT::drvUnidades_Change()
{
    qv::trap(QStringLiteral("Drive Change "), [&] { abrirCarpeta(drvUnidades->currentText()); });
}

void F_SELECDIRECT::cmdBoton_Click(int p_intIndice)
{
    qv::trap(QStringLiteral("Click Boton"), [&] {
        switch (p_intIndice) {
        case 0:
            booAceptado = true;
            strPath = m_strCarpeta;
            accept();
            break;
        case 1: reject(); break;
        case 2: {
            const Textos t = textos(strIdioma);
            const QString strNombre = qv::ui::inputBox(t.pregunta, t.tituloPregunta);
            if (orvix40::General::booStrVacio(strNombre))
                return;
            const QString strNueva = orvix40::General::strAddBS(m_strCarpeta) + strNombre;
            // A folder that cannot be made is passed over.
            QDir().mkdir(strNueva);
            // If the folder was already there, mkdir fails and it is simply opened. If it does not
            // exist even now, abrirCarpeta throws and the list stays where it was.
            abrirCarpeta(strNueva);
            break;
        }
        }
    });
}

} // namespace tolve
