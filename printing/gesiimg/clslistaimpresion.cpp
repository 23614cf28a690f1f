/*
 * Loads one repeating list of a printed page and prints caller-supplied rows into it. booCargar
 * takes the geometry from a record of properties, rejects a list without room and then has
 * booCargarCampos read the fields that make up one row. booImprimir checks the data, walks the
 * sublists and their lines, and hands each row, and afterwards the sublist's totals, to
 * booImprimirElementoLista, which pairs values with fields. Loading must come first, since
 * printing uses the fields and sizes it left in the object. Problems are shown in message boxes as
 * they are found, and the bool result only says whether something failed.
 */
#include "printing/gesiimg/clslistaimpresion.h"

#include "common/qlm_bas.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"
#include "printing/gesiimg/clscampoimpresion.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/registrosimpresion.h"

namespace gesiimg {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

void aviso(const QString &texto)
{
    qv::MsgBox(texto, qv::vbInformation);
}

} // namespace

// Rows that fit in all sublists together: the first one plus lngSublista_Numero further ones, each
// of lngLineas rows, so 2 additional sublists of 10 lines give 30. The product is taken in 64
// bits, and a result outside 32 bits becomes 0, which strErrorCapacidad reports as a list without
// room.
qint32 clsListaImpresion::lngCapacidad() const
{
    const qint64 capacidad = (qint64(lngSublista_Numero) + 1) * lngLineas;
    return capacidad > INT32_MAX || capacidad < INT32_MIN ? 0 : qint32(capacidad);
}

// The pointer refers to the list's own collection, so the next booCargar invalidates it. It is
// null, after a message, until booCargar has reached the reading of fields; if that reading fails,
// the collection exists but may be empty or incomplete.
const ListaCampos *clsListaImpresion::colCampos() const
{
    if (!m_colCampos) {
        aviso(QStringLiteral("No se ha cargado la colección de campos de la lista '") + strID_Lista +
              QStringLiteral("' de la página '") + strID_Pagina + QStringLiteral("'."));
        return nullptr;
    }
    return &*m_colCampos;
}

// Together with lngIncrementoY this turns lngSalto into a step along a single axis: orientation
// "C" advances along X, anything else along Y, and the other axis gets 0.
qint32 clsListaImpresion::lngIncrementoX() const
{
    return qv::trimmedUpper(strOrientacion) == u"C" ? lngSalto : 0;
}

qint32 clsListaImpresion::lngIncrementoY() const
{
    return qv::trimmedUpper(strOrientacion) == u"C" ? 0 : lngSalto;
}

// Returns an empty text when the list can hold rows, otherwise the message to show. It reads sizes
// that booCargar fills in, so it has to run after they are all set.
QString clsListaImpresion::strErrorCapacidad() const
{
    const QString strLista = QStringLiteral("Página: ") + strID_Pagina + kCRLF + QStringLiteral("Lista: ") +
                             strID_Lista + kCRLF + QStringLiteral("Error: ");
    // The sign of lngSublista_Numero is tested apart because two negatives can give a positive
    // capacity: -3 additional sublists of -5 lines multiply to 10.
    if (lngCapacidad() <= 0 || lngSublista_Numero < 0)
        return strLista + QStringLiteral("La lista no tiene cabida para ningún elemento (líneas: ") +
               QString::number(lngLineas) + QStringLiteral(", sublistas adicionales: ") +
               QString::number(lngSublista_Numero) + QStringLiteral(").");
    if (!strID_PaginaAnexo.isEmpty() && !booExterna() && lngAdi_NumLineas <= 0)
        return strLista + QStringLiteral("La página adicional '") + strID_PaginaAnexo +
               QStringLiteral("' de la lista no tiene cabida para ningún elemento (líneas: ") +
               QString::number(lngAdi_NumLineas) + QStringLiteral(").");
    return QString();
}

// Each group of properties is read under its own trap and `&=` does not short-circuit, so a
// failure in one group still lets the later ones run and report theirs. Fields are read only when
// every group succeeded and the list has room.
bool clsListaImpresion::booCargar(const clsPaginaImpresion &p_Pagina, const RegistroBAS &p_colPropiedades,
                                  const qv::store::DatabaseRef &p_Dtb, const QString &p_strTablaCampos)
{
    const QString kTitulo = QStringLiteral("booCargar");
    const auto columna = [&](const char *nombre) { return p_colPropiedades.item(QString::fromLatin1(nombre)); };
    bool ok = true;
    // The old fields go first, so a load that stops before booCargarCampos leaves none from an
    // earlier list.
    m_colCampos.reset();
    ok &= qv::trap(kTitulo, [&] {
        strID_Documento = qv::trimmedUpper(p_Pagina.strDocumento);
        strID_Pagina = qv::trimmedUpper(p_Pagina.strCodigo);
        strID_Lista = qv::trimmedUpper(columna("ID_LISTA"));
        // The page that defines the list may differ from the page being printed. booCargarCampos
        // looks fields up under this one in the new version and under strID_Pagina otherwise.
        strID_PaginaDefinicion = qv::trimmedUpper(columna("ID_PAGINA"));
    });
    ok &= qv::trap(kTitulo, [&] {
        lngContador = lngNumeroColumna(columna("CONTADOR"));
        lngLineas = lngNumeroColumna(columna("NUM_LINEAS"));
        lngSalto = lngNumeroColumna(columna("SALTO"));
    });
    ok &= qv::trap(kTitulo, [&] {
        // Everything but "C" is stored as "F", so later code needs to test for "C" alone.
        strOrientacion = qv::trimmedUpper(columna("ORIENTACION")) == u"C" ? QStringLiteral("C") : QStringLiteral("F");
    });
    ok &= qv::trap(kTitulo, [&] {
        strID_PaginaAnexo = qv::trimmedUpper(columna("ID_PAGINA_ADICIONAL"));
        // An additional page that is null or is the list's own page counts as having none, which
        // also skips its capacity test.
        if (booPaginaNula(strID_PaginaAnexo) || strID_PaginaAnexo == strID_Pagina)
            strID_PaginaAnexo.clear();
    });
    ok &= qv::trap(kTitulo, [&] {
        lngAdi_Px = lngNumeroColumna(columna("ADI_PX"));
        lngAdi_Py = lngNumeroColumna(columna("ADI_PY"));
        lngAdi_NumLineas = lngNumeroColumna(columna("ADI_NUM_LINEAS"));
    });
    ok &= qv::trap(kTitulo, [&] {
        // Has to follow the reading of both line counts and precede the capacity check, because
        // from here on lngLineas is the count that checking and printing use.
        if (booExterna())
            lngLineas = lngAdi_NumLineas;
    });
    ok &= qv::trap(kTitulo, [&] {
        lngSublista_Numero = lngNumeroColumna(columna("SUBL_NUMERO"));
        // Without additional sublists the type stays "SIMPLE" whatever SUBL_TIPO holds, so
        // booImprimir expects one flat collection of rows. A negative count is kept as read, for
        // strErrorCapacidad to reject.
        strSublista_Tipo = QStringLiteral("SIMPLE");
        lngSublista_Salto = 0;
        if (lngSublista_Numero > 0) {
            lngSublista_Salto = lngNumeroColumna(columna("SUBL_SALTO"));
            strSublista_Tipo = qv::trimmedUpper(columna("SUBL_TIPO"));
        }
    });
    ok &= qv::trap(kTitulo, [&] { strCampoLibre = qv::trimmedUpper(columna("CAMPO_LIBRE")); });
    if (ok) {
        // A list that has no room for a row would drop every row given it.
        const QString strError = strErrorCapacidad();
        if (!strError.isEmpty()) {
            aviso(strError);
            return false;
        }
        ok = booCargarCampos(p_Dtb, p_strTablaCampos);
    }
    return ok;
}

// Fills m_colCampos with the fields of one row, in the order in which values passed by position
// are matched to them. The new version finds them by list identifier; the other finds one guide
// field by its counter and takes all table fields at the same height.
bool clsListaImpresion::booCargarCampos(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTablaCampos)
{
    const QString kTitulo = QStringLiteral("booCargarCampos");
    const QString strTabla = QStringLiteral("La tabla '") + strID_Lista + QStringLiteral("' de la página '") +
                             strID_PaginaDefinicion + u'\'';
    bool ok = true;
    m_colCampos = ListaCampos();
    const auto agregarCampo = [&](const RegistroBAS &fila) {
        auto campo = std::make_shared<clsCampoImpresion>();
        // A field that cannot take its properties is left out without failing the load; only
        // ending up with no field at all does that.
        if (campo->booAsignarPropiedades(&fila, false))
            m_colCampos->add(std::move(campo));
    };
    // The lambda also clears ok itself. That survives the `&=` because, since C++17, the right
    // operand is evaluated before ok is read.
    ok &= qv::trap(kTitulo, [&] {
        // The table name goes into the text through sql::name because an identifier cannot be a
        // bound parameter; the values are bound.
        const QString strCampos = QStringLiteral("SELECT * FROM ") + qv::store::sql::name(p_strTablaCampos);
        if (booNuevaVersion()) {
            const QString strSQL =
                strCampos + QStringLiteral(" WHERE LST_ID=? AND ID_DOCUMENTO=? AND ID_PAGINA=?") +
                (strOrientacion == u"C" ? QStringLiteral(" ORDER BY PY") : QStringLiteral(" ORDER BY PX"));
            auto filas = QLM_BAS::colConsultaDAO(p_Dtb, strSQL, 0, QString(),
                                                 {strID_Lista, strID_Documento, strID_PaginaDefinicion});
            if (!filas) {
                aviso(strTabla + QStringLiteral(" no tiene campos asociados."));
                ok = false;
                return;
            }
            for (const RegistroBAS &fila : *filas) {
                // An external list takes only its detail fields, so the first one kept is also the
                // reference for the shift below.
                if (booExterna() && qv::trimmedUpper(fila.item(QStringLiteral("LST_TIPO"))) != u"DETALLE")
                    continue;
                agregarCampo(fila);
            }
            if (booExterna() && !m_colCampos->isEmpty()) {
                // The first field goes to the additional page's position; the
                // others keep their offsets from it.
                const qint32 dx = lngAdi_Px - m_colCampos->item(1)->lngPx;
                // Both offsets are worked out before the loop, since the loop moves the first
                // field too. With the first field at X 100 and lngAdi_Px 40, dx is -60, and a
                // field at 250 ends at 190.
                const qint32 dy = lngAdi_Py - m_colCampos->item(1)->lngPy;
                for (const std::shared_ptr<clsCampoImpresion> &campo : *m_colCampos) {
                    campo->lngPx += dx;
                    campo->lngPy += dy;
                }
            }
        } else {
            const QString strGuia = QStringLiteral("SELECT PY FROM ") + qv::store::sql::name(p_strTablaCampos) +
                                    QStringLiteral(" WHERE CONTADORPARTIDA=? AND ID_DOCUMENTO=? AND ID_PAGINA=? "
                                                   "AND TABLA='S'");
            auto guia =
                QLM_BAS::colConsultaDAO(p_Dtb, strGuia, 0, QString(), {lngContador, strID_Documento, strID_Pagina});
            if (!guia) {
                aviso(strTabla + QStringLiteral(": No se pudo recuperar el campo guía."));
                ok = false;
                return;
            }
            // Exactly one guide field is required, because its PY alone decides which fields
            // belong to the row.
            if (guia->count() != 1) {
                aviso(strTabla + QStringLiteral(": Hay varios campos tipo tabla con el mismo contador: ") +
                      QString::number(lngContador));
                ok = false;
                return;
            }
            const QString strSQL = strCampos + QStringLiteral(" WHERE ID_DOCUMENTO=? AND ID_PAGINA=? AND PY=? "
                                                              "AND TABLA='S' ORDER BY PX");
            // The last parameter is the guide's PY, the first column of its only row; collections
            // here count from 1.
            auto filas = QLM_BAS::colConsultaDAO(p_Dtb, strSQL, 0, QString(),
                                                 {strID_Documento, strID_Pagina, guia->item(1).item(1)});
            if (!filas) {
                aviso(QStringLiteral("No se pudo recuperar los campos de la tabla '") + strID_Lista +
                      QStringLiteral("' de la página '") + strID_PaginaDefinicion + QStringLiteral("'."));
                ok = false;
                return;
            }
            for (const RegistroBAS &fila : *filas)
                agregarCampo(fila);
        }
    });
    // Catches rows that were found but all skipped or rejected. When ok is already false, this
    // second message is left out.
    if (ok && m_colCampos->isEmpty()) {
        aviso(strTabla + QStringLiteral(" no tiene campos asociados."));
        ok = false;
    }
    return ok;
}

// Checks the shape of the data before anything prints. For "DETALLE" every item must itself be a
// collection holding DATOS and TOTALES; for other types p_colDatos holds the two directly.
bool clsListaImpresion::booComprobarParametros(const qv::Collection &p_colDatos) const
{
    bool ok = true;
    const QString strDe = QStringLiteral("para imprimir la Lista '") + strID_Lista +
                          QStringLiteral("' de la página '") + strID_Pagina + QStringLiteral("'.");
    qv::trapSilently([&] {
        if (strSublista_Tipo != u"DETALLE") {
            for (const char *clave : {"DATOS", "TOTALES"})
                if (!objetoEn(p_colDatos, QString::fromLatin1(clave))) {
                    aviso(QStringLiteral("No se pasó la colección '") + QString::fromLatin1(clave) +
                          QStringLiteral("' ") + strDe);
                    ok = false;
                }
            return;
        }
        // Stops after the first faulty sublist, though both of its keys are still tested. Items
        // beyond the number of sublists are checked as well, and an empty collection passes, in
        // which case booImprimir prints nothing.
        for (qsizetype i = 1; i <= p_colDatos.count() && ok; ++i) {
            const qv::Variant &sublista = p_colDatos.item(i);
            const qv::Collection *col = sublista.isObject() ? sublista.asObject().get() : nullptr;
            for (const char *clave : {"DATOS", "TOTALES"})
                if (!col || !objetoEn(*col, QString::fromLatin1(clave))) {
                    aviso(QStringLiteral("No se pasó la colección '") + QString::fromLatin1(clave) +
                          QStringLiteral("' en la sublista '") + QString::number(i) + QStringLiteral("'") + strDe);
                    ok = false;
                }
        }
    });
    return ok;
}

// A row that fails makes the result false but does not stop the rows after it.
bool clsListaImpresion::booImprimir(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_colDatos,
                                    bool p_booRecuperarDatosPorContador) const
{
    if (!booComprobarParametros(p_colDatos))
        return false;
    bool ok = true;
    qv::trap(QStringLiteral("booImprimir"), [&] {
        const bool booDetalle = strSublista_Tipo == u"DETALLE";
        if (!booDetalle) {
            const qsizetype filas = objetoEn(p_colDatos, QStringLiteral("DATOS"))->count();
            // The rows that print are those that fit in every sublist.
            if (strSublista_Tipo == u"SIMPLE" && filas > lngCapacidad())
                aviso(QStringLiteral("Página: ") + strID_Pagina + kCRLF + QStringLiteral("Lista: ") + strID_Lista +
                      kCRLF + QStringLiteral("Tamaño (núm.elementos): ") + QString::number(lngCapacidad()) + kCRLF +
                      QStringLiteral("Elementos solicitados para imprimir: ") + QString::number(filas) + kCRLF +
                      QStringLiteral("Aviso: ") + QStringLiteral("Solo se imprimirán los ") +
                      QString::number(lngCapacidad()) + QStringLiteral(" primeros elementos."));
        }
        for (qint32 s = 0; s <= lngSublista_Numero; ++s) {
            const qv::Collection *datos = &p_colDatos;
            if (booDetalle) {
                // Fewer sublists than the list has room for is normal and ends the printing; any
                // beyond lngSublista_Numero + 1 are not printed.
                if (p_colDatos.count() < s + 1)
                    break;
                datos = p_colDatos.item(s + 1).asObject().get();
            }
            // Dereferenced untested, relying on booComprobarParametros having looked for these
            // keys.
            const qv::Collection &filas = *objetoEn(*datos, QStringLiteral("DATOS"));
            const qv::Collection *totales = objetoEn(*datos, QStringLiteral("TOTALES"));
            bool booAlguna = false;
            for (qint32 n = 1; n <= lngLineas; ++n) {
                const qint64 posicion = booDetalle ? n : qint64(s) * lngLineas + n;
                if (filas.count() < posicion)
                    break;
                const qv::Variant &fila = filas.item(qsizetype(posicion));
                booAlguna = true;
                if (!booImprimirElementoLista(p_objPi, fila.isObject() ? fila.asObject().get() : nullptr, s, n,
                                              p_booRecuperarDatosPorContador, QStringLiteral("DETALLE")))
                    ok = false;
            }
            // Totals print once per sublist, as element 0, and only if it had at least one row, so
            // unused sublists show no totals.
            if (booAlguna && !booImprimirElementoLista(p_objPi, totales, s, 0, p_booRecuperarDatosPorContador,
                                                       QStringLiteral("TOTAL")))
                ok = false;
        }
    });
    return ok;
}

// Prints one row, or the totals, by giving each field of the requested type its value. Values are
// found by the key "K_" plus the field's counter, such as "K_17", or else by position.
bool clsListaImpresion::booImprimirElementoLista(ClsProcesadorImpresion &p_objPi, const qv::Collection *p_colDatos,
                                                 qint32 p_lngSubLista, qint32 p_lngNumElemento,
                                                 bool p_booRecuperarDatosPorContador,
                                                 const QString &p_strTipoElemento) const
{
    const QString strContexto = QStringLiteral("Documento: ") + strID_Documento + kCRLF + QStringLiteral("Página: ") +
                                strID_Pagina + kCRLF + QStringLiteral("Lista: ") + strID_Lista + kCRLF +
                                QStringLiteral("Fila/Columna: ") + QString::number(p_lngNumElemento);
    if (!p_colDatos) {
        aviso(QStringLiteral("La colección de datos de impresión es nula.") + kCRLF + strContexto);
        return false;
    }
    if (!m_colCampos) {
        aviso(QStringLiteral("La colección de campos de la lista es nula.") + kCRLF + strContexto);
        return false;
    }
    if (m_colCampos->isEmpty()) {
        aviso(QStringLiteral("La colección de campos de la lista está vacía.") + kCRLF + strContexto);
        return false;
    }
    bool ok = true;
    qv::trap(QStringLiteral("booImprimirElementoLista"), [&] {
        // The index runs over all fields, including those of the other type. With two "DETALLE"
        // fields followed by one "TOTAL", the total's value by position is therefore item 3 of the
        // totals collection, not item 1.
        for (qsizetype i = 1; i <= m_colCampos->count(); ++i) {
            const clsCampoImpresion &campo = *m_colCampos->item(i);
            if (campo.strLST_Tipo != p_strTipoElemento)
                continue;
            QString strValor;
            if (p_booRecuperarDatosPorContador) {
                const QString strClave = QStringLiteral("K_") + QString::number(campo.lngContador);
                // A missing key ends this row: fields already printed stay, and the remaining ones
                // are not attempted.
                if (auto fallo = qv::attempt([&] { strValor = p_colDatos->item(strClave).toString(); })) {
                    qv::MsgBox(fallo->description(), qv::vbInformation, QStringLiteral("booImprimirElementoLista"));
                    aviso(QStringLiteral("No se encontró el valor impresión de ...") + kCRLF + strContexto + kCRLF +
                          QStringLiteral("Contador: ") + QString::number(campo.lngContador));
                    ok = false;
                    return;
                }
            } else if (p_colDatos->count() >= i) {
                strValor = p_colDatos->item(i).toString();
            }
            campo.ImprimirCampoListaImpresion(p_objPi, *this, p_lngSubLista, p_lngNumElemento, strValor, false,
                                              nullptr);
        }
    });
    return ok;
}

} // namespace gesiimg
