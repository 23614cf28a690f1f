// Loading a message table and putting its texts into windows. Filling a
// window passes over silently whatever a control lacks (a tag, a caption, a
// tooltip), one member at a time, so one control never stops the others.
#include "common/gesmsg/clsgesmsg.h"

#include <QCoreApplication>

#include "common/qlm_bas.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesmsg {

using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

#ifdef QV_GESMSG_TAG_ENTERO
inline namespace tag_entero {
#else
inline namespace con_prefijos {
#endif

namespace {

#ifndef QV_GESMSG_TAG_ENTERO
// The code after a prefix at the first character, trimmed and upper-cased;
// empty when the text does not begin with the prefix.
bool booCodigoTrasPrefijo(const QString &p_strTexto, QLatin1String p_strPrefijo, QString &p_strCodigo)
{
    if (!p_strTexto.startsWith(p_strPrefijo))
        return false;
    p_strCodigo = qv::trimmedUpper(QString(p_strPrefijo.size(), u' ') + p_strTexto.mid(p_strPrefijo.size()));
    return true;
}
#endif

} // namespace

clsGesMSG::clsGesMSG() = default;

clsGesMSG::~clsGesMSG()
{
    colMensajes.clear();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool clsGesMSG::booCargar(const qv::store::DatabaseRef &p_Dtb)
{
    bool booResultado = false;
    qv::trap(
        QString(),
        [&] {
            colMensajes.clear();
            const QString strSQL = QStringLiteral("SELECT ") + strCampoCas + u',' + strCampoEus + u',' +
                                   strCampoCodigo + QStringLiteral(" FROM ") + strTabla;
            ListaRegistros colFilas;
            if (!QLM_BAS::booBAS_CargarColeccion(p_Dtb, colFilas, strSQL, 0))
                return;
            colMensajes.reserve(colFilas.count());
            for (const RegistroBAS &regFila : colFilas) {
                TextosMensaje colTextos;
                colTextos.add(regFila.item(strCampoCas), QStringLiteral("C"));
                colTextos.add(regFila.item(strCampoEus), QStringLiteral("E"));
                const QString &strCodigo = regFila.item(strCampoCodigo);
                if (!colMensajes.tryAdd(std::move(colTextos), strCodigo))
                    throw qv::VbError(qv::VbError::duplicateKey().number(),
                                      QStringLiteral("El mensaje '") + strCodigo +
                                          QStringLiteral("' está repetido en la tabla ") + strTabla);
            }
            booResultado = true;
        },
        qv::vbInformation);
    return booResultado;
}

QString clsGesMSG::strMensaje(const QString &p_strCodigo) const
{
    if (const TextosMensaje *colTextos = colMensajes.find(p_strCodigo))
        if (const QString *strTexto = colTextos->find(strIdioma))
            return *strTexto;
    qv::MsgBox(QStringLiteral("No se pudo encontrar el mensaje '") + p_strCodigo + QStringLiteral("' en el idioma '") +
                   strIdioma + QStringLiteral("'."),
               qv::vbInformation);
    return QString();
}

#ifdef QV_GESMSG_TAG_ENTERO

void clsGesMSG::CargarMensajes(const qv::ui::Window &p_Form, const QString &p_strCodigoCaption) const
{
    qv::trapSilently([&] {
        if (!p_strCodigoCaption.isEmpty())
            p_Form.setCaption(strMensaje(p_strCodigoCaption));
        for (const qv::ui::Control &ctlControl : p_Form.controls()) {
            QString strTag;
            if (!qv::trapSilently([&] { strTag = ctlControl.tag(); }) || strTag.isEmpty())
                continue;
            // The tag as it stands names the message; a missing one leaves the caption empty.
            const QString strTexto = strMensaje(strTag);
            qv::trapSilently([&] { ctlControl.setCaption(strTexto); });
        }
    });
}

#else

void clsGesMSG::CargarMensajes(const qv::ui::Window &p_Form, const QString &p_strCodigoCaption,
                               bool p_booCargarMensajesConPrefijoMSG) const
{
    qv::trapSilently([&] {
        if (!p_strCodigoCaption.isEmpty())
            p_Form.setCaption(strMensaje(p_strCodigoCaption));
        for (const qv::ui::Control &ctlControl : p_Form.controls()) {
            QString strTag;
            qv::trapSilently([&] { strTag = qv::trimmedUpper(ctlControl.tag()); });
            QString strCodigo;
            const bool booConCodigo = p_booCargarMensajesConPrefijoMSG
                                          ? booCodigoTrasPrefijo(strTag, QLatin1String("MSG:"), strCodigo)
                                          : !(strCodigo = strTag).isEmpty();
            if (booConCodigo && !strCodigo.isEmpty()) {
                QString strTexto = strMensaje(strCodigo);
                if (strTexto.isEmpty())
                    strTexto = strCodigo;
                qv::trapSilently([&] { ctlControl.setCaption(strTexto); });
            }

            QString strToolTip;
            qv::trapSilently([&] { strToolTip = qv::trimmedUpper(ctlControl.toolTipText()); });
            QString strCodigoToolTip;
            if (!strToolTip.isEmpty() && booCodigoTrasPrefijo(strToolTip, QLatin1String("TTT:"), strCodigoToolTip)) {
                QString strTexto = strMensaje(strCodigoToolTip);
                if (strTexto.isEmpty())
                    strTexto = strCodigoToolTip;
                qv::trapSilently([&] { ctlControl.setToolTipText(strTexto); });
            }
        }
    });
}

#endif

} // namespace con_prefijos / tag_entero
} // namespace gesmsg
