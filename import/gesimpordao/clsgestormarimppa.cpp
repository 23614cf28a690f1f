// Every statement that changes the table runs through one routine that
// reports only whether it ran; failures of the engine or the file system
// elsewhere show their description titled with the operation's name.
#include "import/gesimpordao/clsgestormarimppa.h"

#include <QStringList>

#include <algorithm>

#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/store/sqltext.h"
#include "platform/store/transaction.h"

namespace gesimpordao {

using qv::store::Database;
using qv::store::DatabaseRef;

namespace {

const QString kTabla = QStringLiteral("MARCAS_IMPORTACION");
const QString kCampo = QStringLiteral("IDENTIFICADOR");

Database &abierta(const DatabaseRef &p_Dtb)
{
    if (!p_Dtb)
        throw qv::VbError::objectNotSet();
    return *p_Dtb;
}

// The private routine of action statements: true when the statement ran.
bool booEjecutar(Database &p_Dtb, const QString &p_strSQL, const QList<qv::Variant> &p_Parametros = {})
{
    return qv::trapSilently([&] { p_Dtb.execute(p_strSQL, p_Parametros); });
}

// The table's name as the data base holds it, and whether it has the column.
struct Tabla
{
    QString nombre;
    bool booConCampo = false;
};

std::optional<Tabla> tablaMarcas(Database &p_Dtb)
{
    for (const QString &strTabla : p_Dtb.tableNames()) {
        if (qv::trimmedUpper(strTabla) != kTabla)
            continue;
        Tabla tabla{strTabla};
        for (const QString &strCampo : p_Dtb.fieldNames(strTabla)) {
            if (qv::trimmedUpper(strCampo) == kCampo) {
                tabla.booConCampo = true;
                break;
            }
        }
        return tabla;
    }
    return std::nullopt;
}

// A line break or another control character in an identifier would make it
// two marks in the marks file, or one no reader compares equal.
bool conControl(const QString &p_strIdentificador)
{
    return std::any_of(p_strIdentificador.begin(), p_strIdentificador.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

QString clsGestorMarImpPA::strDefinicionTabla()
{
    // The one definition: the shipped user data base is checked against it.
    return QStringLiteral("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT COLLATE ICASE CHECK "
                          "(length(IDENTIFICADOR) <= %1))")
        .arg(kLongitudIdentificador);
}

bool clsGestorMarImpPA::booMarcar(const QString &p_strIdentificador, const DatabaseRef &p_Dtb)
{
    const QString strIdentificador = qv::trimmedUpper(p_strIdentificador);
    if (strIdentificador.isEmpty())
        return true;
    // Refused before the delete: the old mark must not go for a new one
    // that the column cannot hold.
    if (strIdentificador.size() > kLongitudIdentificador || conControl(strIdentificador))
        return false;
    bool booResultado = false;
    qv::trap(QStringLiteral("booMarcar"), [&] {
        Database &db = abierta(p_Dtb);
        qv::store::Transaction transaccion(db);
        if (!booEjecutar(db, QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"),
                         {strIdentificador}))
            return;
        if (!booEjecutar(db, QStringLiteral("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)"),
                         {strIdentificador}))
            return;
        booResultado = qv::trapSilently([&] { transaccion.commit(); });
    });
    return booResultado;
}

bool clsGestorMarImpPA::booDesMarcar(const QString &p_strIdentificador, const DatabaseRef &p_Dtb,
                                     bool p_booTodosLosQueComiencenPor)
{
    const QString strIdentificador = qv::trimmedUpper(p_strIdentificador);
    if (strIdentificador.isEmpty())
        return true;
    bool booResultado = false;
    qv::trap(QStringLiteral("booDesMarcar"), [&] {
        Database &db = abierta(p_Dtb);
        if (p_booTodosLosQueComiencenPor) {
            // The leading characters compared as a text: LIKE would read
            // "%", "_" (and Jet's "*", "?") in an identifier as wildcards.
            booResultado = booEjecutar(db,
                                       QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE "
                                                      "substr(IDENTIFICADOR, 1, ?) = ? COLLATE ICASE"),
                                       {qint32(strIdentificador.size()), strIdentificador});
        } else {
            booResultado = booEjecutar(db, QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"),
                                       {strIdentificador});
        }
    });
    return booResultado;
}

bool clsGestorMarImpPA::booMarcado(const QString &p_strIdentificador, const DatabaseRef &p_Dtb)
{
    const QString strIdentificador = qv::trimmedUpper(p_strIdentificador);
    if (strIdentificador.isEmpty())
        return false;
    bool booResultado = false;
    qv::trap(QStringLiteral("booMarcado"), [&] {
        qv::store::RecordSet rs = abierta(p_Dtb).query(
            QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"), {strIdentificador});
        booResultado = !rs.eof();
        rs.close();
    });
    return booResultado;
}

bool clsGestorMarImpPA::booComprobarBD(const DatabaseRef &p_Dtb)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("booComprobarBD"), [&] {
        Database &db = abierta(p_Dtb);
        const std::optional<Tabla> tabla = tablaMarcas(db);
        if (tabla && tabla->booConCampo) {
            booResultado = true;
            return;
        }
        if (tabla) {
            if (qv::MsgBox(QStringLiteral("Ya existe la tabla '") + kTabla + QStringLiteral("' ¿Desea eliminarla?"),
                           qv::vbQuestion | qv::vbYesNo) != qv::vbYes)
                return;
            if (!booEjecutar(db, QStringLiteral("DROP TABLE ") + qv::store::sql::name(tabla->nombre))) {
                qv::MsgBox(QStringLiteral("No se pudo eliminar la tabla existente '") + kTabla + QStringLiteral("'."),
                           qv::vbInformation);
                return;
            }
        }
        if (booEjecutar(db, strDefinicionTabla())) {
            booResultado = true;
            return;
        }
        // Another workstation may have made it between the walk and the
        // create: a table that now has its column is the table wanted.
        const std::optional<Tabla> ahora = tablaMarcas(db);
        if (ahora && ahora->booConCampo) {
            booResultado = true;
            return;
        }
        qv::MsgBox(QStringLiteral("No se pudo crear la tabla de marcas de importación."), qv::vbInformation);
    });
    return booResultado;
}

bool clsGestorMarImpPA::booGenerarFicheroMarcas(const DatabaseRef &p_Dtb, const QString &p_strFicheroMarcas,
                                                const QString &p_strFicheroParametros)
{
    const QString strTitulo = QStringLiteral("booGenerarFicheroMarcas");
    bool booCorrecto = true;
    QByteArray bytes;
    qv::store::RecordSet rs;
    if (!qv::trap(strTitulo, [&] {
            rs = abierta(p_Dtb).query(
                QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR"));
        }))
        return false;

    qv::safewrite::FileWriter fichero(qv::paths::resolve(p_strFicheroMarcas));
    // A run's temporary, which nothing reads after a crash: the rename still
    // leaves it whole after a kill, without the wait for the disk.
    fichero.setSync(false);
    if (!qv::trap(strTitulo, [&] {
            if (!fichero.open())
                throw qv::VbError::ofFileError(fichero.error());
        })) {
        qv::trapSilently([&] { rs.close(); });
        return false;
    }
    qint32 lngOmitidas = 0;
    for (;;) {
        bool booFin = true;
        // A row that cannot be read is shown and passed over; a record set
        // that can no longer be tested or moved ends the loop.
        if (!qv::trap(strTitulo, [&] { booFin = rs.eof(); }))
            booCorrecto = false;
        if (booFin)
            break;
        if (!qv::trap(strTitulo, [&] {
                const QString strIdentificador = qv::trimmedUpper(rs.text(0));
                if (conControl(strIdentificador))
                    ++lngOmitidas;
                else if (!strIdentificador.isEmpty())
                    bytes += qv::codec::toAnsi(strIdentificador) + "\r\n";
            }))
            booCorrecto = false;
        if (!qv::trap(strTitulo, [&] { rs.moveNext(); })) {
            booCorrecto = false;
            break;
        }
    }
    qv::trapSilently([&] { rs.close(); });
    // Rows stored by other means: left out, told once for all of them.
    if (lngOmitidas > 0)
        qv::MsgBox(QStringLiteral("Marcas de importación omitidas por contener caracteres de control: ") +
                       QString::number(lngOmitidas),
                   qv::vbInformation, strTitulo);
    if (!qv::trap(strTitulo, [&] {
            if (!fichero.write(bytes) || !fichero.commit())
                throw qv::VbError::ofFileError(fichero.error());
        }))
        booCorrecto = false;
    if (!booCorrecto)
        return false;
    // A failure to name the file is not the marks file's: it is ignored. The
    // parameters file is the run's temporary too: no wait for the disk.
    qv::profile::writeScratchStrings(
        p_strFicheroParametros,
        {{QStringLiteral("KWE"), QStringLiteral("FicheroMarcasImportacion"), p_strFicheroMarcas}});
    return true;
}

} // namespace gesimpordao
