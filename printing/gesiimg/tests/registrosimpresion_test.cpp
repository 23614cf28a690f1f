// Print records and their one text line: what a line holds, how it reads
// back (a value holding a quote, a double quote or a line break reads back
// with a blank in its place, any other character as written in Windows-1252),
// and what is or is not a record.
#include <QRandomGenerator>

#include <malloc.h>

#include <optional>

#include <gtest/gtest.h>

#include "platform/core/codec.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "printing/gesiimg/ficheroimpresion.h"
#include "printing/gesiimg/registrosimpresion.h"

namespace gesiimg {
namespace {

RegistroImpresion camDe(qint32 x, qint32 y, const QString &valor, const QString &tipo = QStringLiteral("TXT"))
{
    PaginaImpresion pagina = colCrearPagina();
    AgregarCampo(pagina, x, y, valor, tipo);
    return pagina.CAMPOS->item(1);
}

// The property names of a record, in order.
QStringList nombres(const RegistroImpresion &r)
{
    QStringList n;
    for (const PropiedadImpresion &p : r)
        n << p.item(1);
    return n;
}

TEST(RegistrosImpresion, TheBuildersGiveTheirPropertiesInOrderWithTheirDescriptions)
{
    EXPECT_EQ(nombres(colCrearRegistroDOC()),
              (QStringList{"CODIGO_APLICACION", "VERSION_APLICACION", "VERSION_LIBRERIA", "TIPO_EJEMPLAR", "REFERENCIA",
                           "FECHA", "HORA"}));
    EXPECT_EQ(nombres(colCrearRegistroPAG()),
              (QStringList{"COD_PAGINA", "PREIMPRESO_WMF", "NUM_CAMPOS", "NUM_HOJA", "DESCRIPCION", "GRUPO",
                           "ID_CONTENIDO", "ORIENTACION", "ESPECIAL"}));
    const RegistroImpresion cam = colCrearRegistroCAM();
    EXPECT_EQ(nombres(cam), (QStringList{"PX", "PY", "VALOR", "TIPO"}));
    EXPECT_EQ(cam.item(QStringLiteral("TIPO")).item(QStringLiteral("DESCRIPCION_PROPIEDAD")), u"Tipo (TXT,BMP)");
    EXPECT_EQ(colCrearRegistroDOC().item(4).item(2), u"Tipo ejemplar: (I)nt,(A)dmón,(B)orr");
    // A change to one record leaves the next one made as new.
    RegistroImpresion doc = colCrearRegistroDOC();
    strPropiedadObjeto(doc, QStringLiteral(" fecha "), QStringLiteral("01/02/2006"));
    EXPECT_EQ(strPropiedadObjeto(doc, QStringLiteral("FECHA")), u"01/02/2006");
    EXPECT_EQ(strPropiedadObjeto(colCrearRegistroDOC(), QStringLiteral("FECHA")), u"");
}

TEST(RegistrosImpresion, ALineHoldsTheTypeAndEveryPropertyQuoted)
{
    EXPECT_EQ(strLineaRegistro(QStringLiteral("CAM"), camDe(600, 900, QStringLiteral("12,50"))),
              u"CAM: PX='600' PY='900' VALOR='12,50' TIPO='TXT'");
    EXPECT_EQ(strLineaRegistro(QStringLiteral("DOC"), RegistroImpresion()), u"DOC:");
    struct Caso
    {
        QString valor, escrito;
    };
    const Caso casos[] = {
        {QStringLiteral("l'IVA"), QStringLiteral("l IVA")},
        {QStringLiteral("A\r\nB"), QStringLiteral("A  B")},
        {QStringLiteral("a:b=c"), QStringLiteral("a:b=c")},
        // A double quote would end the value when it is read back.
        {QStringLiteral("el \"Bidasoa\""), QStringLiteral("el  Bidasoa ")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(strLineaRegistro(QStringLiteral("CAM"), camDe(1, 2, c.valor)),
                  QStringLiteral("CAM: PX='1' PY='2' VALOR='") + c.escrito + QStringLiteral("' TIPO='TXT'"))
            << c.valor;
}

TEST(RegistrosImpresion, WhatIsARecordAndItsType)
{
    struct Caso
    {
        QString linea;
        bool registro;
        QString tipo, resto;
    };
    const Caso casos[] = {
        {QStringLiteral("DOC:"), true, QStringLiteral("DOC"), QString()},
        {QStringLiteral(" pag : X='1'"), true, QStringLiteral("PAG"), QStringLiteral(" X='1'")},
        {QStringLiteral(":PAG"), false, QString(), QString()},
        {QStringLiteral("PAG"), false, QString(), QString()},
        {QString(), false, QString(), QString()},
        {QStringLiteral("CAM: VALOR='10:30'"), true, QStringLiteral("CAM"), QStringLiteral(" VALOR='10:30'")},
    };
    for (const Caso &c : casos) {
        QString tipo = QStringLiteral("antes"), resto = QStringLiteral("antes");
        EXPECT_EQ(booDescomponerRegistroImpresion(c.linea, tipo, resto), c.registro) << c.linea;
        EXPECT_EQ(tipo, c.tipo) << c.linea;
        EXPECT_EQ(resto, c.resto) << c.linea;
    }
}

TEST(RegistrosImpresion, TheReaderKeepsTheFirstOfTwoNamesAndDropsAnOpenValue)
{
    qv::testing::MessageBoxRecorder boxes;
    const auto r = colObtenerValoresRegistro(QStringLiteral(" px ='1' PX='2' py='3' VALOR='abierto"));
    ASSERT_TRUE(r);
    EXPECT_EQ(nombres(*r), (QStringList{"PX", "PY"}));
    EXPECT_EQ(strPropiedadObjeto(*r, QStringLiteral("PX")), u"1");
    EXPECT_EQ(r->item(1).item(QStringLiteral("DESCRIPCION_PROPIEDAD")), u"PX");
    EXPECT_EQ(boxes.titles(), QStringList{"AgregarPropiedad"});
    // A missing property is told, and reads empty.
    boxes.clear();
    EXPECT_EQ(strPropiedadObjeto(*r, QStringLiteral("tipo")), u"");
    EXPECT_EQ(boxes.prompts(), QStringList{"No se encontró la propiedad 'tipo'."});
}

// A line that repeats the names of the line before shares that record's
// keys: what a line reads must not depend on the line read before it.
TEST(RegistrosImpresion, ALineReadsTheSameWhateverLineCameBefore)
{
    qv::testing::MessageBoxRecorder boxes;
    const QStringList lineas = {
        QStringLiteral(" PX='1' PY='2' VALOR='a' TIPO='T'"),
        QStringLiteral(" px ='1' PY= '2' VALOR='b' TIPO='T'"),
        QStringLiteral(" PX='1' PY='2' VALOR='c'"),
        QStringLiteral(" PX='1' PY='2' VALOR='d' TIPO='T' OTRA='e'"),
        QStringLiteral(" PY='2' PX='1' VALOR='f' TIPO='T'"),
        QStringLiteral(" PX='1' PX='2' VALOR='g' TIPO='T'"),
        QStringLiteral(" PX 'h' PY='2' VALOR='h' TIPO='T'"),
        QStringLiteral(" A=PX='1' PY='2' VALOR='i' TIPO='T'"),
        QStringLiteral(" PX='1' PY='2' VALOR='j' TIPO='T"),
        QStringLiteral(" ÑX='1' ñx='2'"),
    };
    // Each property's three texts and its key, and the boxes the read showed.
    const auto leer = [&](const QString &linea) {
        boxes.clear();
        const auto r = colObtenerValoresRegistro(linea);
        QStringList todo;
        for (qsizetype i = 1; r && i <= r->count(); ++i)
            todo << r->key(i) << r->item(i).item(1) << r->item(i).item(2) << r->item(i).item(3);
        return todo + boxes.titles();
    };
    for (const QString &linea : lineas) {
        colObtenerValoresRegistro(QStringLiteral(" Z='0'"));
        const QStringList solo = leer(linea);
        for (const QString &antes : lineas) {
            SCOPED_TRACE((antes + QStringLiteral(" | ") + linea).toStdString());
            colObtenerValoresRegistro(antes);
            EXPECT_EQ(leer(linea), solo);
            EXPECT_EQ(leer(linea), solo);
        }
    }
    EXPECT_EQ(leer(lineas[1]).mid(0, 4), (QStringList{"PX", "PX", "PX", "1"}));
}

// Any value, written and read back: every quote, double quote, CR and LF is
// a blank, every character outside Windows-1252 a "?", and nothing else
// changes (colons, equals signs and blanks included).
TEST(RegistrosImpresion, AnyValueReadsBackAsWritten)
{
    QRandomGenerator azar(23);
    const QString alfabeto = QStringLiteral("ab:= '\"\r\n\t€ñÑ€\u0101\u4e2d#$()");
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        QString valor;
        const int n = int(azar.bounded(12));
        for (int i = 0; i < n; ++i)
            valor += alfabeto[int(azar.bounded(alfabeto.size()))];
        const QString linea =
            qv::codec::fromAnsi(qv::codec::toAnsi(strLineaRegistro(QStringLiteral("CAM"), camDe(1, 2, valor))));
        QString tipo, resto;
        ASSERT_TRUE(booDescomponerRegistroImpresion(linea, tipo, resto));
        const auto leido = colObtenerValoresRegistro(resto);
        ASSERT_TRUE(leido);
        QString esperado = qv::codec::fromAnsi(qv::codec::toAnsi(valor));
        for (QChar &c : esperado)
            if (c == u'\'' || c == u'"' || c == u'\r' || c == u'\n')
                c = u' ';
        EXPECT_EQ(strPropiedadObjeto(*leido, QStringLiteral("VALOR")), esperado) << valor;
        EXPECT_EQ(leido->count(), 4) << valor;
    }
}

TEST(RegistrosImpresion, ANullPageCodeHoldsNullColon)
{
    EXPECT_TRUE(booPaginaNula(QStringLiteral("NULL:")));
    EXPECT_TRUE(booPaginaNula(QStringLiteral("x null:y")));
    EXPECT_FALSE(booPaginaNula(QStringLiteral("NULL")));
    EXPECT_FALSE(booPaginaNula(QStringLiteral("P01")));
}

TEST(RegistrosImpresion, ALineGoesIntoACollectionWithoutItsEnd)
{
    ListaNombres lineas;
    EXPECT_TRUE(booGenerarRegistro(nullptr, QStringLiteral("CAM"), camDe(3, 4, QStringLiteral("v")), &lineas));
    EXPECT_EQ(lineas.count(), 1);
    EXPECT_EQ(lineas.item(1), u"CAM: PX='3' PY='4' VALOR='v' TIPO='TXT'");
}

TEST(RegistrosImpresion, APageRecordWithoutItsPartsIsTold)
{
    qv::testing::MessageBoxRecorder boxes;
    PaginaImpresion pagina;
    pagina.CAMPOS.reset();
    EXPECT_EQ(strPropiedadPagina(pagina, QStringLiteral("COD_PAGINA")), u"");
    AgregarCampo(pagina, 1, 2, QStringLiteral("v"), QStringLiteral("TXT"));
    EXPECT_EQ(boxes.prompts().first(), u"No se encontró la lista de propiedades de la página.");
    EXPECT_EQ(boxes.titles().last(), u"AgregarCampo");
}

} // namespace
} // namespace gesiimg

// A page's record moved onto another, both past their inline room, again
// and again: the heap stays where it was (the target's own block is given
// back, not lost).
TEST(RegistrosImpresion, ARecordMovedOntoAnotherGivesBackTheOthersMemory)
{
    std::optional<gesiimg::PaginaImpresion> pagina = gesiimg::colCrearPagina();
    ASSERT_GT(pagina->PROPIEDADES->count(), 4);
    const auto enUso = [] { return mallinfo2().uordblks; };
    for (int i = 0; i < 100; ++i)
        pagina = gesiimg::colCrearPagina();
    const std::size_t antes = enUso();
    for (int i = 0; i < 10000; ++i)
        pagina = gesiimg::colCrearPagina();
    EXPECT_LT(enUso(), antes + 64 * 1024);
    EXPECT_EQ(pagina->PROPIEDADES->key(1), "COD_PAGINA");
}
