// The message manager: numbered bilingual messages of one data base, which it
// opens itself (shared, read-only) for its whole life. A global and a local
// group are loaded whole; any other group is answered one message at a time
// from the data base through a cache of at most 500 texts, the oldest dropped
// first. Cached texts are never refreshed until the next booInicializar.
#pragma once

#include <QString>

#include "data/gesmen/clstablamensajes.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/store/database.h"

namespace gesmen {

class QV_EXPORT clsGestorMensajes
{
public:
    clsGestorMensajes();
    ~clsGestorMensajes();
    clsGestorMensajes(const clsGestorMensajes &) = delete;
    clsGestorMensajes &operator=(const clsGestorMensajes &) = delete;

    // The table and its columns; set before booInicializar.
    QString strCampoCas = QStringLiteral("TXT_CAS");
    QString strCampoEus = QStringLiteral("TXT_EUS");
    QString strCampoObjeto = QStringLiteral("OBJETO");
    QString strCampoCodigo = QStringLiteral("CODIGO");
    QString strTabla = QStringLiteral("MENSAJES");

    // Opens the data base, loads both groups and empties the cache, each step
    // only after the ones before it succeeded.
    bool booInicializar(const QString &p_strBaseDatos, const QString &p_strTablaGlobal, const QString &p_strTablaLocal);
    // Replaces the local group; the current one again gives true at once.
    bool booCargarTablaMensajes(const QString &p_strNombre);
    // From a loaded group, else as strMensajeInmediato; trimmed.
    QString strMensaje(const QString &p_strObjeto, qint32 p_lngCodigo, const QString &p_strIdioma);
    // Through the cache and the data base, whatever groups are loaded; a
    // message that does not exist gives "" without a box.
    QString strMensajeInmediato(const QString &p_strObjeto, qint32 p_lngCodigo, const QString &p_strIdioma);

    // How many texts the cache keeps.
    static constexpr qsizetype kMaximoCache = 500;

private:
    bool booAbrirBaseDatos(const QString &p_strBaseDatos);
    bool booCargarTabla(const QString &p_strCodigo, clsTablaMensajes &p_objTabla);
    void CerrarBaseDatos();

    qv::store::DatabaseRef dtbMensajes;
    clsTablaMensajes objTablaGlobal;
    clsTablaMensajes objTablaLocal;
    qv::KeyedCollection<QString> colCache;
};

} // namespace gesmen
