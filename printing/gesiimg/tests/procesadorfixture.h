// The base of the tests of the print processor: the definitions of
// definiciones.sql in a data base of the test's own folder, the page images
// of imagenes/ with the two marks beside them, the temporary folder inside the test's folder (so every
// print folder made goes with it), and the print data as the clients build
// it: values keyed "K_" + counter, lists of rows with their totals.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

#include <unistd.h>

#include "platform/core/variant.h"
#include "platform/store/database.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/fixtures.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace gesiimg::testing {

// The fixture's page images and the two marks.
inline QString carpetaImagenes()
{
    return QStringLiteral(QV_TEST_IMAGES_DIR);
}

// The fixture's definitions and the windows' texts as the reference data
// base ships them.
inline QString guionDefiniciones()
{
    return QString::fromUtf8(qv::testing::readFile(QStringLiteral(QV_TEST_DATA_DIR "/definiciones.sql")) + '\n' +
                             qv::testing::readFile(QStringLiteral(QV_PROIMP_MESSAGES)));
}

// Values keyed "K_" + counter.
inline qv::CollectionRef valores(std::initializer_list<std::pair<int, QString>> items)
{
    qv::CollectionRef c = qv::newCollection();
    for (const auto &[contador, valor] : items)
        c->add(valor, QStringLiteral("K_") + QString::number(contador));
    return c;
}

// A list's data: its rows ("DATOS") and its totals ("TOTALES").
inline qv::CollectionRef datosLista(const QList<qv::CollectionRef> &filas, qv::CollectionRef totales)
{
    qv::CollectionRef datos = qv::newCollection();
    for (const qv::CollectionRef &fila : filas)
        datos->add(fila);
    qv::CollectionRef lista = qv::newCollection();
    lista->add(datos, QStringLiteral("DATOS"));
    lista->add(std::move(totales), QStringLiteral("TOTALES"));
    return lista;
}

// n rows of a list whose row fields have the counters given: row i holds
// "<prefix><i>" under the first counter and i under the others.
inline QList<qv::CollectionRef> filas(int n, std::initializer_list<int> contadores, const QString &prefijo)
{
    QList<qv::CollectionRef> resultado;
    for (int i = 1; i <= n; ++i) {
        qv::CollectionRef fila = qv::newCollection();
        bool primero = true;
        for (int contador : contadores) {
            fila->add(primero ? prefijo + QString::number(i) : QString::number(i),
                      QStringLiteral("K_") + QString::number(contador));
            primero = false;
        }
        resultado << fila;
    }
    return resultado;
}

// A small bitmap standing in for a barcode: bars one pixel wide every six.
inline QString crearCodigoBarras(const QString &p_strRuta)
{
    QImage codigo(240, 60, QImage::Format_Mono);
    codigo.fill(1);
    for (int x = 10; x < 230; x += 6)
        for (int y = 5; y < 55; ++y)
            codigo.setPixel(x, y, 0);
    codigo.save(p_strRuta, "BMP");
    return p_strRuta;
}

// The fixture document through a mode processor: the administration's page
// with its list over two annex pages (and the barcode picture given), the
// taxpayer's page, a listing of two pages, a page printed twice for its
// lists, a page of DETALLE sublists and a page of free annex values: ten
// pages in all, the document ended.
inline void imprimirDocumento(ClsProcesadorImpresion &p_objModo, const QString &p_strCodigoBarras)
{
    const qv::CollectionRef datos =
        valores({{1, "GARCÍA LÓPEZ, ANA"}, {2, "1.234,50"}, {3, "l'IVA"}, {9, p_strCodigoBarras}});
    qv::Collection listas;
    listas.add(datosLista(filas(9, {20, 21}, QStringLiteral("FILA")), valores({{22, "45"}})), QStringLiteral("L1"));
    p_objModo.booImprimirPagina_y_Anexos(QStringLiteral("D01"), *datos, listas, false);
    p_objModo.ImprimirPagina(*datos, QStringLiteral("D02"), QStringLiteral("Contribuyente"), false, qv::Collection());

    qv::CollectionRef listado = qv::newCollection();
    for (const qv::CollectionRef &fila : filas(12, {30, 31}, QStringLiteral("R")))
        listado->add(fila);
    qint32 salto = 250;
    p_objModo.MAC_ImprimirListado(*datos, *listado, QStringLiteral("D03"), 10, QStringLiteral("Listado"), salto);

    qv::Collection copias;
    copias.add(datosLista(filas(5, {40, 41}, QStringLiteral("S")), valores({{42, "15"}})), QStringLiteral("S1"));
    copias.add(datosLista(filas(2, {43}, QStringLiteral("T")), valores({})), QStringLiteral("S3"));
    p_objModo.booImprimirPagina_y_Anexos(QStringLiteral("O01"), *valores({{1, "el \"Bidasoa\""}}), copias, false);

    qv::CollectionRef sublistas = qv::newCollection();
    sublistas->add(datosLista(filas(2, {50}, QStringLiteral("A")), valores({{51, "TA"}})));
    sublistas->add(datosLista(filas(1, {50}, QStringLiteral("B")), valores({{51, "TB"}})));
    qv::Collection detalle;
    detalle.add(sublistas, QStringLiteral("S2"));
    p_objModo.ImprimirPagina(*valores({}), QStringLiteral("O02"), QStringLiteral("Sublistas"), false, detalle);

    qv::Collection anexo;
    qv::CollectionRef item = qv::newCollection();
    for (const auto &[clave, valor] : {std::pair{"K_PX", "500"}, std::pair{"K_PY", "700"}, std::pair{"K_ALIN", "C"},
                                       std::pair{"K_LON", "7"}, std::pair{"K_TIP", "T"}, std::pair{"K_VALOR", "libre"}})
        item->add(QString::fromLatin1(valor), QString::fromLatin1(clave));
    anexo.add(item);
    p_objModo.COL_ImprimirAnexo(anexo, QStringLiteral("D9A"));
    p_objModo.FinalizarDocumento();
}

class ProcesadorTest : public qv::testing::DatabaseTest
{
protected:
    ProcesadorTest() : m_tmpdir(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder.path()));
        db = qv::store::Database::open(databaseFile(QStringLiteral("IMPRESOS.MDB"), guionDefiniciones()));
    }
    ~ProcesadorTest() override
    {
        if (m_tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdir);
    }

    std::shared_ptr<ClsProcesadorImpresion> iniciar(const QString &idioma = QStringLiteral("C"),
                                                    const QString &documento = QString(), qint32 revision = 0,
                                                    const QString &imagenes = carpetaImagenes())
    {
        auto pi = std::make_shared<ClsProcesadorImpresion>();
        if (!pi->booIniciar(db, idioma, documento, imagenes, QStringLiteral(" va06 "), 1, 3, revision,
                            QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("MI_DEFIMP_PAGINAS"),
                            QStringLiteral("MI_DEFIMP_CAMPOS"), QStringLiteral("MI_DEFIMP_LISTAS"),
                            QStringLiteral("MI_MENSAJES_PROIMP")))
            return nullptr;
        return pi;
    }

    // The base of the print folders of this test.
    QString base() const { return QDir(folder.path()).filePath(QStringLiteral("KWE-") + QString::number(::geteuid())); }

    qv::store::DatabaseRef db;

private:
    QByteArray m_tmpdir;
};

} // namespace gesiimg::testing
