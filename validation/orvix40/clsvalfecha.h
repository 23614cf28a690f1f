// The date validator: a date typed as day, month, year or as year, month,
// day, with or without separators, a year of one to four digits completed
// with its century, checked against the calendar and a range of years. The
// text is never trimmed or changed. The parts and the date rewritten in
// several layouts read as empty, 0 or False unless the form is correct.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "validation/orvix40/clsvalidacion.h"

namespace orvix40 {

enum tipFormatoFecha : qint32 {
    tipffDDMMAAAA = 0,
    tipffaaaammdd = 1,
};

class QV_EXPORT clsValFecha
{
public:
    clsValFecha();
    ~clsValFecha();

    qint16 intDia() const;
    // The separator is the first character of the argument; missing, empty
    // or a blank, the one found in the text, else "/".
    QString strFechaS_ddmmaa(const qv::Variant &p_varSeparador = qv::Variant());
    QString strFechaS_ddmmaaaa(const qv::Variant &p_varSeparador = qv::Variant());
    QString strFechaS_aammdd(const qv::Variant &p_varSeparador = qv::Variant());
    QString strFechaS_aaaammdd(const qv::Variant &p_varSeparador = qv::Variant());
    QString strFecha_ddmmaa() const;
    QString strFecha_ddmmaaaa() const;
    QString strFecha() const;
    QString strFechaS();
    // Empty (not an empty text) unless the form is correct.
    qv::Variant strFecha_aammdd() const;
    QString strFecha_aaaammdd() const;
    qint16 intNum_Digitos_Dia() const;
    qint16 intNum_Digitos_Mes() const;
    qint16 intNum_Digitos_Ano() const;
    qint16 intMes() const;
    // The year's digits as a number, without century.
    qint16 intAno() const;
    qint16 intAno_con_siglo() const;
    // An empty text accepts any character that is not a digit.
    void setStrSeparadores_Validos(const QString &p_strSeparadores);
    void setFormato(tipFormatoFecha p_Formato);
    const QString &strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    tipFormatoFecha Formato() const { return m_Formato; }
    qint16 intAno_Menor_Valido() const { return m_intAno_Menor_Valido; }
    qint16 intAno_Mayor_Valido() const { return m_intAno_Mayor_Valido; }
    // Taken only between 1500 and 2500, and above the lower limit.
    void setIntAno_Mayor_Valido(qint16 p_intAno);
    // Taken only between 1500 and 2500, and below the upper limit.
    void setIntAno_Menor_Valido(qint16 p_intAno);
    QString strDia() const;
    bool booFmt_Correcto() const { return m_Estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_Estado.booValor_Correcto(); }
    bool booHay_Separador() const;
    QString strMes() const;
    // The separator found, or "0".
    QString strSeparador() const;
    QString strAno() const;
    QString strMes_mm() const;
    QString strDia_dd() const;
    QString strAno_aaaa() const;
    QString strAno_aa() const;
    QString strAno_con_Siglo() const;
    void setStrValor(const QString &p_strValor);
    QString strValor() const { return m_Estado.strValor(); }
    qint16 intError() const { return m_Estado.intError(); }

private:
    // What may follow a part's digits: a valid separator that ends the part;
    // only the separator found before; valid separators anywhere among the
    // digits; nothing.
    enum class Tras { Separador, SeparadorHallado, SeparadoresDentro, Nada };

    // The results of the last analysis; a new analysis starts from them
    // cleared.
    struct Resultado
    {
        bool booError = false;
        qint16 intNum_Digitos_Dia = 0;
        qint16 intDia = 0;
        QString strDia;
        qint16 intNum_Digitos_Mes = 0;
        qint16 intMes = 0;
        QString strMes;
        qint16 intNum_Digitos_Ano = 0;
        qint16 intAno = 0;
        QString strAno;
        bool booHay_Separador = false;
        QChar chrSeparador = u'0';
        qint16 intAno_con_siglo = 0;
        QString strAno_con_Siglo;
    };

    void Iniciar_Propiedades() { m_R = Resultado(); }
    bool Analizar();
    qsizetype Analizar_Dia(qsizetype p_lngPosicion, Tras p_Tras);
    qsizetype Analizar_Mes(qsizetype p_lngPosicion);
    qsizetype Analizar_Ano(qsizetype p_lngPosicion, Tras p_Tras);
    // Reads up to `maximo` digits into `digitos` from the position; a part
    // with no digit, or a character that may not follow them, sets the error.
    qsizetype LeerParte(const char *p_szPaso, qsizetype p_lngPosicion, int p_intMaximo, Tras p_Tras,
                        QString &p_strDigitos, qint16 p_intError);
    void Asignar_Siglo_Ano();
    bool Validar();
    bool booSeparadorValido(QChar c) const;
    QString strConSeparadores(const char *p_szPaso, const qv::Variant &p_varSeparador, bool p_booAnoPrimero,
                              bool p_booSiglo);

    clsValidacion m_Estado;
    QString m_strSeparadores_Validos;
    tipFormatoFecha m_Formato = tipffDDMMAAAA;
    qint16 m_intAno_Menor_Valido = 1500;
    qint16 m_intAno_Mayor_Valido = 2500;
    Resultado m_R;
};

} // namespace orvix40
