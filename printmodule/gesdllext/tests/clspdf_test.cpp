// The barcode images of a data file read back by zxing-cpp: the symbols hold
// exactly the compressed bytes, whose explode is the control record followed
// by the data. A run that fails, however it fails, leaves nothing in the
// temporary folder; a run that succeeds hands over images of their owner
// alone; the options of KWE.INI and the debug log work as the system's.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

#include "common/qlm_fini.h"
#include "common/testing/boxlines.h"
#include "platform/core/codec.h"
#include "platform/core/vberror.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/oracles.h"
#include "printmodule/gesdllext/clspdf.h"
#include "printmodule/gesdllext/clspdf_testhooks.h"
#include "printmodule/gesdllext/dcl.h"
#include "printmodule/gesdllext/tests/carpetas.h"

using gesdllext::clsPDF;
using gesdllext_testing::Carpetas;
using gesdllext_testing::modeOf;

namespace {

// A return's barcode data: one record of text and amounts a line.
QByteArray datos(int lineas, quint32 semilla = 1)
{
    // The fixed seed makes the same count give the same bytes, so a test can call datos(6) again
    // for the expected content. The number keeps eight digits: 10000000 plus at most 89999998.
    QRandomGenerator g(semilla);
    QByteArray b;
    for (int i = 0; i < lineas; ++i)
        b += "847 2006 1T " + QByteArray::number(10000000 + g.bounded(89999999)) + "Z ETXEBERRIA AGIRRE BEGONA " +
             QByteArray::number(g.bounded(1000000)) + "," + QByteArray::number(g.bounded(100)) + "\r\n";
    return b;
}

// Must run before an instance's first booGenerar, because an instance keeps the options it read
// then. It returns void, as ASSERT_TRUE requires, and a failure leaves only this helper, not the
// test.
void opcion(const Carpetas &c, const char *clave, const char *valor)
{
    ASSERT_TRUE(
        QLM_FINI::INI_EscribirString(c.kweIni(), QStringLiteral("PDF"), QLatin1String(clave), QLatin1String(valor)));
}

// What the images of a run hold, joined in the order of their sequence.
QByteArray leidos(const clsPDF &pdf)
{
    // Each symbol carries one piece of a single compressed stream together with its place in the
    // sequence. One unreadable image makes the whole result empty rather than a stream with a hole
    // in it.
    QList<qv::oracles::Pdf417Reading> symbols;
    for (qint16 n = 1; n <= pdf.intNum_Bloques(); ++n) {
        const auto read = qv::oracles::readPdf417(qv::testing::readFile(pdf.strNF_Bloque(n).asString()));
        if (!read)
            return {};
        symbols << *read;
    }
    // The pieces are joined by the index stored in the symbol, not by the number of the image,
    // since explode needs the bytes in their original order.
    std::sort(symbols.begin(), symbols.end(), [](const auto &a, const auto &b) { return a.index < b.index; });
    QByteArray joined;
    for (const auto &s : symbols)
        joined += s.bytes;
    return joined;
}

// A stream that cannot be exploded becomes a recognizable text, so the comparison fails and shows
// it, where reading an empty optional would be undefined.
QByteArray explotado(const QByteArray &stream)
{
    return gesdllext::dcl::explode(std::span<const char>(stream.constData(), std::size_t(stream.size())))
        .value_or(QByteArray("<not a stream>"));
}

} // namespace

// Runs the whole path and undoes it: booGenerar writes the images, leidos joins what they hold,
// explotado expands it, and the result must be 100 characters of control record and then the data
// unchanged.
TEST(clsPDF, TheImagesHoldTheCompressedRecordAndData)
{
    Carpetas c;
    qv::testing::MessageBoxRecorder boxes;
    struct Case
    {
        int lineas, bloques;
        bool enMemoria; // the data given in memory, not as a file
    };
    // Six lines fit one symbol, 400 need several and are allowed up to 20, and the last case
    // repeats the small one with the bytes handed over directly.
    for (const auto &[lineas, bloques, enMemoria] : {Case{6, 1, false}, Case{400, 20, false}, Case{6, 1, true}}) {
        SCOPED_TRACE(testing::Message() << lineas << (enMemoria ? " lines in memory" : " lines"));
        const QByteArray data = datos(lineas);
        const QString fuente = c.write(QStringLiteral("KWEPDF.TXT"), data);
        clsPDF pdf;
        // Images are handed over here, not deleted with the instance, so the test has to remove
        // them itself at the end of each pass.
        pdf.setBooBorrarBMPsCreados(false);
        pdf.setIntNum_Maximo_Bloques(qint16(bloques));
        pdf.setIntFormato(24);
        if (enMemoria) {
            // The path is given first to show that setBytOrigen replaces it. Deleting the file
            // then proves that the run takes the bytes from memory.
            pdf.setStrNF_Origen(fuente);
            pdf.setBytOrigen(data);
            EXPECT_EQ(pdf.strNF_Origen(), QString());
            QFile::remove(fuente);
        } else {
            pdf.setStrNF_Origen(QStringLiteral("  ") + fuente + QStringLiteral(" "));
            EXPECT_EQ(pdf.strNF_Origen(), fuente);
        }
        // Starts false so that the true expected after the run can only have been set by
        // booGenerar.
        bool generarRC = false;
        ASSERT_TRUE(pdf.booGenerar(generarRC));
        EXPECT_TRUE(generarRC);
        EXPECT_TRUE(pdf.booGenerado());
        EXPECT_EQ(pdf.intError(), 0);
        EXPECT_EQ(pdf.intContador(), 0);
        if (bloques == 1) {
            EXPECT_EQ(pdf.intNum_Bloques(), 1);
        } else {
            EXPECT_GT(pdf.intNum_Bloques(), 1) << "the data needs a sequence";
        }
        const QByteArray restored = explotado(leidos(pdf));
        // The size is asserted first: without the full 100 bytes of record the two cuts below
        // would compare the wrong parts.
        ASSERT_EQ(restored.size(), data.size() + 100);
        // The data file is written again because the case in memory deleted it, and
        // strRegistroControl reads the file to make its counts.
        EXPECT_EQ(restored.left(100),
                  pdf.strRegistroControl(QStringLiteral("A1"), c.write(QStringLiteral("KWEPDF.TXT"), data)).toLatin1());
        EXPECT_EQ(restored.mid(100), data);
        // Handed over: images of their owner alone, in the temporary folder.
        QStringList images;
        for (qint16 n = 1; n <= pdf.intNum_Bloques(); ++n) {
            const QString image = pdf.strNF_Bloque(n).asString();
            EXPECT_EQ(qv::testing::readFile(image).left(2), "BM");
            EXPECT_EQ(modeOf(image), 0600u);
            images << QFileInfo(image).fileName();
        }
        // The two lists are compared position by position, so the names, gathered in block order,
        // are sorted first.
        images.sort();
        EXPECT_EQ(c.inTmp(), images) << "nothing but the images is left";
        // Blocks are numbered from 1 to intNum_Bloques; a number on either side of that range
        // gives an empty value, not an error.
        EXPECT_TRUE(pdf.strNF_Bloque(0).isEmpty());
        EXPECT_TRUE(pdf.strNF_Bloque(qint16(pdf.intNum_Bloques() + 1)).isEmpty());
        // Without this the next pass would find these images in the folder and its exact
        // comparison would fail.
        for (const QString &image : images)
            QFile::remove(c.tmp() + u'/' + image);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Takes a run through failures it detects itself and through exceptions thrown at each named step.
// Either way booGenerar returns False with a code, reports no blocks, and the temporary folder is
// empty both before and after the instance is destroyed.
TEST(clsPDF, AFailedRunLeavesNothingOfItselfAndReturnsFalse)
{
    Carpetas c;
    struct Case
    {
        const char *name;
        // Null throws nothing; otherwise the text must equal a step name that booGenerar passes to
        // the hook, or the run would succeed and the case fail.
        const char *throwAt;  // a run-time failure at this step
        qint16 format = 24;   // intFormato
        int lines = 6;        // lines of data
        bool missing = false; // the data file is not there
        rlim_t limit = 0;     // a size past which writes fail
        qint16 expectedError;
    };
    // The first four cases end in a code of their own, while a throw at any step ends in
    // kErrorEjecucion. The 400 lines need several symbols and the loop allows one; the limit of
    // 3000 bytes is too small for the image.
    const Case cases[] = {
        {"no data file", nullptr, 24, 6, true, 0, clsPDF::kErrorRegistroControl},
        {"no columns", nullptr, 0, 6, false, 0, clsPDF::kErrorFilasColumnas},
        {"two symbols needed, one allowed", nullptr, 24, 400, false, 0, clsPDF::kErrorBloques},
        {"an image cannot be written", nullptr, 24, 6, false, 3000, clsPDF::kErrorImagen},
        {"failure making the record", "registro", 24, 6, false, 0, clsPDF::kErrorEjecucion},
        {"failure compressing", "compresion", 24, 6, false, 0, clsPDF::kErrorEjecucion},
        {"failure encoding", "codificacion", 24, 6, false, 0, clsPDF::kErrorEjecucion},
        {"failure writing an image", "imagen", 24, 6, false, 0, clsPDF::kErrorEjecucion},
    };
    // The hook's lambda captures nothing, so the step that is to fail reaches it through a static
    // variable.
    static const char *throwAt = nullptr;
    // Called with the name of each step before it is taken. The exception has to be caught inside
    // booGenerar, since the test expects a False result and not a throw.
    gesdllext::pruebas::g_antesDePaso = [](const char *paso) {
        if (throwAt && std::strcmp(paso, throwAt) == 0)
            throw qv::VbError::pathFileAccess();
    };
    // Both settings are tried because a failed run must clear its images even when a successful
    // one would have handed them over.
    for (bool borrar : {false, true}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(testing::Message() << k.name << (borrar ? ", images deleted" : ", images handed over"));
            const QString fuente = c.write(QStringLiteral("KWEPDF.TXT"), datos(k.lines));
            if (k.missing)
                QFile::remove(fuente);
            // Declared outside the inner block so that it also records boxes shown while the
            // instance is being destroyed.
            qv::testing::MessageBoxRecorder boxes;
            {
                clsPDF pdf;
                pdf.setBooBorrarBMPsCreados(borrar);
                pdf.setIntFormato(k.format);
                pdf.setIntNum_Maximo_Bloques(1);
                pdf.setStrNF_Origen(fuente);
                throwAt = k.throwAt;
                bool generarRC = false;
                bool result;
                {
                    // The limit exists only for the case that asks for one, and ends with this
                    // block, so neither writing the data file nor the checks that follow are
                    // subject to it.
                    std::optional<qv::testing::FileSizeLimit> limit;
                    if (k.limit)
                        limit.emplace(k.limit);
                    result = pdf.booGenerar(generarRC);
                }
                // Disarmed before the checks, so that nothing done after the run, the release
                // included, can throw through the hook.
                throwAt = nullptr;
                EXPECT_FALSE(result);
                EXPECT_FALSE(pdf.booGenerado());
                EXPECT_EQ(pdf.intError(), k.expectedError);
                EXPECT_EQ(pdf.intNum_Bloques(), 0);
                EXPECT_TRUE(pdf.strNF_Bloque(1).isEmpty());
                EXPECT_EQ(c.inTmp(), QStringList()) << "after the run";
            }
            EXPECT_EQ(c.inTmp(), QStringList()) << "after the release";
            // Only the thrown failures are required to show a box; the others are told by their
            // code alone as far as this test asks.
            if (k.throwAt) {
                ASSERT_GE(boxes.count(), 1);
                EXPECT_EQ(boxes.last().title, QStringLiteral("Generar PDF"));
            }
        }
    }
    // The hook is global to the process and would otherwise still be called by the tests that run
    // after this one.
    gesdllext::pruebas::g_antesDePaso = nullptr;
}

// A largest number of symbols of 0 or fewer allows none, even for data that
// fits one: error 30, no image, False; 1 allows the one symbol.
TEST(clsPDF, NoSymbolIsAllowedBelowOneBlock)
{
    Carpetas c;
    const QString fuente = c.write(QStringLiteral("KWEPDF.TXT"), datos(6));
    // The data is the same each time, so only the allowed number decides: 0 and -1 give
    // kErrorBloques, 1 gives the image.
    for (const qint16 bloques : {qint16(0), qint16(-1), qint16(1)}) {
        qv::testing::MessageBoxRecorder boxes;
        clsPDF pdf;
        pdf.setBooBorrarBMPsCreados(false);
        pdf.setIntFormato(24);
        pdf.setIntNum_Maximo_Bloques(bloques);
        pdf.setStrNF_Origen(fuente);
        bool rc = false;
        EXPECT_EQ(pdf.booGenerar(rc), bloques == 1) << bloques;
        EXPECT_EQ(pdf.intError(), bloques == 1 ? 0 : clsPDF::kErrorBloques) << bloques;
        EXPECT_EQ(pdf.intNum_Bloques(), bloques == 1 ? 1 : 0) << bloques;
        EXPECT_EQ(c.inTmp().size(), bloques == 1 ? 1 : 0) << bloques;
        EXPECT_EQ(boxes.count(), 0);
        pdf.Borrar();
        // Whatever Borrar leaves is removed, so that the count of files in the next pass starts
        // from none.
        for (const QString &f : c.inTmp())
            QFile::remove(c.tmp() + u'/' + f);
    }
}

// A second run of one instance makes its image under a new name: a link
// planted at the name the first run's image freed (the temporary folder is
// everybody's) is neither followed nor touched.
TEST(clsPDF, ASecondRunNeverReusesTheNameTheFirstFreed)
{
    Carpetas c;
    const QString fuente = c.write(QStringLiteral("KWEPDF.TXT"), datos(6));
    const QString outside = c.write(QStringLiteral("outside"), "untouched");
    clsPDF pdf;
    // Deleting images is left at its default, on, which is what makes Borrar free the name below.
    pdf.setIntFormato(24);
    pdf.setStrNF_Origen(fuente);
    EXPECT_EQ(c.inTmp(), QStringList()) << "nothing is reserved before a run";
    bool rc;
    ASSERT_TRUE(pdf.booGenerar(rc));
    const QStringList imagen = c.inTmp();
    ASSERT_EQ(imagen.size(), 1);
    const QString nombre = c.tmp() + u'/' + imagen.first();
    pdf.Borrar();
    ASSERT_FALSE(QFileInfo::exists(nombre));
    // The link takes the very name the first image had. Had the second run opened that name again,
    // its image would have been written through the link into the outside file.
    ASSERT_TRUE(QFile::link(outside, nombre));
    ASSERT_TRUE(pdf.booGenerar(rc));
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
    EXPECT_TRUE(QFileInfo(nombre).isSymLink()) << "the freed name is not the new run's";
    // The new image is also read back, so avoiding the link did not cost the run its result.
    EXPECT_EQ(explotado(leidos(pdf)).mid(100), datos(6));
}

// An instance that reuses its images writes every run's image over the last
// run's, at one name of its owner's alone, and its release deletes it; a
// link put at that name is neither followed nor touched (the next image
// takes a new name), in a folder only its owner can write to or in one
// everybody can.
TEST(clsPDF, AnInstanceThatReusesItsImagesWritesThemOverTheLastRunsAndNeverThroughALink)
{
    // Mode 0700 is a folder only its owner can write to; 01777 is open to everybody with the
    // sticky bit, like a shared temporary folder. What is expected of names and inodes below
    // depends on which one it is.
    for (const mode_t carpeta : {mode_t(0700), mode_t(01777)}) {
        Carpetas c;
        ASSERT_EQ(::chmod(QFile::encodeName(c.tmp()).constData(), carpeta), 0);
        const QString outside = c.write(QStringLiteral("outside"), "untouched");
        QString nombre;
        {
            clsPDF pdf;
            // Deletion is turned off, yet the folder must be empty after the release: with reuse
            // on, the images stay the instance's own to delete.
            pdf.setBooBorrarBMPsCreados(false);
            pdf.setBooReutilizarImagenes(true);
            pdf.setIntFormato(24);
            bool rc;
            // The longer data goes first, so that an image written over it without being cut to
            // size would still hold bytes of the old one.
            pdf.setBytOrigen(datos(12));
            ASSERT_TRUE(pdf.booGenerar(rc));
            nombre = pdf.strNF_Bloque(1).toString();
            struct stat antes, despues;
            ASSERT_EQ(::stat(QFile::encodeName(nombre).constData(), &antes), 0);
            pdf.setBytOrigen(datos(6));
            ASSERT_TRUE(pdf.booGenerar(rc));
            EXPECT_EQ(pdf.strNF_Bloque(1).toString(), nombre) << carpeta;
            EXPECT_EQ(c.inTmp().size(), 1) << carpeta;
            EXPECT_EQ(explotado(leidos(pdf)).mid(100), datos(6)) << "no tail of the longer image";
            EXPECT_EQ(modeOf(nombre), 0600u);
            ASSERT_EQ(::stat(QFile::encodeName(nombre).constData(), &despues), 0);
            // The same inode shows that the file was rewritten in place. In the shared folder only
            // the name has to stay, so the file under it may be a new one.
            if (carpeta == 0700) {
                EXPECT_EQ(despues.st_ino, antes.st_ino) << "written over, not made anew";
            }

            // Deleted meanwhile: made again at its name.
            QFile::remove(nombre);
            ASSERT_TRUE(pdf.booGenerar(rc));
            EXPECT_EQ(pdf.strNF_Bloque(1).toString(), nombre);
            EXPECT_EQ(explotado(leidos(pdf)).mid(100), datos(6));

            // The image is deleted and a link to the outside file put at the remembered name,
            // which is the one the instance would otherwise write to again.
            ASSERT_TRUE(QFile::remove(nombre));
            ASSERT_TRUE(QFile::link(outside, nombre));
            ASSERT_TRUE(pdf.booGenerar(rc));
            EXPECT_EQ(qv::testing::readFile(outside), "untouched") << carpeta;
            const QString otro = pdf.strNF_Bloque(1).toString();
            // In the private folder the run moves to another name and leaves the link there. In
            // the shared one it may keep the name, provided that what stands there afterwards is a
            // file and no longer the link.
            if (carpeta == 0700) {
                EXPECT_NE(otro, nombre);
                EXPECT_TRUE(QFileInfo(nombre).isSymLink());
            } else {
                EXPECT_FALSE(QFileInfo(otro).isSymLink()) << "the link replaced as a name";
            }
            EXPECT_EQ(explotado(leidos(pdf)).mid(100), datos(6));
            // In the private folder this removes the planted link, which is not the instance's to
            // delete and would spoil the check for an empty folder. Otherwise it may remove the
            // image itself, and the release must cope with that.
            QFile::remove(nombre);
        }
        EXPECT_EQ(c.inTmp(), QStringList()) << "the release deletes the images" << carpeta;
        EXPECT_EQ(qv::testing::readFile(outside), "untouched");
    }
}

// Follows an instance through three lives: given a source and never run, run twice and released,
// and emptied with Borrar while still alive. Each must leave the temporary folder empty.
TEST(clsPDF, WhatAnInstanceKeepsGoesWithItsReleaseOrBorrar)
{
    Carpetas c;
    const QString fuente = c.write(QStringLiteral("KWEPDF.TXT"), datos(6));
    {
        // A source given and never run: nothing of it is in the folder.
        clsPDF pdf;
        // Giving a source is enough for booIniciado to hold; no file is made until booGenerar
        // runs.
        pdf.setStrNF_Origen(fuente);
        EXPECT_TRUE(pdf.booIniciado());
        EXPECT_EQ(c.inTmp(), QStringList());
    }
    EXPECT_EQ(c.inTmp(), QStringList());
    {
        clsPDF pdf; // images deleted by default
        pdf.setIntFormato(24);
        pdf.setStrNF_Origen(fuente);
        bool rc;
        ASSERT_TRUE(pdf.booGenerar(rc));
        EXPECT_EQ(c.inTmp().size(), 1) << "the image";
        // A second run over the same source replaces the first one's image.
        ASSERT_TRUE(pdf.booGenerar(rc));
        EXPECT_EQ(c.inTmp().size(), 1);
    }
    EXPECT_EQ(c.inTmp(), QStringList());
    {
        clsPDF pdf;
        pdf.setIntFormato(24);
        pdf.setStrNF_Origen(fuente);
        bool rc;
        ASSERT_TRUE(pdf.booGenerar(rc));
        // Set to a value other than 0 so that the reset by Borrar can be seen.
        pdf.setIntContador(5);
        pdf.Borrar();
        EXPECT_EQ(pdf.intContador(), 0);
        EXPECT_EQ(pdf.intNum_Bloques(), 0);
        EXPECT_EQ(c.inTmp(), QStringList());
        // Blanks change nothing, and the source stays given.
        pdf.setStrNF_Origen(QStringLiteral("   "));
        EXPECT_EQ(pdf.strNF_Origen(), QString());
        EXPECT_TRUE(pdf.booIniciado());
    }
    // Before any source, a run does nothing and says nothing.
    clsPDF nada;
    // The argument comes back true although nothing was generated and no error code is set, so a
    // caller can tell this case only by the False result.
    bool rc = false;
    EXPECT_FALSE(nada.booGenerar(rc));
    EXPECT_TRUE(rc);
    EXPECT_EQ(nada.intError(), 0);
    EXPECT_FALSE(QFileInfo::exists(c.windows() + QStringLiteral("/Kwe.log")));
}

// Sets every option away from its plain form, some in lower case, and follows their effect into
// the record, the two copies and the log, then shows how long an instance holds on to them.
TEST(clsPDF, TheOptionsOfKweIni)
{
    Carpetas c;
    const QByteArray data = datos(8);
    const QString fuente = c.write(QStringLiteral("KWEPDF.TXT"), data);
    opcion(c, "Debug", "s");
    opcion(c, "GenerarRC", "N");
    opcion(c, "TipoRC", "a0");
    opcion(c, "CopiaRC", "S");
    // Copies of an earlier run that others could read are replaced by ones
    // of their owner alone.
    const QString sin = c.windows() + QStringLiteral("/KWEPDF_SIN_RC.TXT");
    const QString con = c.windows() + QStringLiteral("/KWEPDF_CON_RC.TXT");
    for (const QString &copia : {sin, con}) {
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier run's copy");
        f.close();
        // Readable by group and others on purpose: writing over an existing file keeps its mode,
        // so the 0600 expected below would fail unless the run replaced the file or narrowed its
        // mode.
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    clsPDF pdf;
    pdf.setBooBorrarBMPsCreados(false);
    pdf.setIntFormato(24);
    pdf.setStrNF_Origen(fuente);
    bool generarRC = false;
    ASSERT_TRUE(pdf.booGenerar(generarRC));
    EXPECT_TRUE(generarRC) << "the record is made whatever GenerarRC says";
    const QByteArray restored = explotado(leidos(pdf));
    // The type is at positions 9 and 10 of the record, in upper case although the option was
    // written "a0".
    EXPECT_EQ(restored.left(11), "KWEVORSTAA0");
    EXPECT_EQ(restored.mid(100), data);

    // The copies, of their owner alone, in the Windows folder.
    EXPECT_EQ(qv::testing::readFile(sin), data);
    EXPECT_EQ(qv::testing::readFile(con), restored);
    EXPECT_EQ(modeOf(sin), 0600u);
    EXPECT_EQ(modeOf(con), 0600u);

    // The log is in the ANSI code page with CR LF ends, so it is decoded before its accented
    // letters can be compared.
    const QStringList log = qv::codec::fromAnsi(qv::testing::readFile(c.windows() + QStringLiteral("/Kwe.log")))
                                .split(QStringLiteral("\r\n"));
    // Fifteen entries are read below: the heading at 0, nine fixed ones at 1 to 9, the compressed
    // size at 10 and four more at 11 to 14. Fewer would make the indexing run past the end.
    ASSERT_GE(log.size(), 15);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Proceso de codificación iniciado a las \\d\\d:\\d\\d:\\d\\d del "
                                                  "día \\d\\d/\\d\\d/\\d{4}\\.$"))
                    .match(log[0])
                    .hasMatch())
        << log[0].toStdString();
    const QStringList expected = {
        QString(),
        QStringLiteral("  Generación de registro de control (RC): Sí."),
        QStringLiteral("  Tipo de RC: A0"),
        QStringLiteral("  Generación del RC: Ok"),
        QStringLiteral("  RC agregado correctamente."),
        QStringLiteral("    Tamaño del fichero original:   %1 bytes.").arg(data.size()),
        QStringLiteral("    Tamaño del fichero nuevo:      %1 bytes.").arg(data.size() + 100),
        QStringLiteral("    Diferencia:                    100 bytes."),
        QStringLiteral("  Fichero comprimido correctamente."),
    };
    EXPECT_EQ(log.mid(1, expected.size()), expected);
    // Only the start is compared, because the size after compression is not a figure the test
    // works out.
    EXPECT_TRUE(log[10].startsWith(QStringLiteral("    Tamaño del fichero comprimido: ")));
    EXPECT_EQ(log.mid(11, 4), QStringList({QStringLiteral("  Funcion SetupEncoder: Ok"),
                                           QStringLiteral("  Funcion Codificación: Ok"), QString(), QString()}));
    for (qint16 n = 1; n <= pdf.intNum_Bloques(); ++n)
        QFile::remove(pdf.strNF_Bloque(n).asString());

    // The options are the instance's from its first run: a change of
    // KWE.INI reaches the next instance.
    opcion(c, "TipoRC", "A1");
    // The same instance still writes A0 after the change to A1; the new instance in the block
    // below is the first to take it up.
    ASSERT_TRUE(pdf.booGenerar(generarRC));
    EXPECT_EQ(explotado(leidos(pdf)).left(11), "KWEVORSTAA0");
    for (qint16 n = 1; n <= pdf.intNum_Bloques(); ++n)
        QFile::remove(pdf.strNF_Bloque(n).asString());
    {
        clsPDF siguiente;
        siguiente.setIntFormato(24);
        siguiente.setStrNF_Origen(fuente);
        ASSERT_TRUE(siguiente.booGenerar(generarRC));
        EXPECT_EQ(explotado(leidos(siguiente)).left(11), "KWEVORSTAA1");
    }

    // An old code stays after a later run that succeeds.
    pdf.setIntFormato(0);
    // A format of 0 fails and sets the code, which the later success does not clear. After a
    // second run intError alone therefore does not tell whether that run worked; the returned
    // value does.
    EXPECT_FALSE(pdf.booGenerar(generarRC));
    EXPECT_EQ(pdf.intError(), clsPDF::kErrorFilasColumnas);
    pdf.setIntFormato(24);
    EXPECT_TRUE(pdf.booGenerar(generarRC));
    EXPECT_EQ(pdf.intError(), clsPDF::kErrorFilasColumnas);
}

// Checks the record as text of 100 characters. Type A0 has a start of 11, a length of 9 digits, 77
// blanks and the closing KWE; type A1 has four counts of 9 digits and 50 blanks in their place.
TEST(clsPDF, TheControlRecord)
{
    Carpetas c;
    clsPDF pdf;
    qv::testing::MessageBoxRecorder boxes;
    const QString empty = c.write(QStringLiteral("empty"), {});
    EXPECT_EQ(pdf.strRegistroControl(QStringLiteral("A0"), empty),
              QStringLiteral("KWEVORSTAA0000000000") + QString(77, u' ') + QStringLiteral("KWE"));
    // Nine bytes with the line end, two vowels (a and e) and two digits (1 and 2) give the first
    // three counts of the A1 record.
    const QString oneLine = c.write(QStringLiteral("line"), "ab 12ec\r\n");
    EXPECT_EQ(pdf.strRegistroControl(QStringLiteral("A1"), oneLine),
              QStringLiteral("KWEVORSTAA1000000009000000002000000002000000001") + QString(50, u' ') +
                  QStringLiteral("KWE"));
    EXPECT_EQ(boxes.count(), 0);
    // Each vowel counts in either case, one character a file; accented
    // letters (Windows-1252) and other letters do not.
    auto vocales = [&](const QByteArray &texto) {
        // The vowel count begins at position 20, after the 11 characters of the start and the 9
        // digits of the length.
        return pdf.strRegistroControl(QStringLiteral("A1"), c.write(QStringLiteral("vocal"), texto)).mid(20, 9);
    };
    for (const char v : QByteArray("AEIOUaeiou"))
        EXPECT_EQ(vocales(QByteArray(1, v)), QStringLiteral("000000001")) << v;
    for (const char o : QByteArray("\xE1\xC1\xFC\xDCyYbZ0 "))
        EXPECT_EQ(vocales(QByteArray(1, o)), QStringLiteral("000000000")) << int(quint8(o));
    // All kinds together: 25 bytes, 11 vowels (ten at the start and the last u, with the accented
    // ones left out) and 4 digits.
    EXPECT_EQ(pdf.strRegistroControl(QStringLiteral("A1"),
                                     c.write(QStringLiteral("mezcla"), "AEIOUaeiou\xE1\xC9\xFC xyz 0189\r\nu")),
              QStringLiteral("KWEVORSTAA1000000025000000011000000004000000002") + QString(50, u' ') +
                  QStringLiteral("KWE"));
    EXPECT_EQ(boxes.count(), 0);
    using common_testing::line;
    const int info = qv::vbInformation;
    // A type the method does not make gives an empty text and two boxes in this order, the cause
    // first and then the failure as a whole.
    EXPECT_EQ(
        common_testing::boxesOf([&] { EXPECT_EQ(pdf.strRegistroControl(QStringLiteral("B7"), oneLine), QString()); }),
        QStringList(
            {line(qv::libraryTitle(), info,
                  QStringLiteral("Error de longitud en el área de datos al generar el registro de control.")),
             line(qv::libraryTitle(), info, QStringLiteral("No se pudo generar el registro de control del PDF"))}));
    // A missing file also gives an empty text, but with a single box, titled with the method's
    // name instead of the library's.
    const QString missing = c.file(QStringLiteral("missing"));
    EXPECT_EQ(
        common_testing::boxesOf([&] { EXPECT_EQ(pdf.strRegistroControl(QStringLiteral("A1"), missing), QString()); }),
        QStringList({line(QStringLiteral("strRegistroControl"), info,
                          QStringLiteral("No se encuentra el archivo '") + missing + QStringLiteral("'."))}));
}

// Takes files that really carry a record, removes it with booExtraerRC, then damages the record
// one field at a time to see which code each kind of damage gives.
TEST(clsPDF, ExtractingTheRecordChecksIt)
{
    Carpetas c;
    // With this option each run leaves the record and data together in the Windows folder, which
    // is where the lambda below gets its input from.
    opcion(c, "CopiaRC", "S");
    const QString con = c.windows() + QStringLiteral("/KWEPDF_CON_RC.TXT");
    auto conRC = [&](const QByteArray &data) {
        // The file with the record that a run compresses, as its copy shows it.
        clsPDF pdf;
        pdf.setIntFormato(24);
        pdf.setIntNum_Maximo_Bloques(30);
        pdf.setStrNF_Origen(c.write(QStringLiteral("KWEPDF.TXT"), data));
        bool rc;
        EXPECT_TRUE(pdf.booGenerar(rc));
        return qv::testing::readFile(con);
    };
    clsPDF pdf;
    // Each line of datos is at least 52 bytes, so 200 lines are at least 10400 and the cut at
    // 10000 is a full one. The last size, 37, ends within the first line.
    for (qsizetype n : {5000, 10000, 37}) {
        const QByteArray data = datos(200).left(n);
        const QByteArray withRC = conRC(data);
        ASSERT_EQ(withRC.size(), n + 100);
        // The code starts as "x" so that the empty one expected after a success shows it was
        // cleared.
        QString sinRC, codigo = QStringLiteral("x");
        EXPECT_TRUE(pdf.booExtraerRC(c.write(QStringLiteral("con"), withRC), sinRC, codigo)) << n;
        EXPECT_EQ(codigo, QString());
        EXPECT_EQ(qv::testing::readFile(sinRC), data);
        EXPECT_EQ(modeOf(sinRC), 0600u) << "the caller's temporary file";
        EXPECT_TRUE(QFileInfo(sinRC).fileName().startsWith(u"LPD"));
        // The extracted file is handed to the caller, who has to delete it.
        QFile::remove(sinRC);
    }
    const QByteArray good = conRC(datos(20));
    QByteArray longitud = good, cuentas = good, minusculas = good, tipo = good;
    // Position 19 is the last digit of the length and 28 the last of the vowel count. Choosing 2
    // for a 1 and 1 for anything else makes sure the digit really changes.
    longitud[19] = longitud[19] == '1' ? '2' : '1';
    cuentas[28] = cuentas[28] == '1' ? '2' : '1';
    minusculas[9] = 'a';
    tipo[9] = 'Z';
    tipo[10] = 'Z';
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        const char *code;
        int boxes;
    };
    // Content without a record is no error: it is accepted whole with an empty code. A record that
    // is there but wrong gives L for the length, V for the counts or a type in lower case, and F
    // for a type not accepted.
    const Case cases[] = {
        {"shorter than a record", "short file", true, "", 0},
        {"no record", datos(20), true, "", 0},
        {"length changed", longitud, false, "L", 0},
        {"counts changed", cuentas, false, "V", 0},
        {"type in lower case", minusculas, false, "V", 2},
        {"type not accepted", tipo, false, "F", 0},
        {"empty", {}, true, "", 0},
    };
    for (const Case &k : cases) {
        qv::testing::MessageBoxRecorder boxes;
        QString sinRC, codigo;
        EXPECT_EQ(pdf.booExtraerRC(c.write(QStringLiteral("con"), k.bytes), sinRC, codigo), k.ok) << k.name;
        EXPECT_EQ(codigo, QLatin1String(k.code)) << k.name;
        EXPECT_EQ(boxes.count(), k.boxes) << k.name;
        if (k.ok) {
            EXPECT_EQ(qv::testing::readFile(sinRC), k.bytes) << k.name;
        }
        QFile::remove(sinRC);
    }
    qv::testing::MessageBoxRecorder boxes;
    QString sinRC, codigo;
    // A missing file has the code "-", which none of the damaged records gives, and leaves no name
    // of an extracted file.
    EXPECT_FALSE(pdf.booExtraerRC(c.file(QStringLiteral("missing")), sinRC, codigo));
    EXPECT_EQ(codigo, QStringLiteral("-"));
    EXPECT_EQ(sinRC, QString());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("No se encontró el fichero para extraer el RC: '")));
}

TEST(clsPDF, EveryFileARunMakesIsItsOwnersAlone)
{
    Carpetas c;
    // The hook captures nothing, so it finds the folders and the list through statics, which are
    // set again here in case the test is repeated within one process.
    static const Carpetas *carpetas = nullptr;
    static QStringList seen;
    carpetas = &c;
    seen.clear();
    // At every step, whatever the run has in the temporary folder so far:
    // the record, the data and its compressed form are never there.
    gesdllext::pruebas::g_antesDePaso = [](const char *paso) {
        // Notes the step, the file name and the mode in octal for each file present, for example
        // "imagen", a name and 600.
        for (const QString &f : carpetas->inTmp())
            seen
                << QStringLiteral("%1 %2 %3").arg(QLatin1String(paso), f).arg(modeOf(carpetas->tmp() + u'/' + f), 0, 8);
    };
    clsPDF pdf;
    pdf.setBooBorrarBMPsCreados(false);
    pdf.setIntFormato(24);
    pdf.setIntNum_Maximo_Bloques(10);
    pdf.setStrNF_Origen(c.write(QStringLiteral("KWEPDF.TXT"), datos(100)));
    bool rc;
    // The result is kept and the hook taken off before the first ASSERT, which could leave the
    // test with the hook still pointing at folders that no longer exist.
    const bool generated = pdf.booGenerar(rc);
    gesdllext::pruebas::g_antesDePaso = nullptr;
    ASSERT_TRUE(generated);
    ASSERT_GE(pdf.intNum_Bloques(), 2);
    // Before image k the folder holds the k - 1 made so far, so n images give 0 + 1 + ... + (n -
    // 1) entries: 3 for three images. A further file at any step would raise the sum. With one
    // image the sum is 0, hence the demand for two.
    ASSERT_EQ(seen.size(), pdf.intNum_Bloques() * (pdf.intNum_Bloques() - 1) / 2) << "the images made before";
    for (const QString &s : seen) {
        EXPECT_TRUE(s.startsWith(QStringLiteral("imagen "))) << s.toStdString();
        EXPECT_TRUE(s.endsWith(QStringLiteral(" 600"))) << s.toStdString();
    }
    // The hook never sees the last image, since no step follows it, so the modes are checked once
    // more after the run.
    for (const QString &f : c.inTmp())
        EXPECT_EQ(modeOf(c.tmp() + u'/' + f), 0600u) << f.toStdString();
}
