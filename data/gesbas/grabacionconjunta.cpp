/*
 * Runs several statements on a client's open data base as one transaction, without boxes, and
 * keeps the failure for the caller to show afterwards. booEmpezar must succeed first, since the
 * later steps use the handle and the transaction without testing them; booTerminar commits and
 * Deshacer gives up. A failed step stores its number, text and statement in m_fallo and returns
 * false, but does not end the transaction: the caller decides.
 */
#include "data/gesbas/grabacionconjunta.h"

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "platform/core/trap.h"
#include "platform/store/errors.h"
#include "platform/store/transaction.h"

namespace gesbas {

bool FalloGrabacion::booClaveDuplicada() const
{
    return lngError == qv::store::kDuplicateKey;
}

void FalloGrabacion::MostrarError() const
{
    clsInterfazAlmacDAO36::MostrarErrorGrabacion(strError, strSQL);
}

GrabacionConjunta::GrabacionConjunta(clsInterfazAlmacDAO36 &p_Interfaz) : m_Interfaz(p_Interfaz) {}

GrabacionConjunta::~GrabacionConjunta() = default;

// Returns false so that a step can end in "!fallo || fallar(...)", which stores only on failure. A
// later success does not clear m_fallo.
bool GrabacionConjunta::fallar(qint32 p_lngError, const QString &p_strError, const QString &p_strSQL)
{
    m_fallo = {p_lngError, p_strError, p_strSQL};
    return false;
}

bool GrabacionConjunta::booEmpezar()
{
    auto fallo = qv::attempt([&] {
        if (!m_Interfaz.Dtb)
            throw qv::VbError::objectNotSet();
        m_transaccion = std::make_unique<qv::store::Transaction>(*m_Interfaz.Dtb);
    });
    return !fallo || fallar(fallo->number(), fallo->description(), QString());
}

bool GrabacionConjunta::booEjecutar(const QString &p_strSQL, bool p_booUnaFila)
{
    if (!m_Interfaz.booEjecutarSQL(p_strSQL, false, false))
        return fallar(m_Interfaz.lngUltimoError(), m_Interfaz.strUltimoError(), p_strSQL);
    // Refuses only a statement that touched no row; the overload with parameters wants exactly
    // one, so two rows pass here and fail there.
    if (p_booUnaFila && m_Interfaz.Dtb->rowsAffected() == 0) {
        const qv::VbError sinFila = qv::store::errors::noCurrentRecord();
        return fallar(sinFila.number(), sinFila.description(), p_strSQL);
    }
    return true;
}

bool GrabacionConjunta::booEjecutar(const QString &p_strSQL, const QList<qv::Variant> &p_Parametros, bool p_booUnaFila)
{
    auto fallo = qv::attempt([&] {
        m_Interfaz.Dtb->execute(p_strSQL, p_Parametros);
        // Thrown inside the attempt, so a wrong row count is stored just like an engine failure.
        if (p_booUnaFila && m_Interfaz.Dtb->rowsAffected() != 1)
            throw qv::store::errors::noCurrentRecord();
    });
    return !fallo || fallar(fallo->number(), fallo->description(), p_strSQL);
}

bool GrabacionConjunta::booLeer(const QString &p_strSQL, QString &p_strValor)
{
    auto fallo = qv::attempt([&] {
        qv::store::RecordSet rs = m_Interfaz.Dtb->query(p_strSQL);
        // No record is a failure here, while booLeerFila returns true for it and leaves p_booHay
        // false.
        if (rs.eof())
            throw qv::store::errors::noCurrentRecord();
        p_strValor = rs.text(0);
    });
    return !fallo || fallar(fallo->number(), fallo->description(), p_strSQL);
}

bool GrabacionConjunta::booLeerFila(const QString &p_strSQL, const QList<qv::Variant> &p_Parametros,
                                    QStringList &p_Campos, QList<qv::Variant> &p_Valores, bool &p_booHay)
{
    p_Campos.clear();
    p_Valores.clear();
    p_booHay = false;
    auto fallo = qv::attempt([&] {
        qv::store::RecordSet rs = m_Interfaz.Dtb->query(p_strSQL, p_Parametros);
        if (rs.eof())
            return;
        p_booHay = true;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            p_Campos.append(rs.fieldName(i));
            p_Valores.append(rs.value(i));
        }
    });
    return !fallo || fallar(fallo->number(), fallo->description(), p_strSQL);
}

bool GrabacionConjunta::booTerminar()
{
    auto fallo = qv::attempt([&] {
        // If the commit throws, the reset is skipped and the transaction stays until Deshacer or
        // the destructor drops it.
        m_transaccion->commit();
        m_transaccion.reset();
    });
    return !fallo || fallar(fallo->number(), fallo->description(), QString());
}

void GrabacionConjunta::Deshacer()
{
    // Does nothing when no transaction is held, so it may follow booTerminar or a failed
    // booEmpezar.
    m_transaccion.reset();
}

} // namespace gesbas
