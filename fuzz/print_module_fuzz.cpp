// Any bytes as the data file of a print module run over the shipped
// reference data base, printing to the recorder; an odd first byte makes it
// a filing run, the second bit the Basque language. What does not depend on
// the input is done once for each of the four kinds of run: the reference
// data base, the parameters, the objects, formats and messages, the error
// file, the run's private folder and its print processor (kept by the run).
// Each input is then read by that loaded run, in process: the reading, the
// record checks, the load, the validation, the computed values, the
// barcode, the printed copies and the end of a filing run never crash or
// hang; the error file opens with its opening entry and ends with its
// closing one, and the reading fails exactly when a "GRV" entry is in it.
// Whole runs of the program over these seeds are the print module's tests.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/check.h"
#include "platform/core/codec.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/store/database.h"
#include "printmodule/qvm84706/carpetaejecucion.h"
#include "printmodule/qvm84706/clsmain.h"
#include "services/gesmidao/unattendedboxes.h"
#include "services/gesprog/clsgestorprogreso.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

namespace {

// The program's folder of the runs: its page images, and room for the
// copies a run leaves of its files.
struct Aplicacion
{
    Aplicacion()
        : dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/qvfuzz-XXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/qvfuzz-XXXXXX")),
          modimp(dir.filePath(QStringLiteral("app/ModImp")))
    {
        check(dir.isValid(), "a scratch folder");
        QDir().mkpath(modimp + QStringLiteral("/_WMF"));
        const QDir wmf(QStringLiteral(QV_APP_DIR "/ModImp/_WMF"));
        for (const QString &f : wmf.entryList(QDir::Files))
            check(QFile::copy(wmf.filePath(f), modimp + QStringLiteral("/_WMF/") + f), "the page images");
        entorno.strCarpetaPrograma = modimp;
        entorno.Dtb =
            qv::store::Database::open(QStringLiteral(QV_SHIPPED_DIR "/VEDIZE06.MDB"), qv::store::OpenFlag::ReadOnly);
        check(entorno.Dtb != nullptr, "the reference data base");
        // The runs' private folder, as $TMPDIR, for all of them.
        QString strError;
        check(carpeta.booPreparar(strError), "the run's folder");
        entorno.version = qvm84706::versionPrograma();
        entorno.booPantalla = false;
    }
    QString file(const QString &p_strNombre) const { return dir.filePath(p_strNombre); }

    QTemporaryDir dir;
    QString modimp;
    qvm84706::Entorno entorno;
    qvm84706::CarpetaEjecucion carpeta;
};

void escribir(const QString &p_strFichero, const QByteArray &p_Bytes)
{
    QFile f(p_strFichero);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(p_Bytes) == p_Bytes.size(), "a scratch file");
}

// A run of one kind with its managers loaded, reading its data file anew
// for each input.
struct Ejecucion
{
    explicit Ejecucion(Aplicacion &p_App, uint8_t p_Modo)
        : strDatos(p_App.file(QStringLiteral("KWEDAT%1.TMP").arg(p_Modo))),
          strErrores(p_App.file(QStringLiteral("KWEERR%1.TMP").arg(p_Modo))),
          strInternet(p_App.file(QStringLiteral("PRESENTACION%1.847").arg(p_Modo))), booInternet(p_Modo & 1),
          principal(p_App.entorno), cajas(principal.objGestorErrores, principal.colErrores)
    {
        escribir(strDatos, {});
        const QString strParametros = p_App.file(QStringLiteral("KWEPAR%1.TMP").arg(p_Modo));
        escribir(strParametros,
                 "[Parametros]\r\nFICHERODATOS=" + QFile::encodeName(strDatos) +
                     "\r\nFICHEROERRORES=" + QFile::encodeName(strErrores) +
                     "\r\nFICHEROINTERNET=" + (booInternet ? QFile::encodeName(strInternet) : QByteArray()) +
                     "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=PDF\r\nKWE=N\r\nIDIOMA=" +
                     ((p_Modo & 2) ? "E" : "C") + "\r\nPREVISUALIZAR=\r\nTIPO_ORIGEN=I\r\n");
        principal.objCajas = &cajas;
        // A run of an empty data file loads every manager.
        (void)principal.booRealizarDeclaraciones({strParametros}, progreso);
        check(QFile::exists(strErrores), "the loaded run's error file");
        // The progress window is shown and told every step, as in a run,
        // but never drawn: no display sees it, and drawing it was a fifth of
        // an input.
        if (QWidget *ventana = progreso.ventana())
            ventana->setUpdatesEnabled(false);
    }
    const QString strDatos, strErrores, strInternet;
    const bool booInternet;
    qvm84706::clsMain principal;
    gesmidao::UnattendedBoxes cajas;
    gesprog::clsGestorProgreso progreso;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The scratch folder goes at the process's exit; the runs are kept for
    // its life and never destroyed: at its exit, Qt's font cache is gone
    // before a run's windows would let go of their fonts.
    static Aplicacion app;
    const uint8_t modo = (size > 0 ? data[0] : 0) & 3;
    static Ejecucion *ejecuciones[4] = {};
    // A recorder of its own for each input, so what it keeps does not grow.
    qv::printer::setPrintSystem(
        std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{QStringLiteral("PDF")}, QStringLiteral("PDF")));
    if (!ejecuciones[modo])
        ejecuciones[modo] = new Ejecucion(app, modo);
    Ejecucion &run = *ejecuciones[modo];
    const QByteArray datos =
        size > 0 ? QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)) : QByteArray();
    escribir(run.strDatos, datos);
    QFile::remove(run.strInternet);
    check(run.principal.booNuevaLectura(), "the error file emptied");
    // Judged as the run judges itself: read, and no "GRV" entry in its list.
    bool booCorrecto = run.principal.booLeerFicheroDatos(run.progreso);
    for (const qv::Variant &v : std::as_const(run.principal.colErrores))
        if (v.asCollection().item(QStringLiteral("TIPO")).toString() == u"GRV")
            booCorrecto = false;
    const QString &strErrores = run.strErrores, &strInternet = run.strInternet;
    const bool booInternet = run.booInternet;

    // The error file by its fixed layout: code at 17, type at 21.
    QFile f(strErrores);
    check(f.open(QIODevice::ReadOnly), "an error file");
    const QList<QByteArray> lineas = f.readAll().split('\n');
    QList<QByteArray> entradas;
    bool booGrave = false;
    for (QByteArray l : lineas) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.isEmpty())
            continue;
        check(l.size() >= 26, "a whole entry");
        const QByteArray codigo = l.mid(17, 3), tipo = l.mid(21, 5).trimmed();
        if (codigo == "000" && tipo == "-----")
            continue;
        booGrave = booGrave || tipo == "GRV";
        entradas << codigo + ' ' + tipo;
    }
    check(entradas.size() >= 2, "opened and closed");
    check(entradas.first() == "094 MEN", "the opening entry first");
    check(entradas.last() == (booCorrecto ? "101 MEN" : "102 MEN"), "the closing entry last");
    check(booCorrecto == !booGrave, "a run fails exactly when it has a grave entry");
    if (booInternet && !booCorrecto)
        check(!QFile::exists(strInternet), "no filing file of a failed run");
    if (booInternet && booCorrecto)
        check(QFile::exists(strInternet), "the filing file of a run that went well");
    return 0;
}
