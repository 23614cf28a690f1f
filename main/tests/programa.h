// The program's managers as its start-up builds them, for the tests of the
// taxpayer and return classes and the programs they start: the shipped
// reference data base (read-only) with the object definitions, connections,
// messages, code lists and error catalogue it holds, and a user data base.
// The shell's common procedures are done here as the shell does them, over
// the same managers.
#pragma once

#include <tuple>

#include <QFile>
#include <QString>

#include <memory>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "data/geserr/clsregerror.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "main/globales.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "validation/gesval/clsgesval847.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/store/database.h"

namespace programa_fixture {

inline QString referencia()
{
    return QStringLiteral(QV_APP_DIR "/VEDIZE06.MDB");
}

inline QString usuarioOriginal()
{
    return QStringLiteral(QV_APP_DIR "/DUZODA06.MDB");
}

class ProcedimientosPrueba : public tolve::ProcedimientosComunes
{
public:
    ProcedimientosPrueba(gesmen::clsGestorMensajes &p_Mensajes, std::shared_ptr<geserr::clsGestorErrores> p_Errores,
                         gesbas::clsInterfazAlmacDAO36 &p_Escritura)
        : m_Mensajes(p_Mensajes), m_Errores(std::move(p_Errores)), m_Escritura(p_Escritura)
    {
    }

    QString strObtenerMensaje(const QString &p_strGrupo, qint32 p_lngNumero, const QString &p_strIdioma) override
    {
        QString strTexto;
        qv::trap(QStringLiteral("Obtener Mensaje"),
                 [&] { strTexto = m_Mensajes.strMensajeInmediato(p_strGrupo, p_lngNumero, p_strIdioma); });
        return strTexto;
    }

    void MostrarError(geserr::clsListaErrores &p_objListaErrores, const QString &p_strIdioma,
                      const QString &p_strTitulo, QString &p_strProp) override
    {
        qv::trap(QStringLiteral("Mostrar Error"), [&] {
            const std::shared_ptr<geserr::clsRegError> error = p_objListaErrores.objPrimerError();
            if (!error)
                return;
            const QString strTexto = error->strMsgBox(m_Errores, p_strIdioma, p_strProp);
            qv::MsgBox(strTexto, qv::vbExclamation, p_strTitulo);
        });
    }

    bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                                   gessql::clsGestorConexSQL &p_GestorConexSQL,
                                   gesodao::clsgestorObjetos &p_GestorObjetos,
                                   gesbas::clsInterfazAlmacDAO36 *p_Interfaz) override
    {
        bool booCorrecto = false;
        qv::trap(QStringLiteral("Recuperar datos conexion"), [&] {
            gessql::SentenciasSQL sentencias;
            if (!p_GestorConexSQL.booGenerarSELECT(p_strConexion, p_Datos, p_GestorObjetos, sentencias) ||
                sentencias.isEmpty())
                return;
            gesbas::clsInterfazAlmacDAO36 &interfaz = p_Interfaz ? *p_Interfaz : m_Escritura;
            registrobas::ListaRegistros filas;
            if (!interfaz.booRecuperarDatosSQL(sentencias.item(1), filas, false) || filas.isEmpty())
                return;
            const qv::Variant resultado =
                p_GestorConexSQL.booBAS_MEM(p_strConexion, filas.item(1), p_Datos, p_GestorObjetos);
            booCorrecto = resultado.type() == qv::VarType::Boolean && resultado.asBool();
        });
        return booCorrecto;
    }

private:
    gesmen::clsGestorMensajes &m_Mensajes;
    std::shared_ptr<geserr::clsGestorErrores> m_Errores;
    gesbas::clsInterfazAlmacDAO36 &m_Escritura;
};

struct Programa
{
    // Opens the data bases and loads every manager; false at the first step
    // that fails.
    bool booIniciar(const QString &p_strUsuario, const QString &p_strReferencia = referencia())
    {
        if (!lectura.booConectar(p_strReferencia, false, true) || !escritura.booConectar(p_strUsuario, false, false) ||
            !objetos.booCargarGestorObjetos(lectura.Dtb, QStringLiteral("OBJETOS")) ||
            !conexiones.booCargarConexiones(lectura) ||
            !mensajes.booInicializar(p_strReferencia, QStringLiteral("CLS"), QStringLiteral("PAN")))
            return false;
        errores->strTablaErrores = QStringLiteral("LISTA_ERRORES");
        errores->strTablaMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        errores->strTablaObjetos = QStringLiteral("OBJETOS");
        errores->strBDL = p_strReferencia;
        if (!errores->booInicializar())
            return false;
        for (const auto &[nombre, campo, numerico, cas, eus, tabla] :
             {std::tuple{"SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "LISTA_SIGLAS"},
              std::tuple{"PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "LISTA_PROVINCIAS"},
              std::tuple{"PERIODOS", "CODIGO", false, "TXTCAS", "TXTEUS", "LISTA_PERIODOS"},
              std::tuple{"MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "LISTA_MESES"}})
            if (!lectura.booAgregarLista(nombre, campo, numerico, cas, eus, campo, tabla, *listas))
                return false;
        if (!procesador.booFormatos_Cargar(lectura.Dtb, QStringLiteral("MI_FORMATO_ENTRADA")))
            return false;
        return validaciones.booInicializar(objetosRef, listas, QStringLiteral("DECLARANTE"), QStringLiteral("DEC847"),
                                           QString());
    }

    gesbas::clsInterfazAlmacDAO36 lectura;
    gesbas::clsInterfazAlmacDAO36 escritura;
    std::shared_ptr<gesodao::clsgestorObjetos> objetosRef = std::make_shared<gesodao::clsgestorObjetos>();
    gesodao::clsgestorObjetos &objetos = *objetosRef;
    gessql::clsGestorConexSQL conexiones;
    gesmen::clsGestorMensajes mensajes;
    std::shared_ptr<geserr::clsGestorErrores> errores = std::make_shared<geserr::clsGestorErrores>();
    std::shared_ptr<gesbas::ListaListas> listas = std::make_shared<gesbas::ListaListas>();
    gesval::clsGesVal847 validaciones;
    gesficdao::clsProcesadorFicheros procesador;
    ProcedimientosPrueba procedimientos{mensajes, errores, escritura};
    tolve::Globales g{objetos, conexiones, escritura, validaciones, *errores, procesador, *listas, procedimientos};
};

} // namespace programa_fixture
