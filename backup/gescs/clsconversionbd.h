// The data base converter: puts a restored user data base in place of the
// program's. Every user data base carries its structure version in table
// T_VERSION. At equal versions the restored file replaces the program's
// whole; at different ones the program's file keeps its structure and its
// reference tables, and only the tables registered with data get the
// restored file's rows, field by field name, in one transaction whose keys
// are checked at its end. Either way the program's file is replaced only by
// the last step, a file copy written beside it and renamed in, so a failure
// or a kill leaves the old file or the new one.
//
// A restored file is a file from elsewhere: it is read with the engine's
// guard for foreign schemas, and refused before anything is replaced when
// its pages fail the engine's quick check, when its version cannot be read,
// or when, at equal versions, its views, stored queries or triggers are not
// the program's.
#pragma once

#include <QString>

#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/store/database.h"

namespace gescs {

class QV_EXPORT ClsConversionBD
{
public:
    // Skips the table checks of a transfer; every booAgregarTabla clears it.
    bool booTransferirTodas = false;

    // Registers a table (its name trimmed and in capitals) and whether its
    // rows are transferred; false, after its box, for a name already there.
    bool booAgregarTabla(const QString &p_strTabla, bool p_booTraspasarDatos);
    // The highest NUMERO of T_VERSION; 0, after its box, when it cannot be read.
    qint32 lngVersionBD(const QString &p_strBD);
    // Puts the origin (a restored data base) in place of the destination.
    bool booTranspasarDatos(const QString &p_strBD_Origen, const QString &p_strBD_Destino);
    // The same for a destination its caller holds open exclusively: its
    // version, its tables and its bytes are read through that handle, which
    // nothing else could open meanwhile.
    bool booTranspasarDatos(const QString &p_strBD_Origen, const QString &p_strBD_Destino,
                            const qv::store::DatabaseRef &p_DtbDestino);

private:
    struct Tabla
    {
        QString strTabla;
        bool booDatos = false;
    };

    qint32 lngVersion(const qv::store::DatabaseRef &p_Dtb);
    // The origin as a restore may take it: whole pages and a version.
    bool booComprobarOrigen(const QString &p_strBD_Origen, qint32 &p_lngVersion, QStringList &p_colDefiniciones);
    bool booComprobarTablas(const qv::store::DatabaseRef &p_Dtb);
    bool booCopiaRegistroTablas(const QString &p_strBD_Origen, const QString &p_strCopiaTrabajo);
    bool booTablaConsignada(const QString &p_strTabla) const;
    static void BorrarTemporal(const QString &p_strFichero);

    qv::KeyedCollection<Tabla> m_colTablas;
};

} // namespace gescs
