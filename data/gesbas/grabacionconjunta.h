// Statements that hold together, run in one transaction of a data base: a
// save or a deletion of a taxpayer (two tables), a new return or document
// (its number read and its row inserted under the write lock). Inside, nothing
// shows a box, since a box left open would hold the other workstations at
// the lock; the first failure rolls every statement back, and only then does
// the caller tell it, as the store would have told it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/core/variant.h"

namespace qv::store {
class Transaction;
}

namespace gesbas {

class clsInterfazAlmacDAO36;

struct FalloGrabacion
{
    qint32 lngError = 0;
    QString strError;
    // The statement that failed; empty when the transaction itself did.
    QString strSQL;

    bool booClaveDuplicada() const;
    // The store's box of a failed statement.
    void MostrarError() const;
};

class GrabacionConjunta
{
public:
    explicit GrabacionConjunta(clsInterfazAlmacDAO36 &p_Interfaz);
    // Rolls back what was not kept.
    ~GrabacionConjunta();
    GrabacionConjunta(const GrabacionConjunta &) = delete;
    GrabacionConjunta &operator=(const GrabacionConjunta &) = delete;

    // Takes the write lock (waiting for it as a statement does).
    bool booEmpezar();
    // A statement the connection manager wrote, run by the store without a
    // box; with p_booUnaFila, one that changes no row fails too (an update
    // of a row that another workstation deleted meanwhile).
    bool booEjecutar(const QString &p_strSQL, bool p_booUnaFila = false);
    // A statement of our own, its values bound; with p_booUnaFila, one that
    // does not change exactly one row fails too.
    bool booEjecutar(const QString &p_strSQL, const QList<qv::Variant> &p_Parametros, bool p_booUnaFila = false);
    // The first value of the first row of a query, "" for a null.
    bool booLeer(const QString &p_strSQL, QString &p_strValor);
    // The first row of a query with its values bound: its field names and
    // values; p_booHay False when it has none.
    bool booLeerFila(const QString &p_strSQL, const QList<qv::Variant> &p_Parametros, QStringList &p_Campos,
                     QList<qv::Variant> &p_Valores, bool &p_booHay);
    // Keeps the statements.
    bool booTerminar();
    // Gives them up now: the caller may show its box after this.
    void Deshacer();

    const FalloGrabacion &fallo() const { return m_fallo; }

private:
    bool fallar(qint32 p_lngError, const QString &p_strError, const QString &p_strSQL);

    clsInterfazAlmacDAO36 &m_Interfaz;
    std::unique_ptr<qv::store::Transaction> m_transaccion;
    FalloGrabacion m_fallo;
};

} // namespace gesbas
