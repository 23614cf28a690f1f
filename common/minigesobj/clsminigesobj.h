// The small object model: object definitions registered by code (a name, a
// description, a table and typed properties with defaults), whose values live
// in keyed collections the caller owns. Definitions only grow; a failed
// registration leaves the registry as it was. Every member traps its own
// failures in titled boxes and gives False or its empty result. Numbers
// written or read as text use the fixed Spanish profile, never the host's.
//
// One source, two builds: the full build, and with QV_MINIGESOBJ_BASICO
// (linked in through the source set qv_minigesobj_basico) the older one:
// no SQL texts, possible values, mandatory check or errors, no "SIN_DEFINIR"
// marker (an empty separator becomes "'"), and Boolean defaults read as
// Boolean texts. The builds live in different inline namespaces, so two
// libraries carrying different builds never share a symbol.
#pragma once

#include <QString>

#include <memory>

#include "common/registrobas.h"
#include "platform/core/currency.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"

namespace minigesobj {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

#ifdef QV_MINIGESOBJ_BASICO
inline namespace basico {
#else
inline namespace completo {
#endif

struct DefinicionPropiedad
{
    QString strNombre;      // PR_NOMBRE, trimmed and upper-cased
    QString strDescripcion; // PR_DESCRIPCION, trimmed
    QString strTipo;        // PR_TIPO: "STR", "CUR", "LNG" or "BOO"
    qv::Variant varValorDefecto;
    bool booObligatorio = false;
    QString strCampoBD;
    QString strSeparadorBD;
    // PR_VALORES_POSIBLES: rows "CODIGO", "DESCRIPCION" keyed by code. Shared,
    // so the collection handed out stays the property's own.
    std::shared_ptr<ListaRegistros> colValoresPosibles = std::make_shared<ListaRegistros>();
};

struct DefinicionObjeto
{
    QString strNombre; // OBJ_NOMBRE, trimmed and upper-cased
    QString strDescripcion;
    QString strTabla;
    qv::KeyedCollection<DefinicionPropiedad> colPropiedades; // by name, in registration order
};

class clsMiniGesObj
{
public:
    clsMiniGesObj();
    ~clsMiniGesObj();
    clsMiniGesObj(const clsMiniGesObj &) = delete;
    clsMiniGesObj &operator=(const clsMiniGesObj &) = delete;

    // Registration.
    bool booAgregarObjeto(const QString &p_strNombre, const QString &p_strDescripcion,
                          const QString &p_strTabla = QString());
    // The default always comes as text. A column left out or empty is the
    // property's name, which an empty p_strCampoBD receives.
#ifdef QV_MINIGESOBJ_BASICO
    // An empty or left-out separator becomes "'", which p_strSeparadorBD receives.
    bool booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strDescripcion,
                             const QString &p_strTipo, bool p_booObligatorio, const QString &p_strValorDefecto,
                             QString *p_strCampoBD = nullptr, QString *p_strSeparadorBD = nullptr);
#else
    static constexpr char kSinDefinir[] = "SIN_DEFINIR";
    // A separator left out ("SIN_DEFINIR") is "'" for texts and Booleans and
    // empty for numbers.
    bool booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strDescripcion,
                             const QString &p_strTipo, bool p_booObligatorio, const QString &p_strValorDefecto,
                             QString *p_strCampoBD = nullptr,
                             const QString &p_strSeparadorBD = QString::fromLatin1(kSinDefinir));
#endif
    QString strTipoString() const
    {
        return QStringLiteral("STR");
    }
    QString strTipoCurrency() const
    {
        return QStringLiteral("CUR");
    }
    QString strTipoLong() const
    {
        return QStringLiteral("LNG");
    }
    QString strTipoBoolean() const
    {
        return QStringLiteral("BOO");
    }

    // Values of an object. The caller's collection is emptied, then holds
    // every default in definition order.
    bool booCrearObjeto(const QString &p_strObjeto, qv::Collection &p_colValores);
    // Typed values: a read gives its empty result and a write changes nothing
    // unless the property is registered with the accessor's type; a write
    // moves the property's entry to the end.
    bool booValor(const qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad);
    void booValor(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                  bool p_booValor);
    QString strValor(const qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad);
    void strValor(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                  const QString &p_strValor);
    qv::Currency curValor(const qv::Collection &p_colValores, const QString &p_strObjeto,
                          const QString &p_strPropiedad);
    void curValor(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                  qv::Currency p_curValor);
    qint32 lngValor(const qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad);
    void lngValor(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                  qint32 p_lngValor);
#ifndef QV_MINIGESOBJ_BASICO
    // The value as SQL text, without its separator: a text trimmed with its
    // quotes doubled, a number's whole part, "S" or "" for a Boolean.
    QString strValorSQL(const qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad);
#endif

    // Definitions; names are looked up as given (without regard to case).
    QString strObjetoTabla(const QString &p_strObjeto);
    // A new list of the property names, in definition order.
    ListaNombres colPropiedades(const QString &p_strObjeto);
    QString strPropiedadDescripcion(const QString &p_strObjeto, const QString &p_strPropiedad);
    // The property at a position from 1, in definition order.
    QString strPropiedadDescripcion(const QString &p_strObjeto, qint32 p_lngPropiedad);
#ifndef QV_MINIGESOBJ_BASICO
    // The default as text: numbers in the regional format, Booleans
    // "Verdadero" or "Falso".
    QString strPropiedadValorDefecto(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strPropiedadValorDefecto(const QString &p_strObjeto, qint32 p_lngPropiedad);
#endif
    QString strPropiedadCampoBD(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strPropiedadSeparadorBD(const QString &p_strObjeto, const QString &p_strPropiedad);
    // "Verdadero" or "Falso"; empty when the property is not registered.
    QString booPropiedadObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strPropiedadTipo(const QString &p_strObjeto, const QString &p_strPropiedad);
#ifndef QV_MINIGESOBJ_BASICO
    // The property's own collection (not a copy); null when not registered.
    std::shared_ptr<ListaRegistros> colValoresPosibles(const QString &p_strObjeto, const QString &p_strPropiedad);
    bool booAgregarValorPosible(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strCodigo,
                                const QString &p_strDescripcion);

    // Mandatory data and errors: error records "CAMPO", "DESCRIPCION", "ERROR".
    bool booValidarDatosObligatorios(const QString &p_strObjeto, const qv::Collection &p_colValores,
                                     ListaRegistros &p_colErrores);
    void AgregarError(const QString &p_strCampo, const QString &p_strDescripcionCampo, const QString &p_strError,
                      ListaRegistros &p_colErrores);
    void MostrarError(const QString &p_strTitulo, const RegistroBAS &p_colError);
#endif

private:
    bool booTipoCorrecto(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strTipo);
    template <class T, class Convert>
    T valor(const qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
            const QString &p_strTipo, const QString &p_strTitulo, Convert convert);
    void asignar(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                 const QString &p_strTipo, const QString &p_strTitulo, const qv::Variant &p_valor);
    template <class T, class Read>
    T propiedad(const QString &p_strTitulo, const QString &p_strObjeto, const QString &p_strPropiedad, Read read);
    template <class T, class Read>
    T propiedad(const QString &p_strTitulo, const QString &p_strObjeto, qint32 p_lngPropiedad, Read read);

    qv::KeyedCollection<DefinicionObjeto> colObjetos;
};

} // namespace basico / completo
} // namespace minigesobj
