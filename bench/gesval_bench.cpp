// Cost of the rules of form 847 over 10,000 and 100,000 taxpayers and
// returns (every rule passes, as for most objects stored), beside a plain
// loop that does the same checks, in the same iteration (alternating which
// goes first): it reads every property once through the object-definition
// manager and checks what the rules check (the obligatory properties, the
// NIF's letter, the words of the name, the province and its code, the
// postal code's province, the street type, the bank account's check
// digits; each amount within its digits, one amount not zero, the
// percentages between their minimum and 100, interest and surcharge only
// with a difference) with straight code and hashed lists. The "ratio"
// counter is the rules over that loop.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "validation/gesval/clsgesval847.h"
#include "validation/orvix40/clsvalbanco.h"

namespace {

using gesodao::ObjetoMEM;
using registrobas::ListaNombres;

// The added line break keeps the last line of one script from running into the first line of the
// next.
QString leer(const QString &ruta)
{
    QFile file(ruta);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()) + u'\n';
}

// A taxpayer of the properties the rules read and a few more; a return of
// 40 properties: 30 amounts, 4 percentages, the difference, interest and
// surcharge, the NIF, the year and a note.
QString definiciones()
{
    // The column order must match the twelve values that fila writes for each row.
    QString sql = QStringLiteral(
        "INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, TAG, OBLIGATORIO, DES_CAS, "
        "DES_EUS, VAL_DEF) VALUES\n");
    QStringList filas;
    // Appends one row of values. DECIMALES stands without quotes because it is either 2, for CUR,
    // or NULL. The tag, which may itself be a percent sign, goes in with the last arg() call, so
    // no later call can take it for a marker. The first percentage becomes ('DEC847',
    // 'GP1_PORCENTAJE', 34, 'CUR', 'PORCENTAJE', 5, 2, '%', 'N', 'D', 'A', '5').
    auto fila = [&](const char *objeto, const QString &campo, int orden, const char *tipo, const char *dato, int num,
                    const char *tag, const char *obligatorio, const char *defecto) {
        filas << QStringLiteral("('%1', '%2', %3, '%4', '%5', %6, %7, '%8', '%9', 'D', 'A', '%10')")
                     .arg(QLatin1String(objeto), campo)
                     .arg(orden)
                     .arg(QLatin1String(tipo), QLatin1String(dato))
                     .arg(num)
                     .arg(QLatin1String(tipo) == u"CUR" ? QStringLiteral("2") : QStringLiteral("NULL"),
                          QLatin1String(tag), QLatin1String(obligatorio), QLatin1String(defecto));
    };
    const char *const textos[] = {"NIF",       "NOMBRE", "SIGLAS",   "VIA",     "NUMERO",   "PISO", "PROVINCIA",
                                  "MUNICIPIO", "CP",     "TELEFONO", "ENTIDAD", "SUCURSAL", "DC",   "CUENTA"};
    int orden = 0;
    // Only NIF and NOMBRE are obligatory. QByteArray makes the comparison one of text; two plain
    // char pointers would compare addresses.
    for (const char *campo : textos)
        fila("DECLARANTE", QLatin1String(campo), ++orden, "STR", "TEXTO", 40, "",
             QByteArray(campo) == "NIF" || QByteArray(campo) == "NOMBRE" ? "S" : "N", "");
    fila("DECLARANTE", QStringLiteral("PRO_COD"), ++orden, "LNG", "ENTERO", 2, "", "N", "");
    fila("DECLARANTE", QStringLiteral("CODIGO PROVINCIA"), ++orden, "STR", "TEXTO", 2, "", "N", "");

    // ORDEN is counted per object, so it starts again for the return.
    orden = 0;
    fila("DEC847", QStringLiteral("NIF"), ++orden, "STR", "TEXTO", 9, "", "S", "");
    fila("DEC847", QStringLiteral("EJERCICIO"), ++orden, "LNG", "ENTERO", 4, "", "S", "");
    fila("DEC847", QStringLiteral("NOTA"), ++orden, "STR", "TEXTO", 40, "", "N", "");
    // The 11 digits include the two decimals, which Plano relies on when it works out the limit.
    for (int i = 1; i <= 30; ++i)
        fila("DEC847", QStringLiteral("GP%1_IMPORTE").arg(i), ++orden, "CUR", "IMPORTE", 11, "", "N", "");
    // The odd ones have a default of 5 and the even ones none; Plano turns that default into the
    // lowest percentage accepted. Objetos assigns no percentage, so the values checked are those a
    // new object starts with.
    for (int i = 1; i <= 4; ++i)
        fila("DEC847", QStringLiteral("GP%1_PORCENTAJE").arg(i), ++orden, "CUR", "PORCENTAJE", 5, "%", "N",
             i % 2 ? "5" : "");
    // These are of type IMPORTE too, so the digit limit and the search for an amount other than
    // zero cover them along with the thirty above.
    for (const char *campo : {"GP9_DIFERENCIA", "GP10_DEMORA", "GP10_RECARGO"})
        fila("DEC847", QLatin1String(campo), ++orden, "CUR", "IMPORTE", 11, "", "N", "");
    return sql + filas.join(QStringLiteral(",\n")) + QStringLiteral(";\n");
}

QString script()
{
    const QString src = QStringLiteral(QV_REFDATA_SRC "/VEDIZE06/");
    // The definitions go last, after the scripts read from files, because they insert into
    // OBJETOS.
    return leer(QStringLiteral(QV_REFDATA_BUILD "/VEDIZE06/020_objetos.sql")) + leer(src + "010_lista_siglas.sql") +
           leer(src + "011_lista_provincias.sql") + leer(src + "014_lista_errores.sql") +
           leer(src + "020_maestro_objetos.sql") + definiciones();
}

// Everything both sides need that does not depend on the number of taxpayers: the database, the
// definitions, the lists, the error catalogue and the rules. The constructor fills them in order,
// since the rules are given the manager and the lists already loaded.
struct Entorno
{
    // The first member, so the script has been run and the path is known before the constructor's
    // body connects.
    qv::bench::ScriptDatabase base{script(), QStringLiteral("VEDIZE06.MDB")};
    std::shared_ptr<gesodao::clsgestorObjetos> gestor = std::make_shared<gesodao::clsgestorObjetos>();
    std::shared_ptr<gesbas::ListaListas> listas = std::make_shared<gesbas::ListaListas>();
    std::shared_ptr<geserr::clsGestorErrores> catalogo = std::make_shared<geserr::clsGestorErrores>();
    gesval::clsGesVal847 reglas;
    // Each object's properties with their memory types, in definition order.
    QList<QPair<QString, QString>> propiedadesDeclarante;
    QList<QPair<QString, QString>> propiedadesDeclaracion;

    Entorno()
    {
        // Needed only while loading: it is closed before the catalogue is given the path of the
        // same database.
        gesbas::clsInterfazAlmacDAO36 almacen;
        almacen.booConectar(base.path, false, true);
        gestor->booCargarGestorObjetos(almacen.Dtb, QStringLiteral("OBJETOS"));
        almacen.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS",
                                *listas);
        almacen.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", *listas);
        almacen.CerrarBD();
        // The table names and the path are what booInicializar works from, so they are set before
        // it is called.
        catalogo->strTablaErrores = QStringLiteral("LISTA_ERRORES");
        catalogo->strTablaMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        catalogo->strTablaObjetos = QStringLiteral("OBJETOS");
        catalogo->strBDL = base.path;
        catalogo->booInicializar();
        // The two object names must be those used in definiciones and in Objetos.
        reglas.booInicializar(gestor, listas, "DECLARANTE", "DEC847", "Titulo");
        reglas.strIdioma = QStringLiteral("C");
        // Each object name is paired with a pointer to its list, so the append reaches the member.
        // Looking the types up here keeps that work out of the timed plain loop.
        for (auto [objeto, lista] : {std::pair{QStringLiteral("DECLARANTE"), &propiedadesDeclarante},
                                     std::pair{QStringLiteral("DEC847"), &propiedadesDeclaracion}}) {
            ListaNombres nombres;
            gestor->ObtenerListaPropiedades(objeto, nombres);
            for (const QString &nombre : nombres)
                lista->append({nombre, gestor->strTipoMemoria(objeto, nombre)});
        }
    }

    static Entorno &get()
    {
        // Built at the first call and kept until the program ends, so the taxpayers and the
        // benchmark at every size use the same definitions.
        static Entorno entorno;
        return entorno;
    }
};

// Taxpayers and returns that pass every rule, each with values of its own.
struct Objetos
{
    // The two vectors run in parallel: the return at an index belongs to the taxpayer at that
    // index and carries the same NIF.
    std::vector<ObjetoMEM> declarantes;
    std::vector<ObjetoMEM> declaraciones;

    explicit Objetos(int n)
    {
        Entorno &e = Entorno::get();
        // The letter of a NIF is the one at the number's remainder by 23, so the order of these 23
        // letters matters. comprobar has the same table.
        const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
        const auto &provincias = e.listas->item(QStringLiteral("PROVINCIAS"));
        declarantes.reserve(size_t(n));
        declaraciones.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            // Stays at eight digits for the sizes used: the last of 100,000 is 10699993. The
            // first, 10000000, leaves 14 by 23 and gets the letter Z.
            const qint32 numero = 10000000 + i * 7;
            const QString nif = QString::number(numero) + letras[numero % 23];
            // Goes round the codes 1 to 52, each looked up in the list under a key such as K_6.
            const qint32 provincia = 1 + i % 52;
            const auto &item = provincias.item(QStringLiteral("K_%1").arg(provincia));
            // Always ten digits here, the length the account check demands, and different for each
            // taxpayer.
            const QString cuenta = QStringLiteral("%1").arg(1000000000 + i);
            orvix40::clsValBanco banco;
            banco.setStrEntidad(QStringLiteral("2095"));
            // Between 1000 and 9999, so always four digits.
            banco.setStrSucursal(QStringLiteral("%1").arg(1000 + i % 9000));
            banco.setStrCuenta(cuenta);
            ObjetoMEM d;
            e.gestor->booCrearObjeto(QStringLiteral("DECLARANTE"), d);
            // The values have to agree with one another. PROVINCIA is the name from the same list
            // entry as PRO_COD, and CP begins with that code in two digits: for i = 5 the province
            // is 6 and the postal code 06005. The name has three words, the fewest accepted. The
            // control digits are read only after bank, branch and account have been set.
            const QList<QPair<const char *, qv::Variant>> valores = {
                {"NIF", nif},
                {"NOMBRE", QStringLiteral("NOMBRE%1 APELLIDO APELLIDO").arg(i)},
                {"SIGLAS", "CL"},
                {"VIA", QStringLiteral("CALLE %1").arg(i)},
                {"PROVINCIA", item.item(QStringLiteral("DES_CAS"))},
                {"PRO_COD", provincia},
                {"CP", QStringLiteral("%1%2").arg(provincia, 2, 10, QChar(u'0')).arg(i % 1000, 3, 10, QChar(u'0'))},
                {"ENTIDAD", banco.strEntidad()},
                {"SUCURSAL", banco.strSucursal()},
                {"DC", banco.strDigitosControl()},
                {"CUENTA", cuenta},
            };
            for (const auto &[propiedad, valor] : valores)
                e.gestor->AsignarValor(QStringLiteral("DECLARANTE"), QLatin1String(propiedad), valor, d);
            declarantes.push_back(std::move(d));

            ObjetoMEM r;
            e.gestor->booCrearObjeto(QStringLiteral("DEC847"), r);
            e.gestor->AsignarValor(QStringLiteral("DEC847"), QStringLiteral("NIF"), nif, r);
            // A qint32, to match the LNG type of EJERCICIO.
            e.gestor->AsignarValor(QStringLiteral("DEC847"), QStringLiteral("EJERCICIO"), qint32(2006), r);
            // Fills ten of the thirty amounts, k = 1, 4, up to 28. As i + k is at least 1, none of
            // them is zero, so the rule that wants one amount is met. For i = 0 and k = 1 the
            // amount is 12345 ticks, or 1.2345.
            for (int k = 1; k <= 30; k += 3)
                e.gestor->AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP%1_IMPORTE").arg(k),
                                       qv::Currency::fromTicks(qint64(i + k) * 12345), r);
            // Always positive, so the rule on interest and surcharge passes whatever those two
            // hold.
            e.gestor->AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP9_DIFERENCIA"),
                                   qv::Currency::fromUnits(100 + i), r);
            declaraciones.push_back(std::move(r));
        }
    }

    static Objetos &get(int n)
    {
        return qv::bench::madeOnce(n, [n] { return std::make_unique<Objetos>(n); });
    }
};

// Every property of the object read once into a variable of its memory
// type, as the rules read what they check.
qint64 leerTodo(gesodao::clsgestorObjetos &gestor, const QString &objeto,
                const QList<QPair<QString, QString>> &propiedades, const ObjetoMEM &o)
{
    // The sum has no meaning of its own. It makes the result depend on every value read, so the
    // compiler can't drop the reads.
    qint64 suma = 0;
    for (const auto &[nombre, tipo] : propiedades) {
        // The type of the variable passed decides how RecuperarValor returns the value, hence one
        // branch for each memory type; what is not CUR, LNG or BOO is read as text.
        if (tipo == u"CUR") {
            qv::Currency c;
            gestor.RecuperarValor(objeto, nombre, c, o);
            suma += c.ticks();
        } else if (tipo == u"LNG") {
            qint32 l = 0;
            gestor.RecuperarValor(objeto, nombre, l, o);
            suma += l;
        } else if (tipo == u"BOO") {
            bool b = false;
            gestor.RecuperarValor(objeto, nombre, b, o);
            suma += b;
        } else {
            QString s;
            gestor.RecuperarValor(objeto, nombre, s, o);
            suma += s.size();
        }
    }
    return suma;
}

// What the plain checks know of the definitions and lists, taken once.
struct Plano
{
    // The obligatory properties with their memory types.
    QList<QPair<QString, QString>> obligatoriosDeclarante, obligatoriosDeclaracion;
    QList<QPair<QString, qint64>> importes;    // each amount and its limit in ticks
    QList<QPair<QString, qint64>> porcentajes; // each percentage and its minimum in ticks
    QHash<QString, qint32> provincias;         // name to code
    // The prefixes are province codes as two digits, to compare with the start of a postal code;
    // the street types are kept by code.
    QSet<QString> prefijos, siglas;

    explicit Plano(Entorno &e)
    {
        for (auto [objeto, lista] : {std::pair{QStringLiteral("DECLARANTE"), &obligatoriosDeclarante},
                                     std::pair{QStringLiteral("DEC847"), &obligatoriosDeclaracion}}) {
            // The obligatory properties are found by asking the manager which ones it reports
            // missing in a newly made object. This works because definiciones gives no default to
            // a property marked "S".
            ObjetoMEM vacio;
            e.gestor->booCrearObjeto(objeto, vacio);
            ListaNombres nombres;
            e.gestor->ObtenerListaPropiedades(objeto, nombres);
            for (const QString &nombre : nombres)
                if (e.gestor->booErrorDatoObligatorio(objeto, nombre, vacio))
                    lista->append({nombre, e.gestor->strTipoMemoria(objeto, nombre)});
        }
        for (const auto &[nombre, tipo] : e.propiedadesDeclaracion) {
            const QString dec = QStringLiteral("DEC847");
            if (e.gestor->strTipoDato(dec, nombre) == u"IMPORTE") {
                // Builds a number of as many nines as the property has digits, the last two being
                // decimals. For 11 digits that is 99999999999 hundredths, and 100 ticks to each
                // gives 9999999999900 ticks, or 999999999.99.
                qint64 tope = 0;
                for (int i = 0; i < e.gestor->lngNumero(dec, nombre); ++i)
                    tope = tope * 10 + 9;
                importes.append({nombre, tope * 100});
            }
            if (e.gestor->strTag(dec, nombre).contains(u'%')) {
                // The default may arrive as an amount or as something else, which is read as a
                // number through its text. A default of 5 gives 50000 ticks; an empty text
                // converts to 0, so the minimum is then zero.
                const qv::Variant defecto = e.gestor->varValorDefecto(dec, nombre);
                porcentajes.append({nombre, defecto.type() == qv::VarType::Currency
                                                ? defecto.asCurrency().ticks()
                                                : qint64(defecto.toString().toDouble() * 10000)});
            }
        }
        const auto &p = e.listas->item(QStringLiteral("PROVINCIAS"));
        // Positions in these lists start at 1, so the loop includes count().
        for (qsizetype i = 1; i <= p.count(); ++i) {
            const auto &item = p.item(i);
            const qint32 codigo = item.item(QStringLiteral("CODIGO")).toInt();
            // Keyed by DES_CAS, the field from which Objetos takes the province's name.
            provincias.insert(item.item(QStringLiteral("DES_CAS")), codigo);
            prefijos.insert(QStringLiteral("%1").arg(codigo, 2, 10, QChar(u'0')));
        }
        const auto &g = e.listas->item(QStringLiteral("SIGLAS"));
        // An entry without a Spanish text is left out, so its code counts as unknown.
        for (qsizetype i = 1; i <= g.count(); ++i)
            if (!g.item(i).item(QStringLiteral("DES_CAS")).isEmpty())
                siglas.insert(g.item(i).item(QStringLiteral("CODIGO")));
    }
};

// True for exactly n characters, all from 0 to 9. Digits of other scripts are refused, since
// digitoControl subtracts the code of '0' from each character.
bool digitos(const QString &s, qsizetype n)
{
    if (s.size() != n)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The weighted sum of the digits, taken from 11 after the remainder by 11; results of 11 and 10
// become 0 and 1, so one digit is enough. The text must be all digits and have no more characters
// than there are weights. For 20951000 the sum is 8 + 45 + 50 + 9 = 112, the remainder 2 and the
// digit 9; account 1000000000 gives 10, so 1.
int digitoControl(const QString &s, const int *pesos)
{
    int suma = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        suma += (s[i].unicode() - u'0') * pesos[i];
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

// The checks of the rules on one taxpayer and its return, written plainly;
// the number of checks that failed.
int comprobar(Entorno &e, const Plano &p, const ObjetoMEM &d, const ObjetoMEM &r)
{
    gesodao::clsgestorObjetos &g = *e.gestor;
    const QString O = QStringLiteral("DECLARANTE"), R = QStringLiteral("DEC847");
    auto texto = [&](const QString &objeto, const ObjetoMEM &o, const char *nombre) {
        QString v;
        g.RecuperarValor(objeto, QLatin1String(nombre), v, o);
        return v;
    };
    // Empty as its memory type is: a text of blanks, a zero number or amount.
    auto vacio = [&](const QString &objeto, const ObjetoMEM &o, const QString &nombre, const QString &tipo) {
        if (tipo == u"CUR") {
            qv::Currency c;
            g.RecuperarValor(objeto, nombre, c, o);
            return c.isZero();
        }
        if (tipo == u"LNG") {
            qint32 l = 0;
            g.RecuperarValor(objeto, nombre, l, o);
            return l == 0;
        }
        QString v;
        g.RecuperarValor(objeto, nombre, v, o);
        return v.trimmed().isEmpty();
    };
    // Each check adds 0 or 1, and a failure does not end the function, so the later checks still
    // run.
    int fallos = 0;
    for (const auto &[nombre, tipo] : p.obligatoriosDeclarante)
        fallos += vacio(O, d, nombre, tipo);
    const QString nif = texto(O, d, "NIF");
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    // The length is tested first because first(8) and the ninth character need it; && stops before
    // they are reached on a shorter text.
    fallos += !(nif.size() == 9 && digitos(nif.first(8), 8) && nif[8] == letras[nif.first(8).toInt() % 23]);
    // Repeated blanks don't count as words, because empty parts are skipped.
    fallos += texto(O, d, "NOMBRE").split(u' ', Qt::SkipEmptyParts).size() < 3;
    qint32 codigo = 0;
    g.RecuperarValor(O, QStringLiteral("PRO_COD"), codigo, d);
    // A name not in the list gives 0. The second test is needed so that an unknown name together
    // with a code of 0 does not pass as a match.
    fallos += p.provincias.value(texto(O, d, "PROVINCIA"), 0) != codigo || codigo == 0;
    const QString cp = texto(O, d, "CP");
    // Five characters after trimming also guarantee the two that first(2) takes.
    fallos += cp.trimmed().size() < 5 || !p.prefijos.contains(cp.first(2));
    fallos += !p.siglas.contains(texto(O, d, "SIGLAS"));
    const QString entidad = texto(O, d, "ENTIDAD"), sucursal = texto(O, d, "SUCURSAL"), dc = texto(O, d, "DC"),
                  cuenta = texto(O, d, "CUENTA");
    // Eight weights for bank and branch together and ten for the account, the lengths checked just
    // below.
    static const int pesos1[] = {4, 8, 5, 10, 9, 7, 3, 6}, pesos2[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    // The order matters: the digit and length tests come first, so dc[0], dc[1] and digitoControl
    // only see texts of the right form. The account needs toLongLong because ten digits can exceed
    // 32 bits.
    fallos += !(digitos(entidad, 4) && digitos(sucursal, 4) && digitos(dc, 2) && digitos(cuenta, 10) &&
                entidad.toInt() != 0 && cuenta.toLongLong() != 0 &&
                dc[0].unicode() - u'0' == digitoControl(entidad + sucursal, pesos1) &&
                dc[1].unicode() - u'0' == digitoControl(cuenta, pesos2));

    for (const auto &[nombre, tipo] : p.obligatoriosDeclaracion)
        fallos += vacio(R, r, nombre, tipo);
    bool alguno = false;
    for (const auto &[nombre, tope] : p.importes) {
        qv::Currency c;
        g.RecuperarValor(R, nombre, c, r);
        // The limit applies on both sides of zero, so a negative amount within its digits passes.
        fallos += c.ticks() > tope || c.ticks() < -tope;
        alguno = alguno || c.ticks() != 0;
    }
    fallos += !alguno;
    for (const auto &[nombre, minimo] : p.porcentajes) {
        qv::Currency c;
        g.RecuperarValor(R, nombre, c, r);
        // 100 percent is 1000000 ticks, at 10000 to the unit.
        fallos += c.ticks() < minimo || c.ticks() > 100 * 10000;
    }
    qv::Currency diferencia, demora, recargo;
    g.RecuperarValor(R, QStringLiteral("GP9_DIFERENCIA"), diferencia, r);
    g.RecuperarValor(R, QStringLiteral("GP10_DEMORA"), demora, r);
    g.RecuperarValor(R, QStringLiteral("GP10_RECARGO"), recargo, r);
    // Fails only when the difference is zero or negative and interest or surcharge is not zero.
    fallos += diferencia.ticks() <= 0 && (demora.ticks() != 0 || recargo.ticks() != 0);
    return fallos;
}

void BM_RulesOverPlainChecks(benchmark::State &state)
{
    Entorno &e = Entorno::get();
    Objetos &objetos = Objetos::get(int(state.range(0)));
    const auto lista = e.catalogo->objCrearListaErrores();
    // Made at the first run, before any timing, and reused at the other size, since it depends
    // only on the definitions and lists.
    static const Plano plano(e);
    qint64 sumidero = 0;
    int fallos = 0;
    bool todas = true;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            for (size_t i = 0; i < objetos.declarantes.size(); ++i) {
                // The call stands before && todas so that it runs even after an earlier failure.
                // The other way round, one failure would skip all later validations and make the
                // rules look faster.
                todas = e.reglas.booValidarDeclarante(objetos.declarantes[i], *lista) && todas;
                todas = e.reglas.booValidarDeclaracion(objetos.declaraciones[i], *lista) && todas;
            }
        },
        [&] {
            for (size_t i = 0; i < objetos.declarantes.size(); ++i) {
                // The plain side reads every property of both objects first; comprobar then reads
                // again the ones it checks.
                sumidero +=
                    leerTodo(*e.gestor, QStringLiteral("DECLARANTE"), e.propiedadesDeclarante, objetos.declarantes[i]);
                sumidero +=
                    leerTodo(*e.gestor, QStringLiteral("DEC847"), e.propiedadesDeclaracion, objetos.declaraciones[i]);
                fallos += comprobar(e, plano, objetos.declarantes[i], objetos.declaraciones[i]);
            }
        },
        {.after = [&]() -> std::string {
            // A failure can show in a returned value or in the collected errors, so both are
            // looked at. todas, the list and fallos are not reset between iterations, so a failure
            // in any of them is still seen here.
            if (!todas || lista->colErrores.count() != 0)
                return "a rule failed";
            if (fallos != 0)
                return "a plain check failed";
            return {};
        }});
    // Marks the sum as used, without which the reads behind it could be removed.
    benchmark::DoNotOptimize(sumidero);
    qv::bench::countPaired(state, times, "rules", "plain");
}
// A fixed count, so the number of passes does not depend on how long one takes; as the sides
// alternate, each goes first twice.
BENCHMARK(BM_RulesOverPlainChecks)->Apply(qv::bench::pairedAtScale)->Iterations(4);

} // namespace
