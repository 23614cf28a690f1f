// The windows that the document classes and services open but that live
// with the windows' own sources: each is one call that makes the window,
// shows it modally and releases it. The library's window sources define
// them; until they do, each default shows nothing (ventanas.cpp). Tests put
// their own in place through testhooks.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

#include "documents/daqv06/documentos.h"

class QWidget;

namespace daqv06 {

// The document's hub (F_RECTIF, F_REQUER, F_RECURSO by
// p_Documento.definicion().tipo): create, Inicializar(p_Documento,
// p_colContribuyente, p_colRepresentante, p_strIdioma, p_strModelo), modal
// show, release. p_strIdioma is one letter.
void MostrarHub(clsDocumento &p_Documento, colDatosPersona &p_colContribuyente, colDatosPersona &p_colRepresentante,
                const QString &p_strIdioma, const QString &p_strModelo);

// The saved-documents list F_LISTA: Inicializar with the three kind flags,
// the NIF filter ("" none), the caption and the language, modal show; gives
// its lngSecuencia (0 when nothing was chosen) and releases it.
qint32 lngElegirDocumento(bool p_booRectificaciones, bool p_booRequerimientos, bool p_booRecursos,
                          const QString &p_strNif, const QString &p_strTitulo, const QString &p_strIdioma);

// The print options F_IMPRESORA with strIdioma and booAdministracion, modal
// show. When booAceptarPulsado: True, and p_Valores holds
// strValorParametro of at least "LOC", "FEC", "IMP", "INT" (and "ADM" when
// the administration copies are offered); else False and p_Valores as it
// was. Released in both cases.
bool booMostrarOpcionesImpresion(const QString &p_strIdioma, bool p_booAdministracion,
                                 QHash<QString, QString> &p_Valores);

namespace testhooks {
// Each one, when set, runs in place of the window (empty: the window again).
void setMostrarHub(
    std::function<void(clsDocumento &, colDatosPersona &, colDatosPersona &, const QString &, const QString &)> p_Hook);
void setElegirDocumento(
    std::function<qint32(bool, bool, bool, const QString &, const QString &, const QString &)> p_Hook);
void setOpcionesImpresion(std::function<bool(const QString &, bool, QHash<QString, QString> &)> p_Hook);
} // namespace testhooks

namespace ventanas {
// What the library calls: the test's hook when one is set, else the window.
void MostrarHub(clsDocumento &p_Documento, colDatosPersona &p_colContribuyente, colDatosPersona &p_colRepresentante,
                const QString &p_strIdioma, const QString &p_strModelo);
qint32 lngElegirDocumento(bool p_booRectificaciones, bool p_booRequerimientos, bool p_booRecursos,
                          const QString &p_strNif, const QString &p_strTitulo, const QString &p_strIdioma);
bool booMostrarOpcionesImpresion(const QString &p_strIdioma, bool p_booAdministracion,
                                 QHash<QString, QString> &p_Valores);
} // namespace ventanas

} // namespace daqv06
