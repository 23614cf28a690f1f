/*
 * Builds INI paths and reads and writes their keys, starts programs, makes Enter act as Tab and
 * puts the version in captions. Reads and writes by folder and file get their path from
 * varResolverRuta, and both ways of writing end in escribir. IntroComoTab installs a FiltroIntro,
 * which hands each Enter of its form to EnviarTecla_Tab.
 */
#include "common/b_utilidades_comun.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/window.h"

namespace B_Utilidades_Comun {

namespace {

const QString kTituloINI = QStringLiteral("Leer INI");
// The buffer the profile reader fills, terminator included.
constexpr int kBufferINI = 1024;

void escribir(const QString &strFichero, const QString &p_strSeccion, const QString &p_strClave,
              const QString &p_strValor)
{
    // writeString tells of a failure by returning false; it is turned into an error here so that
    // the trap can report it with the file's path.
    qv::trap(kTituloINI, [&] {
        if (!qv::profile::writeString(strFichero, p_strSeccion, p_strClave, p_strValor))
            throw qv::VbError(qv::Failure::PathFileAccess, strFichero);
    });
}

// Sits on the application and so sees the events of every window; it has to pick out those of its
// own form. As a child of the form it is destroyed with it.
class FiltroIntro : public QObject
{
public:
    explicit FiltroIntro(QWidget *p_Form) : QObject(p_Form), m_Form(p_Form) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        // A key press also passes here on its way to the QWindow, which is no QWidget; it is let
        // through then and caught when it comes to the widget.
        auto *w = qobject_cast<QWidget *>(watched);
        // isAncestorOf is true only within one window, so a dialog opened with the form as its
        // parent keeps its own Enter.
        if (!w || !m_Form || (w != m_Form && !m_Form->isAncestorOf(w)))
            return false;
        // 13 is the character code of Enter. The call sets the variable to 0, but what discards
        // the key here is returning true.
        qint16 intTecla = 13;
        EnviarTecla_Tab(intTecla);
        return true;
    }

private:
    QPointer<QWidget> m_Form;
};

} // namespace

QString varResolverRuta(const QString &p_strCarpeta, const QString &p_strFichero)
{
    QString strRuta;
    // strRuta is set only in the last step, so a failure before it gives an empty path. For
    // example, " /datos " and " a.ini" give "/datos/a.ini".
    qv::trapSilently([&] {
        QString strCarpeta = p_strCarpeta;
        if (qv::trimmedUpper(strCarpeta) == u"($WINDIR)")
            strCarpeta = strCarpetaWindows();
        // Tested after the token is replaced, so a Windows folder that comes back empty also falls
        // to the current folder.
        if (strCarpeta.isEmpty())
            strCarpeta = QDir::currentPath();
        strCarpeta = qv::vb::Trim(strCarpeta);
        // A folder of blanks alone is not empty above but is trimmed to nothing; it gets no
        // separator, which would turn the file into one of the root folder.
        if (!strCarpeta.isEmpty() && !qv::paths::isSeparator(strCarpeta.back()))
            strCarpeta += u'/';
        strRuta = qv::vb::Trim(strCarpeta + qv::vb::Trim(p_strFichero));
    });
    return strRuta;
}

QString strCarpetaWindows()
{
    QString strCarpeta;
    qv::trapSilently([&] { strCarpeta = qv::sys::windowsFolder(); });
    return strCarpeta;
}

QString strExtraerBuffer(const QString &p_strBuffer, qint32 p_lngCuenta)
{
    // QString::left gives the whole text for a negative count, hence the test.
    return p_lngCuenta <= 0 ? QString() : p_strBuffer.left(p_lngCuenta);
}

QString strLeerINI(const QString &p_strCarpeta, const QString &p_strFichero, const QString &p_strSeccion,
                   const QString &p_strClave, const QString &p_strDefecto)
{
    QString strValor;
    qv::trap(kTituloINI, [&] {
        const QString strBuffer = qv::profile::readString(varResolverRuta(p_strCarpeta, p_strFichero), p_strSeccion,
                                                          p_strClave, p_strDefecto, kBufferINI);
        strValor = strExtraerBuffer(strBuffer, qint32(strBuffer.size()));
    });
    return strValor;
}

void EscribirINI(const QString &p_strCarpeta, const QString &p_strFichero, const QString &p_strSeccion,
                 const QString &p_strClave, const QString &p_strValor)
{
    escribir(varResolverRuta(p_strCarpeta, p_strFichero), p_strSeccion, p_strClave, p_strValor);
}

void EscribirINIFichero(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                        const QString &p_strValor)
{
    escribir(p_strFichero, p_strSeccion, p_strClave, p_strValor);
}

bool booLanzarProceso(const QString &p_strPrograma, const QStringList &p_colArgumentos, bool p_booEsperar,
                      qint16 p_intEstilo)
{
    Q_UNUSED(p_intEstilo);
    const QString strPrograma = qv::vb::Trim(p_strPrograma);
    if (strPrograma.isEmpty())
        return true;
    return qv::trap(QStringLiteral("booLanzarProceso"), [&] {
        // A program that starts is waited for; how it ends is its own affair.
        QString strError;
        // Set by either way of starting, and the only thing that decides success; the result of
        // runAndWait is left aside.
        bool booIniciado = false;
        if (p_booEsperar)
            qv::sys::runAndWait(strPrograma, p_colArgumentos, &strError, &booIniciado);
        else
            booIniciado = qv::sys::startProgram(strPrograma, p_colArgumentos, &strError);
        if (!booIniciado)
            throw qv::VbError(qv::Failure::FileNotFound, strPrograma + QStringLiteral(" (") + strError + u')');
    });
}

void EnviarTecla_Tab(qint16 &p_intKeyAscii)
{
    // The error is held back rather than shown at once, so the key is already discarded when the
    // box opens, even if the Tab failed.
    auto fallo = qv::attempt([] { qv::ui::pressTabKey(); });
    p_intKeyAscii = 0;
    if (fallo)
        qv::MsgBox(fallo->description() + QStringLiteral("\nen B_Utilidades_Comun.EnviarTecla_Tab.\n"),
                   qv::vbInformation, QStringLiteral("Error"));
}

void IntroComoTab(QWidget *p_Form)
{
    // A filter on the form itself would miss the keys sent to its child controls.
    qApp->installEventFilter(new FiltroIntro(p_Form));
}

QString strTextoVersion(const qv::sys::BuildVersion &p_version)
{
    if (p_version.revision == 0)
        return QStringLiteral(" (v%1.%2)").arg(p_version.major).arg(p_version.minor);
    return QStringLiteral(" (Test v%1.%2.%3)").arg(p_version.major).arg(p_version.minor).arg(p_version.revision);
}

void PonerVersionTitulo(const qv::ui::Window &p_frmVentana)
{
    // Adds to the caption as it stands, so call it once per window: a second call would give "Menu
    // (v1.2) (v1.2)".
    qv::trapSilently(
        [&] { p_frmVentana.setCaption(p_frmVentana.caption() + strTextoVersion(qv::sys::buildVersion())); });
}

} // namespace B_Utilidades_Comun
