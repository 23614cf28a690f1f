/*
 * Maps one table to the properties of in-memory objects, both ways: it builds SQL statements from
 * the objects' values and moves a row read back into the objects. booCargarTabla fills the column
 * list first; the statement builders then walk that list in load order and hand over a text only
 * when it is complete. booBAS_MEM first looks up objects and definitions, then converts the
 * values, and changes the objects last. What it learns about definitions, positions and key order
 * stays in mutable members for the next rows, so calls to it on one table must not overlap.
 */
#include "data/gessql/clsconexiontabla.h"

#include <algorithm>

#include "common/funcconversionycolecciones.h"
#include "data/gesodao/propiedad.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/keyforms.h"
#include "platform/store/sqltext.h"

namespace gessql {

using qv::vb::Trim;

namespace {

// The separators carry their own spaces, because strAgregarElemento trims what it joins and adds
// none.
const QString kComa = QStringLiteral(", ");
const QString kY = QStringLiteral(" AND ");

// One statement built under its title: the out text is emptied first and
// gets the statement only when the builder made one without failing.
template <class F> bool booSentencia(const QString &p_strTitulo, QString &p_strSQL, F &&p_Construir)
{
    p_strSQL.clear();
    QString strSQL;
    // A builder reports a failed value by returning with strSQL still empty, so an empty text
    // counts as a failure just as a trapped error does.
    if (!qv::trap(p_strTitulo, [&] { p_Construir(strSQL); }) || strSQL.isEmpty())
        return false;
    p_strSQL = std::move(strSQL);
    return true;
}

} // namespace

// Both texts trimmed; an empty element leaves the list as it was. The list is
// extended in place, so a statement costs its length, not its columns squared.
void clsConexionTabla::strAgregarElemento(QString &p_strLista, const QString &p_strElemento,
                                          const QString &p_strSeparador)
{
    p_strLista = Trim(p_strLista);
    const QString strElemento = Trim(p_strElemento);
    if (strElemento.isEmpty())
        return;
    // The separator goes only between elements: "[A]" and then "[B]" with kComa give "[A]" and
    // then "[A], [B]".
    if (p_strLista.isEmpty())
        p_strLista = strElemento;
    else
        p_strLista += p_strSeparador + strElemento;
}

QString clsConexionTabla::strListaCampos() const
{
    QString strCampos;
    for (const clsConexionCampo &campo : m_colCampos)
        strAgregarElemento(strCampos, campo.strNombreSQL(), kComa);
    return strCampos;
}

// Index i here is the column whose value booBAS_MEM takes from position i of a row, since both
// walk m_colCampos.
QStringList clsConexionTabla::colNombresSQL() const
{
    QStringList colNombres;
    colNombres.reserve(m_colCampos.count());
    for (const clsConexionCampo &campo : m_colCampos)
        colNombres << campo.strNombreSQL();
    return colNombres;
}

// Takes rows from the front of p_Filas until none is left. After a failure the columns loaded so
// far stay in the table, so the result must be checked before the table is used.
bool clsConexionTabla::booCargarTabla(const QString &p_strConexion, const QString &p_strTabla, ListaRegistros &p_Filas)
{
    // Everything kept for the rows is indexed by column and must go together with the old columns.
    // An empty m_mismoObjeto is also what tells prepararFilas to build its groups again.
    m_colCampos.clear();
    m_mismoObjeto.clear();
    m_columnasDe.clear();
    m_plantillas.clear();
    m_respuestas.clear();
    m_posiciones.clear();
    m_strConexion = p_strConexion;
    m_strNombre = p_strTabla;
    m_strNombreSQL.clear();
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Cargar Tabla"), [&] {
        m_strNombreSQL = qv::store::sql::name(qv::trimmedUpper(p_strTabla));
        while (!p_Filas.isEmpty()) {
            clsConexionCampo campo;
            const bool booCargado = campo.booCargarPropiedades(p_strConexion, p_strTabla, p_Filas.item(1));
            if (booCargado) {
                // Copied before the move, so that the key is not read from a campo already handed
                // over.
                const QString strNombre = campo.strNombre();
                m_colCampos.add(std::move(campo), strNombre);
            }
            // The row goes even when its column did not load, while an error thrown by the add
            // above leaves it in p_Filas.
            p_Filas.remove(1);
            if (!booCargado)
                return;
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

// Extends the caller's list, and may leave it half filled when it returns false. booClave splits
// the columns in two: with A a key valued 1 and B another column valued 2, the calls for an UPDATE
// give "[B]=2" for SET and "[A]=1" for WHERE.
bool clsConexionTabla::booCondiciones(const gesodao::colObjetosMEM &p_Objetos,
                                      gesodao::clsgestorObjetos &p_GestorObjetos, bool p_booClaves,
                                      const QString &p_strSeparador, QString &p_strLista) const
{
    for (const clsConexionCampo &campo : m_colCampos) {
        if (campo.booClave() != p_booClaves)
            continue;
        // No value at all means that the conversion failed; a null arrives as the text NULL and is
        // written like any other value.
        const std::optional<QString> valor = campo.strValorBAS(p_Objetos, p_GestorObjetos);
        if (!valor)
            return false;
        strAgregarElemento(p_strLista, campo.strNombreSQL() + u'=' + *valor, p_strSeparador);
    }
    return true;
}

// Names and values are collected in one pass, so the two lists keep the same order. Each value
// must be a non-blank text: strAgregarElemento skips blank ones, and the lists would then no
// longer pair up.
bool clsConexionTabla::booGenerarINSERT(const gesodao::colObjetosMEM &p_Objetos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar Insert"), p_strSQL, [&](QString &strSQL) {
        QString strCampos;
        QString strValores;
        for (const clsConexionCampo &campo : m_colCampos) {
            const std::optional<QString> valor = campo.strValorBAS(p_Objetos, p_GestorObjetos);
            if (!valor)
                return;
            strAgregarElemento(strCampos, campo.strNombreSQL(), kComa);
            strAgregarElemento(strValores, *valor, kComa);
        }
        strSQL = QStringLiteral("INSERT INTO ") + m_strNombreSQL + QStringLiteral(" (") + strCampos +
                 QStringLiteral(") VALUES (") + strValores + u')';
    });
}

bool clsConexionTabla::booGenerarUPDATE(const gesodao::colObjetosMEM &p_Objetos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar Update"), p_strSQL, [&](QString &strSQL) {
        QString strSet;
        QString strWhere;
        // The SET list is built first, and the key values are not asked for once it has failed.
        if (!booCondiciones(p_Objetos, p_GestorObjetos, false, kComa, strSet) ||
            !booCondiciones(p_Objetos, p_GestorObjetos, true, kY, strWhere))
            return;
        strSQL = QStringLiteral("UPDATE ") + m_strNombreSQL + QStringLiteral(" SET ") + strSet +
                 QStringLiteral(" WHERE ") + strWhere;
    });
}

// The columns come out in load order, the order in which booBAS_MEM expects the values of the row.
bool clsConexionTabla::booGenerarSELECT(const gesodao::colObjetosMEM &p_Objetos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar Select"), p_strSQL, [&](QString &strSQL) {
        const QString strCampos = strListaCampos();
        QString strWhere;
        if (!booCondiciones(p_Objetos, p_GestorObjetos, true, kY, strWhere))
            return;
        strSQL = QStringLiteral("SELECT ") + strCampos + QStringLiteral(" FROM ") + m_strNombreSQL +
                 QStringLiteral(" WHERE ") + strWhere;
    });
}

// Only key values are read, so a value that cannot be converted in another column does not stop a
// delete.
bool clsConexionTabla::booGenerarDELETE(const gesodao::colObjetosMEM &p_Objetos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar Delete"), p_strSQL, [&](QString &strSQL) {
        QString strWhere;
        if (!booCondiciones(p_Objetos, p_GestorObjetos, true, kY, strWhere))
            return;
        strSQL = QStringLiteral("DELETE FROM ") + m_strNombreSQL + QStringLiteral(" WHERE ") + strWhere;
    });
}

bool clsConexionTabla::booGenerarCONSULTA(const gesodao::colObjetosMEM &p_Objetos, const ListaOrden &p_CamposOrden,
                                          const ListaCondiciones &p_CamposWhere,
                                          gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar CONSULTA"), p_strSQL, [&](QString &strSQL) {
        const QString strCampos = strListaCampos();

        QString strCondiciones;
        for (const ItemCondicion &condicion : p_CamposWhere) {
            // This text is both the key that finds the column and the name written into the
            // condition; it does not pass through strNombreSQL.
            const QString strCampo = qv::vb::CStr(condicion.item(QStringLiteral("CAMPO")));
            const QString strOperador = qv::vb::CStr(condicion.item(QStringLiteral("OPERADOR")));
            const std::optional<QString> valor = m_colCampos.item(strCampo).strValorBAS(p_Objetos, p_GestorObjetos);
            if (!valor)
                return;
            // A null value means no filter on that column: with A valued 5 and B null, only the
            // condition on A is kept. When every value is null the statement has no WHERE.
            if (*valor == u"NULL")
                continue;
            strAgregarElemento(strCondiciones, strCampo + u' ' + strOperador + u' ' + *valor, kY);
        }

        QString strOrden;
        if (!p_CamposOrden.isEmpty()) {
            // The first entry decides how the whole list is read: items with CAMPO and TIPO_ORDEN,
            // or plain names sorted ASC. The two forms must not be mixed in one list.
            const bool booItems = p_CamposOrden.item(1).isObject();
            for (const qv::Variant &entrada : p_CamposOrden) {
                QString strCampo;
                QString strTipoOrden = QStringLiteral("ASC");
                if (booItems) {
                    const qv::Collection &item = entrada.asCollection();
                    strCampo = qv::vb::CStr(item.item(QStringLiteral("CAMPO")));
                    strTipoOrden = qv::vb::CStr(item.item(QStringLiteral("TIPO_ORDEN")));
                } else {
                    strCampo = qv::vb::CStr(entrada);
                }
                strAgregarElemento(strOrden, strCampo, kComa);
                // Appended directly, so that the direction follows its column with a space and no
                // comma. The next column then adds its comma behind it: "A ASC" becomes "A ASC, B"
                // and then "A ASC, B DESC".
                strOrden += u' ' + strTipoOrden;
            }
        }

        strSQL = QStringLiteral("SELECT DISTINCT ") + strCampos + QStringLiteral(" FROM ") + m_strNombreSQL;
        if (!strCondiciones.isEmpty())
            strSQL += QStringLiteral(" WHERE ") + strCondiciones;
        // Trimmed for the test, because a blank name with a blank direction leaves a lone space,
        // which must not bring in an ORDER BY.
        if (!Trim(strOrden).isEmpty())
            strSQL += QStringLiteral(" ORDER BY ") + strOrden;
        strSQL = Trim(strSQL);
    });
}

// The comparison is exact, case included. Any other text, the empty one too, gives Otra, for which
// booBAS_MEM shows a message and stores an empty text. Kept answers hold the result, so their rows
// compare no texts.
clsConexionTabla::Clase clsConexionTabla::claseDe(const QString &p_strTipo)
{
    if (p_strTipo == u"CUR")
        return Clase::CUR;
    if (p_strTipo == u"LNG")
        return Clase::LNG;
    if (p_strTipo == u"BOO")
        return Clase::BOO;
    if (p_strTipo == u"STR")
        return Clase::STR;
    return Clase::Otra;
}

// The object's columns in column order moved the items at the positions
// they wrote last: followed on the places of the object as it came, that
// gives where every value of the object as it was left comes from. Checked
// against the object's keys: not valid when they disagree (a property named
// in another case than its key is added back under the column's name).
clsConexionTabla::Plantilla clsConexionTabla::plantillaDe(const std::vector<qsizetype> &p_Columnas,
                                                          const std::vector<qsizetype> &p_EscritaEn,
                                                          gesodao::ObjetoMEM p_Inicio, const gesodao::ObjetoMEM &p_Fin)
{
    const qsizetype m = p_Inicio.count();
    // Rewriting properties that exist leaves their number unchanged; another count means that the
    // moves followed below do not describe this object.
    if (p_Fin.count() != m)
        return {};
    // orden lists the original places in their current order. origen gives, for each original
    // place, the column that wrote it, or -1 - place while none has: place 0 starts as -1 and
    // place 2 as -3.
    std::vector<qsizetype> orden(static_cast<size_t>(m)), origen(static_cast<size_t>(m));
    for (qsizetype p = 0; p < m; ++p) {
        orden[size_t(p)] = p;
        origen[size_t(p)] = -1 - p;
    }
    for (const qsizetype c : p_Columnas) {
        // Positions count from 1, as the object's do, and are those found at the moment of each
        // write, so the columns must be replayed in the order they were written.
        const qsizetype escrita = p_EscritaEn[size_t(c)];
        if (escrita < 1 || escrita > m)
            return {};
        // The written property goes to the end and those behind it close up. With three places, a
        // write at position 1 turns 0, 1, 2 into 1, 2, 0, and a second one at position 1 gives 2,
        // 0, 1.
        const qsizetype movido = orden[size_t(escrita - 1)];
        orden.erase(orden.begin() + (escrita - 1));
        orden.push_back(movido);
        // When two columns write the same property the later one replaces the earlier here, as its
        // value did in the object.
        origen[size_t(movido)] = c;
    }
    Plantilla plantilla;
    plantilla.origen.resize(size_t(m));
    plantilla.lugarDe.assign(p_EscritaEn.size(), -1);
    for (qsizetype p = 0; p < m; ++p) {
        // The replayed order is only a deduction until each key of the finished object agrees with
        // it; one mismatch gives a plantilla that is not valid.
        if (!p_Fin.keyIs(p + 1, p_Inicio.key(orden[size_t(p)] + 1)))
            return {};
        // In the example, with columns 0 and 1 as the writers, plantilla.origen becomes -3, 0, 1:
        // the first value is kept from original place 2. lugarDe puts column 0 at place 1 and
        // column 1 at place 2.
        const qsizetype c = origen[size_t(orden[size_t(p)])];
        plantilla.origen[size_t(p)] = c;
        if (c >= 0)
            plantilla.lugarDe[size_t(c)] = p;
    }
    // Moved only now, because the key check above still reads p_Inicio.
    plantilla.inicio = std::move(p_Inicio);
    plantilla.fin = gesodao::ObjetoMEM::blankCopy(p_Fin);
    plantilla.valida = true;
    return plantilla;
}

void clsConexionTabla::prepararFilas() const
{
    const qsizetype n = m_colCampos.count();
    // After a load both are empty and get fresh entries here; on later rows the size is already
    // right and the kept contents survive.
    m_posiciones.resize(size_t(n));
    m_respuestas.resize(size_t(n));
    // The groups depend only on the columns, so one build serves every row until the next load.
    if (m_mismoObjeto.size() == size_t(n))
        return;
    m_mismoObjeto.assign(size_t(n), false);
    // Column 0 stays false, so the first column does its look-up and never relies on an object
    // left from before.
    for (qsizetype i = 1; i < n; ++i)
        m_mismoObjeto[size_t(i)] = m_colCampos.data()[i].strObjeto() == m_colCampos.data()[i - 1].strObjeto();
    m_columnasDe.clear();
    std::vector<QString> nombres;
    for (qsizetype i = 0; i < n; ++i) {
        const QString &strObjeto = m_colCampos.data()[i].strObjeto();
        // Columns of one object are gathered even when others stand between them: for objects X,
        // Y, X the groups are {0, 2} and {1}, although m_mismoObjeto is false for all three.
        const size_t o = size_t(std::find(nombres.begin(), nombres.end(), strObjeto) - nombres.begin());
        if (o == nombres.size()) {
            nombres.push_back(strObjeto);
            m_columnasDe.emplace_back();
        }
        m_columnasDe[o].push_back(i);
    }
    // One entry for each object name, not valid and with no definition, so the first row that can
    // will make it.
    m_plantillas.assign(m_columnasDe.size(), Plantilla{});
}

bool clsConexionTabla::booBAS_MEM(const RegistroBAS &p_BAS, gesodao::colObjetosMEM &p_MEM,
                                  gesodao::clsgestorObjetos &p_GestorObjetos) const
{
    namespace conv = FuncConversionYColecciones;
    return qv::trap(QStringLiteral("BAS->MEM"), [&] {
        const qsizetype n = m_colCampos.count();
        // Further values in a longer row are ignored. The check must come first, because the
        // values are later read through data() by column index.
        if (p_BAS.count() < n)
            throw qv::VbError::subscriptOutOfRange();
        prepararFilas();
        // Every object is found, and every value converted, before any object
        // changes: a row that fails on the way leaves the objects as they were.
        struct Escritura
        {
            // Holds the converted value until the writing pass, except for a column that has a
            // destino.
            qv::Variant valor;
            // Borrowed from p_MEM, which must go on holding the object until the call ends.
            gesodao::ObjetoMEM *objeto = nullptr;
            // The type and number came from the definition kept for the
            // column, so the value has the property's memory type.
            bool tipado = false;
            // Where the value goes in an object built from its plantilla.
            qv::Variant *destino = nullptr;
        };
        std::vector<Escritura> escrituras(static_cast<size_t>(n));
        {
            gesodao::ObjetoMEM *objeto = nullptr;
            std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion;
            for (qsizetype i = 0; i < n; ++i) {
                const clsConexionCampo &campo = m_colCampos.data()[i];
                // Columns of one object mostly follow each other: its look-ups are kept.
                if (!m_mismoObjeto[size_t(i)]) {
                    // The definition is asked for again in each row, so a change of definition
                    // between rows is noticed by the comparison below.
                    definicion = p_GestorObjetos.definicionActual(campo.strObjeto());
                    objeto = p_MEM.item(campo.strObjeto()).get();
                    if (!objeto)
                        throw qv::VbError::objectNotSet();
                }
                Respuesta &respuesta = m_respuestas[size_t(i)];
                if (definicion && respuesta.definicion != definicion) {
                    // Dropped before asking, so a property that is unknown or has no usable type
                    // and number leaves no answer of the old definition behind; the column then
                    // takes the untyped way.
                    respuesta.definicion.reset();
                    const gesodao::clsDefinicionObjeto::Propiedad *p = definicion->propiedad(campo.strPropiedad());
                    if (p && p->tipo.presente && !p->num.fallo)
                        respuesta = {definicion, p->tipo.valor, claseDe(p->tipo.valor), p->num.valor};
                }
                escrituras[size_t(i)].objeto = objeto;
                escrituras[size_t(i)].tipado = definicion && respuesta.definicion == definicion;
            }
        }
        // Objects whose every column has kept answers, and that start as the
        // kept object did or as it ended, are built apart from it and take
        // their values straight from the conversions; the others are written
        // column by column, and those with kept answers leave what they made
        // for the next rows.
        const size_t objetos = m_columnasDe.size();
        enum class Via : char { Columnas, Plantilla, NuevaPlantilla };
        std::vector<Via> via(objetos, Via::Columnas);
        std::vector<gesodao::ObjetoMEM> aparte(objetos);
        std::vector<qsizetype> escritaEn(size_t(n), 0);
        // Two object names may lead to the same object. Building it apart for each name would let
        // the second replace what the first had written, so one such pair sends all objects
        // through the column-by-column way.
        bool distintos = true;
        for (size_t o = 1; o < objetos && distintos; ++o)
            for (size_t p = 0; p < o && distintos; ++p)
                distintos =
                    escrituras[size_t(m_columnasDe[o][0])].objeto != escrituras[size_t(m_columnasDe[p][0])].objeto;
        for (size_t o = 0; o < objetos && distintos; ++o) {
            const std::vector<qsizetype> &columnas = m_columnasDe[o];
            if (!std::all_of(columnas.begin(), columnas.end(),
                             [&](qsizetype c) { return escrituras[size_t(c)].tipado; }))
                continue;
            const gesodao::ObjetoMEM &objeto = *escrituras[size_t(columnas[0])].objeto;
            const Plantilla &plantilla = m_plantillas[o];
            // The columns of an object share one definition here, so the first stands for all. A
            // plantilla made under another definition is out of date even if its keys look alike.
            const bool vigente = plantilla.definicion == m_respuestas[size_t(columnas[0])].definicion;
            if (vigente && plantilla.valida &&
                (objeto.sharesKeys(plantilla.inicio) || objeto.sharesKeys(plantilla.fin))) {
                via[o] = Via::Plantilla;
                // Built beside the real object, which stays untouched while the values are still
                // being converted.
                aparte[o] = gesodao::ObjetoMEM::blankCopy(plantilla.fin);
                for (const qsizetype c : columnas) {
                    // Marks the column as already placed, so the writing pass skips it.
                    escritaEn[size_t(c)] = -1;
                    // A column whose property a later column writes has no place. Its value is
                    // still converted, so a failure there still stops the row, but the result is
                    // not used.
                    if (const qsizetype lugar = plantilla.lugarDe[size_t(c)]; lugar >= 0)
                        escrituras[size_t(c)].destino = aparte[o].data() + lugar;
                }
            } else if (!vigente || plantilla.valida) {
                // Reached with no plantilla for this definition yet, or with a valid one that does
                // not fit this object. One found not valid for the same definition is not tried
                // again, which spares each row a useless copy.
                via[o] = Via::NuevaPlantilla;
                // Taken before the writes reorder the object, because plantillaDe needs the order
                // it came in.
                aparte[o] = gesodao::ObjetoMEM::blankCopy(objeto);
            }
        }
        for (qsizetype i = 0; i < n; ++i) {
            const clsConexionCampo &campo = m_colCampos.data()[i];
            const QString &valor = p_BAS.data()[i];
            Escritura &escritura = escrituras[size_t(i)];
            const Respuesta &respuesta = m_respuestas[size_t(i)];
            // Otherwise the questions themselves, with their boxes.
            QString strTipo;
            qint32 lngNumero = 0;
            Clase clase = Clase::Otra;
            if (escritura.tipado) {
                clase = respuesta.clase;
                lngNumero = respuesta.numero;
            } else {
                strTipo = p_GestorObjetos.strTipoMemoria(campo.strObjeto(), campo.strPropiedad());
                lngNumero = p_GestorObjetos.lngNumero(campo.strObjeto(), campo.strPropiedad());
                clase = claseDe(strTipo);
            }
            // With a destino the conversion lands straight in its final place in aparte; otherwise
            // it waits in escritura for the writing pass.
            qv::Variant &varValor = escritura.destino ? *escritura.destino : escritura.valor;
            if (clase == Clase::CUR) {
                varValor = conv::curBAS_MEM(valor, lngNumero);
            } else if (clase == Clase::LNG) {
                varValor = conv::lngBAS_MEM(valor, lngNumero);
            } else if (clase == Clase::BOO) {
                varValor = conv::booBooleanBAS_MEM(valor);
            } else if (clase == Clase::STR) {
                varValor = conv::strBAS_MEM(valor, lngNumero, campo.strTipo());
            } else {
                // The typed way skipped strTipo, which only this message needs.
                if (escritura.tipado)
                    strTipo = respuesta.tipo;
                // A type that cannot be handled does not fail the row: the user is told, and the
                // property receives an empty text.
                qv::MsgBox(QStringLiteral("Error en el tipo de la propiedad '") + campo.strPropiedad() +
                               QStringLiteral("' del objeto '") + campo.strObjeto() + QStringLiteral("', el tipo '") +
                               strTipo + QStringLiteral("' no es tratable."),
                           qv::vbInformation, QStringLiteral("Gestor de Conexiones SQL"));
                varValor = QString();
            }
        }
        // In column order, each write moving its property last. The objects
        // of one list are alike, so a property stands where it stood when
        // written in the last row.
        for (qsizetype i = 0; i < n; ++i) {
            if (escritaEn[size_t(i)] < 0)
                continue;
            const clsConexionCampo &campo = m_colCampos.data()[i];
            Escritura &escritura = escrituras[size_t(i)];
            if (escritura.tipado) {
                // The place found in the last row, or 0 on the first, given as a starting guess
                // and corrected after a successful write.
                qsizetype &posicion = m_posiciones[size_t(i)];
                // A result of 0 keeps the old guess and leaves escritaEn at 0, which later
                // prevents a plantilla from being made out of this row.
                if (const qsizetype escrita = p_GestorObjetos.AsignarValorTipado(
                        campo.strPropiedad(), std::move(escritura.valor), *escritura.objeto, posicion))
                    posicion = escritaEn[size_t(i)] = escrita;
            } else {
                // No position comes back from this way, so escritaEn stays 0 for the column.
                p_GestorObjetos.AsignarValor(campo.strObjeto(), campo.strPropiedad(), escritura.valor,
                                             *escritura.objeto);
            }
        }
        for (size_t o = 0; o < objetos; ++o) {
            const std::vector<qsizetype> &columnas = m_columnasDe[o];
            gesodao::ObjetoMEM &objeto = *escrituras[size_t(columnas[0])].objeto;
            Plantilla &plantilla = m_plantillas[o];
            if (via[o] == Via::Plantilla) {
                // The values the row leaves alone come from where the object
                // holds them: in the order it came in, or already in the
                // order a row leaves.
                const bool comoFin = objeto.sharesKeys(plantilla.fin);
                // Both pointers are taken before the assignment below, which replaces what propios
                // points into.
                qv::Variant *propios = objeto.data();
                qv::Variant *destino = aparte[o].data();
                // Places with a column were filled by the conversions; only kept values move here.
                // With origen -3, 0, 1, the value of place 0 comes from place 2 of an object in
                // its starting order, or from place 0 of one already in the final order.
                for (size_t p = 0; p < plantilla.origen.size(); ++p)
                    if (const qsizetype c = plantilla.origen[p]; c < 0)
                        destino[p] = std::move(propios[comoFin ? qsizetype(p) : -1 - c]);
                // The contents are replaced inside the same object, so p_MEM and other holders of
                // it see the new row.
                objeto = std::move(aparte[o]);
            } else if (via[o] == Via::NuevaPlantilla && std::all_of(columnas.begin(), columnas.end(), [&](qsizetype c) {
                           return escritaEn[size_t(c)] > 0;
                       })) {
                // Made once every write went through; one whose keys disagree
                // is kept as such, so the definition's objects are written
                // column by column.
                plantilla = plantillaDe(columnas, escritaEn, std::move(aparte[o]), objeto);
                // Set on a plantilla that is not valid too; without it the definition would seem
                // new and the attempt would be repeated for each row.
                plantilla.definicion = m_respuestas[size_t(columnas[0])].definicion;
            }
        }
    });
}

bool clsConexionTabla::DisenoBaseDatos(gesbas::ListaDiseno &p_Lista) const
{
    return qv::trap(QStringLiteral("Diseño Base Datos"), [&] {
        gesbas::DisenoTabla diseno;
        diseno.TABLA = m_strNombreSQL;
        diseno.CAMPOS.reserve(m_colCampos.count());
        for (const clsConexionCampo &campo : m_colCampos)
            diseno.CAMPOS.add(campo.strNombreSQL());
        // Added only when its columns are complete, so a failure on the way leaves no partial
        // table in the list.
        p_Lista.add(std::move(diseno));
    });
}

// Both names must match in case as well, and the result is the plain column name, not the one used
// in statements.
QString clsConexionTabla::strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    for (const clsConexionCampo &campo : m_colCampos)
        if (campo.strObjeto() == p_strObjeto && campo.strPropiedad() == p_strPropiedad)
            return campo.strNombre();
    return QString();
}

} // namespace gessql
