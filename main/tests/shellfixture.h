// What the shell's tests share: a temporary folder taken as the application
// folder, a Windows folder of its own inside it, and the boxes shown.
#pragma once

#include <QDir>

#include <ostream>

#include <gtest/gtest.h>

#include "common/testing/boxlines.h"
#include "main/testhooks.h"
#include "platform/core/profile.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

namespace tolve::testing {

class ShellTest : public ::testing::Test
{
protected:
    ShellTest() : m_oldWindows(qgetenv("QV_WINDOWS_DIR"))
    {
        app = folder.file(QStringLiteral("Aplicación"));
        windows = folder.file(QStringLiteral("Windows"));
        QDir().mkpath(app);
        QDir().mkpath(windows);
        qputenv("QV_WINDOWS_DIR", windows.toUtf8());
        testhooks::setCarpetaAplicacion(app);
    }
    ~ShellTest() override
    {
        testhooks::setCarpetaAplicacion({});
        if (m_oldWindows.isEmpty())
            qunsetenv("QV_WINDOWS_DIR");
        else
            qputenv("QV_WINDOWS_DIR", m_oldWindows);
    }
    QStringList boxes() const { return common_testing::boxes(recorder); }
    // Writes a file of the application folder.
    QString writeApp(const QString &name, const QByteArray &bytes) const
    {
        return folder.write(QStringLiteral("Aplicación/") + name, bytes);
    }

    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder recorder;
    QString app, windows;

private:
    QByteArray m_oldWindows;
};

} // namespace tolve::testing
