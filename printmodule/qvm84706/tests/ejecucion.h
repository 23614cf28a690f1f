// The fixtures of whole print-module runs: an application folder of the
// test's own (the reference data base, the libraries and the program, the
// form's page images), returns written into a data file by the main
// program's filing step, the parameters file the filing step writes, the
// error file read back by its fixed layout, and the run itself, in this
// process or as the program.
#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include "main/clsdeclaracion.h"
#include "main/clspresentacion.h"
#include "main/tests/programa.h"
#include "platform/core/codec.h"
#include "platform/core/currency.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "printmodule/qvm84706/entorno.h"

namespace qvm84706_tests {

using gesodao::colObjetosMEM;
using qv::Currency;

// A file placed as a hard link when it can be (the program is large), a
// copy otherwise.
inline bool colocar(const QString &p_strOrigen, const QString &p_strDestino)
{
    return ::link(QFile::encodeName(p_strOrigen).constData(), QFile::encodeName(p_strDestino).constData()) == 0 ||
           QFile::copy(p_strOrigen, p_strDestino);
}

// app/ with the reference data base (named in upper case, as the store finds
// it whatever the case) and the shared libraries, app/ModImp/ with the
// program and its page images.
struct Aplicacion
{
    QString carpeta, modimp, programa, referencia;

    explicit Aplicacion(const QString &p_strBase)
        : carpeta(p_strBase + QStringLiteral("/app")), modimp(carpeta + QStringLiteral("/ModImp")),
          programa(modimp + QStringLiteral("/QVM84706")), referencia(carpeta + QStringLiteral("/VEDIZE06.MDB"))
    {
        QDir().mkpath(modimp + QStringLiteral("/_WMF"));
        const QDir app(QStringLiteral(QV_APP_DIR));
        for (const QString &so : app.entryList({QStringLiteral("*.so")}, QDir::Files))
            colocar(app.filePath(so), carpeta + u'/' + so);
        QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/VEDIZE06.MDB"), referencia);
        QFile::setPermissions(referencia, QFile::ReadOwner | QFile::WriteOwner);
        colocar(QStringLiteral(QV_APP_DIR "/ModImp/QVM84706"), programa);
        const QDir wmf(QStringLiteral(QV_APP_DIR "/ModImp/_WMF"));
        for (const QString &f : wmf.entryList(QDir::Files))
            colocar(wmf.filePath(f), modimp + QStringLiteral("/_WMF/") + f);
    }
};

// The main program's managers and its filing step's writer of the data file.
class Escritor
{
public:
    explicit Escritor(const QString &p_strCarpeta)
    {
        const QString strUsuario = p_strCarpeta + QStringLiteral("/DUZODA06.MDB");
        QFile::copy(programa_fixture::usuarioOriginal(), strUsuario);
        QFile::setPermissions(strUsuario, QFile::ReadOwner | QFile::WriteOwner);
        m_booIniciado = m_programa.booIniciar(strUsuario);
    }
    bool booIniciado() const { return m_booIniciado; }

    // A return that passes every rule of the print module: a taxpayer with
    // an address and no bank data, groups 1, 4 and 5, a deduction and a
    // surcharge, calculated as the main program calculates it.
    colObjetosMEM declaracion(const QString &p_strNif = QStringLiteral("12345678Z"),
                              const QString &p_strNombre = QStringLiteral("GARCIA LOPEZ ANA"))
    {
        colObjetosMEM datos;
        for (const char *o : {"DEC847", "DECLARANTE", "OTROS"}) {
            auto objeto = qv::newCollection();
            m_programa.objetos.booCrearObjeto(QString::fromLatin1(o), *objeto);
            datos.add(objeto, QString::fromLatin1(o));
        }
        poner(datos, "DECLARANTE", "NIF", p_strNif);
        poner(datos, "DECLARANTE", "NOMBRE", p_strNombre);
        poner(datos, "DECLARANTE", "SIGLAS", QStringLiteral("CL"));
        poner(datos, "DECLARANTE", "CALLE", QStringLiteral("NAGUSIA"));
        poner(datos, "DECLARANTE", "PORTAL", QStringLiteral("12"));
        poner(datos, "DECLARANTE", "CP", QStringLiteral("20001"));
        poner(datos, "DECLARANTE", "MUNICIPIO", QStringLiteral("DONOSTIA"));
        poner(datos, "DECLARANTE", "PROVINCIA", QStringLiteral("GIPUZKOA"));
        poner(datos, "DECLARANTE", "PRO_COD", qint32(20));
        poner(datos, "DECLARANTE", "TELEFONO", QStringLiteral("943123456"));
        poner(datos, "DEC847", "EJERCICIO", qint32(2007));
        poner(datos, "DEC847", "PERIODO", QStringLiteral("2T"));
        poner(datos, "DEC847", "CONTADOR", qint32(1));
        poner(datos, "DEC847", "IDIOMA", QStringLiteral("C"));
        poner(datos, "DEC847", "GP1_RENDIMIENTO", Currency::fromUnits(40000));
        poner(datos, "DEC847", "GP1_PORCENTAJE", Currency::fromUnits(20));
        poner(datos, "DEC847", "GP1_RETENCION", Currency::fromUnits(1500));
        poner(datos, "DEC847", "GP4_RENDIMIENTO", Currency::fromUnits(10000));
        poner(datos, "DEC847", "GP4_PORCENTAJE", Currency::fromTicks(125000));
        poner(datos, "DEC847", "GP5_RENDIMIENTO", Currency::fromUnits(5000));
        poner(datos, "DEC847", "GP5_PORCENTAJE", Currency::fromUnits(7));
        poner(datos, "DEC847", "GP5_RETENCION", Currency::fromTicks(4475000));
        poner(datos, "DEC847", "GP9_DEDUCCION", Currency::fromTicks(1000500));
        poner(datos, "DEC847", "GP10_RECARGO", Currency::fromUnits(320));
        calcular(datos);
        poner(datos, "OTROS", "LOCALIDAD", QStringLiteral("DONOSTIA"));
        poner(datos, "OTROS", "DIA", QStringLiteral("20"));
        poner(datos, "OTROS", "MES", QStringLiteral("Julio"));
        poner(datos, "OTROS", "ANYO", QStringLiteral("2007"));
        return datos;
    }
    // A valid account of the entity and branch given.
    void cuenta(colObjetosMEM &p_Datos, const QString &p_strEntidad, const QString &p_strSucursal,
                const QString &p_strCuenta)
    {
        const auto digito = [](const QString &p_strCifras) {
            static const int pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
            int suma = 0;
            for (int i = 0; i < 10; ++i)
                suma += (p_strCifras.at(i).unicode() - u'0') * pesos[i];
            const int d = 11 - suma % 11;
            return d == 10 ? 1 : d == 11 ? 0 : d;
        };
        const QString e = p_strEntidad.rightJustified(4, u'0'), s = p_strSucursal.rightJustified(4, u'0'),
                      c = p_strCuenta.rightJustified(10, u'0');
        const QString dc = QString::number(digito(QStringLiteral("00") + e + s)) + QString::number(digito(c));
        poner(p_Datos, "DECLARANTE", "ENTIDAD", p_strEntidad);
        poner(p_Datos, "DECLARANTE", "SUCURSAL", p_strSucursal);
        poner(p_Datos, "DECLARANTE", "DC", dc);
        poner(p_Datos, "DECLARANTE", "CUENTA", p_strCuenta);
    }
    void poner(colObjetosMEM &p_Datos, const char *p_strObjeto, const char *p_strPropiedad, const qv::Variant &p_valor)
    {
        m_programa.objetos.AsignarValor(QString::fromLatin1(p_strObjeto), QString::fromLatin1(p_strPropiedad), p_valor,
                                        *p_Datos.item(QString::fromLatin1(p_strObjeto)));
    }
    void calcular(colObjetosMEM &p_Datos)
    {
        tolve::clsDeclaracion(m_programa.g).CALCULAR(*p_Datos.item(QStringLiteral("DEC847")));
    }
    // Appends the return's block to the data file as the filing step does.
    bool escribir(colObjetosMEM &p_Datos, const QString &p_strFichero)
    {
        if (!QFile::exists(p_strFichero))
            QFile(p_strFichero).open(QIODevice::WriteOnly);
        return tolve::ClsPresentacion(m_programa.g).booCrearFicheroDatos(p_Datos, p_strFichero);
    }
    // A data file of n returns of taxpayers of their own; with references,
    // each carries the reference a test build of the main program gives it.
    bool escribirVarias(int p_n, const QString &p_strFichero, bool p_booReferencias = false)
    {
        for (int i = 1; i <= p_n; ++i) {
            colObjetosMEM d = declaracion(nif(i));
            poner(d, "DEC847", "CONTADOR", qint32(i));
            if (p_booReferencias)
                poner(d, "OTROS", "REFERENCIA", QStringLiteral("R%1").arg(i, 9, 10, QChar(u'0')));
            if (!escribir(d, p_strFichero))
                return false;
        }
        return true;
    }
    // The i-th valid NIF of the tests.
    static QString nif(int p_i)
    {
        const int numero = 10000000 + p_i * 7919;
        return QString::number(numero) + QChar(u"TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23]);
    }

    programa_fixture::Programa &programa() { return m_programa; }

private:
    programa_fixture::Programa m_programa;
    bool m_booIniciado = false;
};

// The parameters file the filing step writes (section Parametros), with the
// keys of the reference data base's MI_PARAMETROS.
inline QString parametros(const QString &p_strFichero, const QMap<QString, QString> &p_Valores)
{
    QByteArray texto = "[Parametros]\r\n";
    for (auto it = p_Valores.begin(); it != p_Valores.end(); ++it)
        texto += qv::codec::toAnsi(it.key() + u'=' + it.value()) + "\r\n";
    QFile f(p_strFichero);
    if (f.open(QIODevice::WriteOnly))
        f.write(texto);
    return p_strFichero;
}

// What the filing step writes for a run of one copy of each kind on the PDF
// printer, in Spanish; a filing run when the filing file is named.
inline QMap<QString, QString> valoresEnvio(const QString &p_strDatos, const QString &p_strErrores,
                                           const QString &p_strInternet = QString())
{
    return {{"FICHERODATOS", p_strDatos},
            {"FICHEROERRORES", p_strErrores},
            {"FICHEROINTERNET", p_strInternet},
            {"COPIASINTERESADO", "1"},
            {"COPIASADMINISTRACION", "1"},
            {"IMPRESORA", "PDF"},
            {"KWE", "N"},
            {"IDIOMA", "C"},
            {"PREVISUALIZAR", ""},
            {"TIPO_ORIGEN", "I"}};
}

// One entry of the error file, its continued description joined.
struct Entrada
{
    int correlativo = 0;
    QString referencia, codigo, tipo, descripcion;
};

// The error file by its fixed layout: correlative (5), reference (10), code
// (3) and type (5), each after a separator, then the description.
inline QList<Entrada> leerErrores(const QString &p_strFichero)
{
    QList<Entrada> entradas;
    const QString texto = qv::codec::fromAnsi(qv::testing::readFile(p_strFichero));
    for (const QString &linea : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        Entrada e;
        e.correlativo = linea.mid(0, 5).toInt();
        e.referencia = linea.mid(6, 10);
        e.codigo = linea.mid(17, 3);
        e.tipo = linea.mid(21, 5).trimmed();
        e.descripcion = linea.mid(27).trimmed();
        if (e.codigo == u"000" && e.tipo == u"-----" && !entradas.isEmpty())
            entradas.last().descripcion += u' ' + e.descripcion;
        else
            entradas << e;
    }
    return entradas;
}

inline QStringList codigos(const QList<Entrada> &p_Entradas)
{
    QStringList out;
    for (const Entrada &e : p_Entradas)
        out << e.codigo + u' ' + e.tipo;
    return out;
}

inline bool hayGrave(const QList<Entrada> &p_Entradas)
{
    for (const Entrada &e : p_Entradas)
        if (e.tipo == u"GRV")
            return true;
    return false;
}

// A process of the program in the test's folder: no display, printing into
// a PDF folder, its temporary and settings folders the test's own.
struct Proceso
{
    int salida = -1;
    QByteArray errores;
};

inline QProcessEnvironment entornoPrograma(const QString &p_strBase)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QDir().mkpath(p_strBase + QStringLiteral("/pdf"));
    QDir().mkpath(p_strBase + QStringLiteral("/tmp"));
    QDir().mkpath(p_strBase + QStringLiteral("/windows"));
    env.insert(QStringLiteral("QV_PRINTER_PDF"), p_strBase + QStringLiteral("/pdf"));
    env.insert(QStringLiteral("TMPDIR"), p_strBase + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QV_WINDOWS_DIR"), p_strBase + QStringLiteral("/windows"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), p_strBase + QStringLiteral("/config"));
    return env;
}

inline Proceso ejecutar(const Aplicacion &p_App, const QString &p_strBase, const QStringList &p_Argumentos,
                        int p_intEspera = 120000)
{
    QProcess p;
    p.setProcessEnvironment(entornoPrograma(p_strBase));
    p.start(p_App.programa, p_Argumentos);
    Proceso r;
    if (!p.waitForFinished(p_intEspera)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.salida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errores = p.readAllStandardError();
    return r;
}

} // namespace qvm84706_tests

namespace qvm84706_tests {

// The program's surroundings for a run in this process: the test's
// application folder, its reference data base, the program's version.
inline qvm84706::Entorno entornoDe(const Aplicacion &p_App, bool p_booPantalla = true)
{
    qvm84706::Entorno e;
    e.strCarpetaPrograma = p_App.modimp;
    e.Dtb = qv::store::Database::open(p_App.referencia, qv::store::OpenFlag::ReadOnly);
    e.version = qvm84706::versionPrograma();
    e.booPantalla = p_booPantalla;
    return e;
}

} // namespace qvm84706_tests
