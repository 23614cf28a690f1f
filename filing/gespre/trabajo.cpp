// The filing job's operations for a filing run: the selection screen and its
// wait, the payment-form boxes, the start of the print module, the text
// viewer, the filing file's name and the online-office prompt.
#include "filing/gespre/clsgespresentacion.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/qlm_fic.h"
#include "filing/gespre/espera.h"
#include "filing/gespre/f_seleccion.h"
#include "filing/gespre/f_velmorbai.h"
#include "filing/gespre/visor.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gespre {

namespace {

// Starts the program with its arguments (no shell) and, when asked, waits
// for it without processing events. An empty program starts nothing and
// succeeds. False when it did not start, did not end normally or ended with
// a status other than 0; *p_intEstado gets that status (-1 for the first
// two, 0 when not waited for).
bool booLanzarProceso(const QString &p_strPrograma, const QStringList &p_Argumentos, bool p_booEsperar,
                      int &p_intEstado, QString &p_strError, qint32 p_lngLimiteSegundos = 0)
{
    p_intEstado = 0;
    p_strError.clear();
    const QString strPrograma = qv::vb::Trim(p_strPrograma);
    if (strPrograma.isEmpty())
        return true;
    // Without waiting, success means only that the program started: the status stays 0 and
    // whatever the program ends with later is not seen here.
    if (!p_booEsperar) {
        if (qv::sys::startProgram(strPrograma, p_Argumentos, &p_strError))
            return true;
        p_intEstado = -1;
        qv::MsgBox(p_strError, qv::vbInformation, QStringLiteral("booLanzarProceso"));
        return false;
    }
    bool booIniciado = false;
    // The limit comes in seconds and is passed in milliseconds, so 30 becomes 30000; 0 or less is
    // passed as -1.
    p_intEstado = qv::sys::runAndWait(strPrograma, p_Argumentos, &p_strError, &booIniciado,
                                      p_lngLimiteSegundos > 0 ? p_lngLimiteSegundos * 1000 : -1);
    // The flag tells a program that never started, which shows a box, from one that ran and ended
    // badly, which returns false with no box and leaves the caller to read the status.
    if (!booIniciado) {
        qv::MsgBox(p_strError, qv::vbInformation, QStringLiteral("booLanzarProceso"));
        return false;
    }
    return p_intEstado == 0;
}

} // namespace

// Runs the selection screen from creation to deletion and returns only when the wait is over. The
// steps are trapped one by one, so a failure in one still lets the final deletion run; the result
// is false when any trapped step failed.
bool clsGesPresentacion::booMostrarPantallaSeleccion()
{
    const QString strTitulo = QStringLiteral("Mostrar Pantalla Seleccion");
    bool booCorrecto = true;
    // Runs one step and remembers its failure without stopping the sequence; a later step that
    // succeeds does not turn the result back to true.
    const auto paso = [&](auto &&p_paso) {
        if (!qv::trap(strTitulo, p_paso))
            booCorrecto = false;
    };
    paso([&] {
        // A screen left from an earlier call goes first. The pointer is emptied before the new one
        // is built, so a constructor that fails leaves null, which the test below catches, and not
        // the address of a deleted screen.
        delete m_frmPantalla;
        m_frmPantalla = nullptr;
        m_frmPantalla = new F_SELECCION;
    });
    if (!m_frmPantalla)
        return false;
    // The screen gets its link to this object before it is shown, so the link is in place when its
    // events start to run.
    paso([&] { m_frmPantalla->objGesPresentacion = this; });
    frmSeleccion = nullptr;
    // Becomes true only once show() has returned; after a failed show the wait is skipped and
    // control goes straight to the deletion.
    bool booMostrada = false;
    paso([&] {
        m_frmPantalla->show();
        booMostrada = true;
    });
    // Every filing run of the main program happens inside this wait.
    if (booMostrada)
        EsperarDescarga(m_frmPantalla);
    // Emptying the pointer after the deletion is what lets ActivarFormularioSeleccion do nothing
    // once the screen is gone.
    paso([&] {
        delete m_frmPantalla;
        m_frmPantalla = nullptr;
    });
    return booCorrecto;
}

// Brings the screen of booMostrarPantallaSeleccion back to the front while that method is still
// waiting. Showing comes first because a hidden window can be neither raised nor activated.
void clsGesPresentacion::ActivarFormularioSeleccion()
{
    qv::trapSilently([&] {
        if (!m_frmPantalla)
            return;
        m_frmPantalla->show();
        m_frmPantalla->raise();
        m_frmPantalla->activateWindow();
    });
}

void clsGesPresentacion::booActivarFormularioSeleccion()
{
    // frmSeleccion is emptied before the screen is shown and never set.
    qv::trapSilently([&] {
        if (frmSeleccion)
            frmSeleccion->show();
    });
}

// Hides the form while the box is up and shows it again afterwards. The three parts are trapped
// apart, so the form comes back even when the box fails. The form may be null, and with both
// counts at 0 there is no box and nothing is cancelled.
void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(qint16 p_intDomi, qint16 p_intCP, bool &p_booCancelado,
                                                              QWidget *p_Formulario)
{
    qv::trapSilently([&] {
        if (p_Formulario)
            p_Formulario->setVisible(false);
    });
    p_booCancelado = false;
    qv::trapSilently([&] {
        const QString strTitulo = objGestorMensajes->strMensaje(QStringLiteral("M_MENTITULO"));
        // With counts 2 and 1 the text is the first message followed by 2, a line break, and the
        // second message followed by 1; a count of 0 leaves its part out.
        QString strTexto;
        if (p_intDomi > 0)
            strTexto = objGestorMensajes->strMensaje(QStringLiteral("M_MENSAJE1")) + QString::number(p_intDomi) +
                       QStringLiteral("\r\n");
        if (p_intCP > 0)
            strTexto += objGestorMensajes->strMensaje(QStringLiteral("M_MENSAJE2")) + QString::number(p_intCP);
        if (p_intDomi != 0 || p_intCP != 0) {
            // Set before the box opens, so a box that fails counts as cancelled; the user's answer
            // then replaces it.
            p_booCancelado = true;
            p_booCancelado = qv::MsgBox(strTexto, qv::vbInformation | qv::vbOKCancel, strTitulo) == qv::vbCancel;
        }
    });
    qv::trapSilently([&] {
        if (p_Formulario)
            p_Formulario->setVisible(true);
    });
}

// The parameter is the key of a message, trimmed and looked up in the message manager, not the
// text to show.
void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const QString &p_strMensaje)
{
    qv::trapSilently([&] {
        qv::MsgBox(objGestorMensajes->strMensaje(qv::vb::Trim(p_strMensaje)), qv::vbInformation | qv::vbOKOnly,
                   objGestorMensajes->strMensaje(QStringLiteral("M_MENTITULO2")));
    });
}

// Waits for the print module through booLanzarProceso. The status and the error text are gathered
// in locals and copied out after the trap, so the caller gets them on failure too and may pass
// null for either.
bool clsGesPresentacion::booLlamarModuloImpresion(const QString &p_strPrograma, const QStringList &p_Argumentos,
                                                  int *p_intEstado, QString *p_strError, qint32 p_lngLimiteSegundos)
{
    int intEstado = -1;
    QString strError;
    // Stays false unless the run returns its own result, so a trapped failure is reported as a
    // failed run.
    bool booCorrecto = false;
    qv::trap(QStringLiteral("booLanzarProceso"), [&] {
        booCorrecto = booLanzarProceso(p_strPrograma, p_Argumentos, true, intEstado, strError, p_lngLimiteSegundos);
    });
    if (p_intEstado)
        *p_intEstado = intEstado;
    if (p_strError)
        *p_strError = strError;
    return booCorrecto;
}

void clsGesPresentacion::booMostrarFichero(const QString &p_strFichero)
{
    qv::trap(QStringLiteral("Mostrar Fichero"), [&] { MostrarFicheroTexto(p_strFichero); });
}

// Builds year, periodicity letter, two-digit period and i or c, then the tax number or a counter,
// then the model as extension. Year 2024, "t", period 1, number "12345678z" and model "303" give
// 2024T01i12345678.303 for one declaration and 2024T01cE000001.303 for several. Wrong values are
// replaced after a box; the result is empty only when no counter is free or a step fails.
QString clsGesPresentacion::strNombreFicheroInternet(qint16 p_intEjercicio, const QString &p_strPeriodicidad,
                                                     qint16 p_intNumeroPeriodo, qint32 p_lngNumDeclaraciones,
                                                     const QString &p_strNif, const QString &p_strModelo,
                                                     const QString &p_strRuta)
{
    QString strResultado;
    qv::trapSilently([&] {
        QString strPeriodicidad = qv::vb::Trim(p_strPeriodicidad).toUpper();
        qint32 intEjercicio = p_intEjercicio;
        // Keeps the year to four digits: the padding below sets a minimum width and would not
        // shorten a longer number.
        if (intEjercicio < 0 || intEjercicio > 9999) {
            const int intActual = QDate::currentDate().year();
            qv::MsgBox(QStringLiteral("Ejercicio incorrecto '%1' se asume '%2'").arg(p_intEjercicio).arg(intActual),
                       qv::vbOKOnly);
            intEjercicio = intActual;
        }
        const bool booUna = p_lngNumDeclaraciones == 1;
        const QString strTipo = booUna ? QStringLiteral("i") : QStringLiteral("c");
        // Only the first 8 characters are used, so a 9-character number loses its last one; a
        // shorter one makes the name shorter.
        const QString strResto = booUna ? qv::vb::Trim(p_strNif).toUpper().left(8) : QString();
        const QString strModelo = qv::vb::Trim(p_strModelo).toUpper();
        if (strPeriodicidad != u"M" && strPeriodicidad != u"T" && strPeriodicidad != u"S" && strPeriodicidad != u"A") {
            qv::MsgBox(QStringLiteral("Periodicidad para el nombre del fichero de internet incorrecta: '%1'")
                           .arg(strPeriodicidad),
                       qv::vbOKOnly);
            // With X no maximum applies below, so a period from 0 to 12 is kept: "Q" with 7 gives
            // X07.
            strPeriodicidad = QStringLiteral("X");
        }
        qint32 intPeriodo = p_intNumeroPeriodo;
        // This range is tested before the periodicity, so an annual filing with period 13 shows a
        // box, while one with period 7 becomes 0 silently.
        if (intPeriodo < 0 || intPeriodo > 12) {
            qv::MsgBox(QStringLiteral("Número de periodo erróneo '%1' se asume 0").arg(p_intNumeroPeriodo),
                       qv::vbOKOnly);
            intPeriodo = 0;
        } else if (strPeriodicidad == u"A") {
            intPeriodo = 0;
        } else if (strPeriodicidad != u"X") {
            // Months go up to 12, quarters to 4 and half-years to 2; period 5 with T is told and
            // becomes 00, and so does 0.
            const qint32 intMaximo = strPeriodicidad == u"M" ? 12 : strPeriodicidad == u"T" ? 4 : 2;
            if (intPeriodo < 1 || intPeriodo > intMaximo) {
                qv::MsgBox(QStringLiteral("Número de periodo erróneo '%1' para una periodicidad '%2'.(Se asume 0).")
                               .arg(intPeriodo)
                               .arg(strPeriodicidad),
                           qv::vbOKOnly);
                intPeriodo = 0;
            }
        }
        const QString strRaiz = QStringLiteral("%1").arg(intEjercicio, 4, 10, QLatin1Char('0')) + strPeriodicidad +
                                QStringLiteral("%1").arg(intPeriodo, 2, 10, QLatin1Char('0')) + strTipo;
        const QString strExtension = u'.' + strModelo;
        if (booUna) {
            // The single-declaration name is not checked against the folder: the same data give
            // the same path again, even when that file exists.
            strResultado = QLM_FIC::strComponerRuta(p_strRuta, strRaiz + strResto + strExtension);
            return;
        }
        // The lowest free counter wins, so gaps are filled: with 000001 and 000003 present, the
        // result is 000002.
        for (qint32 n = 1; n < 5000; ++n) {
            const QString strCandidato = QLM_FIC::strComponerRuta(
                p_strRuta, strRaiz + u'E' + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) + strExtension);
            // QFile::exists follows links and says no for one whose target is gone. The link test
            // counts that name as taken, as the exclusive creation in booReservarFicheroInternet
            // would refuse it.
            if (!QLM_FIC::booExisteFichero(strCandidato) && !QFile::exists(strCandidato) &&
                !QFileInfo(strCandidato).isSymLink()) {
                strResultado = strCandidato;
                return;
            }
        }
        // No free counter is left: no name, and the cause told once.
        qv::MsgBox(QStringLiteral("No queda ningún nombre libre para el fichero de internet en la carpeta '%1': "
                                  "existen ya los ficheros %2E000001%3 a %2E004999%3.")
                       .arg(p_strRuta, strRaiz, strExtension),
                   qv::vbOKOnly);
    });
    return strResultado;
}

// Takes the name by creating an empty file that only its owner can read and write. O_CREAT with
// O_EXCL makes the test and the creation one step, so if another process takes the name after
// strNombreFicheroInternet chose it, this fails and leaves that file untouched.
bool clsGesPresentacion::booReservarFicheroInternet(const QString &p_strFichero, QString *p_strCausa)
{
    const QByteArray ruta = QFile::encodeName(p_strFichero);
    const int fd = ruta.isEmpty() ? -1
                                  : ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                           S_IRUSR | S_IWUSR);
    if (fd < 0) {
        // errno is read at once, before building the message can change it; an empty path never
        // reaches open and is given ENOENT.
        const int intError = ruta.isEmpty() ? ENOENT : errno;
        if (p_strCausa)
            *p_strCausa = intError == EEXIST ? QStringLiteral("El fichero '%1' ya existe.").arg(p_strFichero)
                                             : QStringLiteral("No se puede crear el fichero '%1': %2")
                                                   .arg(p_strFichero, QString::fromLocal8Bit(std::strerror(intError)));
        return false;
    }
    ::close(fd);
    if (p_strCausa)
        p_strCausa->clear();
    return true;
}

bool clsGesPresentacion::booMostrarConexionVelmorBai()
{
    // Stays false when the dialog fails, so a failure reads the same as a false answer from it.
    bool booResultado = false;
    qv::trapSilently([&] {
        F_VELMORBAI frmVelmorBai;
        booResultado = frmVelmorBai.booConectarVelmorbai(strIdioma, m_strVelmorBaiPregunta, m_strVelmorBaiCheck,
                                                         m_strVelmorBaiAviso, strFicConfiguracion);
    });
    return booResultado;
}

} // namespace gespre
