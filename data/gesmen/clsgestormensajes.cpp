// Loading message groups and answering lookups. Statements are built from the
// manager's table and column names; group codes are written as SQL texts with
// their quotes doubled, so a code can never change what a statement does.
#include "data/gesmen/clsgestormensajes.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"

#include <cmath>

namespace gesmen {

namespace {

// " e " gives "E"; "x" and an empty text give "C". The loaded groups compare with "E" exactly, so
// strMensaje has to pass the language through here first.
QString strIdiomaNormal(const QString &p_strIdioma)
{
    return qv::trimmedUpper(p_strIdioma) == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("C");
}

// A message number: a whole number in the 32-bit range; a Null, a text or a
// fraction is a row that cannot be read.
qint32 lngNumeroMensaje(const qv::Variant &p_varValor)
{
    if (p_varValor.isNull())
        throw qv::VbError::invalidUseOfNull();
    const double dblValor = qv::vb::CDbl(p_varValor);
    // Tested before the conversion because CLng rounds: 7.5 would become 8 and the text would be
    // stored under another message's number.
    if (dblValor != std::floor(dblValor))
        throw qv::VbError::typeMismatch();
    return qv::vb::CLng(p_varValor);
}

// Used for loading a group, where a Null text makes the whole row unreadable instead of an empty
// message.
QString strTextoFila(const qv::store::RecordSet &p_Rs, int p_intCampo)
{
    if (p_Rs.isNull(p_intCampo))
        throw qv::VbError::invalidUseOfNull();
    return p_Rs.text(p_intCampo);
}

// Columns are found by name because the statements use SELECT *, whose order is the table's. A
// missing column raises an error that carries its name.
int intCampo(const qv::store::RecordSet &p_Rs, const QString &p_strNombre)
{
    const int intPosicion = p_Rs.fieldIndex(qv::vb::Trim(p_strNombre));
    if (intPosicion < 0)
        throw qv::VbError::itemNotFound(p_strNombre);
    return intPosicion;
}

} // namespace

clsGestorMensajes::clsGestorMensajes() = default;

clsGestorMensajes::~clsGestorMensajes()
{
    CerrarBaseDatos();
}

// A fault while closing is dropped, so this can run in the destructor and before each opening. The
// reference is released in either case, and the null it leaves is what the loading and lookup
// methods test.
void clsGestorMensajes::CerrarBaseDatos()
{
    if (dtbMensajes)
        qv::trapSilently([&] { dtbMensajes->close(); });
    dtbMensajes.reset();
}

bool clsGestorMensajes::booAbrirBaseDatos(const QString &p_strBaseDatos)
{
    // The former data base is closed first, so a failed opening leaves none open. Groups already
    // in memory still answer.
    CerrarBaseDatos();
    return qv::trap(QStringLiteral("Conectar Servidor de Mensajes"),
                    [&] { dtbMensajes = qv::store::Database::open(p_strBaseDatos, qv::store::OpenFlag::ReadOnly); });
}

bool clsGestorMensajes::booCargarTabla(const QString &p_strCodigo, clsTablaMensajes &p_objTabla)
{
    const QString strTitulo = QStringLiteral("Cargar Tabla");
    bool booResultado = true;
    const bool booSinFallo = qv::trap(strTitulo, [&] {
        const QString strCodigo = qv::trimmedUpper(p_strCodigo);
        // Emptied before anything can fail, so messages of the former group never mix with those
        // of the new one.
        p_objTabla.Inicializar();
        p_objTabla.strNombre = strCodigo;
        if (!dtbMensajes)
            throw qv::VbError::objectNotSet();
        auto rs = dtbMensajes->query(QStringLiteral("SELECT * FROM ") + strTabla + QStringLiteral(" WHERE ") +
                                     strCampoObjeto + u'=' + qv::store::sql::text(strCodigo));
        // The positions are found once, before the rows: a missing column stops the load with a
        // single box instead of one for each row.
        const int intCodigo = intCampo(rs, strCampoCodigo);
        const int intCas = intCampo(rs, strCampoCas);
        const int intEus = intCampo(rs, strCampoEus);
        for (; !rs.eof(); rs.moveNext()) {
            // Declared outside the inner trap so that the values read in it can be used after it.
            qint32 lngNumero = 0;
            QString strCas, strEus;
            // A row that cannot be read is told and skipped; the others load.
            if (!qv::trap(strTitulo, [&] {
                    lngNumero = lngNumeroMensaje(rs.value(intCodigo));
                    strCas = strTextoFila(rs, intCas);
                    strEus = strTextoFila(rs, intEus);
                })) {
                // The failure is remembered but the loop goes on, and continue still runs
                // moveNext. With one Null text among four rows, three are loaded and the result is
                // false.
                booResultado = false;
                continue;
            }
            if (!p_objTabla.booAgregarMensaje(lngNumero, strCas, strEus))
                booResultado = false;
        }
        rs.close();
    });
    // False either when the load as a whole was stopped or when a single row was refused.
    return booSinFallo && booResultado;
}

bool clsGestorMensajes::booInicializar(const QString &p_strBaseDatos, const QString &p_strTablaGlobal,
                                       const QString &p_strTablaLocal)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Inicializar gestor Mensajes"), [&] {
        const QString strGlobal = qv::trimmedUpper(p_strTablaGlobal);
        const QString strLocal = qv::trimmedUpper(p_strTablaLocal);
        // The chain stops at the first false: one bad row in the global group is enough to leave
        // the local group unloaded and the cache as it was.
        booResultado = booAbrirBaseDatos(p_strBaseDatos) && booCargarTabla(strGlobal, objTablaGlobal) &&
                       booCargarTabla(strLocal, objTablaLocal);
        if (booResultado)
            colCache.clear();
    });
    return booResultado;
}

bool clsGestorMensajes::booCargarTablaMensajes(const QString &p_strNombre)
{
    return qv::resultOrFalse([&] {
        const QString strCodigo = qv::trimmedUpper(p_strNombre);
        if (strCodigo.isEmpty())
            return false;
        // The current group is not read again, so later changes in the table are not seen through
        // this call.
        if (strCodigo == objTablaLocal.strNombre)
            return true;
        return booCargarTabla(strCodigo, objTablaLocal);
    });
}

QString clsGestorMensajes::strMensaje(const QString &p_strObjeto, qint32 p_lngCodigo, const QString &p_strIdioma)
{
    QString strTexto;
    qv::trap(QStringLiteral("Obtener Mensaje"), [&] {
        const QString strCodigo = qv::trimmedUpper(p_strObjeto);
        const QString strIdioma = strIdiomaNormal(p_strIdioma);
        // The global group is asked first and answers when both have the same code. A number
        // missing from a loaded group is not looked for in the data base.
        if (strCodigo == objTablaGlobal.strNombre)
            strTexto = objTablaGlobal.strMensaje(p_lngCodigo, strIdioma);
        else if (strCodigo == objTablaLocal.strNombre)
            strTexto = objTablaLocal.strMensaje(p_lngCodigo, strIdioma);
        else
            strTexto = strMensajeInmediato(strCodigo, p_lngCodigo, strIdioma);
        // Groups keep their texts as read, so the blanks are removed on the way out.
        strTexto = qv::vb::Trim(strTexto);
    });
    return strTexto;
}

QString clsGestorMensajes::strMensajeInmediato(const QString &p_strObjeto, qint32 p_lngCodigo,
                                               const QString &p_strIdioma)
{
    QString strTexto;
    qv::trap(QStringLiteral("Mensaje Inmediato"), [&] {
        const QString strCodigo = qv::trimmedUpper(p_strObjeto);
        const QString strIdioma = qv::trimmedUpper(p_strIdioma);
        // Object VAL, number 12 and language "c" give "VAL_000012_C", so each language has its own
        // entry.
        const QString strClave =
            qv::trimmedUpper(strCodigo + u'_' + strNumeroSeisCifras(p_lngCodigo) + u'_' + strIdioma);
        // Looked up before the data base is tested, so a kept text is served even when none is
        // open.
        if (const QString *strGuardado = colCache.find(strClave)) {
            strTexto = qv::vb::Trim(*strGuardado);
            return;
        }

        if (!dtbMensajes)
            throw qv::VbError::objectNotSet();
        auto rs = dtbMensajes->query(QStringLiteral("SELECT * FROM ") + strTabla + QStringLiteral(" WHERE ") +
                                     strCampoObjeto + u'=' + qv::store::sql::text(strCodigo) + QStringLiteral(" AND ") +
                                     strCampoCodigo + u'=' + QString::number(p_lngCodigo));
        // No row leaves the text empty without raising an error; if there are several, the first
        // one answers.
        if (!rs.eof())
            strTexto = rs.text(intCampo(rs, strIdioma == QLatin1String("E") ? strCampoEus : strCampoCas));
        rs.close();

        strTexto = qv::vb::Trim(strTexto);
        // An empty result is not kept, so a message added to the table later is found by the next
        // lookup.
        if (!strTexto.isEmpty()) {
            // Room is made before adding, which holds the count at 500. A hit does not move its
            // entry, so position 1 is the text stored longest ago, not the one least used.
            if (colCache.count() >= kMaximoCache)
                colCache.remove(1);
            colCache.add(strTexto, strClave);
        }
    });
    return strTexto;
}

} // namespace gesmen
