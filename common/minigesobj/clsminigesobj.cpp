// The small object model. Each operation runs as its steps, each step trapped
// with the operation's title, so a failing step shows its box and the
// operation goes on or gives up as its rules say. Conversions of defaults
// and values go through the Spanish profile of the conversions (vb.h).
#include "common/minigesobj/clsminigesobj.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/store/sqltext.h"

namespace minigesobj {

#ifdef QV_MINIGESOBJ_BASICO
inline namespace basico {
#else
inline namespace completo {
#endif

namespace {

using qv::vb::Trim;

QString noEncontrada(const QString &p_strPropiedad, const QString &p_strObjeto)
{
    return QStringLiteral("No se encuentra la propiedad '") + p_strPropiedad + QStringLiteral("' del objeto '") +
           p_strObjeto + QStringLiteral("'.");
}

} // namespace

clsMiniGesObj::clsMiniGesObj() = default;
clsMiniGesObj::~clsMiniGesObj() = default;

bool clsMiniGesObj::booAgregarObjeto(const QString &p_strNombre, const QString &p_strDescripcion,
                                     const QString &p_strTabla)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Agregar Objeto"), [&] {
        DefinicionObjeto objeto;
        objeto.strNombre = qv::trimmedUpper(p_strNombre);
        objeto.strDescripcion = p_strDescripcion;
        objeto.strTabla = p_strTabla;
        const QString strClave = objeto.strNombre;
        colObjetos.add(std::move(objeto), strClave);
        booResultado = true;
    });
    return booResultado;
}

#ifdef QV_MINIGESOBJ_BASICO
bool clsMiniGesObj::booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strPropiedad,
                                        const QString &p_strDescripcion, const QString &p_strTipo,
                                        bool p_booObligatorio, const QString &p_strValorDefecto, QString *p_strCampoBD,
                                        QString *p_strSeparadorBD)
#else
bool clsMiniGesObj::booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strPropiedad,
                                        const QString &p_strDescripcion, const QString &p_strTipo,
                                        bool p_booObligatorio, const QString &p_strValorDefecto, QString *p_strCampoBD,
                                        const QString &p_strSeparadorBD)
#endif
{
    const QString strTitulo = QStringLiteral("Agregar Propiedad");
    bool booFallo = false;
    auto paso = [&](auto &&step) {
        if (!qv::trap(strTitulo, step))
            booFallo = true;
    };

    const QString strObjeto = qv::trimmedUpper(p_strObjeto);
    const QString strPropiedad = qv::trimmedUpper(p_strPropiedad);
    const QString strDescripcion = Trim(p_strDescripcion);
#ifdef QV_MINIGESOBJ_BASICO
    QString strSeparador = p_strSeparadorBD ? *p_strSeparadorBD : QString();
#else
    QString strSeparador = p_strSeparadorBD;
    const QString strSinDefinir = QString::fromLatin1(kSinDefinir);
#endif

    DefinicionObjeto *objeto = nullptr;
    paso([&] { objeto = &colObjetos.item(strObjeto); });
    if (!objeto) {
        qv::MsgBox(QStringLiteral("Antes de agregar la propiedad '") + strPropiedad +
                       QStringLiteral("', debe crear el objeto '") + strObjeto + QStringLiteral("'."),
                   qv::vbInformation);
        return false;
    }

    const QString strTipo = qv::trimmedUpper(p_strTipo);
    qv::Variant varDefecto;
    const auto numero = [&](auto convert) {
        const QString strTexto = Trim(p_strValorDefecto).isEmpty() ? QStringLiteral("0") : p_strValorDefecto;
        paso([&] { varDefecto = convert(qv::Variant(strTexto)); });
    };
    if (strTipo == strTipoString()) {
        varDefecto = p_strValorDefecto;
#ifndef QV_MINIGESOBJ_BASICO
        if (strSeparador == strSinDefinir)
            strSeparador = QStringLiteral("'");
#endif
    } else if (strTipo == strTipoCurrency() || strTipo == strTipoLong()) {
        if (strTipo == strTipoCurrency())
            numero([](const qv::Variant &v) { return qv::Variant(qv::vb::CCur(v)); });
        else
            numero([](const qv::Variant &v) { return qv::Variant(qv::vb::CLng(v)); });
#ifndef QV_MINIGESOBJ_BASICO
        if (strSeparador == strSinDefinir)
            strSeparador.clear();
#endif
    } else if (strTipo == strTipoBoolean()) {
#ifdef QV_MINIGESOBJ_BASICO
        const QString strTexto = Trim(p_strValorDefecto);
        varDefecto = false;
        if (!strTexto.isEmpty())
            paso([&] { varDefecto = qv::vb::CBool(qv::Variant(strTexto)); });
#else
        const QString strTexto = qv::trimmedUpper(p_strValorDefecto);
        varDefecto = strTexto == QLatin1String("S") || strTexto == QLatin1String("X");
        if (strSeparador == strSinDefinir)
            strSeparador = QStringLiteral("'");
#endif
    } else {
        qv::MsgBox(QStringLiteral("La propiedad '") + strPropiedad + QStringLiteral("' tiene un tipo desconocido: '") +
                       strTipo + QStringLiteral("'."),
                   qv::vbInformation);
        return false;
    }
    if (booFallo)
        return false;

#ifdef QV_MINIGESOBJ_BASICO
    if (strSeparador.isEmpty()) {
        strSeparador = QStringLiteral("'");
        if (p_strSeparadorBD)
            *p_strSeparadorBD = strSeparador;
    }
#else
    if (strSeparador == strSinDefinir)
        strSeparador = QStringLiteral("'");
#endif
    if (p_strCampoBD && p_strCampoBD->isEmpty())
        *p_strCampoBD = strPropiedad;

    DefinicionPropiedad propiedad;
    propiedad.strNombre = strPropiedad;
    propiedad.strDescripcion = strDescripcion;
    propiedad.strTipo = strTipo;
    propiedad.varValorDefecto = varDefecto;
    propiedad.booObligatorio = p_booObligatorio;
    propiedad.strCampoBD = p_strCampoBD && !p_strCampoBD->isEmpty() ? *p_strCampoBD : strPropiedad;
    propiedad.strSeparadorBD = strSeparador;
    paso([&] { objeto->colPropiedades.add(std::move(propiedad), strPropiedad); });
    return !booFallo;
}

bool clsMiniGesObj::booCrearObjeto(const QString &p_strObjeto, qv::Collection &p_colValores)
{
    const QString strTitulo = QStringLiteral("Crear Objeto");
    const QString strObjeto = qv::trimmedUpper(p_strObjeto);
    p_colValores.clear();
    const DefinicionObjeto *objeto = nullptr;
    if (!qv::trap(strTitulo, [&] { objeto = &colObjetos.item(strObjeto); })) {
        qv::MsgBox(QStringLiteral("No se encuentra la definición del objeto '") + strObjeto + QStringLiteral("'"),
                   qv::vbInformation);
        return false;
    }
    return qv::trap(strTitulo, [&] {
        p_colValores.reserve(objeto->colPropiedades.count());
        for (const DefinicionPropiedad &propiedad : objeto->colPropiedades)
            p_colValores.add(propiedad.varValorDefecto, propiedad.strNombre);
    });
}

bool clsMiniGesObj::booTipoCorrecto(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strTipo)
{
    const QString strTitulo = QStringLiteral("Tipo Correcto");
    const DefinicionObjeto *objeto = nullptr;
    if (!qv::trap(strTitulo, [&] { objeto = &colObjetos.item(p_strObjeto); })) {
        qv::MsgBox(QStringLiteral("El objeto '") + p_strObjeto + QStringLiteral("' no se encuentra definido."));
        return false;
    }
    const DefinicionPropiedad *propiedad = nullptr;
    if (!qv::trap(strTitulo, [&] { propiedad = &objeto->colPropiedades.item(p_strPropiedad); })) {
        qv::MsgBox(QStringLiteral("La propiedad '") + p_strPropiedad + QStringLiteral("' del objeto '") + p_strObjeto +
                   QStringLiteral("' no se encuentra definida."));
        return false;
    }
    if (propiedad->strTipo != p_strTipo) {
        qv::MsgBox(QStringLiteral("El tipo de la propiedad '") + p_strPropiedad + QStringLiteral("' del objeto '") +
                   p_strObjeto + QStringLiteral("' es '") + propiedad->strTipo +
                   QStringLiteral("' pretende utilizarla como '") + p_strTipo + QStringLiteral("'"));
        return false;
    }
    return true;
}

template <class T, class Convert>
T clsMiniGesObj::valor(const qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                       const QString &p_strTipo, const QString &p_strTitulo, Convert convert)
{
    const QString strObjeto = qv::trimmedUpper(p_strObjeto);
    const QString strPropiedad = qv::trimmedUpper(p_strPropiedad);
    if (!booTipoCorrecto(strObjeto, strPropiedad, p_strTipo))
        return T{};
    const qv::Variant *valor = nullptr;
    if (!qv::trap(p_strTitulo, [&] { valor = &p_colValores.item(strPropiedad); })) {
        qv::MsgBox(noEncontrada(strPropiedad, strObjeto));
        return T{};
    }
    T resultado{};
    qv::trap(p_strTitulo, [&] { resultado = convert(*valor); });
    return resultado;
}

void clsMiniGesObj::asignar(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                            const QString &p_strTipo, const QString &p_strTitulo, const qv::Variant &p_valor)
{
    const QString strObjeto = qv::trimmedUpper(p_strObjeto);
    const QString strPropiedad = qv::trimmedUpper(p_strPropiedad);
    if (!booTipoCorrecto(strObjeto, strPropiedad, p_strTipo))
        return;
    if (!qv::trap(p_strTitulo, [&] { p_colValores.remove(strPropiedad); })) {
        qv::MsgBox(noEncontrada(strPropiedad, strObjeto));
        return;
    }
    qv::trap(p_strTitulo, [&] { p_colValores.add(p_valor, strPropiedad); });
}

bool clsMiniGesObj::booValor(const qv::Collection &p_colValores, const QString &p_strObjeto,
                             const QString &p_strPropiedad)
{
    return valor<bool>(p_colValores, p_strObjeto, p_strPropiedad, strTipoBoolean(),
                       QStringLiteral("Property get booValor"), [](const qv::Variant &v) { return qv::vb::CBool(v); });
}

void clsMiniGesObj::booValor(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                             bool p_booValor)
{
    asignar(p_colValores, p_strObjeto, p_strPropiedad, strTipoBoolean(), QStringLiteral("Property Let booValor"),
            p_booValor);
}

QString clsMiniGesObj::strValor(const qv::Collection &p_colValores, const QString &p_strObjeto,
                                const QString &p_strPropiedad)
{
    return valor<QString>(p_colValores, p_strObjeto, p_strPropiedad, strTipoString(),
                          QStringLiteral("Property get strValor"),
                          [](const qv::Variant &v) { return qv::vb::CStr(v); });
}

void clsMiniGesObj::strValor(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                             const QString &p_strValor)
{
    asignar(p_colValores, p_strObjeto, p_strPropiedad, strTipoString(), QStringLiteral("Property Let strValor"),
            p_strValor);
}

qv::Currency clsMiniGesObj::curValor(const qv::Collection &p_colValores, const QString &p_strObjeto,
                                     const QString &p_strPropiedad)
{
    return valor<qv::Currency>(p_colValores, p_strObjeto, p_strPropiedad, strTipoCurrency(),
                               QStringLiteral("Property get curValor"),
                               [](const qv::Variant &v) { return qv::vb::CCur(v); });
}

void clsMiniGesObj::curValor(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                             qv::Currency p_curValor)
{
    asignar(p_colValores, p_strObjeto, p_strPropiedad, strTipoCurrency(), QStringLiteral("Property Let curValor"),
            p_curValor);
}

qint32 clsMiniGesObj::lngValor(const qv::Collection &p_colValores, const QString &p_strObjeto,
                               const QString &p_strPropiedad)
{
    return valor<qint32>(p_colValores, p_strObjeto, p_strPropiedad, strTipoLong(),
                         QStringLiteral("Property get lngValor"), [](const qv::Variant &v) { return qv::vb::CLng(v); });
}

void clsMiniGesObj::lngValor(qv::Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                             qint32 p_lngValor)
{
    asignar(p_colValores, p_strObjeto, p_strPropiedad, strTipoLong(), QStringLiteral("Property Let lngValor"),
            p_lngValor);
}

#ifndef QV_MINIGESOBJ_BASICO
QString clsMiniGesObj::strValorSQL(const qv::Collection &p_colValores, const QString &p_strObjeto,
                                   const QString &p_strPropiedad)
{
    const QString strObjeto = qv::trimmedUpper(p_strObjeto);
    const QString strPropiedad = qv::trimmedUpper(p_strPropiedad);
    const QString strTipo = strPropiedadTipo(strObjeto, strPropiedad);
    QString strResultado;
    qv::trap(QStringLiteral("Property get strValor"), [&] {
        if (strTipo == strTipoString()) {
            strResultado = qv::store::sql::textBetweenQuotes(Trim(qv::vb::CStr(p_colValores.item(strPropiedad))));
        } else if (strTipo == strTipoCurrency() || strTipo == strTipoLong()) {
            // Written in the regional format and read back with the point as the
            // only decimal mark: with the comma, only the whole part is left.
            const double dblValor = qv::vb::Val(qv::vb::CStr(p_colValores.item(strPropiedad)));
            strResultado = qv::vb::CStr(qv::Variant(dblValor));
        } else if (strTipo == strTipoBoolean()) {
            strResultado = qv::vb::CBool(p_colValores.item(strPropiedad)) ? QStringLiteral("S") : QString();
        }
    });
    return strResultado;
}
#endif

template <class T, class Read>
T clsMiniGesObj::propiedad(const QString &p_strTitulo, const QString &p_strObjeto, const QString &p_strPropiedad,
                           Read read)
{
    T resultado{};
    qv::trap(p_strTitulo, [&] { resultado = read(colObjetos.item(p_strObjeto).colPropiedades.item(p_strPropiedad)); });
    return resultado;
}

template <class T, class Read>
T clsMiniGesObj::propiedad(const QString &p_strTitulo, const QString &p_strObjeto, qint32 p_lngPropiedad, Read read)
{
    T resultado{};
    qv::trap(p_strTitulo,
             [&] { resultado = read(colObjetos.item(p_strObjeto).colPropiedades.item(qsizetype(p_lngPropiedad))); });
    return resultado;
}

QString clsMiniGesObj::strObjetoTabla(const QString &p_strObjeto)
{
    QString strTabla;
    qv::trap(QStringLiteral("Tabla del objeto"), [&] { strTabla = colObjetos.item(p_strObjeto).strTabla; });
    return strTabla;
}

ListaNombres clsMiniGesObj::colPropiedades(const QString &p_strObjeto)
{
    const QString strTitulo = QStringLiteral("Obtener colPropiedades");
    ListaNombres colNombres;
    const DefinicionObjeto *objeto = nullptr;
    qv::trap(strTitulo, [&] { objeto = &colObjetos.item(p_strObjeto); });
    qv::trap(strTitulo, [&] {
        if (!objeto)
            throw qv::VbError::objectNotSet();
        colNombres.reserve(objeto->colPropiedades.count());
        for (const DefinicionPropiedad &propiedad : objeto->colPropiedades)
            colNombres.add(propiedad.strNombre);
    });
    return colNombres;
}

QString clsMiniGesObj::strPropiedadDescripcion(const QString &p_strObjeto, const QString &p_strPropiedad)
{
    return propiedad<QString>(QStringLiteral("Descripción de Propiedad"), p_strObjeto, p_strPropiedad,
                              [](const DefinicionPropiedad &p) { return p.strDescripcion; });
}

QString clsMiniGesObj::strPropiedadDescripcion(const QString &p_strObjeto, qint32 p_lngPropiedad)
{
    return propiedad<QString>(QStringLiteral("Descripción de Propiedad"), p_strObjeto, p_lngPropiedad,
                              [](const DefinicionPropiedad &p) { return p.strDescripcion; });
}

#ifndef QV_MINIGESOBJ_BASICO
QString clsMiniGesObj::strPropiedadValorDefecto(const QString &p_strObjeto, const QString &p_strPropiedad)
{
    return propiedad<QString>(QStringLiteral("Valor por defecto de Propiedad"), p_strObjeto, p_strPropiedad,
                              [](const DefinicionPropiedad &p) { return qv::vb::CStr(p.varValorDefecto); });
}

QString clsMiniGesObj::strPropiedadValorDefecto(const QString &p_strObjeto, qint32 p_lngPropiedad)
{
    return propiedad<QString>(QStringLiteral("Valor por defecto de Propiedad"), p_strObjeto, p_lngPropiedad,
                              [](const DefinicionPropiedad &p) { return qv::vb::CStr(p.varValorDefecto); });
}
#endif

QString clsMiniGesObj::strPropiedadCampoBD(const QString &p_strObjeto, const QString &p_strPropiedad)
{
    return propiedad<QString>(QStringLiteral("Campo BD de Propiedad"), p_strObjeto, p_strPropiedad,
                              [](const DefinicionPropiedad &p) { return p.strCampoBD; });
}

QString clsMiniGesObj::strPropiedadSeparadorBD(const QString &p_strObjeto, const QString &p_strPropiedad)
{
    return propiedad<QString>(QStringLiteral("Separador BD de Propiedad"), p_strObjeto, p_strPropiedad,
                              [](const DefinicionPropiedad &p) { return p.strSeparadorBD; });
}

QString clsMiniGesObj::booPropiedadObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad)
{
    return propiedad<QString>(QStringLiteral("Obligatoriedad de la propiedad"), p_strObjeto, p_strPropiedad,
                              [](const DefinicionPropiedad &p) { return qv::vb::CStr(p.booObligatorio); });
}

QString clsMiniGesObj::strPropiedadTipo(const QString &p_strObjeto, const QString &p_strPropiedad)
{
    return propiedad<QString>(QStringLiteral("Tipo de Propiedad"), p_strObjeto, p_strPropiedad,
                              [](const DefinicionPropiedad &p) { return p.strTipo; });
}

#ifndef QV_MINIGESOBJ_BASICO
std::shared_ptr<ListaRegistros> clsMiniGesObj::colValoresPosibles(const QString &p_strObjeto,
                                                                  const QString &p_strPropiedad)
{
    return propiedad<std::shared_ptr<ListaRegistros>>(
        QStringLiteral("Tipo de Propiedad"), p_strObjeto, p_strPropiedad,
        [](const DefinicionPropiedad &p) { return p.colValoresPosibles; });
}

bool clsMiniGesObj::booAgregarValorPosible(const QString &p_strObjeto, const QString &p_strPropiedad,
                                           const QString &p_strCodigo, const QString &p_strDescripcion)
{
    const std::shared_ptr<ListaRegistros> colValores = colValoresPosibles(p_strObjeto, p_strPropiedad);
    const auto fallo = qv::attempt([&] {
        if (!colValores)
            throw qv::VbError::objectNotSet();
        RegistroBAS regValor;
        regValor.add(p_strCodigo, QStringLiteral("CODIGO"));
        regValor.add(p_strDescripcion, QStringLiteral("DESCRIPCION"));
        colValores->add(std::move(regValor), p_strCodigo);
    });
    if (fallo) {
        qv::MsgBox(QStringLiteral("Agregar Valor  (") + p_strCodigo + u',' + p_strDescripcion + QStringLiteral(").") +
                       QStringLiteral("\r\n") + fallo->description(),
                   qv::vbInformation, QString());
        return false;
    }
    return true;
}

bool clsMiniGesObj::booValidarDatosObligatorios(const QString &p_strObjeto, const qv::Collection &p_colValores,
                                                ListaRegistros &p_colErrores)
{
    const QString strTitulo = QStringLiteral("Validar Datos Obligatorios");
    bool booFallo = false;
    p_colErrores.clear();
    // An object nobody registered has nothing checked, which is no success.
    if (!colObjetos.contains(p_strObjeto))
        booFallo = true;
    const ListaNombres colNombres = colPropiedades(p_strObjeto);
    for (const QString &strPropiedad : colNombres) {
        const bool booPaso = qv::trap(strTitulo, [&] {
            if (!qv::vb::CBool(qv::Variant(booPropiedadObligatorio(p_strObjeto, strPropiedad))))
                return;
            const QString strValor = Trim(qv::vb::CStr(p_colValores.item(strPropiedad)));
            const QString strTipo = strPropiedadTipo(p_strObjeto, strPropiedad);
            bool booFalta = false;
            if (strTipo == strTipoString())
                booFalta = strValor.isEmpty();
            else if (strTipo == strTipoLong() || strTipo == strTipoCurrency())
                booFalta = qv::vb::Val(strValor) == 0;
            if (booFalta)
                AgregarError(strPropiedad, strPropiedadDescripcion(p_strObjeto, strPropiedad),
                             QStringLiteral("Falta dato obligatorio."), p_colErrores);
        });
        if (!booPaso)
            booFallo = true;
    }
    return !booFallo && p_colErrores.isEmpty();
}

void clsMiniGesObj::AgregarError(const QString &p_strCampo, const QString &p_strDescripcionCampo,
                                 const QString &p_strError, ListaRegistros &p_colErrores)
{
    qv::trap(QStringLiteral("Agregar Error"), [&] {
        RegistroBAS regError;
        regError.add(p_strCampo, QStringLiteral("CAMPO"));
        regError.add(p_strDescripcionCampo, QStringLiteral("DESCRIPCION"));
        regError.add(p_strError, QStringLiteral("ERROR"));
        p_colErrores.add(std::move(regError));
    });
}

void clsMiniGesObj::MostrarError(const QString &p_strTitulo, const RegistroBAS &p_colError)
{
    qv::trapSilently([&] {
        const auto entrada = [&](const char *clave) {
            const QString *valor = p_colError.find(QString::fromLatin1(clave));
            return valor ? *valor : QString();
        };
        QString strTexto = QStringLiteral("Error: ") + entrada("ERROR");
        const QString strDescripcion = entrada("DESCRIPCION");
        if (!strDescripcion.isEmpty())
            strTexto = QStringLiteral("Campo: ") + strDescripcion + QStringLiteral("\r\n") + strTexto;
        qv::MsgBox(strTexto, qv::vbInformation, p_strTitulo);
    });
}
#endif

} // namespace basico / completo
} // namespace minigesobj
