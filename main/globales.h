// What the taxpayer and return classes take from the main program's shell:
// its global managers and the common procedures of its start-up module. The
// shell makes the managers once at start-up and hands this set by
// reference; tests fill it with managers of their own. Nothing here owns
// what it names.
#pragma once

#include <QString>

#include <memory>

#include "data/gesbas/tiposalmacen.h"
#include "data/gesodao/objetomem.h"

namespace gesbas {
class clsInterfazAlmacDAO36;
}
namespace geserr {
class clsGestorErrores;
class clsListaErrores;
} // namespace geserr
namespace gesodao {
class clsgestorObjetos;
}
namespace gessql {
class clsGestorConexSQL;
}
namespace gesval {
class clsGesVal847;
}
namespace gesficdao {
class clsProcesadorFicheros;
}

namespace tolve {

// The shell's common procedures that these classes call.
class ProcedimientosComunes
{
public:
    virtual ~ProcedimientosComunes() = default;

    // The text of a numbered message of MENSAJES in the language; a failure
    // shows its box ("Obtener Mensaje") and gives the empty text.
    virtual QString strObtenerMensaje(const QString &p_strGrupo, qint32 p_lngNumero, const QString &p_strIdioma) = 0;
    // Shows the list's first grave error under the title, exclamation icon,
    // and puts its property's name into p_strProp; nothing without one.
    virtual void MostrarError(geserr::clsListaErrores &p_objListaErrores, const QString &p_strIdioma,
                              const QString &p_strTitulo, QString &p_strProp) = 0;
    // The connection's SELECT by key for the objects, run on the given store
    // (the user data base's when null), its first row moved into the
    // objects; no row is a failure.
    virtual bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                                           gessql::clsGestorConexSQL &p_GestorConexSQL,
                                           gesodao::clsgestorObjetos &p_GestorObjetos,
                                           gesbas::clsInterfazAlmacDAO36 *p_Interfaz) = 0;
};

// A set member that is the caller's own object, not a copy: the set sees
// and changes the caller's object and never owns it.
inline gesodao::ObjetoMEMRef prestado(gesodao::ObjetoMEM &p_Objeto)
{
    return gesodao::ObjetoMEMRef(gesodao::ObjetoMEMRef(), &p_Objeto);
}

struct Globales
{
    gesodao::clsgestorObjetos &goGestorObjetos;
    gessql::clsGestorConexSQL &goGestorConexSQL;
    // The store on the user data base, shared and writable.
    gesbas::clsInterfazAlmacDAO36 &goInterfazAlmacEscritura;
    gesval::clsGesVal847 &goGestorValidaciones;
    // Owned by a shared_ptr, as every error list keeps its manager.
    geserr::clsGestorErrores &goGestorErrores;
    // Loaded with the layouts of MI_FORMATO_ENTRADA.
    gesficdao::clsProcesadorFicheros &goProcesadorFicheros;
    const gesbas::ListaListas &gcolListas;
    ProcedimientosComunes &procedimientos;
};

} // namespace tolve
