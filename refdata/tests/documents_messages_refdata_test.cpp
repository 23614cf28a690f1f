// Every message the attached-documents library names in its sources (a
// finding a rule records, a message it looks up by group and number) is a
// row of its data base with a text in both languages.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "refdata/tests/filas.h"

namespace {

using refdata_tests::openShipped;
using refdata_tests::rows;

// "GRV 3" for each AnadirError(3, ..., QStringLiteral("GRV") ...) and
// strMensaje(QStringLiteral("CLS"), 1, ...) of the library's sources.
QSet<QString> codigosUsados()
{
    static const QRegularExpression hallazgo(
        QString::fromLatin1(R"re(AnadirError\(\s*(\d+)\s*,[^;]*?QStringLiteral\("([A-Z]+)"\))re"));
    static const QRegularExpression consulta(
        QString::fromLatin1(R"re(strMensaje\(\s*QStringLiteral\("([A-Z]+)"\)\s*,\s*(\d+))re"));
    QSet<QString> codigos;
    const QDir carpeta(QStringLiteral(QV_DOCUMENTOS_FUENTES));
    for (const QString &nombre : carpeta.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
        QFile fuente(carpeta.filePath(nombre));
        if (!fuente.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(fuente.readAll());
        for (auto m = hallazgo.globalMatch(texto); m.hasNext();) {
            const auto encontrado = m.next();
            codigos.insert(encontrado.captured(2) + u' ' + encontrado.captured(1));
        }
        for (auto m = consulta.globalMatch(texto); m.hasNext();) {
            const auto encontrado = m.next();
            codigos.insert(encontrado.captured(1) + u' ' + encontrado.captured(2));
        }
    }
    return codigos;
}

TEST(DocumentsMessages, EveryCodeTheLibraryUsesHasBothLanguages)
{
    const QSet<QString> codigos = codigosUsados();
    // The rules' six errors and their warning, and the taken number, at least.
    for (const char *esperado : {"GRV 1", "GRV 2", "GRV 3", "GRV 4", "GRV 5", "GRV 6", "AVI 1", "CLS 1"})
        EXPECT_TRUE(codigos.contains(QString::fromLatin1(esperado))) << esperado << " not found in the sources";

    auto db = openShipped(QStringLiteral("_DA/VA06.MDB"));
    for (const QString &codigo : codigos) {
        const QStringList partes = codigo.split(u' ');
        const auto filas = rows(*db, QStringLiteral("SELECT TXT_CAS, TXT_EUS FROM MENSAJES WHERE OBJETO = '%1' AND "
                                                    "CODIGO = %2")
                                         .arg(partes.at(0), partes.at(1)));
        ASSERT_EQ(filas.size(), 1) << codigo.toStdString();
        EXPECT_FALSE(filas.at(0).at(0).trimmed().isEmpty()) << codigo.toStdString();
        EXPECT_FALSE(filas.at(0).at(1).trimmed().isEmpty()) << codigo.toStdString();
        EXPECT_NE(filas.at(0).at(0), filas.at(0).at(1)) << codigo.toStdString() << " is not translated";
    }
}

} // namespace
