// The list-view wrapper over the window model's list view. Each member runs
// as steps: a failing step shows its box (or nothing, for the silent members)
// and the member goes on or stops as its rules say. Numbers written to and
// read from the INI file and shown in rows use the fixed Spanish profile.
#include "common/listview/clslistview.h"

#include <QDateTime>

#include "common/qlm_fini.h"
#include "common/qlm_str.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/profile.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#ifndef QV_LISTVIEW_GESPRE
#include "platform/printer/printer.h"
#include "platform/ui/screen.h"
#endif

#include <QFileInfo>

namespace listview {

#if defined(QV_LISTVIEW_GESCS)
inline namespace gescs {
#elif defined(QV_LISTVIEW_GESPRE)
inline namespace gespre {
#else
inline namespace completo {
#endif

namespace {

using qv::ui::ColumnHeader;
using qv::ui::ListItem;
using qv::ui::ListView;
using qv::vb::Trim;

// The list view's constants.
constexpr int lvwReport = 3;
constexpr int lvwManual = 1;

// The folder of the binary this class is compiled into.
QString carpetaPropia()
{
    return qv::sys::moduleFolder(reinterpret_cast<const void *>(&carpetaPropia));
}

// Runs the steps of a member; once one has failed, the later ones are skipped.
class Pasos
{
public:
    explicit Pasos(QString p_strTitulo) : m_strTitulo(std::move(p_strTitulo)) {}
    template <class F> bool operator()(F &&step)
    {
        if (m_booFallo)
            return false;
        if (!qv::trap(m_strTitulo, std::forward<F>(step)))
            m_booFallo = true;
        return !m_booFallo;
    }
    bool booFallo() const { return m_booFallo; }

private:
    QString m_strTitulo;
    bool m_booFallo = false;
};

} // namespace

clsListView::clsListView() = default;
clsListView::~clsListView() = default;

const ListView &clsListView::lista() const
{
    if (!m_lvwLista)
        throw qv::VbError::objectNotSet();
    return *m_lvwLista;
}

void clsListView::booPermitirOrdenar(bool p_booValor)
{
    qv::trapSilently([&] { lista().control().setSorted(p_booValor); });
}

void clsListView::Conectar(const qv::ui::Control &p_Control, bool p_booInicializar, bool p_booPermitirOrdenar)
{
    const QString strTitulo = QStringLiteral("Conectar");
    m_lvwLista.reset();
    qv::trap(strTitulo, [&] { m_lvwLista.emplace(p_Control); });
    if (p_booInicializar) {
        qv::trap(strTitulo, [&] {
            const qv::ui::Control &c = lista().control();
            c.setHideSelection(false);
            c.setGridLines(true);
            c.setMultiSelect(true);
            c.setFullRowSelect(true);
            c.setView(lvwReport);
            c.setSorted(p_booPermitirOrdenar);
            c.setLabelEdit(lvwManual);
        });
    }
    if (strFicheroConfiguracion.isEmpty()) {
        qv::trap(strTitulo,
                 [&] { strFicheroConfiguracion = carpetaPropia() + u'/' + p_Control.name() + QStringLiteral(".INI"); });
    }
}

template <class ValorTexto>
bool clsListView::componerFila(qsizetype p_lngValores, ValorTexto p_valorTexto, bool p_booDetectarFtoNumerico,
                               qv::ui::NewListItem &p_Fila, bool &p_booCeldas) const
{
    Pasos paso(QStringLiteral("Agregar Fila"));
    p_booCeldas = false;
    for (qsizetype i = 1; i <= p_lngValores; ++i) {
        QString strValor;
        bool booVisible = false;
        if (!paso([&] {
                strValor = p_valorTexto(i);
#ifndef QV_LISTVIEW_GESPRE
                if (strValor.isEmpty())
                    strValor = QStringLiteral(" ");
#endif
                booVisible = m_colColumnas.item(i).booVisible;
            }))
            break;
        if (!booVisible)
            continue;
        if (p_booDetectarFtoNumerico) {
            // A leading number of 0 ("0", "0,75" read up to its comma) stays as it is.
            if (!paso([&] {
                    if (qv::vb::Val(strValor) != 0 && qv::vb::IsNumeric(strValor))
                        strValor = qv::vb::Format(strValor, QStringLiteral("##,##0.00"));
                }))
                break;
        }
        if (!p_booCeldas)
            p_Fila.text = std::move(strValor);
        else
            p_Fila.subItems << std::move(strValor);
        p_booCeldas = true;
    }
    return !paso.booFallo();
}

bool clsListView::insertarFilas(const QList<qv::ui::NewListItem> &p_colFilas)
{
    return qv::trap(QStringLiteral("Agregar Fila"), [&] { lista().addItems(p_colFilas); });
}

template <class ValorTexto>
bool clsListView::agregarFila(qsizetype p_lngValores, ValorTexto p_valorTexto, const QString &p_strKey,
                              const qv::Variant &p_varIcono, bool p_booBold, const QString &p_strTag,
                              bool p_booDetectarFtoNumerico, qint32 p_lngForeColor)
{
    // The row is made whole and then put in: the list is told once.
    qv::ui::NewListItem fila;
    fila.key = p_strKey;
    fila.tag = p_strTag;
    fila.bold = p_booBold;
    fila.foreColor = p_lngForeColor;
    fila.icon = p_varIcono;
    bool booCeldas = false;
    const bool booValores = componerFila(p_lngValores, p_valorTexto, p_booDetectarFtoNumerico, fila, booCeldas);
    if (!booCeldas)
        return booValores;
    return insertarFilas({fila}) && booValores;
}

namespace {

// The icon argument of a row as the list view takes it.
[[maybe_unused]] qv::Variant icono(const QString &p_strIcono)
{
    if (p_strIcono.isEmpty())
        return {};
    if (qv::vb::IsNumeric(p_strIcono))
        return qv::vb::CLng(p_strIcono);
    return p_strIcono;
}

#ifdef QV_LISTVIEW_GESCS
// A bold row of the backup library's build.
constexpr qint32 kAzulOscuro = 0x800000;
#endif

} // namespace

#if defined(QV_LISTVIEW_GESPRE)
bool clsListView::booAgregarFila(const qv::Collection &p_colFila, const QString &p_strKey)
{
    return agregarFila(
        p_colFila.count(), [&](qsizetype i) { return qv::vb::CStr(p_colFila.item(i)); }, p_strKey, {}, false, QString(),
        false, -1);
}

bool clsListView::booAgregarFila(const RegistroBAS &p_colFila, const QString &p_strKey)
{
    return agregarFila(
        p_colFila.count(), [&](qsizetype i) { return p_colFila.item(i); }, p_strKey, {}, false, QString(), false, -1);
}

bool clsListView::booAgregarFilas(const registrobas::ListaRegistros &p_colFilas)
{
    bool booValores = true;
    QList<qv::ui::NewListItem> colFilas;
    colFilas.reserve(p_colFilas.count());
    for (const RegistroBAS &registro : p_colFilas) {
        qv::ui::NewListItem fila;
        bool booCeldas = false;
        if (!componerFila(
                registro.count(), [&](qsizetype i) { return registro.item(i); }, false, fila, booCeldas))
            booValores = false;
        if (booCeldas)
            colFilas << std::move(fila);
    }
    return (colFilas.isEmpty() || insertarFilas(colFilas)) && booValores;
}
#elif defined(QV_LISTVIEW_GESCS)
bool clsListView::booAgregarFila(const qv::Collection &p_colFila, const QString &p_strKey, qint32 p_lngIcono,
                                 bool p_booBold, const QString &p_strTag, bool p_booDetectarFtoNumerico)
{
    return agregarFila(
        p_colFila.count(), [&](qsizetype i) { return qv::vb::CStr(p_colFila.item(i)); }, p_strKey,
        p_lngIcono >= 0 ? qv::Variant(p_lngIcono) : qv::Variant(), p_booBold, p_strTag, p_booDetectarFtoNumerico,
        p_booBold ? kAzulOscuro : -1);
}

bool clsListView::booAgregarFila(const RegistroBAS &p_colFila, const QString &p_strKey, qint32 p_lngIcono,
                                 bool p_booBold, const QString &p_strTag, bool p_booDetectarFtoNumerico)
{
    return agregarFila(
        p_colFila.count(), [&](qsizetype i) { return p_colFila.item(i); }, p_strKey,
        p_lngIcono >= 0 ? qv::Variant(p_lngIcono) : qv::Variant(), p_booBold, p_strTag, p_booDetectarFtoNumerico,
        p_booBold ? kAzulOscuro : -1);
}

bool clsListView::booAgregarFilas(const registrobas::ListaRegistros &p_colFilas, qint32 p_lngIcono, bool p_booBold,
                                  const QString &p_strTag, bool p_booDetectarFtoNumerico)
{
    bool booValores = true;
    QList<qv::ui::NewListItem> colFilas;
    colFilas.reserve(p_colFilas.count());
    for (const RegistroBAS &registro : p_colFilas) {
        qv::ui::NewListItem fila;
        fila.tag = p_strTag;
        fila.bold = p_booBold;
        fila.foreColor = p_booBold ? kAzulOscuro : -1;
        fila.icon = p_lngIcono >= 0 ? qv::Variant(p_lngIcono) : qv::Variant();
        bool booCeldas = false;
        if (!componerFila(
                registro.count(), [&](qsizetype i) { return registro.item(i); }, p_booDetectarFtoNumerico, fila,
                booCeldas))
            booValores = false;
        if (booCeldas)
            colFilas << std::move(fila);
    }
    return (colFilas.isEmpty() || insertarFilas(colFilas)) && booValores;
}

bool clsListView::booReordenarFilas(const std::vector<qsizetype> &p_colOrden)
{
    return qv::trapSilently([&] { lista().reorderItems(p_colOrden); });
}
#else
bool clsListView::booAgregarFila(const qv::Collection &p_colFila, const QString &p_strKey, const QString &p_strIcono,
                                 bool p_booBold, const QString &p_strTag, bool p_booDetectarFtoNumerico,
                                 qint32 p_lngForeColor)
{
    return agregarFila(
        p_colFila.count(), [&](qsizetype i) { return qv::vb::CStr(p_colFila.item(i)); }, p_strKey, icono(p_strIcono),
        p_booBold, p_strTag, p_booDetectarFtoNumerico, p_lngForeColor);
}

bool clsListView::booAgregarFila(const RegistroBAS &p_colFila, const QString &p_strKey, const QString &p_strIcono,
                                 bool p_booBold, const QString &p_strTag, bool p_booDetectarFtoNumerico,
                                 qint32 p_lngForeColor)
{
    return agregarFila(
        p_colFila.count(), [&](qsizetype i) { return p_colFila.item(i); }, p_strKey, icono(p_strIcono), p_booBold,
        p_strTag, p_booDetectarFtoNumerico, p_lngForeColor);
}
#endif

void clsListView::AlineacionColumna(qint32 p_lngColumna, qint32 p_lngAlineacion)
{
    qv::trap(QStringLiteral("Alineacion Columna"), [&] { lista().column(p_lngColumna).setAlignment(p_lngAlineacion); });
}

void clsListView::AnchoColumna(qint32 p_lngColumna, qint32 p_lngAncho)
{
    qv::trap(QStringLiteral("Alineacion Columna"), [&] { lista().column(p_lngColumna).setWidth(p_lngAncho); });
}

#if defined(QV_LISTVIEW_GESPRE)
bool clsListView::booAgregarColumna(const QString &p_strTitulo, qint32 p_lngAncho, qint32 p_lngAlineacion,
                                    bool p_booVisible)
{
    const qint32 p_lngIcono = 0;
    const QString p_strTag;
#elif defined(QV_LISTVIEW_GESCS)
bool clsListView::booAgregarColumna(const QString &p_strTitulo, qint32 p_lngAncho, qint32 p_lngAlineacion,
                                    bool p_booVisible, qint32 p_lngIcono)
{
    const QString p_strTag;
#else
bool clsListView::booAgregarColumna(const QString &p_strTitulo, qint32 p_lngAncho, qint32 p_lngAlineacion,
                                    bool p_booVisible, qint32 p_lngIcono, const QString &p_strTag)
{
#endif
    const QString strTitulo = QStringLiteral("Agregar Columna");
    bool booFallo = false;
    auto paso = [&](auto &&step) {
        if (!qv::trap(strTitulo, step))
            booFallo = true;
    };
    // Invisible columns take a key too, so the keys follow the definitions.
    const QString strKey = QStringLiteral("K_") + Trim(QString::number(m_lngContadorClaves));
    ++m_lngContadorClaves;
    if (p_booVisible) {
        ColumnHeader cabecera;
        paso([&] { cabecera = lista().addColumn(strKey, p_strTitulo); });
        if (!booFallo) {
            paso([&] { cabecera.setTag(p_strTag); });
            if (p_lngAlineacion != -1)
                paso([&] { cabecera.setAlignment(cabecera.index() == 1 ? 0 : p_lngAlineacion); });
            if (p_lngAncho != -1)
                paso([&] { cabecera.setWidth(p_lngAncho); });
            if (p_lngIcono != 0)
                paso([&] { cabecera.setIcon(p_lngIcono); });
        }
    }
    paso([&] { m_colColumnas.add(DefinicionColumna{p_strTitulo, p_booVisible, strKey}, strKey); });
    return !booFallo;
}

void clsListView::ColumnClick(const qv::ui::ColumnHeader &ColumnHeader)
{
    qint32 lngColumna = 0;
    if (qv::trapSilently([&] { lngColumna = ColumnHeader.position(); }))
        OrdenarPorColumna(lngColumna, true);
}

void clsListView::OrdenarPorColumna(qint32 p_lngColumna, bool p_booInvertirOrden)
{
    qv::trapSilently([&] {
        const qv::ui::Control &c = lista().control();
        if (p_lngColumna == c.sortKey() + 1) {
            if (p_booInvertirOrden)
                c.setSortOrder(c.sortOrder() == 0 ? 1 : 0);
        } else {
            c.setSortKey(p_lngColumna - 1);
        }
    });
    qv::trapSilently([&] {
        const qv::ui::Control &c = lista().control();
        if (!c.sorted())
            return;
        const QString strMarca = c.sortOrder() == 0 ? QStringLiteral("+") : QStringLiteral("-");
        for (qint32 i = 1, n = lista().columnCount(); i <= n; ++i) {
            qv::trapSilently([&] {
                const ColumnHeader cabecera = lista().column(i);
                QString strTexto = m_colColumnas.item(cabecera.key()).strTitulo;
                if (i == p_lngColumna)
                    strTexto += u' ' + strMarca;
                cabecera.setText(strTexto);
            });
        }
    });
}

bool clsListView::booElementosSeleccionados(ListaNumeros &p_colElementos)
{
    return qv::trap(QStringLiteral("Elementos seleccionados"), [&] {
        const ListView &lvw = lista();
        for (qint32 i = 1, n = lvw.itemCount(); i <= n; ++i)
            if (lvw.item(i).selected())
                p_colElementos.add(i);
    });
}

#if !defined(QV_LISTVIEW_GESCS) && !defined(QV_LISTVIEW_GESPRE)
bool clsListView::booElementosCheckeados(ListaNumeros &p_colElementos)
{
    return qv::trap(QStringLiteral("Elementos booElementosCheckeados"), [&] {
        const ListView &lvw = lista();
        for (qint32 i = 1, n = lvw.itemCount(); i <= n; ++i)
            if (lvw.item(i).checked())
                p_colElementos.add(i);
    });
}
#endif

void clsListView::SeleccionarTodos()
{
    // Each row selected in turn, in one change of the selection.
    qv::trap(QStringLiteral("Seleccionar Todos"), [&] { lista().selectAll(); });
}

QString clsListView::seccion(const QString &p_strNombre) const
{
#ifdef QV_LISTVIEW_GESPRE
    return p_strNombre;
#else
    return strNombre.isEmpty() ? p_strNombre : strNombre + QStringLiteral(" - ") + p_strNombre;
#endif
}

void clsListView::GuardarConfiguracion()
{
    QString strFichero;
    GuardarConfiguracion(strFichero);
}

void clsListView::GuardarConfiguracion(QString &p_strFichero)
{
    if (p_strFichero.isEmpty())
        p_strFichero = strFicheroConfiguracion;
    const QString strFichero = p_strFichero;
    const QString strConfiguracion = seccion(QStringLiteral("Configuracion"));
    qv::trapSilently([&] {
        const qv::ui::Control &c = lista().control();
#if !defined(QV_LISTVIEW_GESCS) && !defined(QV_LISTVIEW_GESPRE)
        const bool booOrdenada = c.sorted();
        QLM_FINI::INI_EscribirString(strFichero, strConfiguracion, QStringLiteral("Sorted"),
                                     booOrdenada ? QStringLiteral("S") : QStringLiteral("N"));
        if (booOrdenada) {
            QLM_FINI::INI_EscribirString(strFichero, strConfiguracion, QStringLiteral("SortKey"),
                                         qv::vb::CStr(qint32(c.sortKey())));
            QLM_FINI::INI_EscribirString(strFichero, strConfiguracion, QStringLiteral("SortOrder"),
                                         qv::vb::CStr(qint32(c.sortOrder())));
        }
#else
        (void)c;
#endif
        QLM_FINI::INI_EscribirString(strFichero, strConfiguracion, QStringLiteral("Columnas"),
                                     qv::vb::CStr(qint32(lista().columnCount())));
    });
    qv::trapSilently([&] {
        for (qint32 i = 1, n = lista().columnCount(); i <= n; ++i) {
            qv::trapSilently([&] {
                QLM_FINI::INI_EscribirString(strFichero, seccion(QStringLiteral("Columna") + QString::number(i)),
                                             QStringLiteral("Ancho"), qv::vb::CStr(lista().column(i).width()));
            });
        }
    });
}

void clsListView::CargarConfiguracion()
{
    QString strFichero;
    CargarConfiguracion(strFichero);
}

void clsListView::CargarConfiguracion(QString &p_strFichero)
{
    if (p_strFichero.isEmpty())
        p_strFichero = strFicheroConfiguracion;
    const QString strFichero = p_strFichero;
    bool booHayFichero = false;
    qv::trapSilently([&] {
        const QFileInfo fichero(qv::profile::resolveFile(strFichero));
        booHayFichero = !strFichero.isEmpty() && fichero.isFile() && fichero.size() > 0;
    });
    if (!booHayFichero)
        return;
    qv::trapSilently([&] {
        for (qint32 i = 1, n = lista().columnCount(); i <= n; ++i) {
            qv::trapSilently([&] {
                const double dblAncho = qv::vb::Val(
                    QLM_FINI::INI_LeerString(strFichero, seccion(QStringLiteral("Columna") + QString::number(i)),
                                             QStringLiteral("Ancho"), QStringLiteral("0")));
                if (dblAncho > 0)
                    lista().column(i).setWidth(dblAncho);
            });
        }
    });
#if !defined(QV_LISTVIEW_GESCS) && !defined(QV_LISTVIEW_GESPRE)
    const QString strConfiguracion = seccion(QStringLiteral("Configuracion"));
    const QString strOrdenada =
        QLM_FINI::INI_LeerString(strFichero, strConfiguracion, QStringLiteral("Sorted"), QStringLiteral("N"));
    if (qv::trimmedUpper(strOrdenada) != QLatin1String("S"))
        return;
    qv::trapSilently([&] { lista().control().setSorted(true); });
    qv::trapSilently([&] {
        const QString strOrden =
            QLM_FINI::INI_LeerString(strFichero, strConfiguracion, QStringLiteral("SortOrder"), QString());
        if (qv::vb::IsNumeric(strOrden))
            lista().control().setSortOrder(qv::vb::CInt(strOrden));
    });
    qv::trapSilently([&] {
        const QString strClave =
            QLM_FINI::INI_LeerString(strFichero, strConfiguracion, QStringLiteral("SortKey"), QString());
        OrdenarPorColumna(qv::vb::roundToLong(qv::vb::Val(strClave) + 1), false);
    });
#endif
}

void clsListView::Clear()
{
    qv::trapSilently([&] { lista().clearItems(); });
}

void clsListView::SeleccionarFila(qint32 p_lngFila)
{
    qv::trapSilently([&] {
        const ListView &lvw = lista();
        if (p_lngFila < 1 || p_lngFila > lvw.itemCount())
            return;
        const ListItem fila = lvw.item(p_lngFila);
        fila.setSelected(true);
        fila.ensureVisible();
    });
}

#ifndef QV_LISTVIEW_GESPRE
qint32 clsListView::lngElementoSeleccionado()
{
    qint32 lngFila = 0;
    qv::trapSilently([&] {
        const ListView &lvw = lista();
        for (qint32 i = 1, n = lvw.itemCount(); i <= n && lngFila == 0; ++i)
            if (lvw.item(i).selected())
                lngFila = i;
    });
    return lngFila;
}

qint32 clsListView::lngElementos()
{
    qint32 lngFilas = 0;
    qv::trapSilently([&] { lngFilas = lista().itemCount(); });
    return lngFilas;
}

namespace {

qint16 alineacionTexto(qint32 p_lngAlineacion)
{
    switch (p_lngAlineacion) {
    case 1: return QLM_STR::kAlineacionDerecha;
    case 2: return QLM_STR::kAlineacionCentrada;
    default: return QLM_STR::kAlineacionIzquierda;
    }
}

} // namespace

#if defined(QV_LISTVIEW_GESCS)
void clsListView::Imprimir(const QString &p_strTitulo, const ListaNumeros &p_colAnchuras, qint32 p_lngOrientacion,
                           const QString &p_strFont, qint32 p_lngTama)
{
    imprimir(p_strTitulo, &p_colAnchuras, p_lngOrientacion, p_strFont, p_lngTama, nullptr);
}
#else
void clsListView::Imprimir(const QString &p_strTitulo, const ListaNumeros *p_colAnchos, qint32 p_lngOrientacion,
                           const QString &p_strFont, qint32 p_lngTama, const ListaNombres *p_colTitulos)
{
    imprimir(p_strTitulo, p_colAnchos, p_lngOrientacion, p_strFont, p_lngTama, p_colTitulos);
}
#endif

void clsListView::imprimir(const QString &p_strTitulo, const ListaNumeros *p_colAnchos, qint32 p_lngOrientacion,
                           const QString &p_strFont, qint32 p_lngTama, const ListaNombres *p_colTitulos)
{
    const QString strTitulo = QStringLiteral("Imprimir");
    const QString strMargen = QStringLiteral("     ");
#if defined(QV_LISTVIEW_GESCS)
    const QString strListado = QStringLiteral("     Listado: ");
    const QString strFecha = QStringLiteral("     Fecha  : ");
    const QString strHora = QStringLiteral("     Hora   : ");
#else
    const QString strListado = QStringLiteral("     Listado     : ");
    const QString strFecha = QStringLiteral("     Fecha       : ");
    const QString strHora = QStringLiteral("     Hora        : ");
    int lngPuntero = qv::ui::vbDefault;
    qv::trap(strTitulo, [&] {
        lngPuntero = qv::ui::screenMousePointer();
        qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
    });
#endif

    ListaNumeros colAnchos;
    if (p_colAnchos) {
        colAnchos = *p_colAnchos;
    } else {
        qv::trap(strTitulo, [&] {
            for (qint32 i = 1, n = lista().columnCount(); i <= n; ++i)
                colAnchos.add(qv::vb::roundToLong(qv::vb::Val(lista().column(i).tag())));
        });
    }

    qv::printer::Printer &prn = qv::printer::processPrinter();
    qv::trap(strTitulo, [&] { prn.setOrientation(p_lngOrientacion); });
    qv::trap(strTitulo, [&] { prn.setFontName(p_strFont); });
    qv::trap(strTitulo, [&] { prn.setFontSize(p_lngTama); });

    qint32 lngColumnas = 0;
    qv::trap(strTitulo, [&] { lngColumnas = lista().columnCount(); });
    QString strCabecera = strMargen;
    for (qint32 i = 1; i <= lngColumnas; ++i) {
        qv::trap(strTitulo, [&] {
            const qint32 lngAncho = colAnchos.item(i);
            if (lngAncho > 0)
                strCabecera +=
                    QLM_STR::strJustificarTexto(lista().column(i).text(), QLM_STR::kAlineacionIzquierda, lngAncho) +
                    u' ';
        });
    }
    strCabecera += strMargen;
    const QString strSeparador = strMargen + QString(strCabecera.size(), u'-');

    // A printer that fails once is told so once, not at every line.
    bool booImpresora = true;
    const auto linea = [&](const QString &p_strLinea) {
        if (booImpresora)
            booImpresora = qv::trap(strTitulo, [&] { prn.printLine(p_strLinea); });
    };
    const auto negrita = [&](bool p_booNegrita) {
        if (booImpresora)
            qv::trap(strTitulo, [&] { prn.setFontBold(p_booNegrita); });
    };

    const QDateTime ahora = QDateTime::currentDateTime();
    linea(strSeparador);
    linea(QString());
    negrita(true);
    if (p_colTitulos)
        for (const QString &strExtra : *p_colTitulos)
            linea(strMargen + strMargen + strExtra);
    linea(strMargen + strListado + p_strTitulo);
    linea(strMargen + strFecha + qv::vb::Format(ahora, QStringLiteral("dd/mm/yyyy")));
    linea(strMargen + strHora + qv::vb::Format(ahora, QStringLiteral("hh:mm:ss")));
    negrita(false);
    linea(QString());
    linea(strSeparador);
    linea(strMargen + strCabecera);
    linea(strSeparador);
    linea(QString());

    qint32 lngFilas = 0;
    qv::trap(strTitulo, [&] { lngFilas = lista().itemCount(); });
    for (qint32 i = 1; i <= lngFilas && booImpresora; ++i) {
        ListItem fila;
        if (!qv::trap(strTitulo, [&] { fila = lista().item(i); }))
            continue;
        QString strLinea = strMargen;
        qv::trap(strTitulo, [&] {
            const qint32 lngAncho = colAnchos.item(1);
            if (lngAncho > 0)
                strLinea +=
                    QLM_STR::strJustificarTexto(fila.text(), alineacionTexto(lista().column(1).alignment()), lngAncho) +
                    u' ';
        });
        qint32 lngCeldas = 0;
        qv::trap(strTitulo, [&] { lngCeldas = fila.subItemCount(); });
        for (qint32 j = 1; j <= lngCeldas; ++j) {
            qv::trap(strTitulo, [&] {
                const qint32 lngAncho = colAnchos.item(j + 1);
                if (lngAncho > 0)
                    strLinea +=
                        QLM_STR::strJustificarTexto(fila.subItem(j).text(),
                                                    alineacionTexto(lista().column(j + 1).alignment()), lngAncho) +
                        u' ';
            });
        }
        linea(strMargen + strLinea);
    }
    linea(QString());
    linea(strSeparador);
    qv::trap(strTitulo, [&] { prn.endDoc(); });
#if !defined(QV_LISTVIEW_GESCS)
    qv::trap(strTitulo, [&] { qv::ui::setScreenMousePointer(lngPuntero); });
#endif
}
#endif

} // namespace completo / gescs / gespre
} // namespace listview
