// The engine wrapper: SELECTs built from name lists, rows read into row
// lists, action statements with their last failure kept, stored queries with
// named parameters and design checks. Each operation reports its own failures.
#include "data/gesbas/clssgbd.h"

#include "data/gesbas/clsinterfazalmacdao36.h"

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"

#include <optional>

namespace gesbas {

using qv::MsgBox;
using qv::VbError;
using qv::store::Database;
using qv::store::RecordSet;

namespace {

const int kClaveDuplicada = qv::store::kDuplicateKey;

// Raised for a listed field that the record set lacks and for a parameter name that the stored
// query does not know.
VbError elementoNoEncontrado()
{
    return qv::store::errors::itemNotFound();
}

// Using the handle before a successful open fails as an unset object would.
Database &abierta(const BaseDatos &p_Dtb)
{
    if (!p_Dtb)
        throw VbError::objectNotSet();
    return *p_Dtb;
}

// Design items may bracket their names as generated SQL writes them.
QString sinCorchetes(const QString &p_strNombre)
{
    // Only a complete pair is removed: [CLIENTES] becomes CLIENTES, while [CLIENTES without its
    // end stays as it is.
    if (p_strNombre.size() >= 2 && p_strNombre.startsWith(u'[') && p_strNombre.endsWith(u']'))
        return p_strNombre.mid(1, p_strNombre.size() - 2);
    return p_strNombre;
}

} // namespace

bool clsSGBD::booClaveDuplicada() const
{
    // The number is 0 before the first statement and after each one that ran, so this is true only
    // straight after a duplicate-key failure.
    return lngUltimoError == kClaveDuplicada;
}

// Gets the statement, opens it, then reads row by row through booLeerFila. p_Datos is emptied
// before anything can fail, so old rows never survive; after a failure midway it keeps the rows
// read up to then, and callers must go by the returned flag.
bool clsSGBD::booRecuperarDatos_Extendida(const BaseDatos &p_Dtb, ListaNombres &p_Campos, const ListaNombres &p_Tablas,
                                          const QString &p_strWhere, const ListaNombres &p_CamposOrdenacion,
                                          ListaRegistros &p_Datos, const QString &p_strSELECT, bool p_booIndexar)
{
    p_Datos.clear();
    QString strSQL =
        p_strSELECT.isEmpty() ? strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion) : p_strSELECT;
    // An empty text means that strConstruirSELECT failed and has already reported it, so no second
    // box is shown.
    if (strSQL.isEmpty())
        return false;

    RecordSet rs;
    if (!booConsulta(p_Dtb, strSQL, rs))
        return false;

    // Two flags, as a row can fail in two ways: booLeerFila reports its own failure and returns
    // false, which sets booCorrecto, while anything thrown in the loop is caught by the trap and
    // makes booBucle false.
    bool booCorrecto = true;
    bool booBucle = qv::trap(QStringLiteral("booRecuperarDatos"), [&] {
        QVector<int> posiciones;
        std::optional<RegistroBAS> modelo;
        qv::ItemBlocks bloques;
        while (!rs.eof()) {
            // Runs at the first record only, because the list has names afterwards. A result
            // without records leaves an empty p_Campos empty.
            if (p_Campos.isEmpty()) {
                for (int i = 0; i < rs.fieldCount(); ++i)
                    p_Campos.add(rs.fieldName(i));
            }
            // Field positions and the model row are worked out once, at the first record, and
            // serve all later rows. This must follow the filling of p_Campos, whose names it looks
            // up.
            if (!modelo) {
                posiciones.reserve(p_Campos.count());
                for (const QString &nombre : p_Campos)
                    posiciones.append(rs.fieldIndex(nombre));
                modelo = filaModelo(p_Campos, posiciones, p_booIndexar);
            }
            RegistroBAS fila;
            // The failing row is not added and reading stops there, so a bad field gives one box
            // and not one per record.
            if (!booLeerFila(rs, p_Campos, posiciones, fila, p_booIndexar, &*modelo, &bloques)) {
                booCorrecto = false;
                break;
            }
            p_Datos.add(std::move(fila));
            rs.moveNext();
        }
    });
    // Runs after a failed loop too, so the record set is closed on both paths. A failure to close
    // does not spoil rows already read.
    qv::trapSilently([&] { rs.close(); });
    return booBucle && booCorrecto;
}

bool clsSGBD::booRecuperarDatos(const BaseDatos &p_Dtb, ListaNombres &p_Campos, const ListaNombres &p_Tablas,
                                const QString &p_strWhere, const ListaNombres &p_CamposOrdenacion,
                                ListaRegistros &p_Datos, const QString &p_strSELECT)
{
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion, p_Datos, p_strSELECT,
                                       false);
}

QString clsSGBD::strConstruirSELECT(const ListaNombres &p_Campos, const ListaNombres &p_Tablas,
                                    const QString &p_strWhere, const ListaNombres &p_CamposOrdenacion)
{
    QString strSELECT;
    if (!qv::trap(QStringLiteral("Construir SELECT"), [&] {
            // A name the brackets cannot hold refuses the whole statement.
            for (const ListaNombres *lista : {&p_Campos, &p_Tablas, &p_CamposOrdenacion})
                for (const QString &nombre : *lista)
                    qv::store::sql::name(nombre);
            // strListaCampos traps its own failures and would return a shortened list, so it
            // cannot stop this statement. The check above can, because it throws inside this trap.
            QString strCampos = strListaCampos(p_Campos);
            QString strTablas = QStringLiteral("FROM ") + strListaCampos(p_Tablas);
            QString strWhere;
            // A condition of spaces alone counts as none; otherwise WHERE would stand without an
            // expression and the statement would be invalid.
            if (!qv::vb::Trim(p_strWhere).isEmpty())
                strWhere = QStringLiteral("WHERE ") + p_strWhere;
            QString strOrden;
            if (!p_CamposOrdenacion.isEmpty())
                strOrden = QStringLiteral("ORDER BY ") + strListaCampos(p_CamposOrdenacion);
            // Fields A and B of table T ordered by A give SELECT DISTINCT [A],[B] FROM [T] ORDER
            // BY [A]. A missing condition only leaves an extra space in the middle, and Trim
            // removes the one at the end when there is no order.
            strSELECT = qv::vb::Trim(QStringLiteral("SELECT DISTINCT ") + strCampos + u' ' + strTablas + u' ' +
                                     strWhere + u' ' + strOrden);
        }))
        return QString();
    return strSELECT;
}

bool clsSGBD::booObtenerValores_Extendida(const RecordSet &p_Rs, const ListaNombres &p_Campos, RegistroBAS &p_Valores,
                                          bool p_booIndexar)
{
    // Positions are looked up on every call, which suits reading a single record; the loop over a
    // whole result calls booLeerFila directly with positions it has kept.
    QVector<int> posiciones;
    posiciones.reserve(p_Campos.count());
    for (const QString &nombre : p_Campos)
        posiciones.append(p_Rs.fieldIndex(nombre));
    return booLeerFila(p_Rs, p_Campos, posiciones, p_Valores, p_booIndexar);
}

bool clsSGBD::booObtenerValores(const RecordSet &p_Rs, const ListaNombres &p_Campos, RegistroBAS &p_Valores)
{
    return booObtenerValores_Extendida(p_Rs, p_Campos, p_Valores, false);
}

// Makes a row of empty texts for the leading fields that exist. It stops at the first negative
// position, just as booLeerFila counts, so that the two sizes match: positions 0, 2, -1, 3 give a
// model of two texts.
RegistroBAS clsSGBD::filaModelo(const ListaNombres &p_Campos, const QVector<int> &p_Posiciones, bool p_booIndexar)
{
    RegistroBAS modelo;
    modelo.reserve(p_Campos.count());
    // p_Posiciones counts from 0 and the name list from 1, hence item(i + 1).
    for (qsizetype i = 0; i < p_Campos.count() && p_Posiciones[i] >= 0; ++i) {
        if (p_booIndexar) {
            // A name given twice cannot key a row: such rows take the
            // field-by-field path, which reports it.
            if (!modelo.tryAdd(QString(), p_Campos.item(i + 1)))
                return RegistroBAS();
        } else {
            modelo.add(QString());
        }
    }
    return modelo;
}

// Makes a row of empty texts, fills them in one read and, on failure, names the field in a box.
// The variable i lives outside the attempt because it tells the failure path which field was being
// handled.
bool clsSGBD::booLeerFila(const RecordSet &p_Rs, const ListaNombres &p_Campos, const QVector<int> &p_Posiciones,
                          RegistroBAS &p_Valores, bool p_booIndexar, const RegistroBAS *p_Modelo,
                          qv::ItemBlocks *p_Bloques)
{
    const qsizetype n = p_Campos.count();
    // The fields before the first one the record set lacks are read in one go.
    qsizetype validos = 0;
    // With positions 0, 2, -1, 3 validos ends at 2: the last field exists but is not read, since
    // the missing third one fails the row anyway.
    while (validos < n && p_Posiciones[validos] >= 0)
        ++validos;
    qsizetype i = 0;
    auto failure = qv::attempt([&] {
        // Empty places first, then the texts straight into them (a Null field
        // reads as the empty text). Reading fails, if at all, before it
        // writes anything, and then the first field is the one that failed.
        if (p_Modelo && p_Modelo->count() == validos) {
            p_Valores = p_Bloques ? RegistroBAS::blankCopy(*p_Modelo, *p_Bloques) : RegistroBAS::blankCopy(*p_Modelo);
        } else {
            p_Valores.clear();
            p_Valores.reserve(n);
            // Here i moves with the adds, so a repeated key is blamed on the right name: for A, B,
            // A the third add fails with i at 2, and the box names item 3.
            for (; i < validos; ++i) {
                if (p_booIndexar)
                    p_Valores.add(QString(), p_Campos.item(i + 1));
                else
                    p_Valores.add(QString());
            }
        }
        // The loop above leaves i at validos, so it goes back to the first field before the read.
        i = 0;
        p_Rs.texts({p_Posiciones.constData(), size_t(validos)}, true, {p_Valores.data(), size_t(validos)});
        // From here the only possible failure is a missing field. With validos 2 of 4 fields, i is
        // 2 and the box names the third one.
        i = validos;
        if (i < n)
            throw elementoNoEncontrado();
    });
    if (!failure)
        return true;

    MsgBox(failure->description(), qv::vbInformation,
           QStringLiteral("booObtenerValores '") + p_Campos.item(i + 1) + u'\'');
    // Fills the row up to one text per name even after a failure. tryAdd is used with keys because
    // a repeated name must not raise a second failure here; it is skipped and the row stays
    // shorter.
    for (qsizetype k = p_Valores.count(); k < n; ++k) {
        if (p_booIndexar)
            p_Valores.tryAdd(QString(), p_Campos.item(k + 1));
        else
            p_Valores.add(QString());
    }
    return false;
}

bool clsSGBD::booConsulta(const BaseDatos &p_Dtb, const QString &p_strSQL, RecordSet &p_Rs)
{
    // abierta is called inside the trap, so using a data base that was never opened is reported
    // like any failed query.
    return qv::trap(QStringLiteral("Consulta SQL"), [&] { p_Rs = abierta(p_Dtb).query(p_strSQL); });
}

bool clsSGBD::booAbrirBaseDatos(BaseDatos &p_Dtb, const QString &p_strFichero, bool p_booExclusivo,
                                bool p_booSoloLectura, bool p_booSilencioso)
{
    for (;;) {
        // Each attempt opens into a fresh handle, and p_Dtb is replaced only once the open has
        // succeeded.
        BaseDatos nueva;
        qv::store::OpenMode modo;
        modo.setFlag(qv::store::OpenFlag::Exclusive, p_booExclusivo);
        modo.setFlag(qv::store::OpenFlag::ReadOnly, p_booSoloLectura);
        auto failure = qv::attempt([&] { nueva = Database::open(p_strFichero, modo); });
        if (!failure) {
            p_Dtb = std::move(nueva);
            return true;
        }
        if (p_booSilencioso)
            return false;
        if (MsgBox(failure->description(), qv::vbExclamation | qv::vbRetryCancel, QStringLiteral("Base de Datos")) !=
            qv::vbRetry)
            return false;
    }
}

bool clsSGBD::booValidarDisenoBaseDatos(const BaseDatos &p_Dtb, ListaDiseno &p_Diseno)
{
    bool booCorrecto = true;
    bool booSinFallo = qv::trap(QStringLiteral("Validación del diseño de la base de datos"), [&] {
        while (!p_Diseno.isEmpty()) {
            // The item is taken out before it is checked, so a failing one is gone as well. If the
            // second of three fails, p_Diseno keeps only the third, which has not been checked.
            DisenoTabla diseno = std::move(p_Diseno.item(1));
            p_Diseno.remove(1);
            if (!booComprobarTabla(p_Dtb, diseno)) {
                booCorrecto = false;
                break;
            }
        }
    });
    return booSinFallo && booCorrecto;
}

// Looks for a table first and for a stored query second, then checks that each listed field
// exists. It stops at the first thing missing, so one call shows one box at most; an empty CAMPOS
// checks the name alone.
bool clsSGBD::booComprobarTabla(const BaseDatos &p_Dtb, const DisenoTabla &p_Diseno)
{
    const QString strTitulo = QStringLiteral("Comprobación del diseño de la Base de Datos");
    const QString strNombre = sinCorchetes(p_Diseno.TABLA);

    QString strTipo;
    bool booTabla = false;
    bool booEsConsulta = false;
    // A failure while looking, such as a data base that is not open, counts as not found and ends
    // in the box below.
    qv::trapSilently([&] { booTabla = abierta(p_Dtb).hasTable(strNombre); });
    if (booTabla)
        strTipo = QStringLiteral("Tabla");
    else {
        qv::trapSilently([&] { booEsConsulta = abierta(p_Dtb).hasQuery(strNombre); });
        if (booEsConsulta)
            strTipo = QStringLiteral("consulta");
    }
    if (strTipo.isEmpty()) {
        MsgBox(QStringLiteral("No existe la tabla ni la consulta '") + p_Diseno.TABLA +
                   QStringLiteral("' en la base de datos."),
               qv::vbInformation, strTitulo);
        return false;
    }

    QStringList campos;
    // If the names cannot be read, campos stays empty and the first expected field is reported as
    // missing.
    qv::trapSilently([&] { campos = abierta(p_Dtb).fieldNames(strNombre); });
    ListaNombres pendientes = p_Diseno.CAMPOS;
    while (!pendientes.isEmpty()) {
        const QString strCampo = pendientes.item(1);
        pendientes.remove(1);
        // Names are compared without brackets or case, so [Codigo] matches CODIGO; the box shows
        // the name as the design gives it.
        if (!campos.contains(sinCorchetes(strCampo), Qt::CaseInsensitive)) {
            MsgBox(QStringLiteral("No existe el campo '") + strCampo + QStringLiteral("' en la ") + strTipo +
                       QStringLiteral(" '") + p_Diseno.TABLA + QStringLiteral("' de la base de datos."),
                   qv::vbInformation, strTitulo);
            return false;
        }
    }
    return true;
}

bool clsSGBD::booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                             const BaseDatos &p_Dtb)
{
    // Reset before running, so that the number and text describe this statement and not an earlier
    // one.
    lngUltimoError = 0;
    strUltimoError.clear();
    auto failure = qv::attempt([&] { abierta(p_Dtb).execute(p_strSQL); });
    if (!failure)
        return true;

    // Kept before any box is decided on, so a caller that asked for no boxes can still read what
    // went wrong.
    lngUltimoError = failure->number();
    strUltimoError = failure->description();
    // Without p_booMensajeError nothing is shown. With it, a duplicate key is shown only if
    // p_booMensajeSiDuplicado is set too, and other failures are shown regardless of that flag.
    if (p_booMensajeError && (p_booMensajeSiDuplicado || lngUltimoError != kClaveDuplicada))
        clsInterfazAlmacDAO36::MostrarErrorGrabacion(strUltimoError, p_strSQL);
    return false;
}

bool clsSGBD::booObtenerDatosQuery(const BaseDatos &p_Dtb, const QString &p_strNombreQuery,
                                   const ParametrosQuery &p_colParametrosQuery, ListaRegistros &p_colResultado)
{
    const QString strTitulo = QStringLiteral("booObtenerDatosQuery");
    RecordSet rs;
    bool booCorrecto = qv::trap(strTitulo, [&] {
        Database &db = abierta(p_Dtb);
        // Asked for before p_colResultado is emptied, so when this call fails the caller's old
        // rows are still there.
        const QStringList parametros = db.queryParameters(p_strNombreQuery);
        p_colResultado.clear();

        QList<QPair<QString, qv::Variant>> valores;
        for (const qv::Collection &parametro : p_colParametrosQuery) {
            const QString strNombre = parametro.item(QStringLiteral("PARAMETRO")).toString();
            // Each given name must be a parameter of the query, in any case. The reverse is not
            // checked here: a query parameter without a value goes on to runStoredQuery as it is.
            if (!parametros.contains(strNombre, Qt::CaseInsensitive))
                throw elementoNoEncontrado();
            valores.append({strNombre, parametro.item(QStringLiteral("VALOR"))});
        }

        rs = db.runStoredQuery(p_strNombreQuery, valores);
        // Every row is a copy of one keyed row of empty texts, made at the
        // first record, so the rows share their keys.
        std::optional<RegistroBAS> modelo;
        QVector<int> posiciones;
        qv::ItemBlocks bloques;
        while (!rs.eof()) {
            if (!modelo) {
                modelo.emplace();
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    // Rows are keyed by field name, so a query returning the same name twice fails
                    // here, at its first record.
                    modelo->add(QString(), rs.fieldName(i));
                    posiciones.append(i);
                }
            }
            RegistroBAS fila = RegistroBAS::blankCopy(*modelo, bloques);
            // The false keeps the texts as read, where booLeerFila passes true to have them
            // trimmed.
            rs.texts(posiciones, false, {fila.data(), size_t(fila.count())});
            p_colResultado.add(std::move(fila));
            rs.moveNext();
        }
    });
    // Unlike in booRecuperarDatos_Extendida, a failing close is reported and turns the result into
    // false.
    if (!qv::trap(strTitulo, [&] { rs.close(); }))
        booCorrecto = false;
    return booCorrecto;
}

// Names A and B give [A],[B]. A name that cannot be bracketed is reported and ends the list there,
// so callers that need all names must check them beforehand.
QString clsSGBD::strListaCampos(const ListaNombres &p_Nombres)
{
    QString strLista;
    qv::trap(QStringLiteral("Lista Campos"), [&] {
        for (qsizetype i = 1; i <= p_Nombres.count(); ++i) {
            if (i > 1)
                strLista += u',';
            strLista += qv::store::sql::name(p_Nombres.item(i));
        }
    });
    return strLista;
}

} // namespace gesbas
