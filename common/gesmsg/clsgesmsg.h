// The message loader: the texts of one message table in both languages, and
// the filling of a window's caption and its controls' captions and tooltips
// from them. One source, two builds: by default the build that takes a
// caption from a tag "MSG:code" (when its caller asks) and a tooltip from
// "TTT:code"; with QV_GESMSG_TAG_ENTERO (linked in through the source set
// qv_gesmsg_tag_entero) the older build that takes every tagged control's
// caption from its whole tag and leaves tooltips alone. The builds live in
// different inline namespaces, so two libraries carrying different builds
// never share a symbol.
#pragma once

#include <QString>

#include "platform/core/keyedcollection.h"
#include "platform/store/database.h"
#include "platform/ui/window.h"

namespace gesmsg {

#ifdef QV_GESMSG_TAG_ENTERO
inline namespace tag_entero {
#else
inline namespace con_prefijos {
#endif

// The two texts of a message: "C" Spanish, then "E" Basque.
using TextosMensaje = qv::KeyedCollection<QString>;
// Keyed by message code, in the order the table gave the rows.
using ListaMensajes = qv::KeyedCollection<TextosMensaje>;

class clsGesMSG
{
public:
    clsGesMSG();
    ~clsGesMSG();
    clsGesMSG(const clsGesMSG &) = delete;
    clsGesMSG &operator=(const clsGesMSG &) = delete;

    // The language key of the texts given: "C" Spanish, "E" Basque (any case).
    QString strIdioma = QStringLiteral("C");
    ListaMensajes colMensajes;
    QString strCampoCodigo = QStringLiteral("CODIGO");
    QString strCampoCas = QStringLiteral("DES_CAS");
    QString strCampoEus = QStringLiteral("DES_EUS");
    QString strTabla = QStringLiteral("MENSAJES");

    // Replaces the contents with the whole table; a code met twice stops the
    // load there, keeping the messages before it.
    bool booCargar(const qv::store::DatabaseRef &p_Dtb);
    // The text in strIdioma (which may be empty); "" after a box when the
    // code or the language is not there.
    QString strMensaje(const QString &p_strCodigo) const;

#ifdef QV_GESMSG_TAG_ENTERO
    void CargarMensajes(const qv::ui::Window &p_Form, const QString &p_strCodigoCaption) const;
#else
    void CargarMensajes(const qv::ui::Window &p_Form, const QString &p_strCodigoCaption,
                        bool p_booCargarMensajesConPrefijoMSG) const;
#endif
};

} // namespace con_prefijos / tag_entero
} // namespace gesmsg
