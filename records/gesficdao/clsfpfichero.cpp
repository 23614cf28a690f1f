/*
 * Keeps a list of record formats in step with the INI file that describes them, and uses that list
 * to read, check and build fixed-length records. A load runs in three rounds of reads (General,
 * format headers, fields), and the formats interpret the values themselves. Sections are named by
 * position, so numbering must be current before a single field is written back. m_strFichero links
 * the two halves: a complete load sets it, and the field saves write to it. Reading a record first
 * settles its format, then extracts the values, then validates them if asked.
 */
#include "records/gesficdao/clsfpfichero.h"

#include <limits>

#include <vector>

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/clsformato.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "records/gesficdao/fpini.h"

namespace gesficdao {

namespace {

// The largest 32-bit Long, 2147483647, used as the upper limit for NUM_FORMATOS.
constexpr qint64 kMaximoLong = std::numeric_limits<qint32>::max();
const QString kGeneral = QStringLiteral("General");

} // namespace

// True only if every format and field was accepted. The list is emptied before the first read, so
// a failed load leaves none of the earlier formats, while formats that were read well stay in it
// even if another one fails.
bool clsFPFichero::booCargar(const QString &p_strFichero)
{
    const QString kTitulo = QStringLiteral("Cargar Formato");
    m_colFormatos = ListaFormatos();
    qint32 lngFormatos = 0;
    qsizetype lngSecciones = 0;
    if (!qv::trap(kTitulo, [&] {
            const QStringList colGeneral =
                qv::profile::readStrings(p_strFichero, {{kGeneral, QStringLiteral("DES_CAS"), QString()},
                                                        {kGeneral, QStringLiteral("DES_EUS"), QString()},
                                                        {kGeneral, QStringLiteral("NUM_FORMATOS"), QString()}});
            strDescripcionCAS = qv::vb::Trim(colGeneral[0]);
            strDescripcionEUS = qv::vb::Trim(colGeneral[1]);
            const QString strFormatos = qv::vb::Trim(colGeneral[2]);
            lngFormatos = fpini::lngEntero(strFormatos, QStringLiteral("NUM_FORMATOS"), 0, kMaximoLong);
            // The section count bounds the number the file declares before any vector is sized
            // from it. A file of 3 sections with NUM_FORMATOS=5 fails here, since 5 > 3, and the
            // load ends with an empty list.
            lngSecciones = qv::profile::sections(p_strFichero).size();
            // Each format has a section of its own.
            if (lngFormatos > lngSecciones) {
                lngFormatos = 0;
                throw qv::VbError(6, QStringLiteral("El fichero dice tener ") + strFormatos +
                                         QStringLiteral(" formatos, y solo tiene ") + QString::number(lngSecciones) +
                                         QStringLiteral(" secciones."));
            }
        }))
        return false;
    // The sections of every format, then of every field, each read at once.
    QList<qv::profile::KeyValue> colLectura;
    // Section numbers start at 1 while the vectors below start at 0, hence the i + 1 handed to
    // booAsignarCabecera later.
    for (qint32 i = 1; i <= lngFormatos; ++i)
        colLectura += clsFPFormato::colLecturaCabecera(i);
    const QStringList colCabeceras = qv::profile::readStrings(p_strFichero, colLectura);
    // Three vectors in parallel, one slot per declared format: the format itself, its number of
    // fields and whether its header was accepted. The second pass needs all three after the fields
    // have been read.
    std::vector<std::shared_ptr<clsFPFormato>> colLeidos(static_cast<size_t>(lngFormatos));
    std::vector<qint32> colCampos(static_cast<size_t>(lngFormatos), 0);
    std::vector<bool> colBien(static_cast<size_t>(lngFormatos), true);
    colLectura.clear();
    for (qint32 i = 0; i < lngFormatos; ++i) {
        colLeidos[size_t(i)] = std::make_shared<clsFPFormato>();
        // Four values per header, in the order colLecturaCabecera asked for them: the third format
        // (i = 2) takes values 8 to 11.
        colBien[size_t(i)] = colLeidos[size_t(i)]->booAsignarCabecera(colCabeceras.mid(qsizetype(i) * 4, 4), i + 1,
                                                                      lngSecciones, colCampos[size_t(i)]);
        // Has to follow booAsignarCabecera, which sets the number the section names are built
        // from. A header that failed reports 0 fields and so adds no keys here.
        colLectura += colLeidos[size_t(i)]->colLecturaCampos(colCampos[size_t(i)]);
    }
    const QStringList colValores = qv::profile::readStrings(p_strFichero, colLectura);
    bool booResultado = true;
    qsizetype lngDesde = 0;
    m_colFormatos.reserve(lngFormatos);
    for (qint32 i = 0; i < lngFormatos; ++i) {
        const auto &objFormato = colLeidos[size_t(i)];
        const qint32 lngCampos = colCampos[size_t(i)];
        // Called even for a format with a bad header, whose count is 0, so that every format goes
        // through the same steps.
        const bool booCampos =
            objFormato->booAsignarCampos(colValores.mid(lngDesde, qsizetype(lngCampos) * 14), lngCampos);
        // The offset moves on by exactly the keys this format requested, before any continue, or
        // the next format would take another's values. With 2 and 3 fields, the second slice
        // starts at 28 and holds 42 values.
        lngDesde += qsizetype(lngCampos) * 14;
        if (!colBien[size_t(i)] || !booCampos) {
            booResultado = false;
            continue;
        }
        // Each add has its own trap, so a format whose name cannot be used as a key makes the load
        // False without stopping those after it.
        if (!qv::trap(kTitulo, [&] { m_colFormatos.add(objFormato, objFormato->strNombre); }))
            booResultado = false;
    }
    // Only a complete load renumbers the formats and adopts the path; the field saves therefore
    // never take a partly read file as their target.
    if (booResultado) {
        GenerarDatosCalculados();
        m_strFichero = p_strFichero;
    }
    return booResultado;
}

// Renumbers the formats by position from 1 and has each recompute its length and key fields.
// Needed after formats are added, removed or moved, because the number is part of the section
// name. The trap is inside the loop so that one failure does not leave the rest stale.
void clsFPFichero::GenerarDatosCalculados()
{
    qint32 n = 0;
    for (const auto &objFormato : m_colFormatos) {
        qv::trap(QStringLiteral("Crear Indice Formatos"), [&] {
            objFormato->lngNumero = ++n;
            objFormato->GenerarDatosCalculados();
        });
    }
}

// Gathers the General keys and those of all formats into one list first, so that Escribir is
// called once for the whole file. m_strFichero is not changed: later field saves still go to the
// file that was loaded.
bool clsFPFichero::booGuardar(const QString &p_strFichero)
{
    return qv::trap(QStringLiteral("Guardar Formato"), [&] {
        fpini::Claves colClaves = {
            {kGeneral, QStringLiteral("DES_CAS"), strDescripcionCAS},
            {kGeneral, QStringLiteral("DES_EUS"), strDescripcionEUS},
            {kGeneral, QStringLiteral("NUM_FORMATOS"), QString::number(m_colFormatos.count())},
        };
        qint32 i = 0;
        for (const auto &objFormato : m_colFormatos) {
            // The number is stored as well as passed to colClaves, so a later save of one field
            // builds the same section name as this one.
            objFormato->lngNumero = ++i;
            colClaves += objFormato->colClaves(i);
        }
        fpini::Escribir(p_strFichero, colClaves);
    });
}

// Saves one field, found by format and field name, into the loaded file. Without a loaded file it
// shows a message and gives False.
bool clsFPFichero::booGuardarCampo(const QString &p_strFormato, const QString &p_strCampo)
{
    const QString kTitulo = QStringLiteral("Guadar Campo: '") + p_strCampo + QStringLiteral("' del Formato '") +
                            p_strFormato + QStringLiteral("'.");
    if (m_strFichero.isEmpty()) {
        qv::MsgBox(QStringLiteral("No se puede guardar un campo sin haber cargado antes el fichero."),
                   qv::vbInformation, kTitulo);
        return false;
    }
    bool booResultado = false;
    qv::trap(kTitulo, [&] {
        // Numbers first: the format's and the field's section names both come from lngNumero,
        // which would be out of date after a change in either list.
        GenerarDatosCalculados();
        const clsFPFormato &objFormato = *m_colFormatos.item(p_strFormato);
        const clsFPCampo &objCampo = *objFormato.colCampos().item(p_strCampo);
        // booResultado starts as False and is set only here, so a format or field name that is not
        // found gives False too.
        booResultado = objFormato.booGuardarCampo(m_strFichero, objCampo);
    });
    return booResultado;
}

// Replaces the field that has the same name as p_objCampo, in memory and then in the loaded file
// if there is one. The name is the search key, so this cannot rename a field. If the write fails
// the result is False, but the new field already stands in the list.
bool clsFPFichero::booModificarCampo(const QString &p_strFormato, const std::shared_ptr<clsFPCampo> &p_objCampo)
{
    const QString kTitulo = QStringLiteral("Modificar Campo");
    clsFPFormato *objFormato = nullptr;
    if (!qv::trap(kTitulo, [&] { objFormato = m_colFormatos.item(p_strFormato).get(); })) {
        qv::MsgBox(QStringLiteral("No se pudo hallar el formato '") + p_strFormato + QStringLiteral("'."));
        return false;
    }
    if (!p_objCampo)
        return false;
    const QString strNombre = p_objCampo->strNombre;
    qsizetype lngPosicion = 0;
    if (!qv::trap(kTitulo, [&] {
            // Positions count from 1, and 0 means the name is not there; it is turned into an
            // error so that both failures end in the same message.
            lngPosicion = objFormato->colCampos().indexOf(strNombre);
            if (lngPosicion == 0)
                throw qv::VbError::itemNotFound(strNombre);
        })) {
        qv::MsgBox(QStringLiteral("No se pudo encontrar el campo '") + strNombre + QStringLiteral("' del formato '") +
                   p_strFormato + QStringLiteral("'."));
        return false;
    }
    // In the old field's place under the same key, every other field where it
    // was: no temporary key, which a field of that name would already hold.
    clsFPFormato::ListaCampos colNueva;
    const clsFPFormato::ListaCampos &colCampos = objFormato->colCampos();
    colNueva.reserve(colCampos.count());
    // With fields A, B and C and a new B, lngPosicion is 2: A and C are carried over as they are
    // and only i = 2 takes p_objCampo. Keeping the order keeps each field's section number.
    for (qsizetype i = 1; i <= colCampos.count(); ++i)
        colNueva.add(i == lngPosicion ? p_objCampo : colCampos.item(i), colCampos.key(i));
    objFormato->setColCampos(std::move(colNueva));
    // The index of key fields still points to the replaced object, and the new field may have
    // another position or length, so both index and record length are rebuilt before saving.
    objFormato->GenerarDatosCalculados();
    if (!m_strFichero.isEmpty())
        return objFormato->booGuardarCampo(m_strFichero, *p_objCampo);
    return true;
}

// Same reading as booRecuperarValoresRegistro, with the values keyed by counter ("K_7" for counter
// 7) instead of by field name.
bool clsFPFichero::booFTO_MAC(QStringView p_strRegistro, qv::Collection &p_colValores, QString &p_strFormato,
                              bool p_booValidar, bool p_booRecuperarValoresNoImportables, qv::Collection *p_colErrores)
{
    return qv::resultOrFalse([&] {
        return booRecuperarValoresRegistro(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                                           p_booRecuperarValoresNoImportables, p_colErrores, true);
    });
}

// p_strFormato works both ways: a name selects that format, and an empty one asks for recognition
// and receives the name found. p_colValores is refilled from scratch by ObtenerValores.
bool clsFPFichero::booRecuperarValoresRegistro(QStringView p_strRegistro, qv::Collection &p_colValores,
                                               QString &p_strFormato, bool p_booValidar,
                                               bool p_booRecuperarValoresNoImportables, qv::Collection *p_colErrores,
                                               bool p_booPorContador)
{
    bool booResultado = false;
    qv::Collection colPropios;
    // A caller that passes no error collection still gets the True or False; the messages then go
    // to a local one that is dropped on return.
    qv::Collection &colErrores = p_colErrores ? *p_colErrores : colPropios;
    qv::trap(QStringLiteral("Validar Registro"), [&] {
        const clsFPFormato *objFormato = nullptr;
        if (p_strFormato.isEmpty()) {
            // The first format that matches wins, so list order decides when the key fields of two
            // formats both fit a record.
            for (const auto &f : m_colFormatos)
                if (f->booIdentificarRegistro(p_strRegistro)) {
                    objFormato = f.get();
                    p_strFormato = f->strNombre;
                    break;
                }
            if (!objFormato) {
                colErrores.add(QStringLiteral("El registro no pertenece a ninguno de los formatos posibles"));
                return;
            }
        } else {
            objFormato = m_colFormatos.item(p_strFormato).get();
        }
        objFormato->ObtenerValores(p_strRegistro, p_colValores, p_booRecuperarValoresNoImportables, !p_booPorContador);
        booResultado = true;
        if (!p_booValidar)
            return;
        // The validation looks values up by name: values keyed by counter
        // are validated as the record's values by name.
        if (p_booPorContador) {
            qv::Collection colPorNombre;
            objFormato->ObtenerValores(p_strRegistro, colPorNombre, p_booRecuperarValoresNoImportables, true);
            booResultado = objFormato->booValidar(colPorNombre, colErrores, false, true);
        } else {
            booResultado = objFormato->booValidar(p_colValores, colErrores, false, true);
        }
    });
    return booResultado;
}

// Converts formats of the table-driven processor and appends them to the list. One that fails is
// reported and the loop goes on to the next. Imported formats keep number 0 until
// GenerarDatosCalculados or booGuardar numbers them.
bool clsFPFichero::booImportarFormato(const clsProcesadorFicheros &p_ProcesadorFicheros,
                                      const qv::Collection *p_colFormatos)
{
    const QString kTitulo = QStringLiteral("Importar Formato");
    const auto &colOrigen = p_ProcesadorFicheros.colFormatos();
    bool booResultado = true;
    QList<qv::Variant> colLista;
    if (p_colFormatos) {
        for (const qv::Variant &v : *p_colFormatos)
            colLista.append(v);
    } else {
        for (qsizetype i = colOrigen.count(); i >= 1; --i)
            colLista.append(qv::Variant(qint32(i)));
    }
    for (const qv::Variant &item : colLista) {
        const ClsFormato *objOrigen = nullptr;
        if (!qv::trap(kTitulo, [&] {
                // A string item is looked up as a key; anything else is converted to a Long and
                // taken as a position.
                objOrigen =
                    item.isString() ? colOrigen.item(item.asString()).get() : colOrigen.item(qv::vb::CLng(item)).get();
            })) {
            booResultado = false;
            continue;
        }
        // A format with tables is announced and left out, but this alone does not turn the result
        // to False.
        if (objOrigen->booTieneTabla()) {
            qv::MsgBox(QStringLiteral("No se puede importar el formato '") + objOrigen->strNombre() +
                       QStringLiteral("' ya que contiene tablas."));
            continue;
        }
        auto objFormato = std::make_shared<clsFPFormato>();
        objFormato->strNombre = objOrigen->strNombre();
        if (!qv::trap(kTitulo, [&] {
                for (const ElementoFormato &e : objOrigen->colCampos()) {
                    const ClsCampo &c = *e.campo;
                    auto objCampo = std::make_shared<clsFPCampo>();
                    objCampo->strNombre = c.strNombreCampo();
                    // Fields that define the record type become key fields and, for the same
                    // reason, not modifiable. Their strCampoCiego goes into strValorDefecto, the
                    // value booIdentificarRegistro later compares with the record.
                    objCampo->booClave = c.booDefineTipo();
                    objCampo->booObligatorio = c.booObligatorio();
                    objCampo->lnglongitud = c.lngLongRealCampo();
                    objCampo->lngPosicionInicial = qint32(c.lngPosicionInicial(0));
                    objCampo->strDescripcionCAS = c.strCampoDescripcion();
                    objCampo->strDescripcionEUS = QStringLiteral("@");
                    objCampo->booModificable = !c.booDefineTipo();
                    objCampo->booImportable = c.booImportable();
                    objCampo->strValorDefecto = c.strCampoCiego();
                    objCampo->strTag.clear();
                    const QString &strTipo = c.strTipoCampo();
                    // Only two types remain after the import: NUM and FTO_CENT become NUM, and the
                    // others become TXT, with a message unless they were TXT already.
                    if (strTipo == u"NUM" || strTipo == u"FTO_CENT") {
                        objCampo->strTipo = QStringLiteral("NUM");
                    } else {
                        if (strTipo != u"TXT")
                            qv::MsgBox(QStringLiteral("Campo de tipo no convertible '") + strTipo +
                                       QStringLiteral("' , se asume TEXTO.\r\n Formato: ") + objOrigen->strNombre() +
                                       QStringLiteral("\r\n Campo: ") + c.strNombreCampo());
                        objCampo->strTipo = QStringLiteral("TXT");
                    }
                    objCampo->lngContador = c.lngContador();
                    objFormato->colCampos().add(objCampo, objCampo->strNombre);
                }
                objFormato->GenerarDatosCalculados();
                // Added last, once all its fields are converted, so a failure halfway leaves no
                // incomplete format in the list.
                m_colFormatos.add(objFormato, objFormato->strNombre);
            }))
            booResultado = false;
    }
    return booResultado;
}

QString clsFPFichero::strGenerarRegistro(const QString &p_strFormato, const qv::Collection &p_colValores) const
{
    QString strRegistro;
    if (!qv::trap(QStringLiteral("Generar Registro"), [&] {
            const clsFPFormato &objFormato = *m_colFormatos.item(qv::vb::Trim(p_strFormato));
            // The length is a 32-bit count (the load and GenerarDatosCalculados
            // refuse an end beyond 2^31 - 1), so no record is longer.
            const qsizetype lngLongitud = objFormato.lnglongitud();
            // Starting from blanks means that positions no field covers, and the rest of a field
            // with a short value, come out as spaces.
            strRegistro = QString(lngLongitud, u' ');
            for (const auto &objCampo : objFormato.colCampos()) {
                if (objCampo->lngPosicionInicial < 1)
                    throw qv::VbError::invalidCall();
                const QString strValor = objCampo->strObtenerValorSalida(p_colValores);
                const qsizetype desde = objCampo->lngPosicionInicial - 1;
                // Happens, for example, with a zero-length field at position 11 of a 10-character
                // record: its end is 11 + 0 - 1 = 10, so it did not lengthen the record.
                if (desde >= lngLongitud)
                    continue;
                // The shortest of value, field and remaining record. For "ABCD" in a field at
                // position 5 of length 3, in a record of 10, desde is 4 and n = min(4, 3, 6) = 3,
                // so "ABC" is written. The std::max turns a negative length into 0.
                const qsizetype n = std::min<qsizetype>(
                    {strValor.size(), qsizetype(std::max(objCampo->lnglongitud, 0)), lngLongitud - desde});
                // Replaces n characters with n others, so the record keeps its length and the
                // later fields their positions.
                strRegistro.replace(desde, n, strValor.constData(), n);
            }
        }))
        strRegistro.clear();
    return strRegistro;
}

void clsFPFichero::ObtenerDatosFormato(const QString &p_strFormato, qv::Collection &p_colDatos) const
{
    qv::trap(QStringLiteral("Obtener datos Formato"),
             [&] { m_colFormatos.item(p_strFormato)->ObtenerDatosFormato(p_colDatos); });
}

} // namespace gesficdao
