// The filing job's operations for a filing run: the start of the print
// module (no shell, its exit told), the text viewer, and the payment-form
// boxes.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "filing/gespre/clsgespresentacion.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/modalscript.h"

namespace {

using gespre::clsGesPresentacion;

// Runs the job's operations that reach outside it: a child process, a text window and message
// boxes. The fixture writes a small shell script as the print module, which notes the arguments it
// received and then ends as the test asks. Windows and boxes are answered by scripts set up before
// the call, because the call does not return until they are closed.
class Ejecucion : public ::testing::Test
{
protected:
    // A stand-in print module in a folder whose name has blanks and a quote:
    // it notes its arguments one a line, then runs the given shell text.
    QString modulo(const QByteArray &p_fin)
    {
        const QString carpeta = folder.file("Mis programas/Gestor \"847\"/ModImp");
        QDir().mkpath(carpeta);
        const QString programa = carpeta + "/QVM84706";
        QFile f(programa);
        f.open(QIODevice::WriteOnly);
        // The arguments go to a file beside the script, one a line, so an argument split at its
        // blanks would show up as several lines.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n" +
                p_fin + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return programa;
    }

    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder boxes;
    clsGesPresentacion job;
};

TEST_F(Ejecucion, ThePrintModuleGetsItsOneArgumentWholeAndItsEndIsTold)
{
    const QString parametros = folder.file("Temp con blancos/par'ams 1.txt");
    struct Caso
    {
        QByteArray fin;
        bool resultado;
        int estado;
    };
    // A process killed by a signal has no exit code of its own, and its state is told as -1.
    const QList<Caso> casos = {{"exit 0", true, 0}, {"exit 1", false, 1}, {"kill -9 $$", false, -1}};
    for (const Caso &c : casos) {
        const QString programa = modulo(c.fin);
        // No case expects 99, so a state that was not filled in would be noticed.
        int estado = 99;
        EXPECT_EQ(job.booLlamarModuloImpresion(programa, {parametros}, &estado), c.resultado) << c.fin.data();
        EXPECT_EQ(estado, c.estado) << c.fin.data();
        QFile args(QFileInfo(programa).path() + "/args.txt");
        ASSERT_TRUE(args.open(QIODevice::ReadOnly));
        // The path holds blanks and a single quote; it must arrive as one line with both intact.
        EXPECT_EQ(QString::fromUtf8(args.readAll()), parametros + "\n");
    }
    EXPECT_EQ(boxes.count(), 0);
    // Nothing to start succeeds; a program that is not there is told.
    EXPECT_TRUE(job.booLlamarModuloImpresion("   ", {}));
    // Starts at 0, the value of success, so the -1 below must come from the call.
    int estado = 0;
    EXPECT_FALSE(job.booLlamarModuloImpresion(folder.file("no/such/QVM84706"), {parametros}, &estado));
    EXPECT_EQ(estado, -1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "booLanzarProceso");
}

TEST_F(Ejecucion, TheViewerShowsTheFileUntilTheUserClosesIt)
{
    const QString fichero = folder.write("errores 1.txt", "GRV;1;Falta el NIF\r\nAVI;2;Revise la fecha\r\n");
    QString mostrado;
    qv::testing::ModalScript script;
    // The text is read before the dialog is rejected, while its widgets are still there to ask.
    script.answer("F_MOSTRAR", [&](QWidget *w) {
        mostrado = w->findChild<QPlainTextEdit *>("txtMensajes")->toPlainText();
        static_cast<QDialog *>(w)->reject();
    });
    job.booMostrarFichero(fichero);
    EXPECT_EQ(mostrado.split('\n', Qt::SkipEmptyParts), QStringList({"GRV;1;Falta el NIF", "AVI;2;Revise la fecha"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Ejecucion, ThePaymentFormBoxesSayTheCountsAndTellACancel)
{
    // Starts as true so that the call has to clear it, even with both counts at zero.
    bool cancelado = true;
    job.MostrarMensajeDomiciliacionCartaPago(0, 0, cancelado, nullptr);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(boxes.count(), 1) << "the missing title only: no box of counts";
    boxes.clear();
    // The text set must be in the collection before a text can be added to it by language; with no
    // such text the counts box would not appear, as in the first call.
    job.objGestorMensajes->colMensajes.add(gesmsg::TextosMensaje(), "M_MENSAJE1");
    job.objGestorMensajes->colMensajes.item("M_MENSAJE1").add("Domiciliadas: ", "C");
    boxes.script({qv::vbCancel});
    QWidget ventana;
    ventana.show();
    bool visibleDurante = true;
    // The window's state is sampled while the counts box is up. Other boxes, such as the one for
    // the missing title, are passed over by the prompt check.
    boxes.whileShown([&](const qv::MessageBoxRequest &r) {
        if (r.prompt.startsWith("Domiciliadas"))
            visibleDurante = ventana.isVisible();
    });
    job.MostrarMensajeDomiciliacionCartaPago(3, 0, cancelado, &ventana);
    EXPECT_TRUE(cancelado);
    // Only the count that is not zero gets a line: 3 and 0 give a single one.
    EXPECT_EQ(boxes.last().prompt, "Domiciliadas: 3\r\n");
    EXPECT_FALSE(visibleDurante);
    // The window hidden for the box is shown again even though the user cancelled.
    EXPECT_TRUE(ventana.isVisible());
    // Outside the selection screen nothing is brought forward.
    job.ActivarFormularioSeleccion();
    job.booActivarFormularioSeleccion();
}

} // namespace
