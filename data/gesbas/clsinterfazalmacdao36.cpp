// The store interface: thin forwarding to the engine wrapper on its own
// handle, plus the code-list reader and the condition builder. Forwarding
// members trap their own failures silently; the wrapper shows the boxes.
#include "data/gesbas/clsinterfazalmacdao36.h"

#include "common/qlm_bas.h"
#include "data/gesbas/clssgbd.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"

namespace gesbas {

using qv::MsgBox;

// The constructor and destructor are defined here because the header only declares clsSGBD, and a
// unique_ptr needs the complete type to delete it.
clsInterfazAlmacDAO36::clsInterfazAlmacDAO36() : objSGBD(std::make_unique<clsSGBD>()) {}

clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36()
{
    // The wrapper can go first because CerrarBD works on Dtb alone.
    objSGBD.reset();
    CerrarBD();
}

// The failure's number and text stay in objSGBD until the next statement resets them, so
// booClaveDuplicada must be read before another booEjecutarSQL runs.
bool clsInterfazAlmacDAO36::booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado)
{
    return qv::resultOrFalse(
        [&] { return objSGBD->booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, Dtb); });
}

bool clsInterfazAlmacDAO36::booClaveDuplicada() const
{
    return objSGBD->booClaveDuplicada();
}

bool clsInterfazAlmacDAO36::booConectar(const QString &p_strBD, bool p_booExclusivo, bool p_booSoloLectura)
{
    // The old handle is closed before the new open, so that an exclusive open of the same file
    // does not collide with this object's own handle. A failing close is ignored and the open is
    // still tried.
    if (Dtb)
        qv::trapSilently([&] { Dtb->close(); });
    // p_booExclusivo goes in twice: first as the open mode, last as the wrapper's silent flag. A
    // failed exclusive open therefore returns false at once, without the Retry/Cancel box.
    return qv::resultOrFalse(
        [&] { return objSGBD->booAbrirBaseDatos(Dtb, p_strBD, p_booExclusivo, p_booSoloLectura, p_booExclusivo); });
}

bool clsInterfazAlmacDAO36::booAgregarLista(const QString &p_strNombre, const QString &p_strCampoCodigo,
                                            bool p_booCodigoNumerico, const QString &p_strCampoDesCas,
                                            const QString &p_strCampoDesEus, const QString &p_strCampoOrden,
                                            const QString &p_strTabla, ListaListas &p_Listas, bool p_booKeyOrden)
{
    // The list is built aside and moved into p_Listas only when complete, so a failed read leaves
    // p_Listas as it was.
    ListaCodigos lista;
    if (!booCrearLista(p_strCampoCodigo, p_booCodigoNumerico, p_strCampoDesCas, p_strCampoDesEus, p_strCampoOrden,
                       p_strTabla, p_booKeyOrden, lista))
        return false;
    // Names differing only in case or outer spaces give the same key: " paises" and "PAISES" both
    // become PAISES, and the second add fails.
    const QString strClave = qv::trimmedUpper(p_strNombre);
    return qv::trap(QStringLiteral("Agregar Lista"), [&] { p_Listas.add(std::move(lista), strClave); });
}

bool clsInterfazAlmacDAO36::booCrearLista(const QString &p_strCampoCodigo, bool p_booCodigoNumerico,
                                          const QString &p_strCampoDesCas, const QString &p_strCampoDesEus,
                                          const QString &p_strCampoOrden, const QString &p_strTabla, bool p_booKeyOrden,
                                          ListaCodigos &p_Lista)
{
    // The order of these adds fixes the positions read below: 1 code, 2 and 3 the descriptions, 4
    // the order field, which is selected only when it has to form the key.
    ListaNombres campos;
    campos.add(p_strCampoCodigo);
    campos.add(p_strCampoDesCas);
    campos.add(p_strCampoDesEus);
    if (p_booKeyOrden)
        campos.add(p_strCampoOrden);
    ListaNombres tablas;
    tablas.add(p_strTabla);
    ListaNombres orden;
    orden.add(p_strCampoOrden);

    ListaRegistros filas;
    // The empty option list means no condition, so the whole table is read.
    if (!booRecuperarDatos(campos, tablas, ListaOpciones(), orden, filas))
        return false;

    return qv::trap(QStringLiteral("Crear Lista"), [&] {
        for (const RegistroBAS &fila : filas) {
            QString strCodigo = qv::trimmedUpper(fila.item(1));
            // Val and CStr bring numeric codes to one spelling: "007" becomes "7", and a text with
            // no leading number becomes "0".
            if (p_booCodigoNumerico)
                strCodigo = qv::vb::CStr(qv::vb::Val(strCodigo));
            ItemCodigo item;
            item.add(strCodigo, QStringLiteral("CODIGO"));
            item.add(fila.item(2), QStringLiteral("DES_CAS"));
            item.add(fila.item(3), QStringLiteral("DES_EUS"));
            // Code 7 gets the key K_7; with p_booKeyOrden and order value 3 it gets K_3 instead.
            // The chosen field must be unique in the table, since a repeated key makes add fail
            // and ends the load with false.
            const QString strClave = QStringLiteral("K_") + (p_booKeyOrden ? fila.item(4) : strCodigo);
            p_Lista.add(std::move(item), strClave);
        }
    });
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const QString &p_strSQL, ListaRegistros &p_Datos, bool p_booIndexar)
{
    return qv::resultOrFalse([&] {
        // Left empty on purpose: the wrapper then fills it with the record set's own field names,
        // so every field is read. The other empty lists play no part while p_strSQL has text.
        ListaNombres campos;
        return objSGBD->booRecuperarDatos_Extendida(Dtb, campos, ListaNombres(), QString(), ListaNombres(), p_Datos,
                                                    p_strSQL, p_booIndexar);
    });
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const QString &p_strNombreQuery,
                                                 const ParametrosQuery &p_colParametrosQuery,
                                                 ListaRegistros &p_colResultado)
{
    return qv::resultOrFalse(
        [&] { return objSGBD->booObtenerDatosQuery(Dtb, p_strNombreQuery, p_colParametrosQuery, p_colResultado); });
}

// Joins one equality per option with AND, so a numeric option EDAD with value 5 adds [EDAD]=5. An
// empty option list gives an empty text, which means no condition and is not a failure; only
// nullopt is.
std::optional<QString> clsInterfazAlmacDAO36::strConstruirWhere(const ListaOpciones &p_Opciones)
{
    const QString strTitulo = QStringLiteral("Construir Where");
    auto leerValor = [&](const OpcionConsulta &opcion, const char *clave) {
        qv::Variant varValor;
        qv::trap(strTitulo, [&] { varValor = opcion.item(QString::fromLatin1(clave)); });
        return varValor;
    };
    auto texto = [&](const qv::Variant &varValor) {
        QString strTexto;
        qv::trap(strTitulo, [&] { strTexto = varValor.toString(); });
        return strTexto;
    };

    QString strWhere;
    for (const OpcionConsulta &opcion : p_Opciones) {
        const QString strCampo = texto(leerValor(opcion, "CAMPO"));
        const QString strTipo = texto(leerValor(opcion, "TIPO"));
        const qv::Variant varValor = leerValor(opcion, "VALOR");
        QString strValor;
        // Only the exact text NUMERICO selects the number branch; any other type, an empty one
        // included, is written as a text literal.
        if (strTipo == QStringLiteral("NUMERICO")) {
            // A value that is no number stops the whole condition. Leaving out just this option
            // would widen the result to records the caller did not ask for.
            std::optional<QString> strNumero = qv::store::sql::number(varValor);
            if (!strNumero) {
                MsgBox(QStringLiteral("El valor '") + texto(varValor) + QStringLiteral("' del campo '") + strCampo +
                           QStringLiteral("' no es numérico"),
                       qv::vbInformation, strTitulo);
                return std::nullopt;
            }
            strValor = *strNumero;
        } else {
            if (!qv::trap(strTitulo, [&] { strValor = qv::store::sql::text(texto(varValor)); }))
                return std::nullopt;
        }
        if (!strWhere.isEmpty())
            strWhere += QStringLiteral(" AND ");
        // A name with "]" would close its brackets early and change the statement.
        QString strNombre;
        if (!qv::trap(strTitulo, [&] { strNombre = qv::store::sql::name(strCampo); }))
            return std::nullopt;
        strWhere += strNombre + u'=' + strValor;
    }
    return strWhere;
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(const ListaNombres &p_Campos, const ListaNombres &p_Tablas,
                                              const ListaOpciones &p_Opciones, const ListaNombres &p_CamposOrdenacion,
                                              ListaRegistros &p_Datos)
{
    bool booResultado = false;
    if (!qv::trap(QStringLiteral("Recuperar Datos"), [&] {
            std::optional<QString> strWhere = strConstruirWhere(p_Opciones);
            // The wrapper normally empties p_Datos, but it is not reached here, so old rows are
            // cleared by hand. The early return leaves booResultado false although the trap itself
            // succeeds.
            if (!strWhere) {
                p_Datos.clear();
                return;
            }
            // The wrapper takes a list it may fill, so it gets a copy and the caller's p_Campos
            // stays constant.
            ListaNombres campos = p_Campos;
            booResultado =
                objSGBD->booRecuperarDatos(Dtb, campos, p_Tablas, *strWhere, p_CamposOrdenacion, p_Datos, QString());
        }))
        return false;
    return booResultado;
}

// May be called twice or without a data base. The handle is dropped even when closing fails, so
// Dtb is empty afterwards in either case.
void clsInterfazAlmacDAO36::CerrarBD()
{
    if (Dtb)
        qv::trapSilently([&] { Dtb->close(); });
    Dtb.reset();
}

bool clsInterfazAlmacDAO36::booValidarDisenoBaseDatos(ListaDiseno &p_Diseno)
{
    return qv::resultOrFalse([&] { return objSGBD->booValidarDisenoBaseDatos(Dtb, p_Diseno); });
}

bool clsInterfazAlmacDAO36::booCargarColeccion(ListaRegistros &p_Col, const QString &p_strSQL, qint32 p_lngMaximo)
{
    // Unconnected too: the row reader empties the collection and reports it.
    return qv::resultOrFalse([&] { return QLM_BAS::booBAS_CargarColeccion(Dtb, p_Col, p_strSQL, p_lngMaximo); });
}

} // namespace gesbas
