#include "printing/gesiimg/registrosimpresion.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"

namespace gesiimg {

namespace {

const QString kPropiedad = QStringLiteral("PROPIEDAD");
const QString kDescripcion = QStringLiteral("DESCRIPCION_PROPIEDAD");
const QString kValor = QStringLiteral("VALOR");

// Every property item has the same three keys: each new one shares the key
// table of this model instead of building its own.
const PropiedadImpresion &modeloPropiedad()
{
    static const PropiedadImpresion modelo = [] {
        PropiedadImpresion p;
        p.add(QString(), kPropiedad);
        p.add(QString(), kDescripcion);
        p.add(QString(), kValor);
        return p;
    }();
    return modelo;
}

PropiedadImpresion nuevaPropiedad(const QString &nombre, const QString &descripcion, const QString &valor)
{
    PropiedadImpresion p = PropiedadImpresion::blankCopy(modeloPropiedad());
    p.item(1) = nombre;
    p.item(2) = descripcion;
    p.item(3) = valor;
    return p;
}

struct Definicion
{
    const char *nombre;
    const char16_t *descripcion;
};

RegistroImpresion registroDe(std::initializer_list<Definicion> propiedades)
{
    RegistroImpresion r;
    for (const Definicion &d : propiedades) {
        const QString nombre = QString::fromLatin1(d.nombre);
        // PREIMPRESO_WMF is the one property its builder does not require.
        AgregarPropiedad(r, nombre, QString::fromUtf16(d.descripcion), nombre != u"PREIMPRESO_WMF", QString());
    }
    return r;
}

void noEncontrada(const QString &p_strPropiedad)
{
    qv::MsgBox(QStringLiteral("No se encontró la propiedad '") + p_strPropiedad + QStringLiteral("'."),
               qv::vbInformation);
}

void sinPropiedades()
{
    qv::MsgBox(QStringLiteral("No se encontró la lista de propiedades de la página."), qv::vbInformation);
}

} // namespace

void AgregarPropiedad(RegistroImpresion &p_Registro, const QString &p_strPropiedad, const QString &p_strDescripcion,
                      bool, const QString &p_strValor)
{
    qv::trap(QStringLiteral("AgregarPropiedad"), [&] {
        p_Registro.add(nuevaPropiedad(p_strPropiedad, p_strDescripcion, p_strValor), qv::trimmedUpper(p_strPropiedad));
    });
}

// The builders copy a model made once: the copies share its key tables.
RegistroImpresion colCrearRegistroDOC()
{
    static const RegistroImpresion modelo = registroDe({
        {"CODIGO_APLICACION", u"Código de la aplicación"},
        {"VERSION_APLICACION", u"Versión de la aplicación"},
        {"VERSION_LIBRERIA", u"Versión de la librería de impresión"},
        {"TIPO_EJEMPLAR", u"Tipo ejemplar: (I)nt,(A)dmón,(B)orr"},
        {"REFERENCIA", u"Referencia de la declaración"},
        {"FECHA", u"Fecha de generación"},
        {"HORA", u"Hora de generación"},
    });
    return modelo;
}

RegistroImpresion colCrearRegistroPAG()
{
    static const RegistroImpresion modelo = registroDe({
        {"COD_PAGINA", u"Código de la página"},
        {"PREIMPRESO_WMF", u"Archivo WMF"},
        {"NUM_CAMPOS", u"Número de campos impresos"},
        {"NUM_HOJA", u"Número de Hoja"},
        {"DESCRIPCION", u"Descripción"},
        {"GRUPO", u"Grupo"},
        {"ID_CONTENIDO", u"ID Contenido"},
        {"ORIENTACION", u"Orientacion"},
        {"ESPECIAL", u"Especial"},
    });
    return modelo;
}

RegistroImpresion colCrearRegistroCAM()
{
    static const RegistroImpresion modelo = registroDe({
        {"PX", u"Posición X"},
        {"PY", u"Posición Y"},
        {"VALOR", u"Valor"},
        {"TIPO", u"Tipo (TXT,BMP)"},
    });
    return modelo;
}

PaginaImpresion colCrearPagina()
{
    PaginaImpresion pagina;
    pagina.PROPIEDADES = colCrearRegistroPAG();
    return pagina;
}

QString strPropiedadObjeto(const RegistroImpresion &p_Registro, const QString &p_strPropiedad)
{
    const PropiedadImpresion *p = p_Registro.find(qv::trimmedUpper(p_strPropiedad));
    if (!p || p->count() < 3) {
        noEncontrada(p_strPropiedad);
        return QString();
    }
    return p->item(3);
}

void strPropiedadObjeto(RegistroImpresion &p_Registro, const QString &p_strPropiedad, const QString &p_strValor)
{
    PropiedadImpresion *p = p_Registro.find(qv::trimmedUpper(p_strPropiedad));
    if (!p || p->count() < 3) {
        noEncontrada(p_strPropiedad);
        return;
    }
    p->item(3) = p_strValor;
}

QString strPropiedadPagina(const PaginaImpresion &p_Pagina, const QString &p_strPropiedad)
{
    if (!p_Pagina.PROPIEDADES) {
        sinPropiedades();
        return QString();
    }
    return strPropiedadObjeto(*p_Pagina.PROPIEDADES, p_strPropiedad);
}

void strPropiedadPagina(PaginaImpresion &p_Pagina, const QString &p_strPropiedad, const QString &p_strValor)
{
    if (!p_Pagina.PROPIEDADES) {
        sinPropiedades();
        return;
    }
    strPropiedadObjeto(*p_Pagina.PROPIEDADES, p_strPropiedad, p_strValor);
}

void AgregarCampo(PaginaImpresion &p_Pagina, qint32 p_lngX, qint32 p_lngY, const QString &p_strValor,
                  const QString &p_strTipo)
{
    qv::trap(QStringLiteral("AgregarCampo"), [&] {
        if (!p_Pagina.CAMPOS)
            throw qv::VbError::itemNotFound(QStringLiteral("CAMPOS"));
        RegistroImpresion cam = colCrearRegistroCAM();
        cam.item(1).item(3) = QString::number(p_lngX);
        cam.item(2).item(3) = QString::number(p_lngY);
        cam.item(3).item(3) = p_strValor;
        cam.item(4).item(3) = p_strTipo;
        p_Pagina.CAMPOS->add(std::move(cam));
    });
}

bool booPaginaNula(const QString &p_strCodigo)
{
    return qv::trimmedUpper(p_strCodigo).contains(QStringLiteral("NULL:"));
}

QString strValorEnLinea(const QString &p_strValor)
{
    QString valor = p_strValor;
    for (QChar &c : valor)
        if (c == u'\'' || c == u'"' || c == u'\r' || c == u'\n')
            c = u' ';
    return valor;
}

QString strLineaRegistro(const QString &p_strTipo, const RegistroImpresion &p_Registro)
{
    QString linea = p_strTipo + u':';
    for (const PropiedadImpresion &p : p_Registro) {
        linea += u' ';
        linea += p.item(1);
        linea += u"='";
        linea += strValorEnLinea(p.item(3));
        linea += u'\'';
    }
    return linea;
}

bool booDescomponerRegistroImpresion(const QString &p_strLinea, QString &p_strTipo, QString &p_strResto)
{
    const qsizetype dosPuntos = p_strLinea.indexOf(u':');
    if (dosPuntos < 1) {
        p_strTipo.clear();
        p_strResto.clear();
        return false;
    }
    p_strTipo = qv::trimmedUpper(p_strLinea.left(dosPuntos));
    p_strResto = p_strLinea.mid(dosPuntos + 1);
    return true;
}

std::shared_ptr<RegistroImpresion> colObtenerValoresRegistro(const QString &p_strResto)
{
    auto registro = std::make_shared<RegistroImpresion>();
    const bool hecho = qv::trap(QStringLiteral("colObtenerValoresRegistro"), [&] {
        // A name is every character outside the values but "=", which makes
        // what came before it trimmed and upper case; it is taken a run at a
        // time, from where the last of these ended.
        QString nombre;
        qsizetype inicioNombre = 0;
        qsizetype inicioValor = -1;
        const qsizetype n = p_strResto.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = p_strResto[i];
            const bool comilla = c == u'\'' || c == u'"';
            if (inicioValor < 0) {
                if (c == u'=' || comilla)
                    nombre += QStringView(p_strResto).sliced(inicioNombre, i - inicioNombre);
                if (c == u'=') {
                    nombre = qv::trimmedUpper(nombre);
                    inicioNombre = i + 1;
                } else if (comilla) {
                    inicioValor = i + 1;
                }
            } else if (comilla) {
                AgregarPropiedad(*registro, nombre, nombre, false, p_strResto.mid(inicioValor, i - inicioValor));
                nombre.clear();
                inicioValor = -1;
                inicioNombre = i + 1;
            }
        }
    });
    return hecho ? registro : nullptr;
}

} // namespace gesiimg
