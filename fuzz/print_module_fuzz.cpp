// Any bytes as the data file of a print module run over the shipped
// reference data base, printing to the recorder; an odd first byte makes it
// a filing run, the second bit the Basque language. The reading, the record
// checks, the load, the validation, the computed values, the barcode, the
// printed copies and the end of a filing run never crash or hang; the error
// file opens with its opening entry and ends with its closing one, and the
// run fails exactly when a "GRV" entry is in it.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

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
        entorno.version = qvm84706::versionPrograma();
        entorno.booPantalla = false;
    }
    QString file(const char *p_strNombre) const { return dir.filePath(QString::fromLatin1(p_strNombre)); }

    QTemporaryDir dir;
    QString modimp;
    qvm84706::Entorno entorno;
};

void escribir(const QString &p_strFichero, const QByteArray &p_Bytes)
{
    QFile f(p_strFichero);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(p_Bytes) == p_Bytes.size(), "a scratch file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Aplicacion app;
    const uint8_t modo = size > 0 ? data[0] : 0;
    const QByteArray datos =
        size > 0 ? QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)) : QByteArray();
    const QString strDatos = app.file("KWEDAT.TMP"), strErrores = app.file("KWEERR.TMP"),
                  strInternet = app.file("PRESENTACION.847");
    escribir(strDatos, datos);
    QFile::remove(strErrores);
    QFile::remove(strInternet);
    const bool booInternet = modo & 1;
    QByteArray parametros = "[Parametros]\r\nFICHERODATOS=" + QFile::encodeName(strDatos) +
                            "\r\nFICHEROERRORES=" + QFile::encodeName(strErrores) +
                            "\r\nFICHEROINTERNET=" + (booInternet ? QFile::encodeName(strInternet) : QByteArray()) +
                            "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=PDF\r\nKWE=N\r\nIDIOMA=" +
                            ((modo & 2) ? "E" : "C") + "\r\nPREVISUALIZAR=\r\nTIPO_ORIGEN=I\r\n";
    const QString strParametros = app.file("KWEPAR.TMP");
    escribir(strParametros, parametros);

    // A recorder of its own for each run, so what it keeps does not grow.
    qv::printer::setPrintSystem(
        std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{QStringLiteral("PDF")}, QStringLiteral("PDF")));
    bool booCorrecto = false;
    {
        qvm84706::CarpetaEjecucion carpeta;
        QString strError;
        check(carpeta.booPreparar(strError), "the run's folder");
        qvm84706::clsMain principal(app.entorno);
        gesmidao::UnattendedBoxes cajas(principal.objGestorErrores, principal.colErrores);
        principal.objCajas = &cajas;
        gesprog::clsGestorProgreso progreso;
        booCorrecto = principal.booRealizarDeclaraciones({strParametros}, progreso);
    }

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
