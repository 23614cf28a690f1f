// The printed list: fixed-width columns of monospaced text, one line after
// the other, through the listings' line printer. Column j is property j of
// the object, as wide as the property's length, its widest value or its
// total, printed only when its grid column is shown and aligned as the grid
// aligns it. A total sums the numbers the lines show as screen to memory
// reads them back (so a whole number's trailing minus counts), a text
// column's texts as amounts. A printer that fails (no job started, a line
// refused, the job not ended) is told once, in one "Cargar Grid" box, and
// nothing more is sent to it.
#include "screens/gespan/clscontroladorgrid.h"

#include <QTableWidget>

#include <vector>

#include "common/funcconversionycolecciones.h"
#include "common/qlm_imp.h"
#include "common/qlm_str.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "platform/ui/control.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/textocelda.h"

namespace gespan {

namespace fc = FuncConversionYColecciones;

namespace {

// A value of a totalled column as an amount of two decimals: the number the
// line shows, or the text read as an amount.
qv::Currency importeTotal(const qv::Variant &p_varLeido, const QString &p_strTexto)
{
    if (p_varLeido.type() == qv::VarType::Long)
        return qv::Currency::fromUnits(p_varLeido.asLong());
    if (p_varLeido.type() == qv::VarType::Currency)
        return fc::curRedondear(p_varLeido.asCurrency(), 2);
    return fc::curPAN_MEM(p_strTexto, 2);
}

qint16 alineacionImpresa(int p_intAlineacionGrid)
{
    if (p_intAlineacionGrid >= 3 && p_intAlineacionGrid <= 5)
        return QLM_STR::kAlineacionCentrada;
    if (p_intAlineacionGrid >= 6 && p_intAlineacionGrid <= 8)
        return QLM_STR::kAlineacionDerecha;
    return QLM_STR::kAlineacionIzquierda;
}

} // namespace

void clsControladorGrid::ImprimirFlexGrid(const QString &p_strTitulo, const QString &p_strTitulo2, QTableWidget *p_Grid,
                                          const gesodao::colObjetosMEM &p_Datos,
                                          gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                                          const QString &p_strIdioma, const ListaNombres &p_colTotales,
                                          bool p_booHorizontal, qint32 p_lngTama)
{
    const QString strTitulo = QStringLiteral("Cargar Grid");
    const auto paso = [&](auto &&p_Paso) { return qv::trap(strTitulo, p_Paso); };
    qv::printer::Printer &prn = qv::printer::processPrinter();
    const qv::ui::Control grid(p_Grid);

    QString strTituloAplicacion;
    qv::trapSilently([&] { strTituloAplicacion = prn.jobName(); });
    // The application's title, which the job takes, is set even when no
    // printer is there to take it; the printer's own failure comes once.
    qv::trapSilently([&] {
        if (!qv::vb::Trim(p_strTitulo).isEmpty())
            prn.setJobName(qv::vb::Trim(p_strTitulo));
        else if (!qv::vb::Trim(p_strTitulo2).isEmpty())
            prn.setJobName(qv::vb::Trim(p_strTitulo2));
    });
    paso([&] { qv::ui::setScreenMousePointer(qv::ui::vbHourglass); });
    // A printer that failed is told once.
    bool booImpresora = paso([&] { prn.setOrientation(p_booHorizontal ? 2 : 1); });

    ListaNombres propiedades;
    paso([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    const qsizetype lngColumnas = propiedades.count();
    std::vector<qint32> anchos(static_cast<size_t>(lngColumnas), 0);
    std::vector<qv::Currency> totales(static_cast<size_t>(lngColumnas));
    for (qsizetype j = 1; j <= lngColumnas; ++j)
        paso([&] { anchos[size_t(j - 1)] = p_GestorObjetos.lngNumero(p_strObjeto, propiedades.item(j)); });

    // The lines' texts: the headings first, then one list of values per object.
    std::vector<QStringList> lineas;
    lineas.reserve(size_t(p_Datos.count()) + 1);
    QStringList cabecera;
    for (qsizetype j = 1; j <= lngColumnas; ++j) {
        QString strDescripcion;
        paso([&] { strDescripcion = p_GestorObjetos.strDescripcion(p_strObjeto, propiedades.item(j), p_strIdioma); });
        cabecera << strDescripcion;
    }
    lineas.push_back(cabecera);

    std::shared_ptr<clsInterfazPantalla> interfaz;
    paso([&] {
        requerirInicializado();
        interfaz = m_GestorPantallas->Interfaces.item(m_strItem);
    });
    std::vector<QString> totalesPedidos;
    for (const QString &strTotal : p_colTotales)
        totalesPedidos.push_back(qv::trimmedUpper(strTotal));
    std::vector<QString> nombres;
    for (const QString &strPropiedad : propiedades)
        nombres.push_back(qv::trimmedUpper(strPropiedad));
    gesodao::colObjetosMEM conjunto;
    paso([&] { conjunto.add(nullptr, m_strItem); });
    const bool booTotales = !totalesPedidos.empty();
    for (const gesodao::ObjetoMEMRef &objeto : p_Datos) {
        ListaNombres valores;
        std::vector<qv::Variant> leidos;
        paso([&] {
            conjunto.item(1) = objeto;
            if (!interfaz)
                throw qv::VbError::objectNotSet();
            if (booTotales)
                interfaz->MEM_LIST_LEIDOS(conjunto, *m_GestorObjetos, p_strIdioma, valores, leidos);
            else
                interfaz->MEM_LIST(conjunto, *m_GestorObjetos, m_GestorPantallas, p_strIdioma, &valores);
        });
        QStringList linea;
        for (qsizetype j = 1; j <= lngColumnas; ++j) {
            QString strValor;
            paso([&] {
                strValor = strTextoCelda(valores.item(j));
                qint32 &lngAncho = anchos[size_t(j - 1)];
                if (strValor.size() > lngAncho)
                    lngAncho = qint32(strValor.size());
                for (const QString &strTotal : totalesPedidos)
                    if (strTotal == nombres[size_t(j - 1)])
                        totales[size_t(j - 1)] =
                            totales[size_t(j - 1)] +
                            importeTotal(size_t(j) <= leidos.size() ? leidos[size_t(j - 1)] : qv::Variant(), strValor);
            });
            linea << strValor;
        }
        lineas.push_back(linea);
    }

    // A total is never cut: its column takes the width it needs.
    QStringList textosTotales;
    for (size_t j = 0; j < totales.size(); ++j) {
        textosTotales << fc::strCurrencyMEM_PAN(totales[j], true, 2, false);
        anchos[j] = qMax(anchos[j], qint32(textosTotales.back().size()));
    }

    // The printed columns and their alignment, from the grid.
    std::vector<qint16> alineaciones(static_cast<size_t>(lngColumnas), -1);
    for (qsizetype j = 1; j <= lngColumnas; ++j)
        paso([&] {
            if (grid.colWidth(int(j - 1)) > 0)
                alineaciones[size_t(j - 1)] = alineacionImpresa(grid.colAlignment(int(j - 1)));
        });
    const auto texto = [&](const QStringList &p_Valores) {
        QString strLinea;
        for (qsizetype j = 0; j < lngColumnas; ++j)
            if (alineaciones[size_t(j)] >= 0 && j < p_Valores.size())
                strLinea += u' ' + QLM_STR::strJustificar(p_Valores[j], QLM_STR::kTipoTexto, alineaciones[size_t(j)],
                                                          anchos[size_t(j)]);
        return strLinea;
    };

    const auto imprimir = [&](bool p_booNegrita, const QString &p_strLinea) {
        if (!booImpresora)
            return;
        if (auto fallo = QLM_IMP::ImprimirCadena(p_booNegrita, p_strLinea, p_lngTama)) {
            qv::MsgBox(fallo->description(), qv::vbInformation, strTitulo);
            booImpresora = false;
        }
    };
    const QString strCabecera = texto(lineas.front());
    const QString strMarco(strCabecera.size() + 10, u'-');
    const qint32 lngMarco = qint32(strMarco.size());
    const QString strCinco(5, u' ');
    const auto centrado = [&](const QString &p_strTexto) {
        return QLM_STR::strJustificar(qv::trimmedUpper(p_strTexto), QLM_STR::kTipoTexto, QLM_STR::kAlineacionCentrada,
                                      lngMarco);
    };
    imprimir(true, strMarco);
    if (!p_strTitulo.isEmpty()) {
        imprimir(true, QString());
        imprimir(true, centrado(p_strTitulo));
        if (!p_strTitulo2.isEmpty()) {
            imprimir(true, QString());
            imprimir(true, centrado(p_strTitulo2));
        }
        imprimir(true, QString());
    }
    imprimir(true, strCinco + strCabecera);
    imprimir(true, strMarco);
    imprimir(true, QString());
    for (size_t k = 1; k < lineas.size() && booImpresora; ++k)
        imprimir(false,
                 QLM_STR::strJustificar(QString::number(k), QLM_STR::kTipoTexto, QLM_STR::kAlineacionDerecha, 4) +
                     u'.' + texto(lineas[k]));
    if (!p_colTotales.isEmpty() && !p_Datos.isEmpty()) {
        QString strTotales;
        for (qsizetype j = 0; j < lngColumnas; ++j)
            if (alineaciones[size_t(j)] >= 0)
                strTotales += u' ' + QLM_STR::strJustificar(textosTotales[j], QLM_STR::kTipoTexto,
                                                            QLM_STR::kAlineacionDerecha, anchos[size_t(j)]);
        imprimir(true, QString());
        imprimir(true, strMarco);
        imprimir(true, strCinco + strTotales);
        imprimir(true, strMarco);
    }
    if (booImpresora)
        paso([&] { prn.endDoc(); });
    else
        qv::trapSilently([&] { prn.endDoc(); });
    paso([&] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
    qv::trapSilently([&] { prn.setJobName(strTituloAplicacion); });
}

} // namespace gespan
