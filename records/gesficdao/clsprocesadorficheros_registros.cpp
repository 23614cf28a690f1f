// The processor's work on single records: which format builds, splits,
// reads, verifies or corrects a record (by name, or the first format of the
// catalogue that identifies it), the checks around the format's work, and
// the splitting of separator-delimited text.
#include "records/gesficdao/clsprocesadorficheros.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/clsformato.h"
#include "records/gesficdao/clsinformeerrores.h"

namespace gesficdao {

namespace {

// Goes into the error list in two cases: when no format identifies the record, and when a check
// under a given name does not succeed.
const QString kNoPertenece = QStringLiteral("El registro no pertenece a ninguno de los formatos posibles.");

} // namespace

// Asks the formats in catalogue order and keeps the first that recognises the record, so where two
// would accept it the earlier one wins. Gives nullptr when none does, and also when a format
// raises an error during the search, because the trap ends the loop and the later formats are not
// asked. The pointer belongs to m_colFormatos and must not be kept beyond it or deleted.
ClsFormato *clsProcesadorFicheros::objFormato(const QString &p_strRegistro) const
{
    ClsFormato *objEncontrado = nullptr;
    qv::trap(QStringLiteral("objFormato"), [&] {
        for (const auto &objFormato : m_colFormatos)
            if (objFormato && objFormato->booIdentificarRegistro(p_strRegistro)) {
                // The return leaves the lambda, not the method, so the result has to travel out
                // through the captured variable.
                objEncontrado = objFormato.get();
                return;
            }
    });
    return objEncontrado;
}

// A given name decides the format without looking at the record's text; an empty name falls back
// on identification. The two paths fail differently: identification yields nullptr, while an
// unknown name raises an error from formatoPorNombre. Callers therefore need both the null test
// and a trap around the call.
const ClsFormato *clsProcesadorFicheros::formatoPara(const QString &p_strRegistro, const QString &p_strFormato) const
{
    return p_strFormato.isEmpty() ? objFormato(p_strRegistro) : &formatoPorNombre(p_strFormato);
}

// Common path of the building methods: normalise the type, check the data, find the format, build,
// then compare the length. Each failure returns an empty string, so callers need no other sign of
// it. p_strForma is handed on to the format untouched. p_colNoAjustados may be null; when given,
// it can already hold field names even though the record is refused in the end.
QString clsProcesadorFicheros::construir(const QString &p_strTipo, const qv::Collection &p_Datos,
                                         const QString &p_strForma, const QString &p_strTitulo,
                                         bool p_booDatosRequeridos, QStringList *p_colNoAjustados) const
{
    const QString strTipo = qv::trimmedUpper(p_strTipo);
    // Without this test an empty collection would go on to the format as if it were data. Default
    // records pass false because they are built from an empty collection on purpose.
    if (p_booDatosRequeridos && p_Datos.isEmpty()) {
        qv::MsgBox(QStringLiteral("Intenta generar un registro del tipo '") + strTipo + QStringLiteral("' sin datos."),
                   qv::vbInformation, QStringLiteral("Generar Registro"));
        return QString();
    }
    // The lookup has a trap of its own so that an unknown type gets its own message, apart from an
    // error raised while building. The pointer stays usable after the lambda because
    // formatoPorNombre returns a reference, not a copy.
    const ClsFormato *objFormato = nullptr;
    if (!qv::trap(p_strTitulo, [&] { objFormato = &formatoPorNombre(strTipo); })) {
        qv::MsgBox(QStringLiteral("No se encuentra el formato '") + strTipo + QStringLiteral("'."), qv::vbInformation,
                   QStringLiteral("Generar registro"));
        return QString();
    }
    QString strRegistro;
    if (!qv::trap(p_strTitulo,
                  [&] { strRegistro = objFormato->strConstruirRegistro(p_Datos, p_strForma, p_colNoAjustados); }))
        return QString();
    // A record built wrong (a group without its data) is refused whole.
    if (strRegistro.size() != objFormato->lnglongitud())
        return QString();
    return strRegistro;
}

// Despite its name, p_strRegistro carries the record type, not the text of a record: it ends up as
// the format name that construir looks up.
QString clsProcesadorFicheros::strGenerarRegistro(const QString &p_strRegistro, const qv::Collection &p_Datos) const
{
    return strMAC_FTO(p_strRegistro, p_Datos);
}

QString clsProcesadorFicheros::strGenerarRegistroValDefecto(const QString &p_strTipo) const
{
    return strMAVAC_FTO(p_strTipo);
}

// Passes an empty collection and lifts the data requirement in construir; with the requirement on,
// the call would end in the "sin datos" message and an empty string.
QString clsProcesadorFicheros::strMAVAC_FTO(const QString &p_strTipo) const
{
    return construir(p_strTipo, qv::Collection(), QStringLiteral("VAC"), QStringLiteral("MAC_FTO"), false);
}

QString clsProcesadorFicheros::strMAO_FTO(const QString &p_strTipo, const qv::Collection &p_Datos) const
{
    return construir(p_strTipo, p_Datos, QStringLiteral("MAO"), QStringLiteral("MAC_FTO"), true);
}

QString clsProcesadorFicheros::strMAC_FTO(const QString &p_strTipo, const qv::Collection &p_Datos) const
{
    return construir(p_strTipo, p_Datos, QStringLiteral("MAC"), QStringLiteral("MAC_FTO"), true);
}

QString clsProcesadorFicheros::strCOL_FTO(const QString &p_strTipo, const qv::Collection &p_Datos) const
{
    return construir(p_strTipo, p_Datos, QStringLiteral("COL"), QStringLiteral("strCOL_FTO"), true);
}

// Same as the overload without a list, except that the format can report fields through
// p_colNoAjustados. The list is not cleared here, so a caller that reuses one keeps the earlier
// names.
QString clsProcesadorFicheros::strGenerarRegistro(const QString &p_strRegistro, const qv::Collection &p_Datos,
                                                  QStringList &p_colNoAjustados) const
{
    return construir(p_strRegistro, p_Datos, QStringLiteral("MAC"), QStringLiteral("MAC_FTO"), true, &p_colNoAjustados);
}

QString clsProcesadorFicheros::strCOL_FTO(const QString &p_strTipo, const qv::Collection &p_Datos,
                                          QStringList &p_colNoAjustados) const
{
    return construir(p_strTipo, p_Datos, QStringLiteral("COL"), QStringLiteral("strCOL_FTO"), true, &p_colNoAjustados);
}

// Looks through the fields of the whole catalogue that share the counter and stops at the first
// one the value does not fit. p_strCampo then names it as format, dot, field, for example
// "ALTAS.NUMERO"; when the value fits it comes back empty, since it is cleared at the start.
bool clsProcesadorFicheros::booCabeEnContador(qint32 p_lngContador, const QString &p_strValor,
                                              QString &p_strCampo) const
{
    p_strCampo.clear();
    // Counter 0 means there is nothing to check. Without this exit, fields whose own counter is 0
    // would be compared with the value.
    if (p_lngContador == 0)
        return true;
    for (const auto &objFormato : m_colFormatos) {
        if (!objFormato)
            continue;
        for (const ElementoFormato &e : objFormato->colCampos())
            if (e.campo && e.campo->lngContador() == p_lngContador && !e.campo->booCabe(p_strValor)) {
                p_strCampo = objFormato->strNombre() + u'.' + e.campo->strNombreCampo();
                return false;
            }
    }
    return true;
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const QString &p_strRegistro, qv::Collection &p_Datos) const
{
    return booFTO_COL(p_strRegistro, p_Datos);
}

// Empties p_Datos before looking for the format, so the caller's earlier contents are lost even
// when no format identifies the record and the result is false.
bool clsProcesadorFicheros::booFTO_COL(const QString &p_strRegistro, qv::Collection &p_Datos) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("FTO_COL"), [&] {
        p_Datos.clear();
        // The this-> is needed: the variable being declared is already in scope in its own
        // initialiser and hides the method of the same name.
        if (const ClsFormato *objFormato = this->objFormato(p_strRegistro))
            booResultado = objFormato->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
    });
    return booResultado;
}

// Unlike booFTO_COL it accepts a format name and does not empty p_Datos itself. An unknown name
// ends in the trap and gives false, just as an unidentified record does.
bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const QString &p_strRegistro, qv::Collection &p_Datos,
                                                    const QString &p_strFormato) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("FTO_Campos ValoresCOL"), [&] {
        if (const ClsFormato *objFormato = formatoPara(p_strRegistro, p_strFormato))
            booResultado = objFormato->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
    });
    return booResultado;
}

// Shared work of the MAO, MAC and MAP readers. p_strFormato has two roles: with p_booPorNombre it
// is the input name and must not be null; otherwise it is an optional output that receives the
// name of the format found. p_Datos is emptied first in both cases.
bool clsProcesadorFicheros::cargarMaestro(const QString &p_strTitulo, const QString &p_strRegistro,
                                          qv::Collection &p_Datos, const QString &p_strMaestro, QString *p_strFormato,
                                          bool p_booPorNombre) const
{
    bool booResultado = false;
    qv::trap(p_strTitulo, [&] {
        p_Datos.clear();
        const ClsFormato *objFormato =
            p_booPorNombre ? &formatoPorNombre(*p_strFormato) : this->objFormato(p_strRegistro);
        if (!objFormato)
            return;
        booResultado = objFormato->booCargar_Maestro(p_strRegistro, p_Datos, p_strMaestro);
        // The name is handed back even when loading returned false, so the caller can tell a
        // record of a known format with bad contents from one that no format identified.
        if (!p_booPorNombre && p_strFormato)
            *p_strFormato = objFormato->strNombre();
    });
    return booResultado;
}

// A name made of spaces counts as no name here: the record is identified by its contents and
// p_strFormato is overwritten with the result. When a real name is given, it is left as it came.
bool clsProcesadorFicheros::booFTO_MAO(const QString &p_strRegistro, qv::Collection &p_Datos,
                                       QString &p_strFormato) const
{
    return cargarMaestro(QStringLiteral("FTO_MAO"), p_strRegistro, p_Datos, QStringLiteral("MAO"), &p_strFormato,
                         !qv::vb::Trim(p_strFormato).isEmpty());
}

bool clsProcesadorFicheros::booFTO_MAC(const QString &p_strRegistro, qv::Collection &p_Datos,
                                       QString &p_strFormato) const
{
    return cargarMaestro(QStringLiteral("FTO_MAC"), p_strRegistro, p_Datos, QStringLiteral("MAC"), &p_strFormato,
                         !p_strFormato.isEmpty());
}

// The null name pointer is allowed because the last argument is false: cargarMaestro dereferences
// it without a test when working by name. The caller does not learn which format was used.
bool clsProcesadorFicheros::booFTO_MAP(const QString &p_strRegistro, qv::Collection &p_Datos) const
{
    return cargarMaestro(QStringLiteral("FTO_MAO"), p_strRegistro, p_Datos, QStringLiteral("MAP"), nullptr, false);
}

// Passing nullptr for the report makes this a plain check; strCorregirErroresFormato calls the
// format directly because it needs the report.
bool clsProcesadorFicheros::verificarCon(const ClsFormato &p_objFormato, const QString &p_strRegistro,
                                         qv::Collection &p_Errores) const
{
    return p_objFormato.booVerificarRegistro(p_strRegistro, p_Errores, nullptr);
}

bool clsProcesadorFicheros::booVerificarRegistro(const QString &p_strRegistro, qv::Collection &p_Errores) const
{
    return booFTO_Validar(p_strRegistro, p_Errores);
}

// An empty p_strFormato asks for identification and comes back filled with the format found. A
// given name is used as it is, and an unknown one gives false without adding an entry to p_Errores
// here.
bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const QString &p_strRegistro, qv::Collection &p_Errores,
                                                           QString &p_strFormato) const
{
    if (p_strFormato.isEmpty())
        return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato);
    bool booResultado = false;
    qv::trap(QStringLiteral("booVerificarRegistro_Extendida: '") + p_strFormato + u'\'',
             [&] { booResultado = verificarCon(formatoPorNombre(p_strFormato), p_strRegistro, p_Errores); });
    return booResultado;
}

// An empty result is ambiguous: it can mean an empty field, an unidentified record or an error
// stopped by the trap. The typed readers below build on this and read all three as zero or false.
QString clsProcesadorFicheros::strFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                   const QString &p_strTabla, qint16 p_intNumFila,
                                                   const QString &p_strFormato) const
{
    QString strValor;
    qv::trap(QStringLiteral("FTO_ExtraerCampo"), [&] {
        if (const ClsFormato *objFormato = formatoPara(p_strRegistro, p_strFormato))
            strValor = objFormato->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    });
    return strValor;
}

// The record is changed in place by the format. With an empty p_strFormato it is identified by its
// contents before the change, so it must already be recognisable.
bool clsProcesadorFicheros::booFTO_AsignarValor(QString &p_strRegistro, const qv::Variant &p_strValor,
                                                const QString &p_strNombreCampo, const QString &p_strTabla,
                                                qint16 p_intNumFila, const QString &p_strFormato) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("FTO_AsignarValor"), [&] {
        if (const ClsFormato *objFormato = formatoPara(p_strRegistro, p_strFormato))
            booResultado =
                objFormato->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla, p_intNumFila);
    });
    return booResultado;
}

// Blank text becomes "0" before the conversion, since CLng follows Visual Basic, where an empty
// string is not a number. Text that cannot be converted also ends as 0, because lngValor is set
// only if the conversion succeeds.
qint32 clsProcesadorFicheros::lngFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                  const QString &p_strTabla, qint16 p_intNumFila) const
{
    QString strTexto = qv::vb::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, {}));
    if (strTexto.isEmpty())
        strTexto = QStringLiteral("0");
    qint32 lngValor = 0;
    qv::trap(QStringLiteral("FTO_ExtraerCampo"), [&] { lngValor = qv::vb::CLng(strTexto); });
    return lngValor;
}

// True for X or S in either case and with spaces around it, so " s " counts as true. Other text,
// including an empty or missing field, is false.
bool clsProcesadorFicheros::booFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                const QString &p_strTabla, qint16 p_intNumFila) const
{
    const QString strTexto =
        qv::trimmedUpper(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, {}));
    return strTexto == u"X" || strTexto == u"S";
}

// p_booImporte works as a flag although it is a Currency: nonzero means the field holds
// hundredths. The text "1250" gives 12.50 with the flag set and 1250 with it at zero.
qv::Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                        const QString &p_strTabla, qint16 p_intNumFila,
                                                        qv::Currency p_booImporte) const
{
    QString strTexto = qv::vb::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, {}));
    if (strTexto.isEmpty())
        strTexto = QStringLiteral("0");
    qv::Currency curValor;
    qv::trap(QStringLiteral("FTO_ExtraerCampo"), [&] {
        curValor = qv::vb::CCur(strTexto);
        if (!p_booImporte.isZero())
            curValor = curValor / qv::Currency::fromUnits(100);
    });
    return curValor;
}

qv::Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const QString &p_strRegistro, const QString &p_strNombre,
                                                               const QString &p_strTabla, qint16 p_intNumFila) const
{
    QString strTexto = qv::vb::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, {}));
    if (strTexto.isEmpty()) {
        strTexto = QStringLiteral("+0.000");
    } else {
        const qsizetype p = strTexto.lastIndexOf(u'.') + 1;
        if (p == 0)
            strTexto += QStringLiteral("·000");
        else if (p <= 3)
            strTexto += QString(4 - p, u'0');
        else if (p > 4)
            strTexto = strTexto.left(p - 3);
    }
    qv::Currency curValor;
    qv::trap(QStringLiteral("FTO_ExtraerCampo"), [&] { curValor = qv::vb::CCur(strTexto); });
    return curValor;
}

// For callers that do not need the format's name: the local string takes the output and is
// dropped.
bool clsProcesadorFicheros::booFTO_Validar(const QString &p_strRegistro, qv::Collection &p_Errores) const
{
    QString strFormato;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, strFormato);
}

QString clsProcesadorFicheros::strFormato(const QString &p_strReg) const
{
    const ClsFormato *objFormato = this->objFormato(p_strReg);
    return objFormato ? objFormato->strNombre() : QString();
}

// Runs the format's verification with a report attached, which collects corrections as the check
// goes. If there were corrections, the corrected text is returned and p_colModificaciones receives
// them; if not, the record comes back as it was. An unknown format name or another error caught by
// the trap gives an empty string, not the original, so callers must test for that before replacing
// their record.
QString clsProcesadorFicheros::strCorregirErroresFormato(const QString &p_strRegistro, const QString &p_strFormato,
                                                         qv::Collection &p_colModificaciones) const
{
    QString strResultado;
    qv::trap(QStringLiteral("strCorregirErroresFormato"), [&] {
        const ClsFormato &objFormato = formatoPorNombre(p_strFormato);
        clsInformeErrores objInforme;
        objInforme.Inicializar(objFormato.strNombre(), p_strRegistro);
        // Local on purpose: the errors found while correcting are not passed to the caller.
        qv::Collection colErrores;
        objFormato.booVerificarRegistro(p_strRegistro, colErrores, &objInforme);
        if (objInforme.lngCorregidos() > 0) {
            objInforme.InformeModificaciones(p_colModificaciones);
            strResultado = objInforme.strRegistroCorregido;
        } else {
            strResultado = p_strRegistro;
        }
    });
    return strResultado;
}

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const QString &p_strRegistro, qv::Collection &p_Errores,
                                                     QString &p_strFormato) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("FTO_Validar"), [&] {
        // Cleared before the search so that an old name in the caller's variable is not taken for
        // the format of this record.
        p_strFormato.clear();
        const ClsFormato *objFormato = this->objFormato(p_strRegistro);
        if (!objFormato) {
            p_Errores.add(kNoPertenece);
            return;
        }
        // Set before verifying, so the caller knows the format even when the record fails the
        // check.
        p_strFormato = objFormato->strNombre();
        booResultado = verificarCon(*objFormato, p_strRegistro, p_Errores);
    });
    return booResultado;
}

// Checks against the named format without testing whether it identifies the record.
bool clsProcesadorFicheros::booFTO_VerificarRegistro(const QString &p_strRegistro, qv::Collection &p_Errores,
                                                     const QString &p_strFormato) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("FTO_VerificarRegistro"),
             [&] { booResultado = verificarCon(formatoPorNombre(p_strFormato), p_strRegistro, p_Errores); });
    // Added after the errors the format has listed, and also when the name is unknown, so a false
    // result leaves at least this entry.
    if (!booResultado)
        p_Errores.add(kNoPertenece);
    return booResultado;
}

bool clsProcesadorFicheros::booDescomponerRegistro(const QString &p_strRegistro, qv::Collection &p_Datos,
                                                   const QString &p_strSeparador, qint16 p_intCampos) const
{
    return booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos);
}

// Splits on a single character; a longer separator matches nothing and the text stays in one
// value. p_intCampos is a minimum, not a limit: "a;;b" with ";" and 5 gives "a", "", "b", "", "",
// while with 2 it still gives three values. False means that an error was stopped by the trap.
bool clsProcesadorFicheros::booFSP_COL(const QString &p_strRegistro, qv::Collection &p_Datos,
                                       const QString &p_strSeparador, qint16 p_intCampos) const
{
    return qv::trap(QStringLiteral("FSP_COL"), [&] {
        p_Datos.clear();
        // Tabs and line breaks count as empty characters: dropped, or the
        // separator itself when the separator is empty.
        const bool booVacio = p_strSeparador.isEmpty();
        const bool booUnCaracter = p_strSeparador.size() == 1;
        const QChar chrSeparador = booUnCaracter ? p_strSeparador.front() : QChar();
        QString strValor;
        for (QChar c : p_strRegistro) {
            const bool booVacioCaracter = c == u'\t' || c == u'\n' || c == u'\r';
            // With an empty separator each break character closes a value, so a carriage return
            // followed by a line feed yields an extra empty value between two lines.
            if ((booVacioCaracter && booVacio) || (!booVacioCaracter && booUnCaracter && c == chrSeparador)) {
                p_Datos.add(qv::vb::Trim(strValor));
                strValor.clear();
            } else if (!booVacioCaracter) {
                strValor += c;
            }
        }
        // The last value has no separator behind it and is added here. When the text ends in a
        // separator nothing is pending, so "a;b;" gives two values unless the filling below adds
        // more.
        if (!strValor.isEmpty())
            p_Datos.add(qv::vb::Trim(strValor));
        while (p_Datos.count() < p_intCampos)
            p_Datos.add(QString());
    });
}

} // namespace gesficdao
