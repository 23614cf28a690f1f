// The general helpers. Each traps its own failures and gives its default;
// the numbers they compute are checked for overflow instead of wrapping.
#include "validation/orvix40/general.h"

#include <QFileInfo>
#include <QThread>

#include <cmath>

#include "platform/core/codec.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "validation/orvix40/detalle.h"

namespace orvix40 {

namespace {

using detalle::dblFinito;
using detalle::dblPotencia10;

// The helper's result, or its default when a step fails.
template <class T, class F> T oDefecto(T p_defecto, F &&p_paso)
{
    // The step's value is stored only when the step finishes, so a failure halfway through gives
    // p_defecto and never a partial result.
    T resultado = p_defecto;
    if (!qv::trapSilently([&] { resultado = p_paso(); }))
        return p_defecto;
    return resultado;
}

enum class Lado { Izquierda, Centro, Derecha };

// Fits a text to p_intLargo characters. A negative length is raised as a failure, which the public
// callers turn into an empty text through oDefecto. With nothing to fill with, a short text comes
// back at its own length, so callers can't count on the full width.
QString strAlinear(const QString &p_strTexto, qint16 p_intLargo, const QString &p_strRelleno, Lado p_Lado)
{
    if (p_intLargo < 0)
        throw qv::VbError::invalidCall();
    const qsizetype lngLargo = p_intLargo;
    if (p_strTexto.size() >= lngLargo)
        return p_Lado == Lado::Derecha ? p_strTexto.right(lngLargo) : p_strTexto.left(lngLargo);
    if (p_strRelleno.isEmpty())
        return p_strTexto;
    const QChar chrRelleno = p_strRelleno[0];
    const qsizetype lngFalta = lngLargo - p_strTexto.size();
    switch (p_Lado) {
    case Lado::Izquierda: return p_strTexto + QString(lngFalta, chrRelleno);
    case Lado::Derecha: return QString(lngFalta, chrRelleno) + p_strTexto;
    case Lado::Centro: {
        // Half the missing count to the right, rounded with halves to even.
        const qsizetype lngDerecha = qv::vb::roundToLong(double(lngFalta) / 2);
        // Both sides come from one count, so they add up to what is missing: 3 missing gives 1.5,
        // rounded to 2 on the right and 1 on the left, while 5 missing gives 2.5, rounded to 2 on
        // the right and 3 on the left.
        return QString(lngFalta - lngDerecha, chrRelleno) + p_strTexto + QString(lngDerecha, chrRelleno);
    }
    }
    return p_strTexto;
}

// A number: its sign stays in front and the rest is aligned to one less.
QString strAlinearNumero(const QString &p_strNumero, qint16 p_intLong, const QString &p_strRelleno, Lado p_Lado)
{
    // Taking the sign off first keeps the fill from landing before it: "-5" fitted to 4 with "0"
    // on the right becomes "-005", not "00-5". A signed number with length 0 asks strAlinear for
    // -1 and so ends as a failure.
    if (!p_strNumero.isEmpty() && (p_strNumero[0] == u'+' || p_strNumero[0] == u'-'))
        return p_strNumero[0] + strAlinear(p_strNumero.mid(1), qint16(p_intLong - 1), p_strRelleno, p_Lado);
    return strAlinear(p_strNumero, p_intLong, p_strRelleno, p_Lado);
}

// An infinity counts as whole here and a NaN does not, which decides whether the callers' later
// dblFinito checks are reached.
bool booSinFraccion(double p_dblNumero)
{
    return std::trunc(p_dblNumero) == p_dblNumero;
}

// Just these five codes become a blank; other control characters pass as text. Since the result is
// a plain blank, the later Trim also removes them at the ends of a part.
QChar chrLeido(QChar c)
{
    switch (c.unicode()) {
    case 0:
    case 9:
    case 10:
    case 13:
    case 27: return u' ';
    default: return c;
    }
}

} // namespace

void General::Parar(qint32 p_lngMilliseconds)
{
    // The test also guards the conversion: a negative count made unsigned would turn into a very
    // long sleep.
    if (p_lngMilliseconds > 0)
        QThread::msleep(ulong(p_lngMilliseconds));
}

QString General::strGetTempPath()
{
    return oDefecto(QString(), [] { return strAddBS(qv::sys::tempFolder()); });
}

qv::Variant General::strGetShortFileName(const QString &p_strFileName)
{
    if (booStrVacio(p_strFileName))
        return qv::Variant();
    return p_strFileName;
}

bool General::booStrVacio(const QString &p_strString)
{
    return qv::vb::Trim(p_strString).isEmpty();
}

QString General::strAddBS(const QString &p_strPath)
{
    QString strRuta = qv::vb::Trim(p_strPath);
    // A text of blanks is empty after the trim and comes back as "/".
    if (strRuta.isEmpty() || !qv::paths::isSeparator(strRuta.back()))
        strRuta += u'/';
    return strRuta;
}

QString General::strAlinNumeroDer(const QString &p_strNumero, qint16 p_intLong, const QString &p_strCarRelleno)
{
    return oDefecto(QString(),
                    [&] { return strAlinearNumero(p_strNumero, p_intLong, p_strCarRelleno, Lado::Derecha); });
}

QString General::strAlinNumeroIzq(const QString &p_strNumero, qint16 p_intLong, const QString &p_strCarRelleno)
{
    return oDefecto(QString(),
                    [&] { return strAlinearNumero(p_strNumero, p_intLong, p_strCarRelleno, Lado::Izquierda); });
}

QString General::strAlinCadenaIzq(const QString &p_strCadena, qint16 p_longitud, const QString &p_strCarRelleno)
{
    return oDefecto(QString(), [&] { return strAlinear(p_strCadena, p_longitud, p_strCarRelleno, Lado::Izquierda); });
}

QString General::strAlinCadenaCen(const QString &p_strCadena, qint16 p_longitud, const QString &p_strCarRelleno)
{
    return oDefecto(QString(), [&] { return strAlinear(p_strCadena, p_longitud, p_strCarRelleno, Lado::Centro); });
}

QString General::strAlinCadenaDer(const QString &p_strCadena, qint16 p_longitud, const QString &p_strCarRelleno)
{
    return oDefecto(QString(), [&] { return strAlinear(p_strCadena, p_longitud, p_strCarRelleno, Lado::Derecha); });
}

double General::dblMax(double p_dblNumero1, double p_dblNumero2)
{
    // A NaN on either side makes the comparison false, so dblMax then gives the second number,
    // while dblMin gives the first.
    return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double General::dblMin(double p_dblNumero1, double p_dblNumero2)
{
    return p_dblNumero1 > p_dblNumero2 ? p_dblNumero2 : p_dblNumero1;
}

double General::dblRound(double p_dblNumero, qint16 p_intDecimales)
{
    return oDefecto(0.0, [&] {
        // This check comes before the whole-number test, because an infinity would pass that test
        // and be returned as if it were rounded.
        dblFinito(p_dblNumero);
        // A whole number has nothing to round at zero or more decimals, and returning it here
        // keeps a very large one from overflowing when multiplied by the factor.
        if (booSinFraccion(p_dblNumero) && p_intDecimales >= 0)
            return p_dblNumero;
        const double dblFactor = dblPotencia10(p_intDecimales);
        // Strongly negative decimals make the power underflow to 0; the failure raised here makes
        // the function give 0 instead of dividing by it.
        if (dblFactor == 0)
            throw qv::VbError::divisionByZero();
        const double dblPor = dblFinito(p_dblNumero * dblFactor);
        double dblEntero = std::floor(dblPor);
        // The floor lies below the number for negatives too, so one test serves both signs: 2.5
        // has floor 2 and goes up to 3, and -2.5 has floor -3, a difference of 0.5, and goes up to
        // -2.
        if (dblPor - dblEntero >= 0.5)
            dblEntero += 1;
        return dblFinito(dblEntero / dblFactor);
    });
}

double General::dblTruncar(double p_dblNumero, qint16 p_intDecimales)
{
    // The default is the input itself, so a NaN or an overflowing product gives the caller's
    // number back. An infinity leaves even earlier, through the whole-number test.
    return oDefecto(p_dblNumero, [&] {
        if (booSinFraccion(p_dblNumero))
            return p_dblNumero;
        const double dblFactor = dblPotencia10(p_intDecimales);
        if (dblFactor == 0)
            throw qv::VbError::divisionByZero();
        // The floor moves negatives away from zero: -1.25 with 1 decimal becomes -12.5, then -13,
        // then -1.3.
        return dblFinito(std::floor(dblFinito(p_dblNumero * dblFactor)) / dblFactor);
    });
}

qv::Currency General::curRound(qv::Currency p_curNumero, qint16 p_intDecimales)
{
    return oDefecto(qv::Currency(), [&] {
        const qint64 lngEscala = qv::Currency::kScale;
        // Works on the integer ticks, so no floating-point error can make a whole amount look
        // fractional.
        if (p_curNumero.ticks() % lngEscala == 0 && p_intDecimales >= 0)
            return p_curNumero;
        // The factor is itself an amount of four decimals.
        const qv::Currency curFactor = qv::Currency::fromDouble(dblPotencia10(p_intDecimales));
        const qv::Currency curPor = p_curNumero * curFactor;
        // The greatest whole amount not above the product.
        qint64 lngUnidades = curPor.ticks() / lngEscala;
        // Integer division cuts towards zero, so a negative product with a remainder needs one
        // unit less to reach the floor: -2.5 divides to -2 and becomes -3. The half test below
        // then lifts it to -2, as dblRound does.
        if (curPor.ticks() % lngEscala < 0)
            --lngUnidades;
        qv::Currency curEntero = qv::Currency::fromUnits(lngUnidades);
        if (curPor - curEntero >= qv::Currency::fromTicks(lngEscala / 2))
            curEntero += qv::Currency::fromUnits(1);
        return curEntero / curFactor;
    });
}

bool General::booExisteFile(const QString &p_strFile)
{
    // The blank test runs first, so a blank name is never resolved to a path. A folder counts as
    // existing too, since QFileInfo::exists does not tell files from folders.
    return qv::resultOrFalse(
        [&] { return !booStrVacio(p_strFile) && QFileInfo::exists(qv::paths::resolve(p_strFile)); });
}

qint16 General::INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion, QStringList &p_strEntradas)
{
    return oDefecto(qint16(0), [&] {
        // The system's listing: every name ended by a NUL, two NULs at the
        // end, in 4,096 characters.
        constexpr qsizetype kEspacio = 4096;
        QString strLista;
        for (const QString &strClave : qv::profile::keys(p_strFichero, p_strSeccion)) {
            // The 2 counts this name's NUL and the closing one, so a first name of 4,094
            // characters still fits. The listing stops at the first name that does not fit, even
            // if a later, shorter one would.
            if (strLista.size() + strClave.size() + 2 > kEspacio)
                break;
            strLista += strClave + QChar(0);
        }
        // Each name ends in a NUL and intTrocear adds no part after a final separator, so the
        // count equals the names listed. The 4,096 limit also keeps it within 16 bits. If reading
        // the keys fails, this line is not reached and p_strEntradas keeps its former contents.
        return qint16(intTrocear(strLista, QString(QChar(0)), p_strEntradas));
    });
}

QString General::INI_strLeerString(const QString &p_strFichero, const QString &p_strSeccion,
                                   const QString &p_strEntrada, const QString &p_strDefecto)
{
    return oDefecto(QString(), [&] {
        return qv::profile::readString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto, 255);
    });
}

qint16 General::INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion,
                                      const QString &p_strEntrada, const QString &p_strValor)
{
    return oDefecto(qint16(0), [&] {
        return qint16(qv::profile::writeString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor) ? 1 : 0);
    });
}

qint32 General::intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino)
{
    // Set before anything can fail, so the caller finds an element 0 even when the count is 0.
    p_strDestino = QStringList{QString()};
    qint32 intPartes = 0;
    qv::trapSilently([&] {
        if (p_strLinea.isEmpty())
            return;
        if (p_strSeparador.isEmpty()) {
            p_strDestino[0] = p_strLinea;
            intPartes = 1;
            return;
        }
        p_strDestino.clear();
        qsizetype p = 0;
        // Ends once p reaches the end of the line, which is why "a;b;" gives two parts, while ";"
        // alone gives one empty part.
        while (p < p_strLinea.size()) {
            qsizetype q = p_strLinea.indexOf(p_strSeparador, p);
            if (q < 0)
                q = p_strLinea.size();
            p_strDestino.append(p_strLinea.mid(p, q - p));
            ++intPartes;
            p = q + p_strSeparador.size();
        }
    });
    // Restores element 0 if a failure came after the clear and before the first append.
    if (p_strDestino.isEmpty())
        p_strDestino.append(QString());
    return intPartes;
}

QString General::strGetWindowsDirectory()
{
    return oDefecto(QString(), [] { return qv::sys::windowsFolder(); });
}

QString General::strGetSystemDirectory()
{
    return oDefecto(QString(), [] { return qv::sys::systemFolder(); });
}

qint32 General::lngBorrarColeccion(std::shared_ptr<qv::Collection> &p_Col)
{
    if (!p_Col)
        return 0;
    // The items are removed before the reference is dropped, so other holders of the same
    // collection see it empty as well.
    const qint32 lngBorrados = lngClearColeccion(p_Col.get());
    p_Col.reset();
    return lngBorrados;
}

qint32 General::lngClearColeccion(qv::Collection *p_Col)
{
    if (!p_Col)
        return 0;
    // Read before the clear, which would leave 0 to report.
    const qint32 lngCuenta = qint32(p_Col->count());
    p_Col->clear();
    return lngCuenta;
}

QString General::strOemToAnsi(const QString &p_strOEM)
{
    return oDefecto(p_strOEM, [&] { return qv::codec::oemToAnsi(p_strOEM); });
}

QString General::strAnsiToOem(const QString &p_strANSI)
{
    return oDefecto(p_strANSI, [&] { return qv::codec::ansiToOem(p_strANSI); });
}

QString General::strGetComputerName()
{
    return oDefecto(QString(), [] { return qv::sys::computerName(); });
}

bool General::booIsAppRunning(qint32 p_hInstanceShell)
{
    return lngGetWinHandle(p_hInstanceShell) != 0;
}

qint32 General::lngGetWinHandle(qint32 p_hInstanceShell)
{
    return oDefecto(qint32(0),
                    [&] { return qv::sys::isProcessRunning(p_hInstanceShell) ? p_hInstanceShell : qint32(0); });
}

QString General::strSustituirString(const QString &p_strDonde, const QString &p_strOrigen, const QString &p_strDestino,
                                    bool p_booCaseSensitive, qint16 p_intVeces)
{
    if (p_strDonde.isEmpty())
        return QString();
    if (p_strOrigen.isEmpty() || p_intVeces == 0)
        return p_strDonde;
    const Qt::CaseSensitivity cs = p_booCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString strResultado;
    qsizetype lngDesde = 0;
    // Only a positive count is decremented, so a negative one never reaches 0 and the loop runs
    // until nothing more is found.
    qint16 intQuedan = p_intVeces;
    for (;;) {
        const qsizetype lngHallado = p_strDonde.indexOf(p_strOrigen, lngDesde, cs);
        if (lngHallado < 0)
            break;
        // Searching the source and building the result apart keeps inserted text out of the
        // search: "aXbX" with "X" replaced by "XX" once gives "aXX", then the untouched rest "bX".
        strResultado += QStringView(p_strDonde).mid(lngDesde, lngHallado - lngDesde);
        strResultado += p_strDestino;
        lngDesde = lngHallado + p_strOrigen.size();
        if (intQuedan > 0 && --intQuedan == 0)
            break;
    }
    strResultado += QStringView(p_strDonde).mid(lngDesde);
    return strResultado;
}

bool General::booBetween(qint16 p_intValor, qint16 p_intInicio, qint16 p_intFinal)
{
    return p_intInicio <= p_intValor && p_intValor <= p_intFinal;
}

bool General::booExisteClave(const qv::Collection *p_Col, const QString &p_strClave)
{
    // The null test must stay first, as it guards the call on the right.
    return !p_Col || p_Col->contains(p_strClave);
}

bool General::booDescomponerCadena(const QString &p_strCadena, qv::Collection &p_Partes, const QString &p_strSeparador,
                                   bool p_booAgregarPartesVacias, bool p_booUtilizarValorComoClave)
{
    bool booResultado = true;
    // Empty parts are dropped when values serve as keys, since they would all share the same empty
    // key.
    const bool booVacias = p_booAgregarPartesVacias && !p_booUtilizarValorComoClave;
    // A separator of several characters, or one read as a blank, never
    // matches.
    const bool booSeparable = p_strSeparador.size() == 1 && chrLeido(p_strSeparador[0]) == p_strSeparador[0];
    const QChar chrSeparador = booSeparable ? p_strSeparador[0] : QChar();
    QString strParte;

    // A part under a key in use is told without raising the failure: a text
    // of many repeated parts shows many boxes, and each must stay cheap.
    auto AgregarParte = [&] {
        bool booAgregada = false;
        if (!qv::trap(
                QStringLiteral("Agregar Parte"),
                [&] {
                    const QString strRecortada = qv::vb::Trim(strParte);
                    if (!strRecortada.isEmpty() || booVacias) {
                        if (!p_booUtilizarValorComoClave) {
                            p_Partes.add(strRecortada);
                        } else if (!p_Partes.tryAdd(strRecortada, strRecortada)) {
                            static const QString strClaveUsada = qv::VbError::duplicateKey().description();
                            qv::MsgBox(strClaveUsada, qv::vbInformation, QStringLiteral("Agregar Parte"));
                            return;
                        }
                    }
                    // Also reached for an empty part that is skipped on purpose, so that it does
                    // not count as a failure. A repeated key returns before this line.
                    booAgregada = true;
                },
                qv::vbInformation))
            booResultado = false;
        if (!booAgregada)
            booResultado = false;
        return booAgregada;
    };

    if (!qv::trap(
            QStringLiteral("Descomponer Cadena"),
            [&] {
                p_Partes.clear();
                for (QChar c : p_strCadena) {
                    c = chrLeido(c);
                    if (booSeparable && c == chrSeparador) {
                        // The text is cleared only once its part is accepted; otherwise the next
                        // characters join it. With values as keys, "a;a;b" adds "a", reports the
                        // second "a", then adds "ab".
                        if (AgregarParte())
                            strParte.clear();
                    } else {
                        strParte += c;
                    }
                }
                // The last part has no separator behind it, so it is added here. Unlike
                // intTrocear, "a;" yields a final empty part when empty parts are wanted.
                AgregarParte();
            },
            qv::vbInformation))
        booResultado = false;
    return booResultado;
}

} // namespace orvix40
