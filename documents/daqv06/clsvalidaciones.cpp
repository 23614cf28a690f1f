/*
 * Checks the data of one document object rule by rule and records what is broken. Each rule reads
 * its values through the shared gestorObjetos(), and on a break AnadirError appends a keyed
 * finding to the caller's list, the property to point at goes into p_strProp and the result is
 * false. The rules that serve several document types take the property names from the document's
 * definition, while the bank, appealed act and guarantee rules name RECU_ properties directly. The
 * rules work inside qv::trap, so results leave the lambdas through captured variables.
 */
#include "documents/daqv06/clsvalidaciones.h"

#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/documentos.h"
#include "platform/core/currency.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "validation/orvix40/clsvalbanco.h"
#include "validation/orvix40/clsvalnif.h"

namespace daqv06 {

namespace {

// Finds the definition by its object name, compared exactly, case included. A name that belongs to
// none of the three types throws, so the rules call this inside their trap. The reference points
// to a definition that lives as long as the program.
const DefinicionDocumento &definicionDe(const QString &p_strObjeto)
{
    for (const TipoDocumento tipo :
         {TipoDocumento::Rectificacion, TipoDocumento::Requerimiento, TipoDocumento::Recurso})
        if (definicionDocumento(tipo).strObjeto == p_strObjeto)
            return definicionDocumento(tipo);
    throw qv::VbError::invalidCall();
}

// A text value; "" when it cannot be read (the manager has said why in
// its box).
QString texto(const QString &p_strObjeto, const QString &p_strPropiedad, const gesodao::ObjetoMEM &p_colDatos)
{
    // Starts empty, so a value that is not filled in reads as blank to the rules instead of
    // stopping them.
    QString strValor;
    gestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, strValor, p_colDatos);
    return strValor;
}

bool booBlanco(const QString &p_strTexto)
{
    return p_strTexto.trimmed().isEmpty();
}

bool booBlancoOCeros(const QString &p_strTexto)
{
    // An empty or all-space text never enters the loop and counts as not given. " 000 " gives
    // true; "00A" stops at the A and gives false.
    for (const QChar c : p_strTexto.trimmed())
        if (c != u'0')
            return false;
    return true;
}

} // namespace

bool booSinDatosBancarios(const QString &p_strEntidad, const QString &p_strSucursal, const QString &p_strDC,
                          const QString &p_strCuenta)
{
    // One part with anything else in it is enough to make the account count as given: "0000", "",
    // "00" and "0000000001" give false because of the last part.
    return booBlancoOCeros(p_strEntidad) && booBlancoOCeros(p_strSucursal) && booBlancoOCeros(p_strDC) &&
           booBlancoOCeros(p_strCuenta);
}

void clsValidaciones::AnadirError(qint32 p_lngCodigo, const QString &p_strObjeto, const QString &p_strTipo,
                                  colErroresValidacion &p_colErrores, const QString &p_strCampo1,
                                  const QString &p_strCampo2)
{
    // A finding is a collection read by key: COD the number of the rule, OBJ the object, CMP1 and
    // CMP2 the properties concerned, which may be empty, and TIP the kind, "GRV" or "AVI" in the
    // rules here. A new key or a renamed one has to be matched by whoever shows the findings.
    qv::trap(QStringLiteral("Añadir Error"), [&] {
        colErrorValidacion colError;
        colError.add(qv::Variant(p_lngCodigo), QStringLiteral("COD"));
        colError.add(qv::Variant(p_strObjeto), QStringLiteral("OBJ"));
        colError.add(qv::Variant(p_strCampo1), QStringLiteral("CMP1"));
        colError.add(qv::Variant(p_strCampo2), QStringLiteral("CMP2"));
        colError.add(qv::Variant(p_strTipo), QStringLiteral("TIP"));
        p_colErrores.add(std::move(colError));
    });
}

bool clsValidaciones::booCamposObligatorios(const QString &p_strObjeto, QString &p_strProp, const QString &p_strForm,
                                            const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores)
{
    // Set to false inside the lambda, because a return in there leaves only the lambda and not the
    // method. A failure of the lambda itself also gives false, but then without a finding from
    // this rule.
    bool booCorrecto = true;
    if (!qv::trap(QStringLiteral("Campos obligatorios"), [&] {
            registrobas::ListaNombres colPropiedades;
            gestorObjetos().ObtenerListaPropiedades(p_strObjeto, colPropiedades);
            const QString strForm = p_strForm.trimmed().toUpper();
            // The list counts from 1, and its order decides which missing property is the one
            // reported.
            for (qsizetype i = 1; i <= colPropiedades.count(); ++i) {
                const QString strPropiedad = colPropiedades.item(i);
                // The TAG of a property names the window it belongs to, and both sides are trimmed
                // and put in upper case before comparing. A blank window name turns the filter
                // off, so the whole object is checked.
                if (!strForm.isEmpty() &&
                    gestorObjetos().strTag(p_strObjeto, strPropiedad).trimmed().toUpper() != strForm)
                    continue;
                if (gestorObjetos().booErrorDatoObligatorio(p_strObjeto, strPropiedad, p_colDatos)) {
                    AnadirError(1, p_strObjeto, QStringLiteral("GRV"), p_colErrores, strPropiedad);
                    // p_strProp is written only when something is missing; otherwise it keeps what
                    // the caller had in it.
                    p_strProp = strPropiedad;
                    booCorrecto = false;
                    return;
                }
            }
        }))
        return false;
    return booCorrecto;
}

bool clsValidaciones::booCampoObligatorio(const QString &p_strObjeto, const QString &p_strProp,
                                          const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores)
{
    // As in booCamposObligatorios, a failure of the check counts as not correct. The property is
    // the caller's own choice, which is why it is not handed back.
    bool booCorrecto = true;
    if (!qv::trap(QStringLiteral("Campo obligatorio"), [&] {
            if (gestorObjetos().booErrorDatoObligatorio(p_strObjeto, p_strProp, p_colDatos)) {
                AnadirError(1, p_strObjeto, QStringLiteral("GRV"), p_colErrores, p_strProp);
                booCorrecto = false;
            }
        }))
        return false;
    return booCorrecto;
}

bool clsValidaciones::booNIF_Correcto(const QString &p_strObjeto, QString &p_strProp,
                                      const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores,
                                      bool p_booContribuyente)
{
    bool booCorrecto = true;
    qv::trap(QStringLiteral("NIF correcto"), [&] {
        const DefinicionDocumento &def = definicionDe(p_strObjeto);
        const QString strPropiedad = p_booContribuyente ? def.strNifPersona() : def.strNifRepresentante();
        const QString strNif = texto(p_strObjeto, strPropiedad, p_colDatos);
        // A representative is optional, so a blank NIF passes here; whether it may be blank beside
        // other data is decided by booDatosRepresentanteCorrectos. The contributor's NIF gets no
        // such exception and goes to the validator even when blank.
        if (!p_booContribuyente && booBlanco(strNif))
            return;
        orvix40::clsValNIF validador;
        validador.setBooAutoFormato(false);
        validador.setStrValor(strNif);
        if (!validador.booVal_Correcto()) {
            AnadirError(2, p_strObjeto, QStringLiteral("GRV"), p_colErrores, strPropiedad);
            p_strProp = strPropiedad;
            booCorrecto = false;
        }
    });
    return booCorrecto;
}

bool clsValidaciones::booDatosBancarios_Correctos(const QString &p_strObjeto, QString &p_strProp,
                                                  const gesodao::ObjetoMEM &p_colDatos,
                                                  colErroresValidacion &p_colErrores)
{
    bool booCorrecto = true;
    qv::trap(QStringLiteral("Datos bancarios correctos"), [&] {
        // These names exist with the prefix of the appeal, so the rule is meant for that document
        // alone; booValidar runs it only for the Recurso type.
        const QString strEntidad = texto(p_strObjeto, QStringLiteral("RECU_REC_CODENT"), p_colDatos);
        const QString strSucursal = texto(p_strObjeto, QStringLiteral("RECU_REC_CODSUC"), p_colDatos);
        const QString strDC = texto(p_strObjeto, QStringLiteral("RECU_REC_DIGCON"), p_colDatos);
        const QString strCuenta = texto(p_strObjeto, QStringLiteral("RECU_REC_NUMCTA"), p_colDatos);
        // Not the sum of the parts' numbers: a part of letters or signs
        // reads as 0 there and would pass unchecked.
        if (booSinDatosBancarios(strEntidad, strSucursal, strDC, strCuenta))
            return;
        // The validator takes all four parts before booValidar is called, each without its outer
        // spaces. It judges the account as a whole, so the finding points at the account number
        // whichever part is wrong.
        orvix40::clsValBanco validador;
        validador.setStrEntidad(strEntidad.trimmed());
        validador.setStrSucursal(strSucursal.trimmed());
        validador.setStrDC(strDC.trimmed());
        validador.setStrCuenta(strCuenta.trimmed());
        if (!validador.booValidar()) {
            AnadirError(3, p_strObjeto, QStringLiteral("GRV"), p_colErrores, QStringLiteral("RECU_REC_NUMCTA"));
            p_strProp = QStringLiteral("RECU_REC_NUMCTA");
            booCorrecto = false;
        }
    });
    return booCorrecto;
}

bool clsValidaciones::booAlegDocRellenas(const QString &p_strObjeto, QString &p_strProp,
                                         const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores)
{
    bool booCorrecto = true;
    qv::trap(QStringLiteral("Alegaciones/documentación rellenas"), [&] {
        const DefinicionDocumento &def = definicionDe(p_strObjeto);
        // One of the two texts is enough. Both must be blank, spaces included, for the rule to
        // break.
        if (booBlanco(texto(p_strObjeto, def.strAlegacion, p_colDatos)) &&
            booBlanco(texto(p_strObjeto, def.strDocumentacion, p_colDatos))) {
            // Kind "AVI" and no property in the finding: clsDocumento::booValidar shows it as a
            // question the user may accept. Code 1 is also used with "GRV" for a missing value, so
            // a code has to be read together with its kind.
            AnadirError(1, p_strObjeto, QStringLiteral("AVI"), p_colErrores);
            p_strProp = def.strAlegacion;
            booCorrecto = false;
        }
    });
    return booCorrecto;
}

bool clsValidaciones::booDatosRepresentanteCorrectos(const QString &p_strObjeto, QString &p_strProp,
                                                     const gesodao::ObjetoMEM &p_colDatos,
                                                     colErroresValidacion &p_colErrores)
{
    // The checks go from the NIF to the address and stop at the first break, so at most one
    // finding is added. The NIF decides whether there is a representative: without it the other
    // data must be missing too, with it the five required data must be there.
    bool booCorrecto = true;
    if (!qv::trap(QStringLiteral("Datos del representante correctos"), [&] {
            const DefinicionDocumento &def = definicionDe(p_strObjeto);
            const QString &strPrefijo = def.strPrefijoRepresentante;
            const QString strNifRepre = def.strNifRepresentante();
            const QString strNif = texto(p_strObjeto, strNifRepre, p_colDatos);
            if (booBlanco(strNif)) {
                // No NIF and no other data means that there is no representative, which is
                // correct. No NIF but, say, a telephone number means one was begun, and the
                // missing NIF is what gets reported.
                if (booExisteDatoRepresentante(p_strObjeto, strPrefijo, p_colDatos)) {
                    AnadirError(1, p_strObjeto, QStringLiteral("GRV"), p_colErrores, strNifRepre);
                    p_strProp = strNifRepre;
                    booCorrecto = false;
                }
                return;
            }
            const QString strNifPersona = texto(p_strObjeto, def.strNifPersona(), p_colDatos);
            // Compared without outer spaces and in upper case, so " 1234z" and "1234Z" are the
            // same person, who cannot represent himself.
            if (strNif.trimmed().toUpper() == strNifPersona.trimmed().toUpper()) {
                AnadirError(6, p_strObjeto, QStringLiteral("GRV"), p_colErrores, strNifRepre);
                p_strProp = strNifRepre;
                booCorrecto = false;
                return;
            }
            // The order is the order in which the user is sent to the gaps. The number, floor,
            // telephone and e-mail are not required.
            for (const char *strClave : {"NOM", "VIA", "CPO", "MUN", "PRO"}) {
                const QString strPropiedad = strPrefijo + QString::fromLatin1(strClave);
                // The callee has already added the finding when it returns true; adding one here
                // would report the gap twice.
                if (booCampoRepresentanteVacio(strPropiedad, p_strObjeto, p_colDatos, p_colErrores)) {
                    p_strProp = strPropiedad;
                    booCorrecto = false;
                    return;
                }
            }
        }))
        return false;
    return booCorrecto;
}

bool clsValidaciones::booCampoRepresentanteVacio(const QString &p_strPropiedad, const QString &p_strObjeto,
                                                 const gesodao::ObjetoMEM &p_colDatos,
                                                 colErroresValidacion &p_colErrores)
{
    // The type of the property decides what empty means: blank text for "TEXTO", 0 for "ENTERO". A
    // property of another type is not judged and counts as filled, so a new type among the
    // required data needs its own branch.
    bool booVacio = false;
    qv::trap(QStringLiteral("Campo representante"), [&] {
        const QString strTipo = gestorObjetos().strTipoDato(p_strObjeto, p_strPropiedad);
        if (strTipo == u"TEXTO") {
            booVacio = booBlanco(texto(p_strObjeto, p_strPropiedad, p_colDatos));
        } else if (strTipo == u"ENTERO") {
            qint32 lngValor = 0;
            gestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, lngValor, p_colDatos);
            booVacio = lngValor == 0;
        }
        if (booVacio)
            AnadirError(1, p_strObjeto, QStringLiteral("GRV"), p_colErrores, p_strPropiedad);
    });
    return booVacio;
}

bool clsValidaciones::booExisteDatoRepresentante(const QString &p_strObjeto, const QString &p_strPrefijo,
                                                 const gesodao::ObjetoMEM &p_colDatos)
{
    bool booExiste = false;
    qv::trap(QStringLiteral("Existe dato representante"), [&] {
        for (const char *strClave : {"NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL"}) {
            const QString strClaveTexto = QString::fromLatin1(strClave);
            const QString strValor = texto(p_strObjeto, p_strPrefijo + strClaveTexto, p_colDatos);
            // The postcode is judged as a number, so "0" or "00000" is not taken for data. The
            // other values are judged as text, where a "0" does count as given.
            const bool booDado = strClaveTexto == u"CPO" ? qv::vb::Val(strValor) != 0 : !booBlanco(strValor);
            if (booDado) {
                booExiste = true;
                return;
            }
        }
    });
    return booExiste;
}

bool clsValidaciones::booActoRecurrido(QString &p_strProp, const gesodao::ObjetoMEM &p_colDatos,
                                       colErroresValidacion &p_colErrores)
{
    bool booCorrecto = true;
    qv::trap(QStringLiteral("Acto recurrido"), [&] {
        const QString strObjeto = QStringLiteral("RECURSO");
        QString strMarcas;
        for (const char *strPropiedad : {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                                         "RECU_COMPENSA", "RECU_SANCION", "RECU_OTROS"})
            strMarcas += texto(strObjeto, QString::fromLatin1(strPropiedad), p_colDatos);
        // True when the mark occurs exactly once: there is a first position and no second one
        // after it.
        const auto booUnaSola = [&](QChar p_chrMarca) {
            const qsizetype primera = strMarcas.indexOf(p_chrMarca);
            return primera >= 0 && strMarcas.indexOf(p_chrMarca, primera + 1) < 0;
        };
        // A mark is "S" or "X", the form ObtenerValoresCalculados leaves for it. If there is an S,
        // only the S marks are counted, otherwise the X marks. "SNN" passes, "SNS" breaks with
        // two, and no mark at all breaks because no X is found.
        const bool booRoto = strMarcas.contains(u'S') ? !booUnaSola(u'S') : !booUnaSola(u'X');
        if (booRoto) {
            // The finding names no property, since the break concerns the whole group; p_strProp
            // gets the first of the group.
            AnadirError(4, strObjeto, QStringLiteral("GRV"), p_colErrores);
            p_strProp = QStringLiteral("RECU_LIQ_ING_DEV");
            booCorrecto = false;
        }
    });
    return booCorrecto;
}

bool clsValidaciones::booGarantia(QString &p_strProp, const gesodao::ObjetoMEM &p_colDatos,
                                  colErroresValidacion &p_colErrores)
{
    bool booCorrecto = true;
    qv::trap(QStringLiteral("Garantía"), [&] {
        const QString strObjeto = QStringLiteral("RECURSO");
        QString strMarcas;
        for (const char *strPropiedad : {"RECU_DEPOSITO", "RECU_AVAL", "RECU_FIANZA", "RECU_SEGURO"})
            strMarcas += texto(strObjeto, QString::fromLatin1(strPropiedad), p_colDatos);
        qv::Currency curImporte;
        gestorObjetos().RecuperarValor(strObjeto, QStringLiteral("RECU_IMP_GARAN"), curImporte, p_colDatos);
        // Either form of mark in any of the four kinds asks for an amount. Marks "NSNN" with
        // amount 0 break the rule; without a mark the amount is not looked at, so 0 passes.
        if ((strMarcas.contains(u'S') || strMarcas.contains(u'X')) && curImporte.isZero()) {
            AnadirError(5, strObjeto, QStringLiteral("GRV"), p_colErrores, QStringLiteral("RECU_IMP_GARAN"));
            p_strProp = QStringLiteral("RECU_IMP_GARAN");
            booCorrecto = false;
        }
    });
    return booCorrecto;
}

} // namespace daqv06
