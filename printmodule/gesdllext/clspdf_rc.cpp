// The barcode control record: "KWEVORSTA", the data area (the type and its
// counts of nine digits), blanks to 100 characters and "KWE". Type "A1"
// counts the vowels, digits and blanks of the file's lines; both carry its
// length in bytes. Line ends are neither vowels, digits nor blanks, so the
// counts are taken over the file's bytes as they stand.
#include "printmodule/gesdllext/clspdf.h"

#include <QFile>
#include <QFileInfo>

#include "common/qlm_fic.h"
#include "common/qlm_str.h"
#include "platform/core/codec.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"

namespace gesdllext {

namespace {

// These nine characters, with the three of kCierre, leave 88 of the 100 for data and blanks.
// booExtraerRC reads at fixed offsets that follow from these lengths (9, 11 and 97), so a change
// here must be made there too.
const QString kEtiqueta = QStringLiteral("KWEVORSTA");
const QString kCierre = QStringLiteral("KWE");
constexpr int kLongitudRegistro = 100;

// Pads to nine digits but does not cut: 1234 gives "000001234", while a count of ten digits gives
// a field of ten, which strConstruirRegistro then refuses for its width. A failure leaves the
// field empty, which is refused the same way.
QString strCampoNumericoControl(qint64 p_lngCuenta)
{
    QString strResultado;
    qv::trap(QStringLiteral("Obtener Campo Numerico de Control"),
             [&] { strResultado = QString::number(std::abs(p_lngCuenta)).rightJustified(9, u'0'); });
    return strResultado;
}

// lngVocales adds to these fields without resetting them, so each record needs a fresh set.
struct Cuentas
{
    qint32 vocales = 0, digitos = 0, blancos = 0;
};

// The counts of a text; the sums are 32-bit, as the record's fields are.
void lngVocales(const QByteArray &p_texto, Cuentas &p_cuentas)
{
    qv::trap(QStringLiteral("lngVocales"), [&] {
        for (const char c : p_texto) {
            // Bytes are compared one by one with the plain letters, so an accented vowel is not
            // counted.
            switch (c) {
            case 'A':
            case 'E':
            case 'I':
            case 'O':
            case 'U':
            case 'a':
            case 'e':
            case 'i':
            case 'o':
            case 'u': ++p_cuentas.vocales; break;
            case ' ': ++p_cuentas.blancos; break;
            default:
                if (c >= '0' && c <= '9')
                    ++p_cuentas.digitos;
            }
        }
    });
}

// A file that does not exist gives 0, as an empty one does.
qint64 longitudDe(const QString &strFichero)
{
    return QFileInfo(qv::paths::resolve(strFichero)).size();
}

// A copy of the owner alone in the Windows folder, written beside and put
// in place; failures are ignored. An earlier copy goes first: a file
// replaced would keep its bits, which may let others read it.
void copiaPrivada(const QByteArray &bytDatos, const QString &strNombre)
{
    qv::trapSilently([&] {
        const QString strCopia = qv::paths::join(qv::sys::windowsFolder(), strNombre);
        QFile::remove(strCopia);
        qv::safewrite::FileWriter copia(strCopia, qv::safewrite::FileWriter::Mode::Create);
        // The mode has to be set before open, which is where the new file comes into being.
        copia.setNewFileMode(0600);
        if (copia.open() && copia.write(bytDatos))
            copia.commit();
    });
}

} // namespace

// Gives either a record of exactly 100 characters or an empty string, which callers take as
// failure. The blanks fill what the data leaves: 77 for a data area of 11 (9 + 11 + 77 + 3), 50
// for one of 38.
QString clsPDF::strConstruirRegistro(const QString &p_strDatos, qint32 p_lngAncho)
{
    QString strRegistro;
    qv::trap(QStringLiteral("strConstruirRegistro"), [&] {
        if (p_strDatos.size() != p_lngAncho) {
            qv::MsgBox(QStringLiteral("Error de longitud en el área de datos al generar el registro de control."),
                       qv::vbInformation);
            return;
        }
        const qsizetype lngBlancos = kLongitudRegistro - kEtiqueta.size() - kCierre.size() - p_strDatos.size();
        // The maximum keeps the blank count from going negative: a data area of 90 would give -2,
        // so no blanks are added and the 102 characters fail the check below.
        const QString strHecho = kEtiqueta + p_strDatos + QString(std::max<qsizetype>(0, lngBlancos), u' ') + kCierre;
        if (strHecho.size() != kLongitudRegistro) {
            qv::MsgBox(QStringLiteral("Error al crear el registro de control del código de barras."),
                       qv::vbInformation);
            return;
        }
        strRegistro = strHecho;
    });
    return strRegistro;
}

QString clsPDF::strRegistroControlDe(const QString &p_strTipo, const QByteArray &p_bytDatos)
{
    QString strRegistro;
    qv::trap(QStringLiteral("strRegistroControl"), [&] {
        // The data area: the type and its counts, in order.
        QString strDatos = p_strTipo + strCampoNumericoControl(p_bytDatos.size());
        // An unknown type keeps the width 0, which no data area holding a length field can match,
        // so strConstruirRegistro refuses it.
        qint32 lngAncho = 0;
        if (p_strTipo == u"A0") {
            // Two characters of type and one field of nine.
            lngAncho = 11;
        } else if (p_strTipo == u"A1") {
            // Two characters of type and four fields of nine.
            lngAncho = 38;
            Cuentas cuentas;
            lngVocales(p_bytDatos, cuentas);
            // The order is part of the format. For the nine bytes of "Hola 25" with CR and LF the
            // fields are 000000009 (length), 000000002 (vowels), 000000002 (digits) and 000000001
            // (blanks).
            strDatos += strCampoNumericoControl(cuentas.vocales) + strCampoNumericoControl(cuentas.digitos) +
                        strCampoNumericoControl(cuentas.blancos);
        }
        strRegistro = strConstruirRegistro(strDatos, lngAncho);
        if (strRegistro.size() != kLongitudRegistro) {
            qv::MsgBox(QStringLiteral("No se pudo generar el registro de control del PDF"), qv::vbInformation);
            strRegistro.clear();
        }
    });
    return strRegistro;
}

// Reads the whole file and builds its record as a run does for data in memory; booExtraerRC uses
// it to check a record it has read. A file that is missing or cannot be opened gives an empty
// string.
QString clsPDF::strRegistroControl(const QString &p_strTipo, const QString &p_strFichero)
{
    QString strRegistro;
    qv::trap(QStringLiteral("strRegistroControl"), [&] {
        if (!QLM_FIC::booExisteFichero(p_strFichero)) {
            qv::MsgBox(QStringLiteral("No se encuentra el archivo '") + p_strFichero + QStringLiteral("'."),
                       qv::vbInformation, QStringLiteral("strRegistroControl"));
            return;
        }
        QFile fichero(qv::paths::resolve(p_strFichero));
        if (!fichero.open(QIODevice::ReadOnly))
            throw qv::VbError::permissionDenied();
        strRegistro = strRegistroControlDe(p_strTipo, fichero.readAll());
    });
    return strRegistro;
}

QByteArray clsPDF::bytAgregarRC(const QByteArray &p_bytOrigen, const QString &p_strRegistro)
{
    // A wrong length is only logged here; the size check below rejects the result. With an empty
    // record and 500 bytes of data the sum is 500 instead of 600, so it is cleared.
    if (p_strRegistro.size() != kLongitudRegistro)
        EscribirLog(QStringLiteral("Error: La longitud del registro RC no es correcto."));
    QByteArray bytConRC;
    qv::trap(QStringLiteral("booAgregarRC"), [&] { bytConRC = qv::codec::toAnsi(p_strRegistro) + p_bytOrigen; });
    if (!bytConRC.isEmpty() && bytConRC.size() != p_bytOrigen.size() + kLongitudRegistro) {
        EscribirLog(QStringLiteral("  Error: La longitud del fichero PDF codificado no es la esperada."));
        bytConRC.clear();
    }
    // The copy of the bare data is made even when the record failed, the other only when there is
    // a result.
    if (m_booCopiaRC) {
        copiaPrivada(p_bytOrigen, QStringLiteral("KWEPDF_SIN_RC.TXT"));
        if (!bytConRC.isEmpty())
            copiaPrivada(bytConRC, QStringLiteral("KWEPDF_CON_RC.TXT"));
    }
    return bytConRC;
}

// Succeeds only with an empty error code: "C" is a failed copy, "F" a bad type or length field,
// "L" a length that differs, "V" a record that differs from the recomputed one, and "-" anything
// else.
bool clsPDF::booExtraerRC(const QString &p_strFicheroConRC, QString &p_strFicheroSinRC, QString &p_strCodigoError)
{
    p_strFicheroSinRC.clear();
    p_strCodigoError.clear();
    const bool booHecho = qv::trap(QStringLiteral("booExtraerRC"), [&] {
        if (!QLM_FIC::booExisteFichero(p_strFicheroConRC)) {
            qv::MsgBox(QStringLiteral("No se encontró el fichero para extraer el RC: '") + p_strFicheroConRC +
                           QStringLiteral("'."),
                       qv::vbInformation);
            p_strCodigoError = QStringLiteral("-");
            return;
        }
        p_strFicheroSinRC = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("LPDF"));
        const qint64 lngLongitud = longitudDe(p_strFicheroConRC);
        QString strCabecera;
        // A file shorter than a record is copied from its start, with no header asked for.
        if (!QLM_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC,
                                              lngLongitud >= kLongitudRegistro ? kLongitudRegistro : 0, strCabecera))
            p_strCodigoError = QStringLiteral("C");
        // An empty file has no header to check, so the copy alone decides the result.
        if (lngLongitud == 0)
            return;
        if (!strCabecera.startsWith(kEtiqueta) || strCabecera.mid(97, 3) != kCierre) {
            // No record: the whole file is the data.
            QString strNada;
            // The first pass left the leading 100 bytes out of the output, so the copy is made
            // again from offset 0.
            if (!QLM_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC, 0, strNada))
                p_strCodigoError = QStringLiteral("C");
            return;
        }
        if (!p_strCodigoError.isEmpty())
            return;
        // After the nine characters of the label come two of type and nine of length:
        // "KWEVORSTAA0000000500" gives "A0" and 500.
        const QString strTipo = strCabecera.mid(9, 2);
        const QString strLongitud = strCabecera.mid(11, 9);
        // The digits are checked first because toLongLong gives 0 for text that is no number,
        // which would pass for the length of an empty file.
        if (!m_colTiposRC.contains(strTipo) || !QLM_STR::booTodoDigitos(strLongitud)) {
            p_strCodigoError = QStringLiteral("F");
            return;
        }
        if (strLongitud.toLongLong() != longitudDe(p_strFicheroSinRC)) {
            p_strCodigoError = QStringLiteral("L");
            return;
        }
        // Rebuilding the record from the extracted data compares all 100 characters at once, so
        // for "A1" the three counts must agree as well as the length.
        if (strRegistroControl(strTipo, p_strFicheroSinRC) != strCabecera)
            p_strCodigoError = QStringLiteral("V");
    });
    // A failure caught by the trap sets no code of its own, so the caller is given the general
    // one.
    if (!booHecho && p_strCodigoError.isEmpty())
        p_strCodigoError = QStringLiteral("-");
    return booHecho && p_strCodigoError.isEmpty();
}

} // namespace gesdllext
