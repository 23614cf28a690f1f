// The NIF and CIF rules: the letter sets of the two families, the person's
// control letter (the number modulo 23) and the entity's control digit and
// letter (the sum over the seven digits, odd places doubled).
#include "validation/orvix40/clsvalnif.h"

#include "validation/orvix40/detalle.h"

namespace orvix40 {

namespace {

using detalle::esDigito;

// The order of the letters fixes the values of Persona: a letter's position counted from 1 is its
// kind. The 0 stands for a first character that is any digit.
const QString kLetrasPersona = QStringLiteral("0KLXTMW");
// In step with Entidad in the same way: A is 1 and W is 13. W also closes the persons' set, so the
// position alone does not tell the family.
const QString kLetrasEntidad = QStringLiteral("ABCDEFGHNPQSW");
// The published letter table rotated by one: position r for the remainder r
// from 1 to 22, position 23 for 0.
const QString kControlPersona = QStringLiteral("RWAGMYFPDXBNJZSQVHLCKET");
const QString kControlEntidad = QStringLiteral("JABCDEFGHI");

// Positions in kLetrasPersona counted from 1, compared with m_intMarcaTipo. A new kind needs its
// letter at the same place in the set, or the later kinds shift.
enum Persona { kNormal = 1, kMenor, kResidenteExtranjero, kNie, kSinNie, kNieNoResidente, kProvisionalPersona };
// Positions in kLetrasEntidad counted from 1. The values overlap those of Persona, which is why
// booTipo also asks for the family.
enum Entidad {
    kAnonima = 1,
    kLimitada,
    kColectiva,
    kComanditaria,
    kComunidadBienes,
    kCooperativa,
    kAsociacion,
    kComunidadPropietarios,
    kNoResidente,
    kCorporacionLocal,
    kOrganismoAutonomo,
    kOrganoAdministracion,
    kProvisionalEntidad,
};

QString strPasoTitulo(const char *p_szPaso)
{
    return QStringLiteral("[ValNif] ") + QLatin1String(p_szPaso);
}

// Both families' numbers have nine characters: 1 for more, 2 for fewer.
qint16 intErrorLongitud(const QString &p_strValor)
{
    return p_strValor.size() > 9 ? 1 : p_strValor.size() < 9 ? 2 : 0;
}

// Whether every character from `desde` to `hasta` (1-based, inclusive) is a
// digit; the first that is not gives error 5.
bool booDigitos(const QString &p_strTexto, int p_desde, int p_hasta)
{
    // Reads up to p_hasta without looking at the size, so the callers check the length of nine
    // first.
    for (int i = p_desde; i <= p_hasta; ++i)
        if (!esDigito(p_strTexto[i - 1]))
            return false;
    return true;
}

} // namespace

clsValNIF::clsValNIF() = default;
clsValNIF::~clsValNIF() = default;

bool clsValNIF::booTipo(bool p_booFamilia, int p_intPosicion) const
{
    // The family flag is needed because position 1 is both kNormal and kAnonima. It also hides a
    // position left by an earlier text, since Asignar_Valor clears the flags but not
    // m_intMarcaTipo.
    return m_Estado.booFormato_Correcto() && p_booFamilia && m_intMarcaTipo == p_intPosicion;
}

// This and the kind queries below differ only in the family flag and position they hand to
// booTipo. At most one kind of the enums is true at a time, as a text is given one family and one
// position.
bool clsValNIF::booPFNormal() const
{
    return booTipo(m_booPF, kNormal);
}
bool clsValNIF::booPFMenorDeEdad() const
{
    return booTipo(m_booPF, kMenor);
}
bool clsValNIF::booPFResidenteEnExtranjero() const
{
    return booTipo(m_booPF, kResidenteExtranjero);
}
bool clsValNIF::booPFExtranjeroConNie() const
{
    return booTipo(m_booPF, kNie);
}
bool clsValNIF::booPFExtranjeroConNieNoResidente() const
{
    return booTipo(m_booPF, kNieNoResidente);
}
bool clsValNIF::booPFExtranjeroSinNie() const
{
    return booTipo(m_booPF, kSinNie);
}
bool clsValNIF::booPFProvisionalKwe() const
{
    return booTipo(m_booPF, kProvisionalPersona);
}
bool clsValNIF::booPJSociedadAnonima() const
{
    return booTipo(m_booPJ, kAnonima);
}
bool clsValNIF::booPJSociedadLimitada() const
{
    return booTipo(m_booPJ, kLimitada);
}
bool clsValNIF::booPJSociedadColectiva() const
{
    return booTipo(m_booPJ, kColectiva);
}
bool clsValNIF::booPJSociedadComanditaria() const
{
    return booTipo(m_booPJ, kComanditaria);
}
bool clsValNIF::booPJComunidadDeBienes() const
{
    return booTipo(m_booPJ, kComunidadBienes);
}
bool clsValNIF::booPJSociedadCooperativa() const
{
    return booTipo(m_booPJ, kCooperativa);
}
bool clsValNIF::booPJAsociacion() const
{
    return booTipo(m_booPJ, kAsociacion);
}
bool clsValNIF::booPJComunidadDePropietarios() const
{
    return booTipo(m_booPJ, kComunidadPropietarios);
}
bool clsValNIF::booPJEntidadNoResidente() const
{
    return booTipo(m_booPJ, kNoResidente);
}
bool clsValNIF::booPJCorporacionLocal() const
{
    return booTipo(m_booPJ, kCorporacionLocal);
}
bool clsValNIF::booPJOrganismoAutonomo() const
{
    return booTipo(m_booPJ, kOrganismoAutonomo);
}
bool clsValNIF::booPJOrganoDeLaAdministracion() const
{
    return booTipo(m_booPJ, kOrganoAdministracion);
}
bool clsValNIF::booPJProvisionalKwe() const
{
    return booTipo(m_booPJ, kProvisionalEntidad);
}

// Validar relies on this group to refuse the control digit, so adding a kind here also changes
// which numbers are accepted.
bool clsValNIF::booPJOrganismoEstatalLocal() const
{
    return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion();
}

bool clsValNIF::booPJ() const
{
    return m_Estado.booFormato_Correcto() && m_booPJ;
}

// Can be false together with booPJ on a correct format: an unknown number that fits neither family
// sets no flag.
bool clsValNIF::booPF() const
{
    return m_Estado.booFormato_Correcto() && m_booPF;
}

// The letter computed from the digits, not the one typed, so it can be read to learn the expected
// letter when booVal_Correcto is false.
QString clsValNIF::strLetra_Control() const
{
    return m_Estado.booFormato_Correcto() ? m_strLetra_Control : QString();
}

// Empty for persons and for entities of kind N. Kinds P, Q and S do have it, although Validar does
// not accept it for them.
QString clsValNIF::strDigito_Control() const
{
    return m_Estado.booFormato_Correcto() ? m_strDigito_Control : QString();
}

void clsValNIF::setBooDesconocido(bool p_booDesconocido)
{
    if (p_booDesconocido == m_booDesconocido)
        return;
    m_booDesconocido = p_booDesconocido;
    // The text stays the same and only the rule changes, so a text already present is marked as
    // changed before it is assigned again.
    if (m_Estado.booValor_Iniciado())
        m_Estado.setBooValor_Cambiado(true);
    Asignar_Valor(m_Estado.strValor(), kPersonaOEntidad);
}

void clsValNIF::setStrValor(const QString &p_strValor)
{
    Asignar_Valor(p_strValor, kPersonaOEntidad);
}

void clsValNIF::setStrValorNIF(const QString &p_strValor)
{
    Asignar_Valor(p_strValor, kPersona);
}

void clsValNIF::setStrValorCIF(const QString &p_strValor)
{
    Asignar_Valor(p_strValor, kEntidad);
}

void clsValNIF::Asignar_Valor(const QString &p_strValor, Modo p_Modo)
{
    QString strValor = detalle::recortadoMayusculas(p_strValor);
    // An unknown number is not completed with zeros, even with the automatic format on.
    if (!m_booDesconocido && m_booAutoFormato)
        strValor = detalle::completarConCeros(strValor, 8, 8, 9, 9);
    // The flags and control characters of the previous text are cleared before the analysis,
    // because Analizar only sets the ones that apply. Validar needs the family and the control
    // characters, so it runs only after a correct format.
    detalle::asignarTexto(m_Estado, strPasoTitulo("Asignar_Valor"), detalle::NumeroFallo::DelFallo, strValor, [&] {
        m_booPF = false;
        m_booPJ = false;
        m_strLetra_Control.clear();
        m_strDigito_Control.clear();
        if (Analizar(p_Modo))
            Validar(p_Modo);
    });
}

bool clsValNIF::Analizar(Modo p_Modo)
{
    return detalle::paso(m_Estado, strPasoTitulo("Analizar"), detalle::NumeroFallo::DelFallo, [&] {
        if (!m_Estado.booValor_Iniciado())
            return false;
        // The order matters for W, which is in both letter sets: in the combined mode a
        // well-formed W number is taken as a person's, and it reads as an entity's only through
        // setStrValorCIF.
        if (p_Modo != kEntidad && AnalizarComoNif()) {
            m_Estado.setBooFormato_Correcto(true);
            m_booPF = true;
        } else if (p_Modo != kPersona && AnalizarComoCif()) {
            m_Estado.setBooFormato_Correcto(true);
            m_booPJ = true;
        }
        // Overrides a failed analysis: the format becomes correct while the family flags and the
        // control characters stay empty.
        if (m_booDesconocido)
            m_Estado.setBooFormato_Correcto(true);
        return m_Estado.booFormato_Correcto();
    });
}

bool clsValNIF::AnalizarComoNif()
{
    return detalle::paso(m_Estado, strPasoTitulo("AnalizarComoNif"), detalle::NumeroFallo::DelFallo, [&] {
        const QString strValor = m_Estado.strValor();
        // A result other than 0 is itself the error number. Past this point the text has nine
        // characters, so the indexes 0 to 8 used below exist.
        if (const qint16 intLongitud = intErrorLongitud(strValor))
            return m_Estado.fallar(intLongitud);
        // Any leading digit is folded into 0, so the ten digits share the first place of the
        // letter set.
        const QChar chrPrimero = esDigito(strValor[0]) ? QChar(u'0') : strValor[0];
        m_intMarcaTipo = 0;
        const qsizetype lngTipo = kLetrasPersona.indexOf(chrPrimero);
        if (lngTipo < 0)
            return m_Estado.fallar(4);
        m_intMarcaTipo = int(lngTipo) + 1;
        const int intDesde = chrPrimero == u'0' ? 1 : 2;
        // The ninth character is not looked at here; Validar compares it with the computed letter.
        if (!booDigitos(strValor, intDesde, 8))
            return m_Estado.fallar(5);
        // A kind letter adds nothing to the number: X1234567 is computed as 1234567, whose
        // remainder 19 gives L.
        const qint64 lngNumero = strValor.mid(intDesde - 1, 9 - intDesde).toLongLong();
        // The number 1 gets no letter, so it is never correct.
        if (lngNumero != 1) {
            // The table starts at remainder 1, hence the shift: 12345678 leaves 14, index 13,
            // letter Z. Remainder 0 would give index -1, so it is sent to the last place, T.
            const int intResto = int(lngNumero % 23);
            m_strLetra_Control = kControlPersona[intResto == 0 ? 22 : intResto - 1];
        }
        return true;
    });
}

bool clsValNIF::AnalizarComoCif()
{
    return detalle::paso(m_Estado, strPasoTitulo("AnalizarComoCif"), detalle::NumeroFallo::DelFallo, [&] {
        const QString strValor = m_Estado.strValor();
        if (const qint16 intLongitud = intErrorLongitud(strValor))
            return m_Estado.fallar(intLongitud);
        const QChar chrPrimero = strValor[0];
        // Told apart from an unknown letter: a leading digit gives error 3, any other character
        // outside the set error 4.
        if (esDigito(chrPrimero))
            return m_Estado.fallar(3);
        m_intMarcaTipo = 0;
        const qsizetype lngTipo = kLetrasEntidad.indexOf(chrPrimero);
        if (lngTipo < 0)
            return m_Estado.fallar(4);
        m_intMarcaTipo = int(lngTipo) + 1;
        if (!booDigitos(strValor, 2, 8))
            return m_Estado.fallar(5);
        int intSuma = 0;
        // The kind letter is at index 0, so the place is also the index of its digit. For A1234567
        // the odd places 1, 3, 5, 7 give 2, 6, 1, 5 (10 and 14 add up their own digits) and the
        // even ones 2, 4, 6: the sum is 26.
        for (int lugar = 1; lugar <= 7; ++lugar) {
            const int intDigito = strValor[lugar].unicode() - u'0';
            if (lugar % 2 == 0) {
                intSuma += intDigito;
            } else {
                const int intDoble = 2 * intDigito;
                intSuma += intDoble / 10 + intDoble % 10;
            }
        }
        // The distance to the next ten: 26 gives 4, letter D. A sum ending in 0 must give 0, as 10
        // would be neither a single digit nor an index of kControlEntidad.
        const int intControl = intSuma % 10 == 0 ? 0 : 10 - intSuma % 10;
        // Kind N keeps the digit empty, so the comparison in Validar can succeed only with the
        // letter.
        if (chrPrimero != u'N')
            m_strDigito_Control = QString(QChar(u'0' + intControl));
        m_strLetra_Control = kControlEntidad[intControl];
        return true;
    });
}

bool clsValNIF::Validar(Modo p_Modo)
{
    return detalle::paso(m_Estado, strPasoTitulo("Validar"), detalle::NumeroFallo::DelFallo, [&] {
        if (!m_Estado.booValor_Iniciado() || !m_Estado.booFormato_Correcto())
            return false;
        const QString strUltimo = m_Estado.strValor().right(1);
        if (p_Modo != kEntidad && m_booPF && m_strLetra_Control == strUltimo)
            m_Estado.setBooValor_Correcto(true);
        if (p_Modo != kPersona && m_booPJ) {
            // Kinds P, Q and S must end in the letter; the other kinds may end in either the digit
            // or the letter, except N as its digit is empty.
            if (m_strDigito_Control == strUltimo && !booPJOrganismoEstatalLocal())
                m_Estado.setBooValor_Correcto(true);
            else if (m_strLetra_Control == strUltimo)
                m_Estado.setBooValor_Correcto(true);
        }
        // Comes last so that an unknown number is correct whatever its final character is.
        if (m_booDesconocido)
            m_Estado.setBooValor_Correcto(true);
        return m_Estado.booValor_Correcto();
    });
}

} // namespace orvix40
