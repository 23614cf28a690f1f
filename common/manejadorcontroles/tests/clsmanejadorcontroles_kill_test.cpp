// A process killed while it saves its controls with memory leaves a whole
// INI file: every line well formed, and every control loads back a value
// some round wrote whole.
#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "common/manejadorcontroles/tests/formfixture.h"
#include "common/testing/killtest.h"
#include "platform/testing/fixtures.h"

namespace {

using common_testing::killWhileWriting;
using manejadorcontroles::clsManejadorControles;

TEST(ManejadorMemoryKill, AProcessKilledWhileSavingLeavesAWholeFile)
{
    qv::testing::TempFolder dir;
    const QString file = dir.file("CONTROLES.INI");
    QList<QByteArray> lines;
    ASSERT_NO_FATAL_FAILURE(killWhileWriting(QVMANEJADOR_CHILD, file, "saved 5\n", lines));
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines.first(), "[Datos]");
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(QRegularExpression(R"(^txtDato\d+=valor \d+$)").match(QString::fromLatin1(lines[i])).hasMatch())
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
