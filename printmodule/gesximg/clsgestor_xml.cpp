// The filing-file generator: its format, its returns and its sections.
#include "printmodule/gesximg/clsgestor_xml.h"

#include <QDate>
#include <QTime>

#include "common/funcconversionycolecciones.h"
#include "common/qlm_bas.h"
#include "common/qlm_fic.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"
#include "printmodule/gesdllext/clsfictemporal.h"
#include "printmodule/gesximg/ficherotexto.h"

namespace gesximg {

namespace fc = FuncConversionYColecciones;

namespace {

// Loads a format table into sections of elements, turns a section into tagged lines, and writes
// each added return to a declarations file as it arrives. booCargarFormato has to run first,
// because booGenerarSeccion looks its sections up in m_colFormato. From there a section passes
// through AgregarCampo, which groups it by table, and strValorElemento, which finds each value,
// before EscribirSeccion writes the lines. Errors are trapped step by step, so one bad column or
// element costs only itself; a declarations file that fails to open or close is remembered in
// m_booDeclaracionesIncompletas.
const QString kComun = QStringLiteral("SEC_COMUN");

QString campo(const registrobas::RegistroBAS &p_Fila, const QString &p_strCampo)
{
    return p_Fila.item(p_strCampo);
}

// The folder of this library, where DEVURU.TXT is left by default.
QString carpetaBiblioteca()
{
    // The address of a static object lies inside this library's own module, which is what lets the
    // folder be looked up from it; a stack or heap address would belong to no module.
    static const int ancla = 0;
    return qv::sys::moduleFolder(&ancla);
}

} // namespace

QString strEtiquetaApertura(const QString &p_strNombre, const QString &p_strAtributo, const QString &p_strValor)
{
    // Without an attribute name the value is ignored. With DECLAR, NAME and 1 the tag reads DECLAR
    // NAME='1'; the value goes in as it is, so a single quote in it would end the attribute early.
    if (p_strAtributo.isEmpty())
        return u'<' + p_strNombre + u'>';
    return u'<' + p_strNombre + u' ' + p_strAtributo + QStringLiteral("='") + p_strValor + QStringLiteral("'>");
}

QString strEtiquetaCierre(const QString &p_strNombre)
{
    return QStringLiteral("</") + p_strNombre + u'>';
}

QString strLineaRegistro(qint32 p_lngOrden, const QString &p_strTexto)
{
    return strEtiquetaApertura(QStringLiteral("SUBREG"), QStringLiteral("ORDEN"), QString::number(p_lngOrden)) +
           p_strTexto + strEtiquetaCierre(QStringLiteral("SUBREG"));
}

// The two steps are trapped apart, so a failure to create the temporary file still leaves
// strDEVURU set. In that case m_strFicheroDeclaraciones stays empty, which the destructor tests
// for.
clsGestor_XML::clsGestor_XML()
{
    qv::trapSilently([&] { m_strFicheroDeclaraciones = gesdllext::clsFicTemporal().strCrear(); });
    qv::trapSilently([&] { strDEVURU = QLM_FIC::strComponerRuta(carpetaBiblioteca(), QStringLiteral("DEVURU.TXT")); });
}

// Separate traps keep an error from leaving the destructor, and let the declarations file be
// deleted even when removing the print files failed.
clsGestor_XML::~clsGestor_XML()
{
    qv::trapSilently([&] { BorrarFicherosImpresos(); });
    qv::trapSilently([&] {
        if (!m_strFicheroDeclaraciones.isEmpty())
            QLM_FIC::BorrarFichero(m_strFicheroDeclaraciones);
    });
}

// Reads each column in a trap of its own: one that is missing or cannot be converted leaves that
// member at its default, and the element still joins the section.
void clsGestor_XML::AgregarElementoFormato(ListaCampos &p_colCampos, const registrobas::RegistroBAS &p_Fila)
{
    const QString strTitulo = QStringLiteral("Agregar Elemento Formato");
    auto objCampo = std::make_shared<clsCampo_XML>();
    auto leer = [&](auto &&paso) { qv::trap(strTitulo, paso); };
    leer([&] { objCampo->strNombre = qv::trimmedUpper(campo(p_Fila, QStringLiteral("NOMBRE"))); });
    leer([&] { objCampo->lngContador = fc::lngPAN_MEM(campo(p_Fila, QStringLiteral("CONTADOR"))); });
    // Only trimmed, unlike the names around it, because this text is written to the file as it
    // stands and its case must survive.
    leer([&] { objCampo->strVDefecto = qv::vb::Trim(campo(p_Fila, QStringLiteral("VALOR"))); });
    leer([&] { objCampo->strObjeto = qv::trimmedUpper(campo(p_Fila, QStringLiteral("OBJETO"))); });
    leer([&] { objCampo->strPropiedad = qv::trimmedUpper(campo(p_Fila, QStringLiteral("PROPIEDAD"))); });
    leer([&] { objCampo->booTratable = fc::strBooleanPAN_MEM(campo(p_Fila, QStringLiteral("TRATABLE"))); });
    leer([&] { objCampo->booImprimible = fc::strBooleanPAN_MEM(campo(p_Fila, QStringLiteral("IMPRIMIBLE"))); });
    leer([&] { objCampo->strFTO_XML = qv::trimmedUpper(campo(p_Fila, QStringLiteral("TIPO_DATO"))); });
    leer([&] { objCampo->lngLongitud = fc::lngPAN_MEM(campo(p_Fila, QStringLiteral("LONGITUD"))); });
    leer([&] { objCampo->strTabla = qv::trimmedUpper(campo(p_Fila, QStringLiteral("TABLA"))); });
    leer([&] { objCampo->strFormatoNombre = qv::trimmedUpper(campo(p_Fila, QStringLiteral("FTO"))); });
    leer(
        [&] { objCampo->booBiling = qv::trimmedUpper(campo(p_Fila, QStringLiteral("BILING"))) == QLatin1String("S"); });
    // Set before the read because the class default is false: an unreadable GENERABLE, like any
    // value other than N, leaves the element in the output.
    objCampo->booGenerable = true;
    leer([&] {
        objCampo->booGenerable = qv::trimmedUpper(campo(p_Fila, QStringLiteral("GENERABLE"))) != QLatin1String("N");
    });
    // Added without a key, so a section may hold two elements of the same name.
    p_colCampos.add(objCampo);
}

// Clears the old format before anything can fail, so a failed query leaves no sections at all. A
// false result can also mean a partial load, in which the sections that were added remain. The
// ORDEN sort matters twice: it fixes the order of the elements, and sections are recognised only
// by TIPO_REG changing from one row to the next.
bool clsGestor_XML::booCargarFormato(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla)
{
    const QString strTitulo = QStringLiteral("booCargarFormato");
    m_colFormato.clear();
    QString strSQL;
    if (!qv::trap(strTitulo, [&] {
            strSQL = QStringLiteral("SELECT * FROM ") + qv::store::sql::name(p_strTabla) +
                     QStringLiteral(" ORDER BY [ORDEN]");
        }))
        return false;
    const auto filas = QLM_BAS::colConsultaDAO(p_Dtb, strSQL, 0, QString());
    if (!filas) {
        qv::MsgBox(QStringLiteral("Error al cargar el formato XML."), qv::vbInformation);
        return false;
    }
    bool booResultado = true;
    QString strSeccion;
    auto lista = std::make_shared<ListaCampos>();
    // A section is closed when another begins; one whose rows come back
    // later cannot be added twice, and the rows of its second run are lost.
    auto cerrar = [&] {
        if (!strSeccion.isEmpty() && !qv::trap(strTitulo, [&] { m_colFormato.add(lista, strSeccion); }))
            booResultado = false;
    };
    for (const registrobas::RegistroBAS &fila : std::as_const(*filas)) {
        QString strTipo;
        // A row whose type cannot be read is skipped without touching strSeccion, so the next row
        // of the same section goes on filling the same list.
        if (!qv::trap(strTitulo, [&] { strTipo = qv::trimmedUpper(campo(fila, QStringLiteral("TIPO_REG"))); })) {
            booResultado = false;
            continue;
        }
        // strSeccion starts empty, so the first typed row closes nothing. Rows with a blank type
        // gather in a list that cerrar never adds, and are dropped without turning the result
        // false.
        if (strTipo != strSeccion) {
            cerrar();
            lista = std::make_shared<ListaCampos>();
            strSeccion = strTipo;
        }
        AgregarElementoFormato(*lista, fila);
    }
    // The last section has no following row to close it.
    cerrar();
    return booResultado;
}

// Sorts elements into groups by table, creating a group when its first element appears. Elements
// A, T (table X) and B give SEC_COMUN with A and B, then SEC_COMUN_X with T, so a plain element
// can be written ahead of a table element that preceded it in the format.
void clsGestor_XML::AgregarCampo(ListaGrupos &p_colGrupos, const std::shared_ptr<clsCampo_XML> &p_Campo)
{
    qv::trapSilently([&] {
        const QString strClave = p_Campo->booCampoTabla() ? kComun + u'_' + p_Campo->strTabla : kComun;
        GrupoCampos *grupo = p_colGrupos.find(strClave);
        if (!grupo) {
            p_colGrupos.add(GrupoCampos{strClave, p_Campo->strTabla, ListaCampos()}, strClave);
            // Fetched again because the collection holds its own group; the element has to go into
            // that one.
            grupo = &p_colGrupos.item(strClave);
        }
        grupo->CAMPOS.add(p_Campo);
    });
}

// Tries the sources in a fixed order: the fixed value, the names with a meaning of their own, then
// the row's data. A fixed value therefore wins even for an element named HASH. The names compare
// in capitals because loading put them in capitals.
QString clsGestor_XML::strValorElemento(const clsCampo_XML &p_Campo, const qv::Collection *p_Fila,
                                        const QString &p_strMarca)
{
    // A capital V alone means empty on purpose: it returns before the data lookup, so no box
    // appears for it.
    if (qv::vb::Trim(p_Campo.strVDefecto) == QLatin1String("V"))
        return QString();
    if (!p_Campo.strVDefecto.isEmpty())
        return p_Campo.strVDefecto;
    if (p_Campo.strNombre == QLatin1String("FCREAC"))
        return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    if (p_Campo.strNombre == QLatin1String("HCREAC"))
        return QTime::currentTime().toString(QStringLiteral("HHmmss"));
    if (p_Campo.strNombre == QLatin1String("HASH"))
        return p_strMarca;
    // A counter of 505 looks for the key K_505. A null row counts as a row without the key.
    const qv::Variant *valor =
        p_Fila ? p_Fila->find(QStringLiteral("K_") + QString::number(p_Campo.lngContador)) : nullptr;
    if (!valor) {
        // The flag only silences the box; either way the element comes out empty.
        if (!booDesarrollo)
            qv::MsgBox(QStringLiteral("Elemento no tratado:") + p_Campo.strNombre, qv::vbInformation,
                       QStringLiteral("Generar Sección"));
        return QString();
    }
    return qv::vb::CStr(*valor);
}

QStringList clsGestor_XML::booGenerarSeccion(const QString &p_strSeccion, const qv::Collection *p_Datos,
                                             const qv::Collection *p_DatosTablas, bool p_booPlana,
                                             const QString &p_strMarca)
{
    const QString strTitulo = QStringLiteral("Generar sección");
    QStringList lineas;
    ListaGrupos grupos;
    // If the section cannot be fetched, the groups stay empty and the result has no lines.
    qv::trap(strTitulo, [&] {
        for (const std::shared_ptr<clsCampo_XML> &objCampo : *m_colFormato.item(p_strSeccion))
            AgregarCampo(grupos, objCampo);
    });
    for (const GrupoCampos &grupo : std::as_const(grupos)) {
        // The rows of the group: the data itself, or the table's rows
        // numbered from 1.
        QList<const qv::Collection *> filas;
        if (grupo.TABLA.isEmpty()) {
            // A plain group runs exactly once, even when p_Datos is null, so its fixed values are
            // still written.
            filas << p_Datos;
        } else {
            const qv::Variant *lista = p_DatosTablas ? p_DatosTablas->find(grupo.TABLA) : nullptr;
            if (!lista || !lista->isObject() || !lista->asObject()) {
                qv::MsgBox(QStringLiteral("No se pudo recuperar la lista de datos de la tabla '") + grupo.TABLA +
                               QStringLiteral("'."),
                           qv::vbInformation);
                // Only this table's group is left out; the other groups are still written.
                continue;
            }
            // An entry that is no collection becomes a null row instead of being skipped, so the
            // rows after it keep their numbers.
            for (const qv::Variant &fila : std::as_const(*lista->asObject()))
                filas << (fila.isObject() ? fila.asObject().get() : nullptr);
        }
        for (qsizetype lngFila = 1; lngFila <= filas.size(); ++lngFila) {
            for (const std::shared_ptr<clsCampo_XML> &objCampo : grupo.CAMPOS) {
                if (!objCampo->booGenerable)
                    continue;
                // One trap per element, so an error loses that line and no other.
                qv::trap(strTitulo, [&] {
                    QString strNombre = objCampo->strNombre;
                    // The row number makes repeated names distinct: for row 3, CASILLA becomes
                    // CASILLA3 without a picture and CASILLA03 with the picture 00.
                    if (objCampo->booCampoTabla())
                        strNombre += objCampo->strFormatoNombre.isEmpty()
                                         ? QString::number(lngFila)
                                         : qv::vb::Format(qv::Variant(qint32(lngFila)), objCampo->strFormatoNombre);
                    const QString strValor = strValorElemento(*objCampo, filas[lngFila - 1], p_strMarca);
                    // Blanks alone count as empty and give the short form, but any other value is
                    // written with its outer blanks kept.
                    const bool booCorta = qv::vb::Trim(strValor).isEmpty();
                    QString strLinea;
                    // The flat form uses the element's name as the tag; the other puts it in the
                    // ID of a CMP tag, together with the IMP and PRC flags as S or N.
                    if (p_booPlana) {
                        strLinea = booCorta ? u'<' + strNombre + QStringLiteral(" />")
                                            : strEtiquetaApertura(strNombre) + strValor + strEtiquetaCierre(strNombre);
                    } else {
                        strLinea = QStringLiteral("<CMP ID='") + strNombre + QStringLiteral("' IMP='") +
                                   (objCampo->booImprimible ? u'S' : u'N') + QStringLiteral("' PRC='") +
                                   (objCampo->booTratable ? u'S' : u'N') + u'\'';
                        strLinea += booCorta ? QStringLiteral(" />") : u'>' + strValor + QStringLiteral("</CMP>");
                    }
                    lineas << strLinea;
                });
            }
        }
    }
    return lineas;
}

void clsGestor_XML::EscribirSeccion(const QString &p_strSeccion, FicheroTexto &p_Fichero, const qv::Collection *p_Datos,
                                    const qv::Collection *p_DatosTablas, bool p_booPlana, const QString &p_strMarca)
{
    const QStringList lineas = booGenerarSeccion(p_strSeccion, p_Datos, p_DatosTablas, p_booPlana, p_strMarca);
    // Any section whose name begins with RP is looked up under its full name but written under the
    // plain tag RP. A section without lines still gets both tags.
    const QString strEtiqueta = p_strSeccion.startsWith(QLatin1String("RP")) ? QStringLiteral("RP") : p_strSeccion;
    p_Fichero.EscribirLinea(strEtiquetaApertura(strEtiqueta));
    for (const QString &strLinea : lineas)
        p_Fichero.EscribirLinea(strLinea);
    p_Fichero.EscribirLinea(strEtiquetaCierre(strEtiqueta));
}

// Keeps the reference, so later changes the caller makes to the collection show here too. The flag
// lets colObtenerMAC_RP tell that nothing was ever added from a number out of range.
void clsGestor_XML::AgregarMAC_RP(const qv::CollectionRef &p_Datos, bool p_booPresentador)
{
    qv::trap(QStringLiteral("AgregarMAC_RP"), [&] {
        m_booMAC_RP = true;
        (p_booPresentador ? m_colPresentador : m_colDeclarantes).add(p_Datos);
    });
}

// Writes the return first and registers it afterwards, whether or not the writing worked, so the
// collections stay in step with the calls.
void clsGestor_XML::AddDeclaracion(const qv::CollectionRef &p_Datos, const qv::CollectionRef &p_colDatosTablas,
                                   const qv::CollectionRef &p_colPDF, bool p_booPresentador,
                                   const QString &p_strFicheroCoordenadas)
{
    const QString strTitulo = QStringLiteral("Añadir declaración");
    FicheroTexto fichero;
    bool booEscrita = fichero.AbrirFichero(m_strFicheroDeclaraciones);
    if (booEscrita) {
        qv::trap(strTitulo, [&] {
            // The number is the count of returns already registered plus one, so this has to come
            // before colPDF grows: the first return gets 1.
            fichero.EscribirLinea(strEtiquetaApertura(QStringLiteral("DECLAR"), QStringLiteral("NAME"),
                                                      QString::number(colPDF.count() + 1)));
            // RI is written flat and without table rows, so an element of a table in that section
            // would bring up the box about missing table data.
            EscribirSeccion(QStringLiteral("RI"), fichero, p_Datos.get(), nullptr, true, QString());
            EscribirSeccion(strNomRegistroP, fichero, p_Datos.get(), p_colDatosTablas.get(), false, QString());
            fichero.EscribirLinea(strEtiquetaCierre(QStringLiteral("DECLAR")));
        });
        // Outside the trap, so the file is closed even when writing a section raised an error.
        booEscrita = fichero.CerrarFichero();
    }
    if (!booEscrita)
        m_booDeclaracionesIncompletas = true;
    qv::trap(strTitulo, [&] { colPDF.add(p_colPDF); });
    AgregarMAC_RP(p_Datos, p_booPresentador);
    // A blank name is added as well, which keeps positions here equal to those in colPDF.
    qv::trap(strTitulo, [&] { colFicherosImpresos.add(p_strFicheroCoordenadas); });
}

// The presenter is always item 1, whatever p_lngDeclarante says. Returns added with the presenter
// flag are not counted among the others: after a presenter, A and B, number 2 is B.
qv::CollectionRef clsGestor_XML::colObtenerMAC_RP(bool p_booPresentador, qint32 p_lngDeclarante)
{
    qv::CollectionRef resultado;
    qv::trap(QStringLiteral("colObtenerMAC_RP"), [&] {
        if (!m_booMAC_RP) {
            qv::MsgBox(QStringLiteral("No se ha agregado ningún MAC_RP al objeto"), qv::vbOKOnly);
            return;
        }
        const qint32 lngNumero = p_booPresentador ? 1 : p_lngDeclarante;
        const auto &lista = p_booPresentador ? m_colPresentador : m_colDeclarantes;
        if (lngNumero < 1 || lngNumero > lista.count()) {
            qv::MsgBox(QStringLiteral("No se encuentra el MAC_RC número ") + QString::number(lngNumero) +
                           QStringLiteral(". (Número de MAC_RP cargados= ") + QString::number(lista.count()) +
                           QStringLiteral(" )."),
                       qv::vbInformation);
            return;
        }
        resultado = lista.item(lngNumero);
    });
    return resultado;
}

// Splits at the first character of p_strSeparador only; with an empty separator the whole text is
// one part. Tabs and line ends are dropped before the separator is compared, so none of them can
// serve as one. On an error the result is false and the parts found so far remain.
bool clsGestor_XML::DescomponerRegistro(const QString &p_strRegistro, qv::KeyedCollection<QString> &p_colPartes,
                                        const QString &p_strSeparador, qint32 p_lngMinimo)
{
    return qv::trap(QStringLiteral("DescomponerRegistro"), [&] {
        p_colPartes.clear();
        QString strParte;
        for (const QChar c : p_strRegistro) {
            if (c == u'\t' || c == u'\n' || c == u'\r')
                continue;
            if (!p_strSeparador.isEmpty() && c == p_strSeparador.at(0)) {
                p_colPartes.add(qv::vb::Trim(strParte));
                strParte.clear();
            } else {
                strParte += c;
            }
        }
        // A separator at the very end adds no empty part: with a semicolon, "A;B;" gives two
        // parts, while "A;;B" gives three with the middle one empty.
        if (!strParte.isEmpty())
            p_colPartes.add(qv::vb::Trim(strParte));
        // Pads with empty parts up to the minimum, so "A;B" with 4 gives two more. Extra parts are
        // not cut, and a minimum of 0 or less pads nothing.
        while (p_lngMinimo > 0 && p_colPartes.count() < p_lngMinimo)
            p_colPartes.add(QString());
    });
}

// A missing object or property, or a failed conversion, ends in the trap and yields an empty text.
QString clsGestor_XML::strFormatearValorXML(const qv::Collection &p_colObjetos, const clsCampo_XML &p_Campo)
{
    QString strResultado;
    qv::trap(QStringLiteral("Formatear valor XML"), [&] {
        const qv::Collection &objeto = p_colObjetos.item(p_Campo.strObjeto).asCollection();
        const QString strValor = qv::vb::Trim(qv::vb::CStr(objeto.item(p_Campo.strPropiedad)));
        if (strValor.isEmpty())
            return;
        // Text that is not a number counts as zero, so NUM and CUR leave it empty and never reach
        // their own conversions.
        auto esCero = [&] {
            bool booCero = false;
            if (!qv::trapSilently([&] { booCero = qv::vb::CDbl(qv::Variant(strValor)) == 0; }))
                return true;
            return booCero;
        };
        const QString &strTipo = p_Campo.strFTO_XML;
        if (strTipo == QLatin1String("STR")) {
            strResultado = fc::strStringMEM_PAN(strValor, p_Campo.lngLongitud, QString());
        } else if (strTipo == QLatin1String("COD")) {
            // No zero test here: a code of zero is still formatted to the element's length, where
            // NUM and CUR would leave it empty.
            strResultado =
                fc::strLongMEM_PAN(qv::vb::CLng(qv::Variant(strValor)), p_Campo.lngLongitud, true, false, true);
        } else if (strTipo == QLatin1String("NUM")) {
            if (!esCero())
                strResultado = fc::strLongMEM_PAN(qv::vb::CLng(qv::Variant(strValor)), 0, false, false, false);
        } else if (strTipo == QLatin1String("CUR")) {
            if (!esCero())
                strResultado = fc::strCurrencyMEM_PAN(
                    qv::vb::CCur(qv::Variant(strValor)) / qv::Currency::fromUnits(100), true, 2, false);
        } else {
            // An unknown type passes the trimmed value through unchanged.
            strResultado = strValor;
        }
    });
    return strResultado;
}

} // namespace gesximg
