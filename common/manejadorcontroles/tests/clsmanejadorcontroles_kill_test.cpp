// A process killed while it saves its controls with memory leaves a whole
// INI file: every line well formed, and every control loads back a value
// some round wrote whole.
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "common/manejadorcontroles/tests/formfixture.h"
#include "platform/testing/fixtures.h"

namespace {

using manejadorcontroles::clsManejadorControles;

TEST(ManejadorMemoryKill, AProcessKilledWhileSavingLeavesAWholeFile)
{
    qv::testing::TempFolder dir;
    const QString file = dir.file("CONTROLES.INI");
    QProcess child;
    child.start(QVMANEJADOR_CHILD, {file});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("saved 5\n") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("saved 5\n")) << said.toStdString();
    child.kill(); // SIGKILL, in the middle of some round
    child.waitForFinished();

    const QByteArray bytes = qv::testing::readFile(file);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines.first(), "[Datos]\r");
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(QRegularExpression(R"(^txtDato\d+=valor \d+\r$)").match(QString::fromLatin1(lines[i])).hasMatch())
            << lines[i].toStdString();

    QWidget form;
    QList<QLineEdit *> boxes;
    for (int i = 0; i < 30; ++i) {
        boxes << new QLineEdit(&form);
        boxes.last()->setObjectName(QStringLiteral("txtDato%1").arg(i));
    }
    clsManejadorControles m;
    m.InicializarFormularioNormal(qv::ui::Window(&form));
    for (QLineEdit *box : boxes)
        m.AsignarControlConMemoria(qv::ui::Control(box), "Datos", box->objectName(), "nada");
    m.CargarControlesConMemoria(qv::ui::Window(&form), file);
    for (QLineEdit *box : boxes)
        EXPECT_TRUE(QRegularExpression(R"(^valor \d+$)").match(box->text()).hasMatch()) << box->text().toStdString();
}

} // namespace
