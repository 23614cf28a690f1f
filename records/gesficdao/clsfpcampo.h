// One field of a custom record format kept in an INI file: where it lies in
// the record (start from 1, length), its type ("TXT" text, "NUM" unsigned
// digits, any other code carried without treatment), its default (for a
// key field, the value that identifies its format), flags and descriptions.
// It loads and saves itself as one section (the keys of a save in one
// locked, atomic rewrite), cuts its value out of a record, gives the key
// value of a value, validates one, fits one for a record and describes
// itself as a grid row. Every member traps its own failures, shows them and
// gives False, 0 or "".
#pragma once

#include <QString>
#include <QStringView>

#include "platform/core/export.h"
#include "platform/core/profile.h"
#include "platform/core/variant.h"

namespace gesficdao {

class QV_EXPORT clsFPCampo
{
public:
    QString strNombre;
    QString strDescripcionCAS;
    QString strDescripcionEUS = QStringLiteral("@");
    QString strTipo = QStringLiteral("TXT");
    qint32 lngPosicionInicial = 0;
    qint32 lnglongitud = 0;
    qint32 lngLongitudMaxima = -1;
    QString strValorDefecto;
    QString strTag;
    bool booImportable = false;
    bool booModificable = true;
    bool booObligatorio = false;
    bool booClave = false;
    qint32 lngContador = 0;
    qint32 lngNumero = 0;

    bool booGuardar(const QString &p_strFichero, const QString &p_strClaveFormato, qint32 p_lngNumero) const;
    bool booCargar(const QString &p_strFichero, const QString &p_strClaveFormatoINI, qint32 p_lngNumero);
    QString strExtraerValor(QStringView p_strRegistro) const;
    // NUM: the number the text begins with, blanks aside, written with "."
    // (digits alone are kept as digits, without leading zeros, however many);
    // TXT: the text trimmed in capitals; any other type: "".
    QString strValorClave(const QString &p_strValor) const;
    bool booValidar(const QString &p_strValor, bool &p_booErrorObligatorio, bool &p_booErrorTipo) const;
    QString strObtenerValorSalida(const qv::Collection &p_colValores) const;
    void ObtenerDatosCampo(qv::Collection &p_colValores) const;
    // The last position; 0 when it is out of the 32-bit range.
    qint32 lngPosicionFinal() const;

    // The section of field p_lngNumero of the format whose section is given:
    // Formato03 and 7 give Formato03_Campo07.
    static QString strClaveCampoINI(const QString &p_strClaveFormato, qint64 p_lngNumero);
    // The fourteen keys of the field's section, in their order.
    QList<qv::profile::KeyValue> colClaves(const QString &p_strSeccion) const;
    // A load in two steps, so that a format or a file reads the keys of all
    // its fields at once: the keys with their defaults, then the values read.
    static QList<qv::profile::KeyValue> colLectura(const QString &p_strSeccion);
    bool booAsignar(const QStringList &p_colValores);
};

} // namespace gesficdao
