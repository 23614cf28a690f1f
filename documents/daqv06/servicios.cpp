/*
 * Serves the document classes and windows by passing their requests to the global managers and
 * turning failures into plain results. Work that can raise runs inside a qv::trap, with the result
 * variable already holding the failure value, so a raise simply leaves that value to be returned.
 * Queries go through primerValor and object definitions through gestorObjetos; both raise when
 * their manager is missing, so they are called from within a trap. The long-text functions and
 * RecuperarDocumento share the caller's alta flag, which decides whether the next store inserts or
 * updates.
 */
#include "documents/daqv06/servicios.h"

#include <QRegularExpression>

#include <optional>

#include <QWidget>

#include "common/qlm_bas.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "data/gessql/recuperardatos.h"
#include "documents/daqv06/ventanas.h"
#include "platform/core/msgbox.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "documents/daqv06/varglobal.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

namespace daqv06 {

namespace {

// The first row's first column of a query on the library's data base, its
// values bound; null when the query failed or found nothing.
std::optional<QString> primerValor(const QString &p_strSQL, const QList<qv::Variant> &p_parametros)
{
    // Raised, not returned as null, so the caller's trap tells a library that is not started apart
    // from a query without rows.
    if (!goInterfazAlmac)
        throw qv::VbError::objectNotSet();
    auto filas = QLM_BAS::colConsultaDAO(goInterfazAlmac->Dtb, p_strSQL, 1, QString(), p_parametros);
    if (!filas || filas->count() == 0)
        return std::nullopt;
    // Rows and columns both count from 1.
    return filas->item(1).item(1);
}

} // namespace

bool booExistePersona(const QString &p_strNif)
{
    bool booExiste = false;
    qv::trap(QStringLiteral("Existe persona"), [&] {
        // Asks whether a row came back, not what it holds: a person stored with an empty name
        // exists. A failed query also counts as not existing.
        booExiste = primerValor(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {p_strNif}).has_value();
    });
    return booExiste;
}

QString strObtenerModelo(const QString &p_strTexto)
{
    QString strModelo;
    // Compares with the plain digits 0 to 9, so digits of other scripts are dropped. Separate
    // groups run together: "847 / 2" gives "8472"; a text without digits gives "".
    for (const QChar c : p_strTexto.trimmed())
        if (c >= u'0' && c <= u'9')
            strModelo += c;
    return strModelo;
}

QString strDescripcionPeriodo(const QString &p_strOrden, const QString &p_strIdioma)
{
    QString strDescripcion;
    qv::trap(QStringLiteral("Descripción período"), [&] {
        // Takes the leading number and ignores the rest: " 11 - x" gives 11, while "T3" does not
        // match and counts as 0. The match includes leading blanks, hence the trim before
        // converting.
        static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?\\d+"));
        const auto encontrado = numero.match(p_strOrden);
        const qint64 lngOrden = encontrado.hasMatch() ? encontrado.captured().trimmed().toLongLong() : 0;
        // The column name is one of two fixed literals, so joining it into the SQL brings in no
        // caller text; the period number is bound.
        const QString strColumna = p_strIdioma == u"E" ? QStringLiteral("TXTEUS") : QStringLiteral("TXTCAS");
        strDescripcion =
            primerValor(QStringLiteral("SELECT ") + strColumna + QStringLiteral(" FROM LISTA_PERIODOS WHERE ORDEN = ?"),
                        {double(lngOrden)})
                .value_or(QString());
    });
    return strDescripcion;
}

qint32 lngBAS_VAL(const QString &p_strTexto)
{
    qint32 lngValor = 0;
    qv::trap(QStringLiteral("Funciones generales de conversión de formatos:lngBAS_VAL"), [&] {
        const QString strTexto = p_strTexto.trimmed();
        // The IsNumeric test keeps "abc" or an empty text at 0 without a box. "3000000000" passes
        // it but exceeds 2147483647, so CLng raises, the trap shows the box and 0 stays.
        if (!strTexto.isEmpty() && qv::vb::IsNumeric(strTexto))
            lngValor = qv::vb::CLng(strTexto);
    });
    return lngValor;
}

double lngPAN_VAL(const QString &p_strTexto)
{
    // The result is lngBAS_VAL's whole number widened to double, so the same rounding and 32-bit
    // range apply.
    return lngBAS_VAL(p_strTexto);
}

} // namespace daqv06

namespace daqv06 {

// The reference is good until DescargarGestores releases the manager, so use it within the call
// and do not store it.
gesodao::clsgestorObjetos &gestorObjetos()
{
    if (!goGestorObjetos)
        throw qv::VbError::objectNotSet();
    return *goGestorObjetos;
}

QString strMensaje(const QString &p_strGrupo, qint32 p_lngCodigo, const QString &p_strIdioma)
{
    // Gives an empty text where gestorObjetos would raise, so it needs no trap for a missing
    // manager.
    if (!goGestorMensajes)
        return QString();
    return goGestorMensajes->strMensaje(p_strGrupo, p_lngCodigo, p_strIdioma);
}

bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_colDatos)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Recuperar datos conexion"), [&] {
        if (!goGestorConexSQL)
            throw qv::VbError::objectNotSet();
        // The qualified name calls the data layer's function and not this one again. The interface
        // is passed as a plain pointer without ownership, null when it is not made.
        booCorrecto = gessql::booRecuperarDatosConexion(p_strConexion, p_colDatos, *goGestorConexSQL, gestorObjetos(),
                                                        goInterfazAlmac.get());
    });
    return booCorrecto;
}

void MostrarError(const colErroresValidacion &p_colErrores, const QString &p_strObjeto, const QString &p_strIdioma,
                  const QString &p_strTitulo, QString &p_strCampo, bool p_booPregunta, bool &p_booRespuesta)
{
    qv::trap(QStringLiteral("Mostrar Error"), [&] {
        // Reads the entry at position 1 without a count check, so the collection must hold an
        // error. Later errors are ignored.
        const colErrorValidacion &colError = p_colErrores.item(1);
        QString strTexto = strMensaje(colError.item(QStringLiteral("TIP")).toString(),
                                      qv::vb::CLng(colError.item(QStringLiteral("COD"))), p_strIdioma);
        const QString strCampo = colError.item(QStringLiteral("CMP1")).toString();
        if (!strCampo.isEmpty())
            strTexto += QStringLiteral(":\n") + gestorObjetos().strDescripcion(p_strObjeto, strCampo, p_strIdioma);
        // Set after the texts are looked up, so a failed lookup leaves the caller's value; an
        // error that names no property sets it to "".
        p_strCampo = strCampo;
        if (p_booPregunta) {
            if (qv::MsgBox(strTexto, qv::vbYesNo | qv::vbQuestion, p_strTitulo) == qv::vbYes)
                p_booRespuesta = true;
        } else {
            qv::MsgBox(strTexto, qv::vbOKOnly | qv::vbInformation, p_strTitulo);
        }
    });
}

void RecuperarTexto(QString &p_strTexto, const QString &p_strObjeto, const QString &p_strPropiedad,
                    clsDocumento &p_Documento, bool &p_booAlta)
{
    qv::trap(QStringLiteral("Guardar Texto"), [&] {
        gesodao::colObjetosMEM colDatos;
        // A false result leaves the flag as the caller had it, and the value is read below in
        // either case: the load puts the object in the set even when no row is found, which is how
        // the default comes back.
        if (p_Documento.booBAS_MEM(colDatos))
            p_booAlta = false;
        gestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, p_strTexto, *colDatos.item(p_strObjeto));
    });
}

void GuardarTexto(const QString &p_strTexto, const QString &p_strConexion, const QString &p_strObjeto,
                  const QString &p_strPropiedad, clsDocumento &p_Documento, const QString &p_strIdioma, bool &p_booAlta)
{
    qv::trap(QStringLiteral("Guardar Texto"), [&] {
        auto objDocumento = std::make_shared<gesodao::ObjetoMEM>();
        // The other properties keep their new-object values. They do not overwrite what is stored,
        // because the connection writes just its own columns; p_strConexion must therefore be one
        // that covers p_strPropiedad.
        p_Documento.booNuevo(*objDocumento);
        gesodao::colObjetosMEM colDatos;
        // The set shares the object, so the value assigned on the next line is part of what is
        // stored.
        colDatos.add(objDocumento, p_strObjeto);
        gestorObjetos().AsignarValor(p_strObjeto, p_strPropiedad, p_strTexto, *objDocumento);
        // The last argument says that this is a part of the document and not a person. A failed
        // store leaves the flag set, so the next attempt inserts again.
        if (p_Documento.booMEM_BAS(colDatos, p_strIdioma, p_strConexion, p_booAlta, false))
            p_booAlta = false;
    });
}

void RecuperarDocumento(const colDatosPersona &p_colPersona, QWidget &p_Hub, qint32 &p_lngSecuenciaHub,
                        clsDocumento &p_Documento, bool &p_booAlta, const QString &p_strIdioma)
{
    qv::trap(QStringLiteral("Recuperar Datos"), [&] {
        // At most one of the three comparisons below holds; a hub with another name passes three
        // times False.
        const QString strHub = p_Hub.objectName();
        const QString strNif = p_colPersona.count() > 0 && p_colPersona.contains(QStringLiteral("NIF"))
                                   ? p_colPersona.item(QStringLiteral("NIF"))
                                   : QString();
        p_lngSecuenciaHub =
            ventanas::lngElegirDocumento(strHub == u"F_RECTIF", strHub == u"F_REQUER", strHub == u"F_RECURSO", strNif,
                                         p_Hub.windowTitle(), p_strIdioma);
        // Without a choice the document keeps its number and flags. With one, the number and both
        // flags change together, since the chosen document already has its row and the next store
        // must update it.
        if (p_lngSecuenciaHub > 0) {
            p_Documento.lngSecuencia = p_lngSecuenciaHub;
            p_Documento.booPrimeraVez = false;
            p_booAlta = false;
        }
    });
}

bool booRecuperarDatosImpresion(const QString &p_strIdioma, QString &p_strLugar, QString &p_strFecha,
                                QString &p_strImpresora, qint16 &p_intCopias)
{
    bool booAceptado = false;
    qv::trap(QStringLiteral("Recuperar Datos impresión"), [&] {
        QHash<QString, QString> colValores;
        // Leaves the lambda, not the function; booAceptado is still false and is returned below.
        if (!ventanas::booMostrarOpcionesImpresion(p_strIdioma, false, colValores))
            return;
        // Converted before any output is assigned: if the text is no valid number, the raise
        // leaves all four outputs as they were.
        const qint16 intCopias = qv::vb::CInt(colValores.value(QStringLiteral("INT")));
        p_strLugar = colValores.value(QStringLiteral("LOC"));
        p_strFecha = colValores.value(QStringLiteral("FEC"));
        p_strImpresora = colValores.value(QStringLiteral("IMP"));
        p_intCopias = intCopias;
        booAceptado = true;
    });
    return booAceptado;
}

} // namespace daqv06
