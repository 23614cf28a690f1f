// The processor's catalogue: loading it from a definition table, editing it,
// the layout queries and the value functions. Loading reads the record types
// in one ordered query and the rows of every type in one more, the table's
// name in brackets, and builds the formats row by row;
// a row from which no field or group can be made fails the load, which still
// goes on, so that every box of a bad table is seen at once.
#include "records/gesficdao/clsprocesadorficheros.h"

#include <QHash>

#include <optional>

#include "common/qlm_bas.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/database.h"
#include "platform/store/sqltext.h"
#include "records/gesficdao/clsformato.h"
#include "records/gesficdao/colecciones.h"

namespace gesficdao {

clsProcesadorFicheros::clsProcesadorFicheros() = default;

clsProcesadorFicheros::~clsProcesadorFicheros() = default;

// The reference points into the catalogue's own entry, so it is good only while that entry stays
// there. Failures are thrown, not shown: callers wrap the call in a trap of their own.
ClsFormato &clsProcesadorFicheros::formatoPorNombre(const QString &p_strFormato) const
{
    const std::shared_ptr<ClsFormato> &objFormato = m_colFormatos.item(p_strFormato);
    if (!objFormato)
        throw qv::VbError::objectNotSet();
    return *objFormato;
}

qv::Variant clsProcesadorFicheros::strNombreFormato(qint16 p_intFormato) const
{
    // The range is tested before the entry is looked up, so a position such as 0 gives Empty
    // without a failed lookup.
    if (p_intFormato < 1 || p_intFormato > m_colFormatos.count() || !m_colFormatos.item(p_intFormato))
        return {};
    return m_colFormatos.item(p_intFormato)->strNombre();
}

qint32 clsProcesadorFicheros::lngLongitudCampo(const QString &p_strFormato, const QString &p_strTabla,
                                               const QString &p_strCampo) const
{
    // Stays 0 when the format or the field lookup fails, after the trap has shown its box.
    qint32 lngLongitud = 0;
    qv::trap(QStringLiteral("Longitud Campo"),
             [&] { lngLongitud = formatoPorNombre(p_strFormato).lngLongitudCampo(p_strTabla, p_strCampo); });
    return lngLongitud;
}

qint32 clsProcesadorFicheros::lngContadorCampo(const QString &p_strFormato, const QString &p_strCampo) const
{
    qint32 lngContador = 0;
    qv::trap(QStringLiteral("Contador Campo"),
             [&] { lngContador = formatoPorNombre(p_strFormato).lngContadorCampo(p_strCampo); });
    return lngContador;
}

QString clsProcesadorFicheros::strCUR_FIC(qv::Currency p_curValor, qint16 p_intDecimal,
                                          const QString &p_strSeparadorDecimales, bool) const
{
    QString strTexto;
    qv::trap(QStringLiteral("strCUR_FIC"), [&] {
        if (p_intDecimal < 0)
            throw qv::VbError::invalidCall();
        // A tick is a ten-thousandth, so 12.345 is 123450 ticks. The work is done in integers and
        // the sign is set aside until the text is put together.
        const qint64 lngTicks = p_curValor.ticks();
        const bool booNegativo = lngTicks < 0;
        // Every amount has an absolute value here, the lowest one included.
        quint64 lngMagnitud = booNegativo ? 0 - quint64(lngTicks) : quint64(lngTicks);
        QString strEntero, strDecimales;
        // The amount holds four decimals at most, so nothing is rounded here and further places
        // are filled with zeros: 1.5 with six decimals gives "5000" and then "00".
        if (p_intDecimal >= 4) {
            strEntero = QString::number(lngMagnitud / 10000);
            strDecimales = QStringLiteral("%1").arg(lngMagnitud % 10000, 4, 10, QLatin1Char('0')) +
                           QString(p_intDecimal - 4, u'0');
        } else {
            // The scale is the number of ticks in one unit of the last decimal asked for. For
            // 12.345 with two decimals it is 100: 123450 gives 1234 units and a remainder of 50,
            // which is half the scale, so the units become 1235.
            quint64 lngEscala = 1;
            for (int i = p_intDecimal; i < 4; ++i)
                lngEscala *= 10;
            // Halves away from zero, on the ticks.
            quint64 lngUnidades = lngMagnitud / lngEscala;
            if ((lngMagnitud % lngEscala) * 2 >= lngEscala)
                ++lngUnidades;
            // Splits the rounded units into whole and decimal parts: with two decimals the divisor
            // is 100 and 1235 gives 12 and 35. Rounding comes before the split so that a carry
            // reaches the whole part, as when 9.999 becomes 1000 units and then 10 and 00.
            quint64 lngDivisor = 1;
            for (int i = 0; i < p_intDecimal; ++i)
                lngDivisor *= 10;
            strEntero = QString::number(lngUnidades / lngDivisor);
            if (p_intDecimal > 0)
                strDecimales = QStringLiteral("%1").arg(lngUnidades % lngDivisor, p_intDecimal, 10, QLatin1Char('0'));
        }
        // An empty separator falls back to the platform layer's decimal mark, because front() must
        // not be called on an empty string.
        const QChar chrSeparador =
            p_strSeparadorDecimales.isEmpty() ? qv::vb::kDecimalSeparator : p_strSeparadorDecimales.front();
        strTexto = (booNegativo ? QStringLiteral("-") : QString()) + strEntero + chrSeparador + strDecimales;
    });
    return strTexto;
}

QString clsProcesadorFicheros::strLNG_FIC(qint32 p_lngValor) const
{
    return QString::number(p_lngValor);
}

QString clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) const
{
    return p_booValor ? QStringLiteral("S") : QStringLiteral("N");
}

QString clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) const
{
    return p_booValor ? QStringLiteral("X") : QStringLiteral(" ");
}

void clsProcesadorFicheros::InsertarCampoVacio(const QString &p_strFormato, const QString &p_strCampo)
{
    ClsFormato *objFormato = nullptr;
    // A missing format shows two boxes, the trap's own and one naming the format. The insertion
    // itself stands outside this trap.
    if (!qv::trap(QStringLiteral("Insertar Campo Vacio"), [&] { objFormato = &formatoPorNombre(p_strFormato); })) {
        qv::MsgBox(QStringLiteral("No se encuentra el formato '") + p_strFormato + QStringLiteral("'"));
        return;
    }
    objFormato->AgregarCampoVacio(p_strCampo);
}

bool clsProcesadorFicheros::booFormatos_Cargar(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTablaBD)
{
    const QString strTitulo = QStringLiteral("Carga Formatos");
    bool booCargado = true;
    // Runs one step under the load's title. A failure in it marks the whole load as failed but
    // lets the loops go on to the next row or type.
    auto paso = [&](auto &&accion) {
        if (!qv::trap(strTitulo, accion))
            booCargado = false;
    };

    // The old catalogue is dropped before anything is checked, so a refused table name or a failed
    // query leaves it empty. References to its formats must not be kept across a load.
    m_colFormatos = ListaFormatos();
    QString strTabla;
    if (!qv::trap(strTitulo, [&] { strTabla = qv::store::sql::name(p_strTablaBD); }))
        return false;
    // This order becomes the order of the catalogue, and so decides which format wins when a
    // record would be identified by more than one.
    const QString strTipos =
        QStringLiteral("SELECT DISTINCT [TIPO_REG] FROM ") + strTabla + QStringLiteral(" ORDER BY [TIPO_REG]");
    const auto colTipos = QLM_BAS::colConsultaDAO(p_Dtb, strTipos, 0, QString());
    if (!colTipos) {
        qv::MsgBox(QStringLiteral("Error al recuperar los formatos de la tabla '") + p_strTablaBD +
                       QStringLiteral("'.\r\n") + strTipos,
                   qv::vbInformation);
        return false;
    }
    // Every type's rows in one reading, made when a first type needs them, in
    // ORDEN order within each type and split by type as a query per type
    // ("WHERE [TIPO_REG]=" the type) would split them: a type's rows are
    // those whose type the column takes as the same value. No type is ever
    // a part of the statement's text.
    const QString strCampos =
        QStringLiteral("SELECT * FROM ") + strTabla + QStringLiteral(" ORDER BY [TIPO_REG], [ORDEN]");
    const QString kTipoReg = QStringLiteral("TIPO_REG");
    const QString kContador = QStringLiteral("CONTADOR");
    // Has three states: empty while nothing has been read, holding null after a failed reading,
    // holding the rows otherwise. A failed reading is therefore not repeated for the next type,
    // though each type still reports it.
    std::optional<std::shared_ptr<registrobas::ListaRegistros>> colFilas;
    // The lists hold pointers to the rows owned by colFilas, so those rows must not be moved,
    // added to or released while the map is in use. The append keeps the reading's order within
    // each type.
    QHash<QString, QList<const RegistroBAS *>> filasPorTipo;
    const QList<const RegistroBAS *> ninguna;
    auto filasDelTipo = [&](const QString &p_strTipo) -> const QList<const RegistroBAS *> * {
        if (!colFilas) {
            colFilas = QLM_BAS::colConsultaDAO(p_Dtb, strCampos, 0, QString());
            if (*colFilas)
                for (const RegistroBAS &regFila : std::as_const(**colFilas))
                    if (const QString *strTipo = regFila.find(kTipoReg))
                        filasPorTipo[qv::store::textKey(*strTipo)].append(&regFila);
        }
        if (!*colFilas)
            return nullptr;
        const auto filas = filasPorTipo.constFind(qv::store::textKey(p_strTipo));
        // A type without rows gets the shared empty list; null is kept for a failed reading, which
        // the caller reports.
        return filas == filasPorTipo.cend() ? &ninguna : &*filas;
    };

    for (const RegistroBAS &regTipo : *colTipos) {
        paso([&] {
            const QString strTipo = regTipo.item(kTipoReg);
            // A blank type, or one whose trimmed, upper-case name is already taken, is passed over
            // and its rows are not read into any format.
            if (!booAgregarFormato(strTipo))
                return;
            // The new format was added without a position, so it stands last.
            ClsFormato &objFormato = *m_colFormatos.last();
            const QList<const RegistroBAS *> *filas = filasDelTipo(strTipo);
            if (!filas) {
                qv::MsgBox(QStringLiteral("Error al recuperar los campos del formato '") + strTipo +
                               QStringLiteral("'.\r\n") + strCampos,
                           qv::vbInformation);
                booCargado = false;
                return;
            }
            // The table being filled, null outside one. A TAB row opens it, the rows after it
            // become its fields, and it is closed when the field count stands at 0; the rows that
            // follow are plain fields again.
            std::shared_ptr<clsTabla> objTabla;
            for (const RegistroBAS *filaTipo : *filas) {
                const RegistroBAS &regFila = *filaTipo;
                paso([&] {
                    const QString *strContador = regFila.find(kContador);
                    if (strContador && qv::trimmedUpper(*strContador) == u"TAB") {
                        objTabla = std::make_shared<clsTabla>();
                        // A table with bad properties is still kept open, so that its rows are not
                        // taken for plain fields of the format.
                        if (!objTabla->AsignarPropiedades(regFila))
                            booCargado = false;
                        if (!objFormato.AgregarTabla(objTabla))
                            booCargado = false;
                    } else if (objTabla) {
                        qint32 intCampos = objTabla->intCamposEsperados;
                        if (!objFormato.AgregarCampoTabla(objTabla->strNombre(), regFila, strTipo, p_strTablaBD,
                                                          intCampos))
                            booCargado = false;
                        if (intCampos == 0)
                            objTabla.reset();
                    } else if (!objFormato.booAgregarCampo(regFila, strTipo, p_strTablaBD)) {
                        // A row that makes no field would leave every later
                        // field of the format at another position.
                        booCargado = false;
                    }
                });
            }
            // The rows of the type ended while its table still expected fields, so the format is
            // incomplete.
            if (objTabla) {
                qv::MsgBox(QStringLiteral("No se cargó correctamente la tabla '") + objTabla->strNombre() +
                               QStringLiteral("' del formato '") + strTipo + QStringLiteral("'."),
                           qv::vbInformation);
                booCargado = false;
            }
        });
    }

    // Start positions are worked out only for a catalogue that loaded completely, since a field's
    // start depends on the fields before it. The first format that fails ends this pass.
    if (booCargado) {
        for (const auto &objFormato : std::as_const(m_colFormatos))
            if (!objFormato->booAgregar_LngIni_Campos()) {
                booCargado = false;
                break;
            }
    }
    return booCargado;
}

bool clsProcesadorFicheros::booAgregarFormato(const QString &p_strFormato)
{
    // The key is trimmed and in upper case, while the format keeps its name as passed: " r06 " is
    // stored under "R06".
    const QString strNombre = qv::trimmedUpper(p_strFormato);
    if (strNombre.isEmpty())
        return false;
    const QString strTitulo = QStringLiteral("Error del Formato");
    if (m_colFormatos.contains(strNombre)) {
        qv::MsgBox(QStringLiteral("Ya hay un formato con el mismo código"), qv::vbInformation, strTitulo);
        return false;
    }
    return qv::trap(strTitulo, [&] {
        auto objFormato = std::make_shared<ClsFormato>();
        objFormato->setStrNombre(p_strFormato);
        m_colFormatos.add(std::move(objFormato), strNombre);
    });
}

bool clsProcesadorFicheros::booBorrarFormato(const QString &p_strFormato)
{
    // The name is looked up as passed, without trimming, so blanks around it make it miss a key
    // that booAgregarFormato stored trimmed.
    if (!m_colFormatos.contains(p_strFormato)) {
        qv::MsgBox(QStringLiteral("No existe ") + p_strFormato + QStringLiteral("' en la Colección de Formatos"),
                   qv::vbInformation, QStringLiteral("Error del Formato"));
        return false;
    }
    return qv::trap(QStringLiteral("Error del Formato"), [&] { m_colFormatos.remove(p_strFormato); });
}

bool clsProcesadorFicheros::booModificarFormato(const QString &p_strViejo, const QString &p_strNuevo)
{
    const QString strNuevo = qv::trimmedUpper(p_strNuevo);
    if (auto fallo = qv::attempt([&] {
            // Positions count from 1, so 0 means that the old name is not in the catalogue.
            const qsizetype lngViejo = m_colFormatos.indexOf(p_strViejo);
            if (lngViejo == 0)
                throw qv::VbError::invalidCall();
            // The old entry is still present at this point, so a new name that differs from the
            // old one only in case is refused as taken too.
            if (m_colFormatos.contains(strNuevo))
                throw qv::VbError::duplicateKey();
            const std::shared_ptr<ClsFormato> objFormato = m_colFormatos.item(lngViejo);
            const QString strNombreViejo = objFormato ? objFormato->strNombre() : QString();
            if (objFormato)
                objFormato->setStrNombre(p_strNuevo);
            // The name is changed before the insertion, which is why a failure there has to put it
            // back before passing the error on to the boxes below.
            try {
                insertarAntes(m_colFormatos, objFormato, strNuevo, m_colFormatos.key(lngViejo));
            } catch (...) {
                // A refused rename leaves the format as it was, name and all.
                if (objFormato)
                    objFormato->setStrNombre(strNombreViejo);
                throw;
            }
            // The renamed entry took the old one's position and pushed it one further: with the
            // old entry at 3, the new one is now at 3 and the old at 4. Removing it last keeps the
            // order of the catalogue, on which identification depends.
            m_colFormatos.remove(lngViejo + 1);
        })) {
        qv::MsgBox(fallo->description(), qv::vbInformation, QStringLiteral("Modificar Formato"));
        qv::MsgBox(QStringLiteral("El Formato ") + p_strNuevo + QStringLiteral(" definido existe"), qv::vbInformation,
                   QStringLiteral("Error del Formato"));
        return false;
    }
    return true;
}

void clsProcesadorFicheros::ColeccionFormato(qv::Collection &p_Datos) const
{
    qv::trap(QStringLiteral("Formatos"), [&] {
        // Emptied inside the trap, so after a failure the collection holds only the names added up
        // to then.
        p_Datos.clear();
        for (const auto &objFormato : m_colFormatos)
            p_Datos.add(objFormato->strNombre());
    });
}

qint32 clsProcesadorFicheros::lngNumFilasTabla(const QString &p_strFormato, const QString &p_strTabla) const
{
    // An empty name is told apart here, with a message of its own, instead of ending as a failed
    // lookup in the catalogue.
    if (p_strFormato.isEmpty()) {
        qv::MsgBox(QStringLiteral("Nombre de Formato vácio"), qv::vbInformation, QStringLiteral("Número Filas Tabla"));
        return 0;
    }
    qint32 lngFilas = 0;
    qv::trap(QStringLiteral("Número Filas Tabla "),
             [&] { lngFilas = formatoPorNombre(p_strFormato).lngNumFilasTabla(p_strTabla); });
    return lngFilas;
}

} // namespace gesficdao
