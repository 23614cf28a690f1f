// The program's managers as its start-up builds them, for the tests of the
// taxpayer and return classes and the programs they start: the shipped
// reference data base (read-only) with the object definitions, connections,
// messages, code lists and error catalogue it holds, and a user data base.
// The shell's common procedures are the program's own, over the same
// managers.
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
#include "main/tolve_main.h"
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
    return QStringLiteral(QV_SHIPPED_DIR "/DUZODA06.MDB");
}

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
    tolve::ProcedimientosPrograma procedimientos{mensajes, errores, escritura};
    tolve::Globales g{objetos, conexiones, escritura, validaciones, *errores, procesador, *listas, procedimientos};
};

} // namespace programa_fixture
