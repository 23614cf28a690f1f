// What the tests of the print options windows share: a Windows folder of
// their own for KWE.INI, recorded message boxes, installed printers with a
// default one, and a modal showing scripted from inside.
#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/modalscript.h"

namespace common_testing {

struct EntornoImpresion
{
    qv::testing::TempFolder carpeta;
    qv::testing::MessageBoxRecorder cajas;
    QByteArray anterior = qgetenv("QV_WINDOWS_DIR");

    explicit EntornoImpresion(QStringList impresoras = {"Impresora A", "Oficina"}, QString defecto = "Oficina")
    {
        qputenv("QV_WINDOWS_DIR", carpeta.path().toLocal8Bit());
        qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(impresoras, defecto));
    }
    ~EntornoImpresion()
    {
        qputenv("QV_WINDOWS_DIR", anterior);
        qv::printer::setPrintSystem(nullptr);
    }
};

// Shows the window named F_IMPRESORA modally and runs the step inside it; a
// step that leaves it open ends with p_Cancelar.
inline void mostrarOpciones(QDialog &p_Ventana, QAbstractButton *p_Cancelar, const std::function<void()> &p_Paso)
{
    qv::testing::ModalScript guion;
    guion.answer("F_IMPRESORA", [&](QWidget *) {
        p_Paso();
        if (p_Ventana.isVisible())
            p_Cancelar->click();
    });
    p_Ventana.exec();
    EXPECT_TRUE(guion.unanswered().isEmpty());
}

} // namespace common_testing
