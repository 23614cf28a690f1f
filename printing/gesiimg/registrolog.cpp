/*
 * Collects operation messages in a list the caller owns and saves such a list as one Base64 file.
 * AgregarLogError, AgregarLogInfo and AgregarErroresLog all go through AgregarLog, which does
 * nothing until EstablecerLogActivo turns the shared switch on. Saving does not look at the
 * switch: GuardarLog finds the library's folder and GuardarLogEnCarpeta writes there. Failures
 * while adding or saving are swallowed, so logging does not disturb the operation being logged.
 */
#include "printing/gesiimg/registrolog.h"

#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "printing/gesiimg/testhooks.h"
#include "printmodule/gesdllext/clsb64.h"

namespace gesiimg {

namespace {

bool &interruptor()
{
    static bool activo = false;
    return activo;
}

// While this is not empty, strCarpetaLibreria gives it in place of the real folder.
QString &carpetaDePrueba()
{
    static QString carpeta;
    return carpeta;
}

} // namespace

bool booLogActivo()
{
    return interruptor();
}

void EstablecerLogActivo(bool p_booActivo)
{
    interruptor() = p_booActivo;
}

// Kind "inf", operation "Abrir" and text "listo" give "[INF]:[Abrir]:listo"; only the kind is
// normalised. With the switch off a null list stays null.
void AgregarLog(const QString &p_strTexto, const QString &p_strTipo, const QString &p_strOperacion,
                std::shared_ptr<ListaNombres> &p_colLog)
{
    if (!interruptor())
        return;
    qv::trapSilently([&] {
        const QString strLinea = u'[' + qv::trimmedUpper(p_strTipo) + QStringLiteral("]:[") + p_strOperacion +
                                 QStringLiteral("]:") + p_strTexto;
        if (!p_colLog)
            p_colLog = std::make_shared<ListaNombres>();
        p_colLog->add(strLinea);
    });
}

void AgregarLogError(const QString &p_strTexto, const QString &p_strOperacion, std::shared_ptr<ListaNombres> &p_colLog,
                     bool p_booEjecucion)
{
    AgregarLog(p_booEjecucion ? QStringLiteral("[EJEC]:") + p_strTexto : p_strTexto, QStringLiteral("ERR"),
               p_strOperacion, p_colLog);
}

void AgregarLogInfo(const QString &p_strTexto, const QString &p_strOperacion, std::shared_ptr<ListaNombres> &p_colLog)
{
    AgregarLog(p_strTexto, QStringLiteral("INF"), p_strOperacion, p_colLog);
}

// A null list of errors adds nothing. Its lines are logged without the "[EJEC]:" mark.
void AgregarErroresLog(const QString &p_strOperacion, const ListaNombres *p_colErrores,
                       std::shared_ptr<ListaNombres> &p_colLog)
{
    if (!p_colErrores)
        return;
    for (const QString &strError : *p_colErrores)
        AgregarLogError(strError, p_strOperacion, p_colLog, false);
}

void GuardarLogEnCarpeta(const QString &p_strCarpeta, const ListaNombres *p_colLog, const QString &p_strNombre)
{
    // The name is one file of the folder, never a path.
    const QString strFichero = p_strNombre + QStringLiteral(".LOG");
    // A name that carries a folder is dropped without a word, before a path is made from it.
    if (!qv::paths::isSafeRelativeName(strFichero) || qv::paths::fileName(strFichero) != strFichero)
        return;
    const QString strDestino = qv::paths::join(p_strCarpeta, strFichero);
    qv::trapSilently([&] {
        QByteArray texto;
        // Without a list the text stays empty and the file is written all the same, replacing the
        // log of an earlier run.
        if (p_colLog)
            for (const QString &strLinea : *p_colLog) {
                texto += qv::codec::toAnsi(strLinea);
                texto += "\r\n";
            }
        // Encoded in memory and written once, never through a link: the log
        // of the last run, which nothing needs whole after a crash (put in
        // place whole where others can write to the folder).
        gesdllext::clsB64 b64;
        b64.booInicializarModoVorsta();
        qv::safewrite::FileWriter destino(qv::paths::resolve(strDestino), qv::safewrite::FileWriter::Mode::Scratch);
        if (destino.open() && destino.write(b64.codificar(texto.constData(), texto.size(), true)))
            destino.commit();
    });
}

void testhooks::setCarpetaLibreria(const QString &p_strCarpeta)
{
    carpetaDePrueba() = p_strCarpeta;
}

QString strCarpetaLibreria()
{
    if (!carpetaDePrueba().isEmpty())
        return carpetaDePrueba();
    // The address of a function of this library tells the system which binary is meant; the folder
    // of the running program may be another one.
    return qv::sys::moduleFolder(reinterpret_cast<const void *>(&strCarpetaLibreria));
}

void GuardarLog(const ListaNombres *p_colLog, const QString &p_strNombre)
{
    GuardarLogEnCarpeta(strCarpetaLibreria(), p_colLog, p_strNombre);
}

#ifndef QV_GIIMG_MODULO_IMPRESION
bool booVersionDesarrollo()
{
    return qv::sys::buildVersion().revision > 0;
}
#endif

} // namespace gesiimg
