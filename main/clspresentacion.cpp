// The data file of a return. The block's records are all built before any
// is written and are written in one go, so a return either reaches the file
// whole or leaves it as it was.
#include "main/clspresentacion.h"

#include <algorithm>

#include "common/funcconversionycolecciones.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "platform/core/appendfile.h"
#include "platform/core/codec.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/clsprocesadorficheros.h"

namespace tolve {

namespace {

// The three objects of a return, by the names under which the caller's set must hold them.
// booCrearFicheroDatos fills in the page footer in OTROS, turns all three into one map, builds the
// "R" records from it, adds the box records of DEC847 and hands the list to booGuardarRegistros.
// Until that last step everything is in memory, which is why any earlier failure leaves the file
// untouched.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDec847 = QStringLiteral("DEC847");
const QString kOtros = QStringLiteral("OTROS");

// Pads with zeros on the left after trimming and never cuts: "49" at width 4 gives "0049", while
// "12345" at width 4 comes back whole. An empty value becomes all zeros.
QString strRellenar(const QString &p_strValor, qsizetype p_lngAncho)
{
    const QString strValor = qv::vb::Trim(p_strValor);
    return strValor.size() >= p_lngAncho ? strValor : QString(p_lngAncho - strValor.size(), u'0') + strValor;
}

// A control character would end the line or be read as one by the print
// module; a blank keeps the record one line of its layout's length.
bool booControl(QChar c)
{
    // The C0 and C1 ranges, DEL and the Unicode line and paragraph separators; tab, CR and LF fall
    // in the first range.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0) ||
           c.unicode() == 0x2028 || c.unicode() == 0x2029;
}

// Changed, and so copied, only when it has a control character: then true.
bool booQuitarControles(QString &p_strTexto)
{
    // constData does not detach the shared text, so a value without control characters costs a
    // scan and no copy.
    const QChar *inicio = p_strTexto.constData();
    const QChar *fin = inicio + p_strTexto.size();
    const QChar *primero = std::find_if(inicio, fin, booControl);
    if (primero == fin)
        return false;
    // data() may move the text to a buffer of its own, so the start is worked out again as an
    // offset; writing through the pointers of the scan would touch the shared copy.
    for (QChar *c = p_strTexto.data() + (primero - inicio), *ultimo = p_strTexto.data() + p_strTexto.size();
         c != ultimo; ++c)
        if (booControl(*c))
            *c = u' ';
    return true;
}

// A value that does not fit its field would reach the file as the field's
// default form (zeros for a number), and the form would print a wrong
// figure: the return fails instead, naming the field, after the box in
// which the record processor showed the value.
void avisarNoCabe(const QStringList &p_colCampos, const QString &p_strRegistro, qint32 p_lngPartida,
                  const QString &p_strPropiedad, const QString &p_strIdioma, const QString &p_strTitulo)
{
    // The message supplies the outer quotes, so the fields A and B read 'A', 'B'.
    const QString strCampo = p_colCampos.join(QStringLiteral("', '"));
    const bool booEus = p_strIdioma == u"E";
    // Stays empty for the "R" records, whose caller passes box 0, and the message then names only
    // the field and the record.
    QString strCasilla;
    if (p_lngPartida > 0)
        strCasilla = (booEus ? QStringLiteral(" (%1. laukia, %2)") : QStringLiteral(" (casilla %1, %2)"))
                         .arg(p_lngPartida)
                         .arg(p_strPropiedad);
    // One arg call with all the texts replaces the markers in a single pass, so a "%1" inside a
    // value is not replaced in turn.
    qv::MsgBox(booEus ? QStringLiteral("'%1' eremuaren balioa ez da sartzen datu-fitxategiko %2 erregistroan%3; "
                                       "aitorpena ez da idatzi.")
                            .arg(strCampo, p_strRegistro, strCasilla)
                      : QStringLiteral("El valor del campo '%1' no cabe en el registro %2 del fichero de datos%3; la "
                                       "declaración no se ha escrito.")
                            .arg(strCampo, p_strRegistro, strCasilla),
               qv::vbInformation, p_strTitulo);
}

} // namespace

// A failure of the check counts as no bank data: the return then goes on without its "R03" record
// and with an empty footer.
bool ClsPresentacion::booHayDatosBancarios(gesodao::colObjetosMEM &p_Datos)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Datos Bancarios"), [&] {
        booResultado = !g.goGestorObjetos.booVacio(kDeclarante, QStringLiteral("ENTIDAD"), *p_Datos.item(kDeclarante));
    });
    return booResultado;
}

// Fills the map kept from the previous return when the definitions and the keys still match, and
// otherwise makes a new one through booCargarMAC. The reuse is tried first without objects, so a
// mismatch is found before any value of this return is written.
bool ClsPresentacion::booCargarMACRepuesto(gesodao::colObjetosMEM &p_Datos, gesodao::MAC_FIC *&p_MAC)
{
    gesodao::clsgestorObjetos &o = g.goGestorObjetos;
    const QString kObjetos[3] = {kDec847, kDeclarante, kOtros};
    MapaAnterior &m = m_MapaAnterior;
    std::shared_ptr<const gesodao::clsDefinicionObjeto> definiciones[3];
    bool booMismas = m.booValido;
    for (int i = 0; i < 3; ++i) {
        definiciones[i] = o.definicionActual(kObjetos[i]);
        // Compares pointers, not contents: a definition loaded again counts as different. The
        // shared pointers kept in m hold the old definitions alive, so a new one cannot turn up at
        // the same address. A null definition rules out reuse.
        booMismas = booMismas && definiciones[i] && definiciones[i] == m.definiciones[i];
    }
    if (booMismas) {
        qsizetype lngDesde = 1;
        for (int i = 0; i < 3 && booMismas; ++i)
            booMismas = o.booReponerMAC_FIC(nullptr, kObjetos[i], m.mac, lngDesde);
        // lngDesde runs from 1 across the three objects and must end just past the last entry: if
        // they take 10, 25 and 5 places, it ends at 41 for a map of 40. Any other end means the
        // map has entries left over, and it is made again.
        booMismas = booMismas && lngDesde == m.mac.count() + 1;
    }
    if (booMismas) {
        bool booResultado = true;
        if (!qv::trap(QStringLiteral("Cargar MAC"), [&] {
                // Starts again from 1, and in the same order of objects as the walk above; another
                // order would put values under the wrong keys.
                qsizetype lngDesde = 1;
                // The later objects are still taken after one fails.
                for (const QString &strObjeto : kObjetos)
                    if (!o.booReponerMAC_FIC(p_Datos.item(strObjeto).get(), strObjeto, m.mac, lngDesde))
                        booResultado = false;
                // The values have just been replaced, so the cleaning done for the previous return
                // does not cover them.
                for (qv::Variant &valor : m.mac)
                    if (valor.type() == qv::VarType::String) {
                        QString strValor = valor.asString();
                        if (booQuitarControles(strValor))
                            valor = std::move(strValor);
                    }
            }))
            return false;
        // Points into the member, so the caller can use the map only until the next call
        // overwrites it.
        p_MAC = &m.mac;
        return booResultado;
    }
    // Cleared before the new map is made and set again only after it loaded whole, so a half-made
    // map is not reused for the next return.
    m.booValido = false;
    m.mac = gesodao::MAC_FIC();
    p_MAC = &m.mac;
    if (!booCargarMAC(p_Datos, m.mac))
        return false;
    for (int i = 0; i < 3; ++i)
        m.definiciones[i] = definiciones[i];
    m.booValido = true;
    return true;
}

// The order of the objects here fixes the order of the entries, and booCargarMACRepuesto walks
// them by position: change both together. Only text entries are cleaned; the others go through as
// they are.
bool ClsPresentacion::booCargarMAC(gesodao::colObjetosMEM &p_Datos, gesodao::MAC_FIC &p_MAC)
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Cargar MAC"), [&] {
            // The later objects are still taken after one fails.
            for (const QString &strObjeto : {kDec847, kDeclarante, kOtros})
                if (!g.goGestorObjetos.booObtenerMAC_FIC(*p_Datos.item(strObjeto), strObjeto, p_MAC, false))
                    booResultado = false;
            for (qv::Variant &valor : p_MAC)
                if (valor.type() == qv::VarType::String) {
                    QString strValor = valor.asString();
                    if (booQuitarControles(strValor))
                        valor = std::move(strValor);
                }
        }))
        return false;
    return booResultado;
}

// The object's properties that have a box record, with their box and kind,
// in the order of its properties: the same for every return of the
// definition, so asked once for it. Null after a failure, which the caller
// then meets property by property.
ClsPresentacion::PartidasObjeto *ClsPresentacion::colPartidas(const QString &p_strObjeto)
{
    gesodao::clsgestorObjetos &o = g.goGestorObjetos;
    const std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion = o.definicionActual(p_strObjeto);
    if (!definicion)
        return nullptr;
    // Makes an empty entry for a new name. Its null definition matches no real one, so a name
    // whose plan failed is worked out again at the next call.
    PartidasObjeto &cache = m_colPartidas[p_strObjeto];
    if (cache.definicion == definicion)
        return &cache;
    // Built apart and moved into the cache only at the end, so a failure halfway leaves the
    // earlier entry as it was.
    std::vector<Partida> colPartidas;
    // The memory types, without a box.
    std::vector<QString> colTipos;
    gesodao::clsgestorObjetos::RecorrerDefinicion(*definicion,
                                                  [&](const gesodao::clsgestorObjetos::PropiedadDefinida &p) {
                                                      colTipos.push_back(p.strTipoMemoria.value_or(QString()));
                                                      return true;
                                                  });
    if (qv::attempt([&] {
            registrobas::ListaNombres propiedades;
            o.ObtenerListaPropiedades(p_strObjeto, propiedades);
            qint16 intPosicion = 0;
            for (const QString &strPropiedad : propiedades) {
                // Counted from 1 and before any property is skipped, since the position refers to
                // the whole definition: if the first two properties have no box, the third still
                // gets 3.
                ++intPosicion;
                const qint32 lngPartida = o.lngPartida(p_strObjeto, strPropiedad);
                if (lngPartida <= 0)
                    continue;
                const QString strTipoDato = o.strTipoDato(p_strObjeto, strPropiedad);
                // Properties of any other kind get no box record, even with a box number.
                const Partida::Tipo tipo = strTipoDato == QLatin1String("IMPORTE")      ? Partida::Tipo::Importe
                                           : strTipoDato == QLatin1String("ENTERO")     ? Partida::Tipo::Entero
                                           : strTipoDato == QLatin1String("PORCENTAJE") ? Partida::Tipo::Porcentaje
                                                                                        : Partida::Tipo::Ninguno;
                if (tipo == Partida::Tipo::Ninguno)
                    continue;
                const QString strTipoPropio =
                    tipo == Partida::Tipo::Entero ? QStringLiteral("LNG") : QStringLiteral("CUR");
                // The position is kept only when the memory type agrees: an IMPORTE held as "CUR"
                // in place 3 keeps 3, and one held as anything else gets 0, which sends registro
                // to the read by name.
                const bool booPropio =
                    size_t(intPosicion) <= colTipos.size() && colTipos[size_t(intPosicion - 1)] == strTipoPropio;
                colPartidas.push_back({strPropiedad, lngPartida, tipo, booPropio ? intPosicion : qint16(0)});
            }
        }))
        return nullptr;
    cache.definicion = definicion;
    cache.colPartidas = std::move(colPartidas);
    // Points into the hash, so it must not be kept across a call with another name, whose
    // insertion can move the entries.
    return &cache;
}

// Both ways, the cached plan and the walk property by property, end in the same registro step. A
// failure does not stop the walk, so the user sees every value that does not fit; the false result
// then tells the caller not to write the list, which may by then hold incomplete records.
bool ClsPresentacion::booRecuperarPartidas(const QString &p_strObjeto, gesodao::colObjetosMEM &p_Datos,
                                           registrobas::ListaNombres &p_Registros)
{
    const QString strTitulo = QStringLiteral("Recuperar partidas");
    gesodao::clsgestorObjetos &o = g.goGestorObjetos;
    bool booCorrecto = true;
    PartidasObjeto *plan = colPartidas(p_strObjeto);
    // The object found once; one the set lacks is looked for at each record, with its box.
    const gesodao::ObjetoMEMRef *hallado = p_Datos.find(p_strObjeto);
    const gesodao::ObjetoMEM *objetoHallado = hallado ? hallado->get() : nullptr;
    // One box record of the property, if it has a value.
    auto registro = [&](Partida &p) {
        const QString &strPropiedad = p.strPropiedad;
        const qint32 lngPartida = p.lngPartida;
        const Partida::Tipo tipo = p.tipo;
        const gesodao::ObjetoMEM &objeto = objetoHallado ? *objetoHallado : *p_Datos.item(p_strObjeto);
        // The item where the object holds it, when it is of the kind the
        // read by name would copy without a box.
        const qv::Variant *item =
            plan && p.intPosicion > 0
                ? gesodao::clsgestorObjetos::itemDePropiedad(*plan->definicion, p.intPosicion, objeto, &p.lngVisto)
                : nullptr;
        // Used for amounts and percentages alike. An item that is missing or not a Currency is
        // read by name instead.
        auto importe = [&](qv::Currency &cur) {
            if (item && item->type() == qv::VarType::Currency)
                cur = item->asCurrency();
            else
                o.RecuperarValor(p_strObjeto, strPropiedad, cur, objeto);
        };
        qv::Collection valores;
        QString strTipo;
        if (tipo == Partida::Tipo::Importe) {
            qv::Currency curImporte;
            importe(curImporte);
            // A zero amount gives no record at all, rather than a record of zeros.
            if (curImporte.isZero())
                return;
            // The amount goes out in hundredths with its sign as a separate value: -12.34 becomes
            // "-" and 1234.
            curImporte = curImporte * 100;
            QString strSigno = QStringLiteral("+");
            if (curImporte < qv::Currency()) {
                strSigno = QStringLiteral("-");
                curImporte = -curImporte;
            }
            strTipo = QStringLiteral("P00IM");
            valores.add(strTipo);
            valores.add(lngPartida);
            valores.add(strSigno);
            valores.add(curImporte);
        } else if (tipo == Partida::Tipo::Entero) {
            qint32 lngValor = 0;
            if (item && item->type() == qv::VarType::Long)
                lngValor = item->asLong();
            else
                o.RecuperarValor(p_strObjeto, strPropiedad, lngValor, objeto);
            // Leaves out negative numbers as well as zero, unlike amounts, which keep theirs with
            // a sign.
            if (lngValor < 1)
                return;
            strTipo = QStringLiteral("P00FE");
            valores.add(strTipo);
            valores.add(lngPartida);
            valores.add(lngValor);
        } else if (tipo == Partida::Tipo::Porcentaje) {
            qv::Currency curPorcentaje;
            importe(curPorcentaje);
            if (curPorcentaje.isZero())
                return;
            // The text is cut from its end: from "12,50", chopped(3) leaves "12" and right(2)
            // gives "50". The separator between them is dropped and a point is put in its place,
            // so this relies on exactly two decimals.
            const QString strTexto = FuncConversionYColecciones::strCurrencyMEM_FIC(curPorcentaje, 2);
            strTipo = QStringLiteral("P00P2");
            valores.add(strTipo);
            valores.add(lngPartida);
            valores.add(strTexto.chopped(3));
            valores.add(QStringLiteral("."));
            valores.add(strTexto.right(2));
        } else {
            return;
        }
        QStringList colNoAjustados;
        // The values are taken in the order they were added, so each branch above must add them in
        // the order of its record's layout.
        const QString strRegistro = g.goProcesadorFicheros.strCOL_FTO(strTipo, valores, colNoAjustados);
        if (!colNoAjustados.isEmpty()) {
            avisarNoCabe(colNoAjustados, strTipo, lngPartida, strPropiedad, strIdioma, strTitulo);
            booCorrecto = false;
        }
        // A box record that cannot be built would be a line without
        // its amount: the return fails instead.
        if (strRegistro.isEmpty())
            booCorrecto = false;
        // Added even when it failed; booCorrecto is already false then, and booCrearFicheroDatos
        // drops the whole list.
        p_Registros.add(strRegistro);
    };
    if (plan) {
        // By reference, because registro updates lngVisto in the cached entry, where the next
        // return's search finds it.
        for (Partida &p : plan->colPartidas)
            if (!qv::trap(strTitulo, [&] { registro(p); }))
                booCorrecto = false;
        return booCorrecto;
    }
    registrobas::ListaNombres propiedades;
    // Without the list of properties there is nothing to walk, so this failure ends the method at
    // once.
    if (!qv::trap(strTitulo, [&] { o.ObtenerListaPropiedades(p_strObjeto, propiedades); }))
        return false;
    for (const QString &strPropiedad : propiedades) {
        // A property that fails is shown and the next one goes on.
        if (!qv::trap(strTitulo, [&] {
                const qint32 lngPartida = o.lngPartida(p_strObjeto, strPropiedad);
                if (lngPartida <= 0)
                    return;
                const QString strTipoDato = o.strTipoDato(p_strObjeto, strPropiedad);
                // Leaves intPosicion at 0, and there is no plan here, so registro reads the value
                // by name.
                Partida p{strPropiedad, lngPartida,
                          strTipoDato == QLatin1String("IMPORTE")      ? Partida::Tipo::Importe
                          : strTipoDato == QLatin1String("ENTERO")     ? Partida::Tipo::Entero
                          : strTipoDato == QLatin1String("PORCENTAJE") ? Partida::Tipo::Porcentaje
                                                                       : Partida::Tipo::Ninguno};
                registro(p);
            }))
            booCorrecto = false;
    }
    return booCorrecto;
}

// The records are joined into one text and converted once, so the block goes out in a single
// write. The list is emptied only after success; after a failure the caller still has the records.
bool ClsPresentacion::booGuardarRegistros(registrobas::ListaNombres &p_Registros, const QString &p_strFichero,
                                          QByteArray *p_Bloques)
{
    return qv::trap(QStringLiteral("Guardar Registros"), [&] {
        QString strTexto;
        qsizetype lngLargo = 0;
        // The 2 is the CR LF of each line: records of 80 and 40 characters reserve 124.
        for (const QString &strRegistro : p_Registros)
            lngLargo += strRegistro.size() + 2;
        strTexto.reserve(lngLargo);
        for (const QString &strRegistro : p_Registros) {
            strTexto += strRegistro;
            strTexto += QLatin1String("\r\n");
        }
        // With a buffer the file is not touched and p_strFichero is ignored; writing the collected
        // blocks is left to the caller.
        if (p_Bloques) {
            *p_Bloques += qv::codec::toAnsi(strTexto);
            p_Registros.clear();
            return;
        }
        qv::appendfile::FileAppender fichero(p_strFichero);
        // The steps run in this order and stop at the first that fails. Throwing hands the file
        // error to the trap, which makes the method return false; without it, a failed close would
        // pass for a written block.
        if (!fichero.open() || !fichero.write(qv::codec::toAnsi(strTexto)) || !fichero.close())
            throw qv::VbError::ofFileError(fichero.error());
        p_Registros.clear();
    });
}

// Builds the records in the order the file needs, "R01" to "R06" and then the boxes, and returns
// true only when all were written or added to p_Bloques. The set must hold the three objects, and
// the PIE_PAG value of OTROS is changed in it.
bool ClsPresentacion::booCrearFicheroDatos(gesodao::colObjetosMEM &p_Datos, const QString &p_strFichero,
                                           QByteArray *p_Bloques)
{
    bool booCorrecto = true;
    registrobas::ListaNombres registros;
    if (!qv::trap(QStringLiteral("Crear Fichero"), [&] {
            gesodao::clsgestorObjetos &o = g.goGestorObjetos;
            gesodao::ObjetoMEM &declarante = *p_Datos.item(kDeclarante);
            QString strPie;
            // Asked once: nothing below changes the taxpayer.
            const bool booBanco = booHayDatosBancarios(p_Datos);
            if (booBanco) {
                QString strEntidad, strSucursal, strCuenta, strDC;
                o.RecuperarValor(kDeclarante, QStringLiteral("ENTIDAD"), strEntidad, declarante);
                o.RecuperarValor(kDeclarante, QStringLiteral("SUCURSAL"), strSucursal, declarante);
                o.RecuperarValor(kDeclarante, QStringLiteral("CUENTA"), strCuenta, declarante);
                o.RecuperarValor(kDeclarante, QStringLiteral("DC"), strDC, declarante);
                // Entity 49, branch 1, DC 5 and account 123 give "0049-0001-05-0000000123" after
                // the message text.
                strPie = g.procedimientos.strObtenerMensaje(QStringLiteral("IMP"), 1, strIdioma) + u' ' +
                         strRellenar(strEntidad, 4) + u'-' + strRellenar(strSucursal, 4) + u'-' +
                         strRellenar(strDC, 2) + u'-' + strRellenar(strCuenta, 10);
            }
            // Must come before the map is loaded, which takes the values of OTROS. It is assigned
            // even when empty, so a footer left in the object by an earlier call does not reach
            // this return.
            o.AsignarValor(kOtros, QStringLiteral("PIE_PAG"), strPie, *p_Datos.item(kOtros));

            // Without its return records the box records would be taken for
            // the taxpayer's before: the return fails, and nothing is written.
            gesodao::MAC_FIC *mapa = nullptr;
            if (!booCargarMACRepuesto(p_Datos, mapa)) {
                booCorrecto = false;
                return;
            }
            const gesodao::MAC_FIC &mac = *mapa;
            for (const char *tipo : {"R01", "R02", "R03", "R04", "R05", "R06"}) {
                const QString strTipo = QString::fromLatin1(tipo);
                // Without bank data "R03" is left out, and that is no failure.
                if (strTipo == u"R03" && !booBanco)
                    continue;
                QStringList colNoAjustados;
                const QString strRegistro = g.goProcesadorFicheros.strGenerarRegistro(strTipo, mac, colNoAjustados);
                // Checked before the record is used: the whole return stops at the first "R"
                // record with a value that does not fit.
                if (!colNoAjustados.isEmpty()) {
                    avisarNoCabe(colNoAjustados, strTipo, 0, QString(), strIdioma, QStringLiteral("Crear Fichero"));
                    booCorrecto = false;
                    return;
                }
                // The one record that may be empty: a result of three characters or fewer after
                // trimming, such as a bare "R02", is left out and the return goes on. For the
                // others an empty result is a failure.
                if (strTipo == u"R02") {
                    if (qv::vb::Trim(strRegistro).size() > 3)
                        registros.add(strRegistro);
                    continue;
                }
                if (strRegistro.isEmpty()) {
                    booCorrecto = false;
                    return;
                }
                registros.add(strRegistro);
            }
            // Only DEC847 gives box records, and they must follow the "R" records of their own
            // return.
            if (!booRecuperarPartidas(kDec847, p_Datos, registros)) {
                booCorrecto = false;
                return;
            }
            // The first step that reaches the file or p_Bloques; every failure above has already
            // returned.
            if (!booGuardarRegistros(registros, p_strFichero, p_Bloques))
                booCorrecto = false;
        }))
        return false;
    return booCorrecto;
}

} // namespace tolve
