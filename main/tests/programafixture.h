// The program's managers for the tests of the taxpayer and return classes,
// over the shipped reference data base and a copy of the shipped user data
// base in a folder of the test's own.
#pragma once

#include <QFile>

#include <gtest/gtest.h>

#include "common/testing/boxlines.h"
#include "main/tests/programa.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/printers.h"

namespace programa_fixture {

class ProgramaTest : public qv::testing::DatabaseTest, protected Programa
{
protected:
    void SetUp() override
    {
        strUsuario = folder.file(QStringLiteral("DUZODA06.MDB"));
        ASSERT_TRUE(QFile::copy(usuarioOriginal(), strUsuario));
        QFile::setPermissions(strUsuario, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(booIniciar(strUsuario));
        ASSERT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    }

    QStringList cajas() const { return common_testing::boxes(boxes); }

    // A copy of the shipped reference data base in a folder of its own,
    // changed by the statement and open for writing.
    qv::store::DatabaseRef referenciaCambiada(const QString &p_strCambio)
    {
        const QString ruta = folder.file(QStringLiteral("VEDIZE06_%1.MDB").arg(++lngCopias));
        if (!QFile::copy(referencia(), ruta))
            return nullptr;
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        auto db = qv::store::Database::open(ruta);
        db->execute(p_strCambio);
        return db;
    }
    // The connections of such a copy.
    std::unique_ptr<gessql::clsGestorConexSQL> conexionesCambiadas(const QString &p_strCambio)
    {
        auto db = referenciaCambiada(p_strCambio);
        gesbas::clsInterfazAlmacDAO36 almacen;
        auto otras = std::make_unique<gessql::clsGestorConexSQL>();
        if (!db || !almacen.booConectar(db->path(), false, true) || !otras->booCargarConexiones(almacen))
            return nullptr;
        return otras;
    }
    // The one box of an update that found no row: the store's.
    void esperarSinFila(const QString &p_strSentencia)
    {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Error de grabación en Base de Datos ");
        EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("No hay registro activo.\r\n\r\n") + p_strSentencia))
            << boxes.last().prompt.toStdString();
    }
    // The user data base as another connection sees it.
    qv::store::DatabaseRef otraConexion() const { return qv::store::Database::open(strUsuario); }

    QString strUsuario;
    int lngCopias = 0;
};

} // namespace programa_fixture
