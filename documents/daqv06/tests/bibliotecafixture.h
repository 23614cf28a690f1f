// The base of the library's tests: a copy of the _DA folder (the data base
// as built, since the application folder's keeps what was written into it,
// and the page images) in the test's own folder, which the start-up takes
// for the library's, and the print folders kept inside it; the library is
// shut down after each test.
#pragma once

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "documents/daqv06/principal.h"
#include "platform/store/database.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"

namespace daqv06::testing {

class BibliotecaTest : public ::testing::Test
{
protected:
    BibliotecaTest() : m_tmpdir(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder.path()));
        QDir().mkpath(folder.file("_DA/_WMF"));
        // The data base as it ships: the application folder's copy is the
        // user's and is not remade by a build.
        EXPECT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/_DA/VA06.MDB"), baseDatos()));
        QFile(baseDatos()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QDir imagenes(QStringLiteral(QV_APP_DIR "/_DA/_WMF"));
        for (const QString &f : imagenes.entryList(QDir::Files))
            QFile::copy(imagenes.filePath(f), folder.file("_DA/_WMF/" + f));
        testhooks::setCarpetaBiblioteca(folder.path());
    }
    ~BibliotecaTest() override
    {
        DescargarGestores();
        testhooks::setCarpetaBiblioteca(QString());
        if (m_tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdir);
    }
    QString baseDatos() const { return folder.file("_DA/VA06.MDB"); }
    void ejecutar(const QString &sql) const { qv::store::Database::open(baseDatos())->executeScript(sql); }
    // The print definitions of a test document PRB ("Prueba"), made anew:
    // what was defined under PRB is gone, then the script `definiciones`
    // (its pages, lists and fields) runs.
    void definirPrueba(const QString &definiciones) const
    {
        ejecutar(QStringLiteral("DELETE FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = 'PRB';"
                                "DELETE FROM MI_DEFIMP_LISTAS WHERE ID_DOCUMENTO = 'PRB';"
                                "DELETE FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = 'PRB';"
                                "DELETE FROM MI_DEFIMP_DOCUMENTOS WHERE ID_DOCUMENTO = 'PRB';"
                                "INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('PRB', 'Prueba', 'Proba', '');") +
                 definiciones);
    }

    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder boxes;

private:
    QByteArray m_tmpdir;
};

} // namespace daqv06::testing
