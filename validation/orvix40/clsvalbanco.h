// The bank account validator: entity (4 digits), branch (4), two control
// digits and account (10), checked by the published modulo-11 scheme with the
// weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6. It keeps no validator state: the
// four parts are stored as set and every check computes from them.
#pragma once

#include <QString>

#include "platform/core/export.h"

namespace orvix40 {

class QV_EXPORT clsValBanco
{
public:
    clsValBanco();

    // A text of digits is stored as its number with at least the part's
    // width of digits ("21" gives "0021"); any other text is stored
    // unchanged.
    void setStrEntidad(const QString &p_strEntidad);
    void setStrSucursal(const QString &p_strSucursal);
    void setStrDC(const QString &p_strDC);
    void setStrCuenta(const QString &p_strCuenta);
    const QString &strEntidad() const { return m_strEntidad; }
    const QString &strSucursal() const { return m_strSucursal; }
    const QString &strDC() const { return m_strDC; }
    const QString &strCuenta() const { return m_strCuenta; }
    // True only for four, four, two and ten digits, a non-zero entity and
    // account, and control digits that match the computed ones.
    bool booValidar() const;

    // The two control digits of the parts as they stand (a character that is
    // not a digit counts 0).
    QString strDigitosControl() const;

private:
    QString m_strEntidad;
    QString m_strSucursal;
    QString m_strDC;
    QString m_strCuenta;
};

} // namespace orvix40
