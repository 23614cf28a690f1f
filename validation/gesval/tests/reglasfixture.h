// The return rules over what the main program gives them: object
// definitions, the error catalogue and the code lists, all read from one
// data base made of the shipped catalogue text (lists, errors, master of
// objects) and fixture definitions of the taxpayer and the return.
#pragma once

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/printers.h"
#include "validation/gesval/clsgesval847.h"

namespace reglas_fixture {

// The path of a file that cannot be opened goes into the script as an SQL comment line, so nothing
// fails here and the gap only shows in what the data base lacks.
inline QString leer(const QString &ruta)
{
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("-- missing: ") + ruta + u'\n';
    // The added line end keeps the scripts apart when they are joined: without it, a file that
    // ends in a "--" comment with no line end would swallow the first line of the next one.
    return QString::fromUtf8(file.readAll()) + u'\n';
}

// The definitions the taxpayers-and-returns rows will ship: the properties
// the rules read, in this order. "CODIGO PROVINCIA" is the field that error
// 14 names, so the catalogue must know it.
inline const QString kObjetos = QStringLiteral(R"sql(
INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, TAG, OBLIGATORIO, DES_CAS, DES_EUS, VAL_DEF) VALUES
 ('DECLARANTE', 'NIF',              1, 'STR', 'TEXTO',      9, NULL, '', 'S', 'NIF', 'IFZ', ''),
 ('DECLARANTE', 'NOMBRE',           2, 'STR', 'TEXTO',     40, NULL, '', 'S', 'Nombre', 'Izena', ''),
 ('DECLARANTE', 'SIGLAS',           3, 'STR', 'CODIGO',     2, NULL, '', 'N', 'Siglas', 'Siglak', ''),
 ('DECLARANTE', 'VIA',              4, 'STR', 'TEXTO',     40, NULL, '', 'S', 'Vía', 'Bidea', ''),
 ('DECLARANTE', 'PROVINCIA',        5, 'STR', 'TEXTO',     30, NULL, '', 'N', 'Provincia', 'Probintzia', ''),
 ('DECLARANTE', 'PRO_COD',          6, 'LNG', 'ENTERO',     2, NULL, '', 'N', 'Código de provincia', 'Probintzia-kodea', ''),
 ('DECLARANTE', 'CODIGO PROVINCIA', 7, 'STR', 'TEXTO',      2, NULL, '', 'N', 'Código de provincia', 'Probintzia-kodea', ''),
 ('DECLARANTE', 'CP',               8, 'STR', 'TEXTO',      5, NULL, '', 'N', 'Código postal', 'Posta-kodea', ''),
 ('DECLARANTE', 'ENTIDAD',          9, 'STR', 'TEXTO',      4, NULL, '', 'N', 'Entidad', 'Erakundea', ''),
 ('DECLARANTE', 'SUCURSAL',        10, 'STR', 'TEXTO',      4, NULL, '', 'N', 'Sucursal', 'Sukurtsala', ''),
 ('DECLARANTE', 'DC',              11, 'STR', 'TEXTO',      2, NULL, '', 'N', 'DC', 'KD', ''),
 ('DECLARANTE', 'CUENTA',          12, 'STR', 'TEXTO',     10, NULL, '', 'N', 'Cuenta', 'Kontua', ''),
 ('DEC847', 'NIF',                  1, 'STR', 'TEXTO',      9, NULL, '', 'S', 'NIF', 'IFZ', ''),
 ('DEC847', 'EJERCICIO',            2, 'LNG', 'ENTERO',     4, NULL, '', 'S', 'Ejercicio', 'Ekitaldia', ''),
 ('DEC847', 'GP1_IMPORTE',          3, 'CUR', 'IMPORTE',   11, 2, '', 'N', 'Rendimientos', 'Etekinak', ''),
 ('DEC847', 'GP2_IMPORTE',          4, 'CUR', 'IMPORTE',   11, 2, '', 'N', 'Gastos', 'Gastuak', ''),
 ('DEC847', 'GP3_PORCENTAJE',       5, 'CUR', 'PORCENTAJE', 5, 2, '%', 'N', 'Porcentaje', 'Ehunekoa', '5'),
 ('DEC847', 'GP4_PORCENTAJE',       6, 'CUR', 'PORCENTAJE', 5, 2, 'X%', 'N', 'Porcentaje', 'Ehunekoa', ''),
 ('DEC847', 'GP9_DIFERENCIA',       7, 'CUR', 'IMPORTE',   11, 2, '', 'N', 'Diferencia', 'Diferentzia', ''),
 ('DEC847', 'GP10_DEMORA',          8, 'CUR', 'IMPORTE',   11, 2, '', 'N', 'Intereses', 'Interesak', ''),
 ('DEC847', 'GP10_RECARGO',         9, 'CUR', 'IMPORTE',   11, 2, '', 'N', 'Recargo', 'Errekargua', '');
)sql");

// The order matters: kObjetos goes last because its INSERT needs the table OBJETOS to exist by
// then.
inline QString script()
{
    const QString src = QStringLiteral(QV_REFDATA_SRC "/VEDIZE06/");
    return leer(QStringLiteral(QV_REFDATA_BUILD "/VEDIZE06/020_objetos.sql")) + leer(src + "010_lista_siglas.sql") +
           leer(src + "011_lista_provincias.sql") + leer(src + "014_lista_errores.sql") +
           leer(src + "020_maestro_objetos.sql") + kObjetos;
}

// SetUp builds the whole chain anew for each test: the script becomes a data base file, the
// definitions and code lists are loaded from it, and the rules are initialised with them. Tests
// then make objects with declarante or declaracion, changing only the values under test, and
// compare findings as text through hallazgos.
class Reglas : public qv::testing::DatabaseTest
{
protected:
    // A failed ASSERT_ leaves SetUp at once and googletest then skips the test body, so a test
    // never runs on half-loaded definitions.
    void SetUp() override
    {
        const QString bd = databaseFile(QStringLiteral("VEDIZE06.MDB"), script());
        gestor = std::make_shared<gesodao::clsgestorObjetos>();
        auto almacen = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(almacen->booConectar(bd, false, true));
        // The definitions are read through almacen's open connection, so this and both
        // booAgregarLista calls must come before CerrarBD.
        ASSERT_TRUE(gestor->booCargarGestorObjetos(almacen->Dtb, QStringLiteral("OBJETOS")));
        auto listasCargadas = std::make_shared<gesbas::ListaListas>();
        ASSERT_TRUE(almacen->booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO",
                                             "LISTA_PROVINCIAS", *listasCargadas));
        ASSERT_TRUE(almacen->booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS",
                                             *listasCargadas));
        almacen->CerrarBD();
        // The lists are filled through the non-const pointer and shared from here on as const, so
        // neither the tests nor the rules can change them through this member.
        listas = listasCargadas;

        // The catalogue gets the path of the data base and not almacen's connection, which is
        // closed by now. Its table names and path are set first because booInicializar takes no
        // arguments.
        catalogo = std::make_shared<geserr::clsGestorErrores>();
        catalogo->strTablaErrores = QStringLiteral("LISTA_ERRORES");
        catalogo->strTablaMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        catalogo->strTablaObjetos = QStringLiteral("OBJETOS");
        catalogo->strBDL = bd;
        ASSERT_TRUE(catalogo->booInicializar());

        ASSERT_TRUE(reglas.booInicializar(gestor, listas, "DECLARANTE", "DEC847", "Titulo"));
        reglas.strIdioma = QStringLiteral("C");
        // Setup must leave no prompt recorded in boxes; if there are any, the failure message
        // shows them joined by "|".
        ASSERT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
    }

    // Needs the catalogue that SetUp has initialised.
    std::shared_ptr<geserr::clsListaErrores> nuevaLista() { return catalogo->objCrearListaErrores(); }

    // Values are assigned in list order, so when a property appears twice the later value stands.
    // declarante and declaracion rely on this.
    gesodao::ObjetoMEM objeto(const QString &nombre, const QList<QPair<QString, qv::Variant>> &valores = {})
    {
        gesodao::ObjetoMEM o;
        // EXPECT_ is needed because ASSERT_ works only in functions that return void. After a
        // failure the test is marked failed but goes on with this object.
        EXPECT_TRUE(gestor->booCrearObjeto(nombre, o));
        for (const auto &[propiedad, valor] : valores)
            gestor->AsignarValor(nombre, propiedad, valor, o);
        return o;
    }

    // A taxpayer that passes every rule, with some values replaced.
    gesodao::ObjetoMEM declarante(const QList<QPair<QString, qv::Variant>> &cambios = {})
    {
        // The values agree with each other, so changing one may call for changing another. The NIF
        // letter: 12345678 mod 23 is 14, which is Z. Province 48 matches the start of postal code
        // 48001. The DC by clsValBanco's weights: entity and branch sum to 231, a multiple of 11,
        // giving 0; the account sums to 280, which leaves 5, and 11 − 5 gives 6, hence "06".
        QList<QPair<QString, qv::Variant>> valores = {
            {"NIF", "12345678Z"},     {"NOMBRE", "JUAN PÉREZ GARCÍA"},
            {"SIGLAS", "CL"},         {"VIA", "MAYOR"},
            {"PROVINCIA", "VIZCAYA"}, {"PRO_COD", qint32(48)},
            {"CP", "48001"},          {"ENTIDAD", "1234"},
            {"SUCURSAL", "5678"},     {"DC", "06"},
            {"CUENTA", "1234567890"},
        };
        // Appended after the defaults so that they win: with {"DC", "07"}, DC is first set to "06"
        // and then to "07".
        valores += cambios;
        return objeto("DECLARANTE", valores);
    }

    // A return that passes every rule, with some values replaced.
    gesodao::ObjetoMEM declaracion(const QList<QPair<QString, qv::Variant>> &cambios = {})
    {
        // The amounts fit together: 20 per cent of 1000 is 200, the value of GP9_DIFERENCIA.
        // Properties not listed are left as booCrearObjeto makes them.
        QList<QPair<QString, qv::Variant>> valores = {
            {"NIF", "12345678Z"},
            {"EJERCICIO", qint32(2006)},
            {"GP1_IMPORTE", qv::Currency::fromUnits(1000)},
            {"GP3_PORCENTAJE", qv::Currency::fromUnits(20)},
            {"GP9_DIFERENCIA", qv::Currency::fromUnits(200)},
        };
        valores += cambios;
        return objeto("DEC847", valores);
    }

    // Each finding as "code field value", in the order added.
    static QStringList hallazgos(const geserr::clsListaErrores &lista)
    {
        QStringList out;
        // Name and value are filled in by a single arg call, so a "%3" inside a field name is not
        // taken for a place marker. Trimming drops the space left by an empty value: "14 CODIGO
        // PROVINCIA". Each finding must have its objCampo.
        for (const auto &r : lista.colErrores)
            out << QStringLiteral("%1 %2 %3")
                       .arg(r->lngCodigo)
                       .arg(r->objCampo->strNombre, r->objCampo->strValor)
                       .trimmed();
        return out;
    }

    // Used both by objeto and by the rules, so test objects are made from the same definitions
    // that the rules work with.
    std::shared_ptr<gesodao::clsgestorObjetos> gestor;
    std::shared_ptr<const gesbas::ListaListas> listas;
    std::shared_ptr<geserr::clsGestorErrores> catalogo;
    gesval::clsGesVal847 reglas;
};

} // namespace reglas_fixture
