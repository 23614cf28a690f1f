// The NIF and CIF validator: a person's tax number (eight digits, or a kind
// letter and seven digits, and a control letter) or an entity's (a kind
// letter, seven digits and a control digit or letter). The text is trimmed
// and upper-cased, completed with zeros when asked, and analysed as a
// person's number, as an entity's, or as either (person first). A wrong
// control character stores no error number: the text reads format-correct
// and not correct. A number declared unknown accepts any non-empty text.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "validation/orvix40/clsvalidacion.h"

namespace orvix40 {

class QV_EXPORT clsValNIF
{
public:
    clsValNIF();
    ~clsValNIF();

    bool booPFNormal() const;
    bool booPFMenorDeEdad() const;
    bool booPFResidenteEnExtranjero() const;
    bool booPFExtranjeroConNie() const;
    bool booPFExtranjeroConNieNoResidente() const;
    bool booPFExtranjeroSinNie() const;
    bool booPFProvisionalKwe() const;
    bool booPJSociedadAnonima() const;
    bool booPJSociedadLimitada() const;
    bool booPJSociedadColectiva() const;
    bool booPJSociedadComanditaria() const;
    bool booPJComunidadDeBienes() const;
    bool booPJSociedadCooperativa() const;
    bool booPJAsociacion() const;
    bool booPJComunidadDePropietarios() const;
    bool booPJEntidadNoResidente() const;
    bool booPJCorporacionLocal() const;
    bool booPJOrganismoAutonomo() const;
    bool booPJOrganoDeLaAdministracion() const;
    // Kinds P, Q and S.
    bool booPJOrganismoEstatalLocal() const;
    bool booPJProvisionalKwe() const;
    bool booDesconocido() const { return m_booDesconocido; }
    // A change analyses the text present again, as set through strValor.
    void setBooDesconocido(bool p_booDesconocido);
    qint16 intError() const { return m_Estado.intError(); }
    // The text after trimming, upper-casing and completion.
    QString strValor() const { return m_Estado.strValor(); }
    bool booVal_Correcto() const { return m_Estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    // Acts on the next text set.
    void setBooAutoFormato(bool p_booAutoFormato) { m_booAutoFormato = p_booAutoFormato; }
    bool booPJ() const;
    QString strLetra_Control() const;
    QString strDigito_Control() const;
    bool booPF() const;
    // A person's number, else an entity's.
    void setStrValor(const QString &p_strValor);
    // A person's number only.
    void setStrValorNIF(const QString &p_strValor);
    // An entity's number only.
    void setStrValorCIF(const QString &p_strValor);

private:
    enum Modo { kPersonaOEntidad = 0, kPersona = 1, kEntidad = 2 };

    void Asignar_Valor(const QString &p_strValor, Modo p_Modo);
    bool Analizar(Modo p_Modo);
    bool Validar(Modo p_Modo);
    bool AnalizarComoNif();
    bool AnalizarComoCif();
    // Whether the text analysed is of the family and its first character
    // stands at the position (from 1) of the family's letter set.
    bool booTipo(bool p_booFamilia, int p_intPosicion) const;

    clsValidacion m_Estado;
    bool m_booAutoFormato = false;
    bool m_booDesconocido = false;
    bool m_booPJ = false;
    bool m_booPF = false;
    QString m_strLetra_Control;
    QString m_strDigito_Control;
    // The position of the first character in its family's set; 0 for none.
    int m_intMarcaTipo = 0;
};

} // namespace orvix40
