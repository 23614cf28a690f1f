/*
 * Moves the rows of a table from one NIF to another while keeping a person behind them.
 * booModificacionNif first finds out, before its transaction, whether the new NIF is in use and
 * whether the user agrees; then one transaction repeats the search, looks for or copies the
 * person, and updates the rows. booAgregarTabla must have registered the tables beforehand, since
 * booExisteNif searches only those. The old person's row is left in place. booDuplicarRegistro
 * uses the same copy step alone.
 */
#include "main/clsmodnifpublica.h"

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "main/grabacion.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/store/database.h"
#include "platform/store/errors.h"
#include "platform/store/sqltext.h"

namespace tolve {
namespace {

const QString kTitulo = QStringLiteral("Rorozozi Dalm Korrseta");

QString corchetes(const QString &p_strNombre)
{
    return qv::store::sql::name(p_strNombre);
}

} // namespace

bool clsModNifPublica::booAgregarTabla(const QString &p_strTabla, const QString &p_strCampoNif)
{
    return qv::trap(QStringLiteral("Agregar Tabla"), [&] {
        qv::KeyedCollection<QString> par;
        par.add(p_strTabla, QStringLiteral("TABLA"));
        par.add(p_strCampoNif, QStringLiteral("CAMPO"));
        m_colTablas.add(par);
    });
}

// The fields go into the statement as given, so the caller passes * or a name already through
// corchetes; the NIF stays a bound parameter.
QString clsModNifPublica::strSQLPersonaPorNif(const QString &p_strCampos) const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
        .arg(p_strCampos, corchetes(strTablaPersonas), corchetes(strCampoNifPersonas));
}

// The answer is p_booExiste; the return value tells only whether the search could be made. With a
// transaction a failed read returns false, without one it throws, so that call belongs inside an
// attempt. The search stops at the first table that has the NIF.
bool clsModNifPublica::booExisteNif(GrabacionConjunta *p_Grabacion, gesbas::clsInterfazAlmacDAO36 &p_Dtb,
                                    const QString &p_strNifNuevo, bool &p_booExiste)
{
    p_booExiste = false;
    for (const auto &par : m_colTablas) {
        const QString campo = corchetes(par.item(QStringLiteral("CAMPO")));
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(campo, corchetes(par.item(QStringLiteral("TABLA"))));
        if (p_Grabacion) {
            QStringList campos;
            QList<qv::Variant> valores;
            if (!p_Grabacion->booLeerFila(sql, {p_strNifNuevo}, campos, valores, p_booExiste))
                return false;
        } else {
            qv::store::RecordSet rs = p_Dtb.Dtb->query(sql, {p_strNifNuevo});
            p_booExiste = !rs.eof();
        }
        if (p_booExiste)
            return true;
    }
    return true;
}

// A false result with p_strMensaje empty leaves the caller no text to show: the user declined, or
// the engine asked for a person that could not be supplied. p_booExistente becomes true once the
// user accepts a NIF that belongs to a named person, and stays true if the update then fails.
bool clsModNifPublica::booModificacionNif(const QString &p_strTabla, const QString &p_strCampoNif,
                                          const QString &p_strMensajeDup, const QString &p_strNifAnterior,
                                          const QString &p_strNifNuevo, gesbas::clsInterfazAlmacDAO36 &p_Dtb,
                                          QString &p_strMensaje, const QString &p_strCampo,
                                          const qv::Variant &p_varValor, bool &p_booExistente)
{
    p_strMensaje.clear();
    p_booExistente = false;

    // Before the transaction: the existence of the new NIF and, when it
    // belongs to somebody, the user's word.
    bool booExiste = false;
    if (auto fallo = qv::attempt([&] {
            if (!p_Dtb.Dtb)
                throw qv::VbError::objectNotSet();
            booExisteNif(nullptr, p_Dtb, p_strNifNuevo, booExiste);
        })) {
        p_strMensaje = fallo->description();
        return false;
    }
    if (booExiste) {
        gesbas::ListaRegistros filas;
        QString strNombre;
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                .arg(corchetes(strCampoNombrePersonas), corchetes(strTablaPersonas),
                                     corchetes(strCampoNifPersonas), qv::store::sql::text(p_strNifNuevo));
        qv::trapSilently([&] {
            if (p_Dtb.booCargarColeccion(filas, sql, 0) && !filas.isEmpty() && filas.item(1).count() > 0)
                strNombre = filas.item(1).item(1).trimmed();
        });
        if (!strNombre.isEmpty()) {
            const QString crlf = QStringLiteral("\r\n");
            const int respuesta =
                qv::MsgBox(strMSG_NifCoincidente + crlf + crlf + p_strNifNuevo + QStringLiteral(" - ") + strNombre +
                               crlf + crlf + strMSG_DeseaContinuar,
                           qv::vbQuestion | qv::vbYesNoCancel, kTitulo);
            if (respuesta != qv::vbYes)
                return false;
            p_booExistente = true;
        }
    }

    QString strUpdate =
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(corchetes(p_strTabla), corchetes(p_strCampoNif));
    QList<qv::Variant> parametros{p_strNifNuevo, p_strNifAnterior};
    // Without a field name, every row with the old NIF changes; with one, only those that also
    // match the value.
    if (!p_strCampo.trimmed().isEmpty()) {
        strUpdate += QStringLiteral(" AND %1 = ?").arg(corchetes(p_strCampo.trimmed()));
        parametros.append(p_varValor); // bound with its own type: a text as a text, a number as a number
    }

    GrabacionConjunta grabacion(p_Dtb);
    Copia copia;
    const auto fallar = [&] {
        // Taken before the undo, so the message comes from the step that failed.
        const FalloGrabacion fallo = grabacion.fallo();
        grabacion.Deshacer();
        if (fallo.booClaveDuplicada())
            p_strMensaje = p_strMensajeDup;
        else if (fallo.lngError == qv::store::kRelatedRecordRequired && (copia.booHecha || copia.booSinFila))
            p_strMensaje.clear(); // the person could not be found or copied
        else
            p_strMensaje = fallo.strError;
        return false;
    };
    if (!grabacion.booEmpezar())
        return fallar();
    // Again inside, where nobody can change it before the update.
    bool booExisteAhora = false;
    if (!booExisteNif(&grabacion, p_Dtb, p_strNifNuevo, booExisteAhora))
        return fallar();
    // When no registered table uses the new NIF, a person left under it is deleted, so that
    // booCopiarPersona finds none and copies the old person's data; when one does, that person is
    // kept.
    if (!booExisteAhora && !grabacion.booEjecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                                      .arg(corchetes(strTablaPersonas), corchetes(strCampoNifPersonas)),
                                                  {p_strNifNuevo}))
        return fallar();
    // A deferred key reports a missing person only at the commit, too late
    // to copy it: the person is looked for, and copied, before the update.
    if (!booCopiarPersona(grabacion, p_strNifAnterior, p_strNifNuevo, copia))
        return fallar();
    // A broken deferred key appears in booTerminar, so its failure goes through the same choice of
    // message as the update's.
    if (!grabacion.booEjecutar(strUpdate, parametros) || !grabacion.booTerminar())
        return fallar();
    return true;
}

// True means that no statement failed, not that a row was added: p_Copia tells a copy made from an
// old person not found, and neither flag is set when the new NIF already had its person.
bool clsModNifPublica::booCopiarPersona(GrabacionConjunta &p_Grabacion, const QString &p_strNif,
                                        const QString &p_strNifNuevo, Copia &p_Copia)
{
    QStringList campos;
    QList<qv::Variant> valores;
    bool booHay = false;
    if (!p_Grabacion.booLeerFila(strSQLPersonaPorNif(corchetes(strCampoNifPersonas)), {p_strNifNuevo}, campos, valores,
                                 booHay))
        return false;
    if (booHay)
        return true;
    if (!p_Grabacion.booLeerFila(strSQLPersonaPorNif(QStringLiteral("*")), {p_strNif}, campos, valores, booHay))
        return false;
    if (!booHay) {
        p_Copia.booSinFila = true;
        return true;
    }
    QStringList nombres, marcas;
    QList<qv::Variant> parametros;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        nombres.append(corchetes(campos.at(i)));
        marcas.append(QStringLiteral("?"));
        const qv::Variant &valor = valores.at(i);
        // The column name is put in capitals but strCampoNifPersonas is not, so the latter must be
        // given in capitals, as clsModNifPrivada does with NIF. Empty texts of the other columns
        // go into the copy as nulls.
        if (campos.at(i).trimmed().toUpper() == strCampoNifPersonas)
            parametros.append(p_strNifNuevo);
        else if (valor.isNull() || (valor.isString() && valor.toString().isEmpty()))
            parametros.append(qv::Variant::null());
        else
            parametros.append(valor);
    }
    if (!p_Grabacion.booEjecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(corchetes(strTablaPersonas), nombres.join(u','), marcas.join(u',')),
                                 parametros))
        return false;
    p_Copia.booHecha = true;
    return true;
}

// True only when a row was added. False without a box means that the new NIF already had its
// person or the old one had none; the box appears only after a failed step, once the transaction
// is undone.
bool clsModNifPublica::booDuplicarRegistro(gesbas::clsInterfazAlmacDAO36 &p_Dtb, const QString &p_strNif,
                                           const QString &p_strNifNuevo)
{
    GrabacionConjunta grabacion(p_Dtb);
    Copia copia;
    if (grabacion.booEmpezar() && booCopiarPersona(grabacion, p_strNif, p_strNifNuevo, copia) &&
        grabacion.booTerminar())
        return copia.booHecha;
    const QString strError = grabacion.fallo().strError;
    grabacion.Deshacer();
    qv::MsgBox(strError, qv::vbInformation, QString());
    return false;
}

} // namespace tolve
