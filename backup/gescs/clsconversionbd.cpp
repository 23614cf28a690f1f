/*
 * Takes a restored data base and makes it the program's, choosing the way by comparing two version
 * numbers. booTranspasarDatos first has booComprobarOrigen vet the origin, then either copies the
 * file whole or works on a temporary copy of the destination, whose registered tables are emptied
 * and refilled from the origin. The tables must be registered with booAgregarTabla before a
 * transfer between different versions, unless booTransferirTodas is set. Errors inside the steps
 * are trapped and come out as false or as version 0.
 */
#include "backup/gescs/clsconversionbd.h"

#include <QFile>

#include "common/qlm_fic.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/attachment.h"
#include "platform/store/sqltext.h"
#include "printmodule/gesdllext/clsfictemporal.h"

namespace gescs {

namespace {

using qv::store::Database;
using qv::store::DatabaseRef;
using qv::store::OpenFlag;

const QString kNuevaVersion = QStringLiteral("Nueva Versión");
const QString kTranspasar = QStringLiteral("Transpasar Datos");
const QString kComprobarTablas = QStringLiteral("booComprobarTablas");
const QString kCopiaRegistro = QStringLiteral("Copia Registro de Tablas");

// The origin comes from a copy file: it is read with the guard for schemas
// that are not the program's own.
constexpr qv::store::OpenMode kModoOrigen = OpenFlag::ReadOnly | OpenFlag::Untrusted;

} // namespace

bool ClsConversionBD::booAgregarTabla(const QString &p_strTabla, bool p_booTraspasarDatos)
{
    // The trimmed, capital form is also the key, and booTablaConsignada searches with the same
    // form: " clientes" and "CLIENTES" are one table.
    const QString strTabla = qv::vb::Trim(p_strTabla).toUpper();
    // Cleared before the add, so even a repeated name brings the table checks back.
    booTransferirTodas = false;
    if (qv::trap(QStringLiteral("booAgregarTabla"), [&] {
            m_colTablas.add(Tabla{strTabla, p_booTraspasarDatos}, strTabla);
        }))
        return true;
    qv::MsgBox(QStringLiteral("Nombre de Tabla repetido '") + strTabla + QStringLiteral("'."), qv::vbOKOnly);
    return false;
}

// Gives 0 for a version that cannot be read, by any error; booComprobarOrigen takes that 0 as a
// refusal, so a real version has to be another number.
qint32 ClsConversionBD::lngVersion(const DatabaseRef &p_Dtb)
{
    qint32 lngVersion = 0;
    qv::trap(kNuevaVersion, [&] {
        qv::store::RecordSet rs = p_Dtb->query(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION"));
        // MAX over an empty table still gives one row, holding null. Without this test an empty
        // T_VERSION would not be told apart from a read value.
        if (rs.isNull(0))
            throw qv::VbError::invalidUseOfNull();
        lngVersion = qv::vb::CLng(rs.value(0));
    });
    return lngVersion;
}

qint32 ClsConversionBD::lngVersionBD(const QString &p_strBD)
{
    if (!QLM_FIC::booExisteFichero(p_strBD)) {
        qv::MsgBox(
            QStringLiteral("No se encuentra la base de datos cuya versión desea consultar.\r\n\r\nBase de datos: ") +
                p_strBD,
            qv::vbOKOnly, kNuevaVersion);
        return 0;
    }
    DatabaseRef dtb;
    if (!qv::trap(kNuevaVersion, [&] { dtb = Database::open(p_strBD, kModoOrigen); }))
        return 0;
    return lngVersion(dtb);
}

bool ClsConversionBD::booTranspasarDatos(const QString &p_strBD_Origen, const QString &p_strBD_Destino)
{
    // Empty paths go on with a null handle: the other overload refuses them with its box before it
    // uses the handle.
    if (p_strBD_Origen.isEmpty() || p_strBD_Destino.isEmpty())
        return booTranspasarDatos(p_strBD_Origen, p_strBD_Destino, nullptr);
    // Held exclusively for the whole transfer, as a restore holds it.
    DatabaseRef dtbDestino;
    if (!qv::trap(kTranspasar, [&] { dtbDestino = Database::open(p_strBD_Destino, OpenFlag::Exclusive); }))
        return false;
    return booTranspasarDatos(p_strBD_Origen, p_strBD_Destino, dtbDestino);
}

// Fills the version and the definitions for the caller, which compares them with the
// destination's. The handle is local, so it is let go on return, before the origin is copied or
// attached.
bool ClsConversionBD::booComprobarOrigen(const QString &p_strBD_Origen, qint32 &p_lngVersion,
                                         QStringList &p_colDefiniciones)
{
    DatabaseRef dtb;
    QStringList colDanos;
    // A file that is no data base at all fails somewhere in here and is refused through the trap;
    // damage the engine can list is handled below with its first line shown.
    if (!qv::trap(kTranspasar, [&] {
            dtb = Database::open(p_strBD_Origen, kModoOrigen);
            colDanos = dtb->quickCheck();
            p_colDefiniciones = dtb->programDefinitions();
        }))
        return false;
    if (!colDanos.isEmpty()) {
        qv::MsgBox(QStringLiteral("La base de datos de la copia de seguridad está dañada y no se recuperará:\r\n") +
                       colDanos.first(),
                   qv::vbInformation, kTranspasar);
        return false;
    }
    p_lngVersion = lngVersion(dtb);
    // An origin of no version is refused after its box: it may be anything.
    return p_lngVersion != 0;
}

// Both paths are checked first and the origin next, so nothing is written for a refused origin.
// The handle must be valid whenever both paths are filled, since the version is read through it.
bool ClsConversionBD::booTranspasarDatos(const QString &p_strBD_Origen, const QString &p_strBD_Destino,
                                         const DatabaseRef &p_DtbDestino)
{
    if (p_strBD_Origen.isEmpty()) {
        qv::MsgBox(QStringLiteral("Debe establecer el parametro 'strBD_Origen'."), qv::vbOKOnly, QString());
        return false;
    }
    if (p_strBD_Destino.isEmpty()) {
        qv::MsgBox(QStringLiteral("Debe establecer el parametro 'strBD_Destino'."), qv::vbOKOnly, QString());
        return false;
    }
    qint32 lngOrigen = 0;
    QStringList colDefiniciones;
    if (!booComprobarOrigen(p_strBD_Origen, lngOrigen, colDefiniciones))
        return false;
    const qint32 lngDestino = lngVersion(p_DtbDestino);

    if (lngOrigen == lngDestino) {
        bool booIguales = false;
        // The whole file is about to become the program's, with its definitions. The lists are
        // compared item by item, so the same definitions in another order count as different.
        if (!qv::trap(kTranspasar, [&] { booIguales = colDefiniciones == p_DtbDestino->programDefinitions(); }))
            return false;
        if (!booIguales) {
            qv::MsgBox(QStringLiteral("Las consultas de la base de datos de la copia de seguridad no son las del "
                                      "programa, aunque su versión es la misma: no se recuperará."),
                       qv::vbInformation, kTranspasar);
            return false;
        }
        return QLM_FIC::booCopiarFichero(p_strBD_Origen, p_strBD_Destino);
    }

    // Each step runs only if the one before it succeeded, and the destination is written only by
    // the last copy. Until then the rows move in strCopiaTrabajo, so a failed transfer costs only
    // the temporary file.
    bool booResultado = booComprobarTablas(p_DtbDestino);
    QString strCopiaTrabajo;
    if (booResultado) {
        strCopiaTrabajo = gesdllext::clsFicTemporal().strCrear();
        booResultado = !strCopiaTrabajo.isEmpty() && QLM_FIC::booCopiarFichero(p_strBD_Destino, strCopiaTrabajo);
    }
    if (booResultado)
        booResultado = booCopiaRegistroTablas(p_strBD_Origen, strCopiaTrabajo);
    if (booResultado)
        booResultado = QLM_FIC::booCopiarFichero(strCopiaTrabajo, p_strBD_Destino);
    // Reached after success and failure alike; the name is still empty when the table check
    // failed, and then there is nothing to delete.
    BorrarTemporal(strCopiaTrabajo);
    return booResultado;
}

// Proves that the registered tables and the data base's are the same set: each table found must be
// registered, and then the counts must agree. With A, B and C registered and only A and B present,
// both names pass but 2 against 3 fails.
bool ClsConversionBD::booComprobarTablas(const DatabaseRef &p_Dtb)
{
    if (booTransferirTodas)
        return true;
    bool booResultado = false;
    qv::trap(kComprobarTablas, [&] {
        qint32 lngTablas = 0;
        for (const QString &strNombre : p_Dtb->tableNames()) {
            const QString strTabla = qv::vb::Trim(strNombre).toUpper();
            // System tables are skipped before counting, so they need no registration and do not
            // upset the count.
            if (strTabla.startsWith(QLatin1String("MSYS")))
                continue;
            ++lngTablas;
            if (!booTablaConsignada(strTabla)) {
                qv::MsgBox(QStringLiteral("No se encuentra la tabla '") + strTabla + QStringLiteral("'."),
                           qv::vbOKOnly);
                return;
            }
        }
        if (lngTablas != m_colTablas.count()) {
            qv::MsgBox(QStringLiteral("El número de tablas de la BD ") + QString::number(lngTablas) +
                           QStringLiteral(" es diferente al de tablas consignadas ") +
                           QString::number(m_colTablas.count()) + QStringLiteral("."),
                       qv::vbOKOnly);
            return;
        }
        booResultado = true;
    });
    return booResultado;
}

// Empties and refills the tables registered with data inside the work copy. The script is built
// whole before it runs, so a missing table or an unreadable field list throws while the rows are
// still untouched.
bool ClsConversionBD::booCopiaRegistroTablas(const QString &p_strBD_Origen, const QString &p_strCopiaTrabajo)
{
    return qv::trap(kCopiaRegistro, [&] {
        if (p_strCopiaTrabajo.isEmpty())
            throw qv::VbError::fileNotFound();
        const DatabaseRef trabajo = Database::open(p_strCopiaTrabajo, OpenFlag::Exclusive);
        // Attached before the transaction: the engine lets a file go only
        // once nothing reads it.
        qv::store::Attachment origen(*trabajo, p_strBD_Origen, kModoOrigen);
        // Kept apart so that every delete runs before the first insert; a delete that cascades
        // between tables cannot then take rows just brought in.
        QString strDeletes, strInserts;
        for (const Tabla &t : m_colTablas) {
            // A table registered without data keeps the rows of the program's own file.
            if (!t.booDatos)
                continue;
            if (!origen.hasTable(t.strTabla))
                throw qv::VbError(qv::store::kObjectNotFound,
                                  QStringLiteral("La copia de seguridad no tiene la tabla '") + t.strTabla +
                                      QStringLiteral("'."));
            // Rows move by field name: the destination's fields that the
            // copy has, in the destination's order.
            const QStringList colOrigen = origen.fieldNames(t.strTabla);
            // If the destination has ID, NOMBRE and ALTA and the origin nombre and ID, the list is
            // ID, NOMBRE. ALTA is left out of the insert and takes its default.
            QStringList colCampos;
            for (const QString &strCampo : trabajo->fieldNames(t.strTabla))
                if (colOrigen.contains(strCampo, Qt::CaseInsensitive))
                    colCampos << qv::store::sql::name(strCampo);
            // Added before the field test, so a table with no field in common ends up empty.
            strDeletes += QStringLiteral("DELETE FROM ") + qv::store::sql::name(t.strTabla) + QStringLiteral(";\n");
            if (colCampos.isEmpty())
                continue;
            const QString strLista = colCampos.join(QStringLiteral(", "));
            strInserts += QStringLiteral("INSERT INTO ") + qv::store::sql::name(t.strTabla) + QStringLiteral(" (") +
                          strLista + QStringLiteral(") SELECT ") + strLista + QStringLiteral(" FROM ") +
                          origen.table(t.strTabla) + QStringLiteral(";\n");
        }
        // One transaction, keys checked at its end: the deletes and the
        // appends hold together or nothing changes.
        trabajo->executeScript(strDeletes + strInserts);
        // The origin is let go and the work copy closed here because the caller next copies that
        // file's bytes over the destination.
        origen.detach();
        trabajo->close();
    });
}

bool ClsConversionBD::booTablaConsignada(const QString &p_strTabla) const
{
    return qv::resultOrFalse([&] { return m_colTablas.contains(qv::vb::Trim(p_strTabla).toUpper()); });
}

void ClsConversionBD::BorrarTemporal(const QString &p_strFichero)
{
    // A temporary file that cannot be deleted does not change the result of the transfer.
    if (!p_strFichero.isEmpty())
        qv::trapSilently([&] { QFile::remove(p_strFichero); });
}

} // namespace gescs
