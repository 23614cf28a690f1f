/*
 * Queues files with AgregarArchivo, then booTransferirArchivos decides which ones to fetch and
 * runs one connection for them through booEjecutar, which turns the result of each FTP command
 * into a bool. booEjecutar hands downloads on to booRecibir. Failures from these steps end as text
 * lines in the shared list of colErrores, while the return value says whether the batch went
 * through. The caller sets strURL, strUsuario and strPassword before transferring, and calls
 * Mostrar first if the progress messages are to be seen.
 */
#include "printing/gesiimg/f_ftp.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QThread>

#include "common/qlm_fic.h"
#include "platform/core/folder.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ftp/ftpsession.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picturebox.h"
#include "printing/gesiimg/iconos.h"
#include "printing/gesiimg/testhooks.h"
#include "printing/gesiimg/tiposkwe.h"

namespace gesiimg {

namespace {

// Twips, as fitToLayout takes them: at 96 dpi, 15 to a pixel, so 5850 by 375 is 390 by 25 pixels.
constexpr int kAncho = 5850;
constexpr int kAlto = 375;
// Nothing a print library holds comes near it.
constexpr qint64 kTamanoMaximoDescarga = qint64(512) * 1024 * 1024;

// Hands out a reference to the one stored limit so that the test hook can replace it. It is read
// when Orden::Conectar creates a session, so set it before the transfer starts.
std::chrono::milliseconds &limiteFTP()
{
    static std::chrono::milliseconds limite = qv::ftp::Session::kDefaultLimit;
    return limite;
}

// Events go first so that pending paints reach the screen before the thread sleeps. It blocks the
// calling thread for the 100 ms.
void pausa()
{
    QCoreApplication::processEvents();
    QThread::msleep(100);
}

} // namespace

void testhooks::setLimiteFTP(std::chrono::milliseconds p_Limite)
{
    limiteFTP() = p_Limite;
}

// Trimming comes first, so a text of blanks counts as empty: "  libs " gives "\libs", "\libs"
// stays as it is, and blanks alone give "\".
QString strCarpetaServidorFTP(const QString &p_strSubCarpeta)
{
    const QString s = qv::vb::Trim(p_strSubCarpeta);
    if (s.isEmpty())
        return QStringLiteral("\\");
    return s.startsWith(u'\\') ? s : u'\\' + s;
}

F_FTP::F_FTP(QWidget *parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("F_FTP"));
    setWindowTitle(QStringLiteral("FTP"));
    picReposo = new qv::ui::PictureBox(this);
    picReposo->setObjectName(QStringLiteral("picReposo"));
    picTrabajando = new qv::ui::PictureBox(this);
    picTrabajando->setObjectName(QStringLiteral("picTrabajando"));
    for (qv::ui::PictureBox *p : {picReposo, picTrabajando}) {
        p->setBorderStyle(0);
        p->setAutoSize(true);
        p->setPicture(iconos::picFTP(p == picTrabajando));
    }
    // Only the idle picture shows until booTransferirArchivos finds something to fetch.
    picTrabajando->hide();
    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    QFont letra(QStringLiteral("Small Fonts"));
    letra.setPointSizeF(6.75);
    lblMensaje->setFont(letra);
    auto fila = new QHBoxLayout(this);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->addWidget(picReposo);
    fila->addWidget(picTrabajando);
    fila->addWidget(lblMensaje, 1);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, true);
}

F_FTP::~F_FTP() = default;

// The flag is what lets MostrarMensaje work. A window that was never shown transfers just the
// same, without messages or their delays.
void F_FTP::Mostrar()
{
    show();
    m_booMostrado = true;
    pausa();
}

// Drops the session before closing the window. After this, a CD or GET would record that there is
// no connection until Orden::Conectar makes a new session.
void F_FTP::Descargar()
{
    m_objSesion.reset();
    close();
}

// Creates the list on first use, so the pointer returned is never null. A caller that copies the
// shared pointer can still read the errors once the window is destroyed.
const std::shared_ptr<ListaNombres> &F_FTP::colErrores()
{
    if (!m_colErrores)
        m_colErrores = std::make_shared<ListaNombres>();
    return m_colErrores;
}

// True also before any transfer has run. Nothing here empties the list, so an error from one
// transfer still counts after a later one on the same window.
bool F_FTP::booProcesoCorrecto()
{
    return colErrores()->isEmpty();
}

// A compressed library is kept apart from the ordinary files, and a second one replaces the first.
// It does not start a transfer by itself: booTransferirArchivos looks for missing files only among
// the ordinary entries.
void F_FTP::AgregarArchivo(const QString &p_strArchivo, const QString &p_strSubRutaFTP, const QString &p_strRutaDestino,
                           bool p_booComprimido)
{
    qv::trap(QStringLiteral("AgregarArchivo"), [&] {
        if (!m_colArchivos)
            m_colArchivos = std::make_unique<qv::KeyedCollection<ArchivoFTP>>();
        ArchivoFTP a;
        a.add(p_strArchivo, QStringLiteral("ARCHIVO"));
        a.add(p_strSubRutaFTP, QStringLiteral("SR_FTP"));
        a.add(p_strRutaDestino, QStringLiteral("RUTA_DESTINO"));
        if (p_booComprimido)
            m_colComprimido = std::move(a);
        else
            m_colArchivos->add(std::move(a));
    });
}

// The label is repainted at once because the transfer holds the thread and a normal update would
// wait. Each message costs at least 100 ms, so a long list of files to check is slowed by that
// much per file.
void F_FTP::MostrarMensaje(const QString &p_strTexto)
{
    if (!m_booMostrado)
        return;
    lblMensaje->setText(p_strTexto);
    lblMensaje->repaint();
    QThread::msleep(100);
    QCoreApplication::processEvents();
}

void F_FTP::AgregarError(const QString &p_strTexto)
{
    // The clock is read once, so day and time belong to the same instant even when the error falls
    // at midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    colErrores()->add(ahora.toString(QStringLiteral("yyyy-MM-dd")) + u',' + ahora.toString(QStringLiteral("HH:mm:ss")) +
                      QStringLiteral(" => ") + p_strTexto);
}

// Returns true with p_booFTP_Realizado false when there was nothing to fetch. The flag turns true
// before connecting, so it tells that a transfer was tried, and only the return value tells that
// it succeeded.
bool F_FTP::booTransferirArchivos(bool p_booForzarTransferencia, bool &p_booFTP_Realizado)
{
    p_booFTP_Realizado = false;
    if (!m_colArchivos)
        return true;
    bool booFallo = false;
    if (!qv::trap(QStringLiteral("booTransferirArchivos"), [&] {
            QList<ArchivoFTP> colPorHacer;
            for (const ArchivoFTP &a : *m_colArchivos) {
                const QString strLocal =
                    QLM_FIC::strComponerRuta(a.item(QStringLiteral("RUTA_DESTINO")), a.item(QStringLiteral("ARCHIVO")));
                // Forcing takes the file without looking at the disk, so a local copy is fetched
                // again and replaced.
                if (p_booForzarTransferencia) {
                    colPorHacer << a;
                    continue;
                }
                MostrarMensaje(QStringLiteral("Comprobando ") + a.item(QStringLiteral("ARCHIVO")));
                if (!QLM_FIC::booExisteFichero(strLocal))
                    colPorHacer << a;
            }
            if (colPorHacer.isEmpty())
                return;
            p_booFTP_Realizado = true;
            picReposo->hide();
            picTrabajando->show();
            picTrabajando->repaint();
            pausa();
            MostrarMensaje(QStringLiteral("Conectando ..."));
            // A failed connection does not leave here. The loop then skips every command for its
            // first file, breaks at the end of that pass and still reaches the closing step.
            booFallo = !booEjecutar(Orden::Conectar);
            // One missing file is reason enough to fetch the whole library.
            if (m_colComprimido)
                colPorHacer = {*m_colComprimido};
            for (const ArchivoFTP &a : colPorHacer) {
                const QString strArchivo = a.item(QStringLiteral("ARCHIVO"));
                const QString strLocal = QLM_FIC::strComponerRuta(a.item(QStringLiteral("RUTA_DESTINO")), strArchivo);
                const QString strCarpetaLocal = QLM_FIC::strExtraerRuta(strLocal, true);
                const QString strServidor = strCarpetaServidorFTP(a.item(QStringLiteral("SR_FTP")));
                MostrarMensaje(QStringLiteral("Recuperando ") + strServidor + QStringLiteral(" ..."));
                // The file and the server folder go into FTP commands and a
                // path: one safe name each.
                if (!booFallo) {
                    // The name is checked trimmed, the form in which GET sends it, and then each
                    // part of the server folder. The root "\" has no parts, so there only the file
                    // name is checked.
                    bool booNombres = booNombreSeguroBiblioteca(qv::vb::Trim(strArchivo));
                    for (const QString &parte : qv::paths::normalized(strServidor).split(u'/', Qt::SkipEmptyParts))
                        booNombres = booNombres && booNombreSeguroBiblioteca(parte);
                    if (!booNombres) {
                        AgregarError(QStringLiteral("Nombre no válido: '") + strServidor + u'\\' + strArchivo +
                                     QStringLiteral("'."));
                        booFallo = true;
                    }
                }
                if (!booFallo)
                    booFallo = !booEjecutar(Orden::CD, strServidor);
                // The local folder is made only after the server accepted the CD, so a wrong
                // server folder leaves no empty folder on the disk.
                if (!booFallo && !QLM_FIC::booExisteCarpeta(strCarpetaLocal) &&
                    !QLM_FIC::booCrearRuta(strCarpetaLocal)) {
                    AgregarError(QStringLiteral("No se pudo crear la carpeta '") + strCarpetaLocal +
                                 QStringLiteral("'."));
                    booFallo = true;
                }
                if (!booFallo)
                    booFallo = !booEjecutar(Orden::GET, qv::vb::Trim(strArchivo), strLocal);
                // A good answer to GET is not taken as proof: the file must also be found under
                // its final name.
                if (!booFallo && !QLM_FIC::booExisteFichero(strLocal)) {
                    booFallo = true;
                    AgregarError(QStringLiteral("No se transfirió el archivo '") + strLocal + QStringLiteral("'."));
                }
                // The first failure ends the batch. Files already fetched stay in place, and an
                // unforced retry finds them and skips them.
                if (booFallo)
                    break;
            }
            // Runs after success and failure alike, and its result is ignored so that it cannot
            // change the outcome of the batch.
            booEjecutar(Orden::CLOSE);
        }))
        return false;
    return !booFallo;
}

// Runs one command and turns both a refusal and a thrown error into false plus a line in the error
// list. CD and GET need a session made by Conectar, and without one they fail with a message.
bool F_FTP::booEjecutar(Orden p_Orden, const QString &p_strArgumento, const QString &p_strDestino)
{
    bool ok = true;
    const auto fallo = qv::attempt([&] {
        switch (p_Orden) {
        case Orden::Conectar:
            m_objSesion = std::make_unique<qv::ftp::Session>(limiteFTP());
            // Events run while a command waits, so the window keeps painting. Handlers of other
            // windows can therefore run in the middle of booTransferirArchivos.
            m_objSesion->setWaitingStep([] { QCoreApplication::processEvents(); });
            ok = m_objSesion->open(strURL, strUsuario, strPassword);
            break;
        case Orden::CD: ok = m_objSesion && m_objSesion->changeFolder(p_strArgumento); break;
        // Reports its own failures: the file's, or the session's.
        case Orden::GET: ok = booRecibir(p_strArgumento, p_strDestino); return;
        case Orden::CLOSE:
            if (m_objSesion)
                m_objSesion->close();
            return;
        }
        if (!ok)
            AgregarErrorSesion();
    });
    if (fallo) {
        AgregarError(fallo->description());
        return false;
    }
    return ok;
}

void F_FTP::AgregarErrorSesion()
{
    if (!m_objSesion)
        AgregarError(QStringLiteral("No hay conexión."));
    else
        AgregarError(m_objSesion->timedOut() ? QStringLiteral("Tiempo de espera agotado.") : m_objSesion->reply());
}

// Receives the file in blocks straight into the writer, so it is never held whole in memory. Each
// way out with false has added exactly one error, which is why booEjecutar adds none for GET.
bool F_FTP::booRecibir(const QString &p_strArchivo, const QString &p_strDestino)
{
    if (!m_objSesion) {
        AgregarErrorSesion();
        return false;
    }
    const QString strDestino = qv::paths::normalized(p_strDestino);
    const QString strNoEscrito =
        QStringLiteral("No se pudo escribir el archivo '") + p_strDestino + QStringLiteral("'.");
    const qv::folder::Folder carpeta = qv::folder::Folder::open(qv::paths::folderOf(strDestino));
    // Written beside its name and renamed over it only once it came whole:
    // a transfer that fails or is killed leaves the name as it was.
    qv::safewrite::FileWriter escritor(carpeta.fd(), qv::paths::fileName(strDestino));
    if (!carpeta.isOpen() || !escritor.open()) {
        AgregarError(strNoEscrito);
        return false;
    }
    qint64 lngRecibido = 0;
    bool booEscrito = true;
    // Returning false from the block handler stops the download. The total is checked before
    // writing, so the block that would pass 536870912 bytes is not written.
    const bool ok = m_objSesion->get(p_strArchivo, [&](const char *datos, qint64 tamano) {
        lngRecibido += tamano;
        booEscrito =
            lngRecibido <= kTamanoMaximoDescarga && escritor.write(std::span<const char>(datos, size_t(tamano)));
        return booEscrito;
    });
    // booEscrito tells the two failures apart: still true means the session failed and its reply
    // is the reason, false means the disk or the size limit stopped it.
    if (!ok && booEscrito) {
        AgregarErrorSesion();
        return false;
    }
    if (!ok || !escritor.commit()) {
        AgregarError(strNoEscrito);
        return false;
    }
    return true;
}

} // namespace gesiimg
