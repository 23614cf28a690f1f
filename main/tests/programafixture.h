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
    // The user data base as another connection sees it.
    qv::store::DatabaseRef otraConexion() const { return qv::store::Database::open(strUsuario); }

    QString strUsuario;
};

} // namespace programa_fixture
