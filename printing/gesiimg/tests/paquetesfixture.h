// The tests of the document packages: the header format FORMATO_KWE in the
// tests' data base, a host of the packages' archives over qv::archive (one
// entry a package, within a size cap, unpacked into a fresh folder), a
// print library under the test's folder, the library's logs written into a
// folder of the test's own, and documents of a few pages built as a client
// builds their print records.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "platform/archive/ziparchive.h"
#include "platform/core/paths.h"
#include "platform/core/system.h"
#include "platform/testing/fixtures.h"
#include "printing/gesiimg/clsdockwe.h"
#include "printing/gesiimg/clsftp.h"
#include "printing/gesiimg/clsgesdockwe.h"
#include "printing/gesiimg/registrolog.h"
#include "printing/gesiimg/registrosimpresion.h"
#include "printing/gesiimg/testhooks.h"
#include "printing/gesiimg/tests/ventanasfixture.h"
#include "printmodule/gesdllext/clsb64.h"

namespace gesiimg::testing {

// QV_TEST_DATA_DIR is joined to the suffix by literal concatenation, so the build must define it
// as a quoted string; a path without quotes would not compile.
inline QString carpetaPaquetes()
{
    return QStringLiteral(QV_TEST_DATA_DIR "/paquetes");
}

// The client's archive host: a package is an archive of one file.
class Anfitrion : public InterfazServicios
{
public:
    // The largest file a package holds.
    qint64 lngTope = qint64(64) * 1024 * 1024;
    // One entry a call, as "SERVICE:OPERATION", for instance "ZIP:COMPRIMIR". Refused calls are
    // listed too, because the entry is added before the arguments are looked at.
    QStringList colLlamadas;

    // Answers for the ZIP service only and reports failure by returning false, never by a message.
    // FIC_ZIP names the archive in the three operations; FICHERO is the source when compressing
    // and the destination when unpacking, while DESCOMPRIMIR_CARPETA takes CARPETA and applies
    // neither the one-entry rule nor the size cap.
    bool booEjecutarServicio(const QString &p_strServicio, const QString &p_strOperacion, RegistroBAS &p_colParametros,
                             LogKWE &) override
    {
        colLlamadas << p_strServicio + u':' + p_strOperacion;
        if (p_strServicio != u"ZIP")
            return false;
        const QString *zip = p_colParametros.find(QStringLiteral("FIC_ZIP"));
        if (!zip)
            return false;
        if (p_strOperacion == u"COMPRIMIR") {
            const QString fichero = p_colParametros.item(QStringLiteral("FICHERO"));
            return qv::archive::create(*zip, {{fichero, QFileInfo(fichero).fileName()}});
        }
        if (p_strOperacion == u"DESCOMPRIMIR_CARPETA")
            return bool(qv::archive::extract(*zip, p_colParametros.item(QStringLiteral("CARPETA"))));
        if (p_strOperacion != u"DESCOMPRIMIR")
            return false;
        // The entries are counted before anything is unpacked: an unreadable archive, an empty one
        // and one with two files are all refused with the destination untouched.
        const auto nombres = qv::archive::names(*zip);
        if (!nombres || nombres->size() != 1)
            return false;
        const QString destino = p_colParametros.item(QStringLiteral("FICHERO"));
        // The working folder is made beside the destination, so the rename below stays within one
        // file system and the entry's own name cannot collide with a file already there.
        const QString carpeta = qv::sys::createTempFolder(QStringLiteral("ZIP"), QFileInfo(destino).path());
        if (carpeta.isEmpty())
            return false;
        bool ok = false;
        if (const auto extraidos = qv::archive::extract(*zip, carpeta); extraidos && extraidos->size() == 1) {
            const QString fichero = QDir(carpeta).filePath(extraidos->first());
            const QFileInfo info(fichero);
            // The size is that of the unpacked file, so a file of exactly lngTope bytes passes and
            // one byte more fails. Folders and links are refused even when they are the only
            // entry.
            ok = info.isFile() && !info.isSymLink() && info.size() <= lngTope;
            if (ok) {
                // QFile::rename does not overwrite, so an earlier file at the destination has to
                // go first. This happens only after the new file has passed the checks.
                QFile::remove(destino);
                ok = QFile::rename(fichero, destino);
            }
        }
        // Reached after success and after a failed extraction or check alike, so no working folder
        // stays beside the destination.
        QDir(carpeta).removeRecursively();
        return ok;
    }
};

// A document's print records: a DOC record of the code and version, then
// per page a PAG record (code "P<i>", image, sheet, description) and one
// CAM record "HOJA-<i>".
inline QStringList lineasDocumento(int p_intPaginas, const QString &p_strCodigo = QStringLiteral("PRG847"),
                                   const QString &p_strVersion = QStringLiteral("V0100"),
                                   const QString &p_strImagen = QStringLiteral("D02.SVG"))
{
    // The order of the lines matters: a CAM line belongs to the PAG line before it. Two pages give
    // five lines: DOC, PAG P1, CAM HOJA-1, PAG P2, CAM HOJA-2. Zero pages give the DOC line alone.
    QStringList lineas;
    RegistroImpresion doc = colCrearRegistroDOC();
    strPropiedadObjeto(doc, QStringLiteral("CODIGO_APLICACION"), p_strCodigo);
    strPropiedadObjeto(doc, QStringLiteral("VERSION_APLICACION"), p_strVersion);
    lineas << strLineaRegistro(QStringLiteral("DOC"), doc);
    for (int i = 1; i <= p_intPaginas; ++i) {
        RegistroImpresion pag = colCrearRegistroPAG();
        strPropiedadObjeto(pag, QStringLiteral("COD_PAGINA"), QStringLiteral("P%1").arg(i));
        strPropiedadObjeto(pag, QStringLiteral("PREIMPRESO_WMF"), p_strImagen);
        // Must equal the number of CAM lines added for the page below, which is one.
        strPropiedadObjeto(pag, QStringLiteral("NUM_CAMPOS"), QStringLiteral("1"));
        strPropiedadObjeto(pag, QStringLiteral("NUM_HOJA"), QString::number(i));
        strPropiedadObjeto(pag, QStringLiteral("DESCRIPCION"), QStringLiteral("Hoja %1").arg(i));
        strPropiedadObjeto(pag, QStringLiteral("ORIENTACION"), QStringLiteral("V"));
        lineas << strLineaRegistro(QStringLiteral("PAG"), pag);
        RegistroImpresion cam = colCrearRegistroCAM();
        strPropiedadObjeto(cam, QStringLiteral("PX"), QStringLiteral("1000"));
        strPropiedadObjeto(cam, QStringLiteral("PY"), QStringLiteral("1200"));
        strPropiedadObjeto(cam, QStringLiteral("VALOR"), QStringLiteral("HOJA-%1").arg(i));
        strPropiedadObjeto(cam, QStringLiteral("TIPO"), QStringLiteral("T"));
        lineas << strLineaRegistro(QStringLiteral("CAM"), cam);
    }
    return lineas;
}

// Builds a document in memory from print lines and name/value pairs. Each variable is a small
// collection with the keys NOMBRE and VALOR, itself stored under its name; the lines are added in
// the order given, after the variables.
inline std::shared_ptr<clsDocKWE> documento(const QStringList &p_colLineas,
                                            std::initializer_list<std::pair<const char *, const char *>> variables)
{
    auto doc = std::make_shared<clsDocKWE>();
    for (const auto &[nombre, valor] : variables) {
        VariableInternet v;
        v.add(QString::fromUtf8(nombre), QStringLiteral("NOMBRE"));
        v.add(QString::fromUtf8(valor), QStringLiteral("VALOR"));
        doc->colVariablesInternet->add(std::move(v), QString::fromUtf8(nombre));
    }
    for (const QString &l : p_colLineas)
        doc->booAgregarRegistroImpresion(l);
    return doc;
}

// Base64 in the system's alphabet, and back.
inline QByteArray b64(const QByteArray &p_Bytes, bool p_booCodificar)
{
    // The coder works on files, so the bytes pass through two files of a temporary folder. A
    // failure gives an empty array, which a caller cannot tell from an empty result.
    qv::testing::TempFolder t;
    const QString de = t.write(QStringLiteral("de"), p_Bytes);
    const QString a = t.file(QStringLiteral("a"));
    gesdllext::clsB64 objB64;
    objB64.booInicializarModoVorsta();
    const bool ok = p_booCodificar ? objB64.booCodificarFichero(de, a, true) : objB64.booDecodificarFichero(de, a);
    return ok ? qv::testing::readFile(a) : QByteArray();
}

// Gives a test a package manager wired to the base fixture's data base and print processor, with
// the library folders under the test's own folder. The hooks and the log switch are global to the
// process, so the destructor has to undo them.
class PaquetesTest : public VentanasTest
{
protected:
    PaquetesTest()
    {
        db->executeScript(
            QString::fromUtf8(qv::testing::readFile(carpetaPaquetes() + QStringLiteral("/formato_kwe.sql"))));
        QDir(folder.path()).mkpath(QStringLiteral("biblioteca"));
        QDir(folder.path()).mkpath(QStringLiteral("libreria"));
        // The log folder is set before logging is switched on, so that no log line goes to another
        // folder.
        testhooks::setCarpetaLibreria(folder.file(QStringLiteral("libreria")));
        EstablecerLogActivo(true);
        // The test keeps its own pointer to the host the manager uses, so it can lower lngTope or
        // read colLlamadas while the manager works.
        anfitrion = std::make_shared<Anfitrion>();
        gestor.objInterfaz = anfitrion;
        gestor.objDTB = db;
        gestor.objPI = pi;
        gestor.objFTP = std::make_shared<clsFTP>();
        gestor.strBiblioteca = biblioteca();
        gestor.strArchivoINI = folder.file(QStringLiteral("VISOR.INI"));
    }
    ~PaquetesTest() override
    {
        // The constructor does not touch the move hook or the FTP limit; a test may, so both are
        // set here whatever it did.
        testhooks::setCarpetaLibreria(QString());
        testhooks::setAntesDeMover({});
        testhooks::setLimiteFTP(std::chrono::seconds(30));
        EstablecerLogActivo(false);
    }

    QString biblioteca() const { return folder.file(QStringLiteral("biblioteca")); }
    // With the defaults this is biblioteca/PRG847/V0100, the same code and version that
    // lineasDocumento writes into its DOC line. The folder is not created here.
    QString carpetaVersion(const QString &codigo = QStringLiteral("PRG847"),
                           const QString &version = QStringLiteral("V0100")) const
    {
        return QDir(biblioteca()).filePath(codigo + u'/' + version);
    }
    // Puts the fixture's page image into the library's version folder.
    void instalarImagen(const QString &nombre = QStringLiteral("D02.SVG"))
    {
        // Creates the code and version folders together and accepts them if they exist.
        // QFile::copy leaves an image already there as it is.
        QDir().mkpath(carpetaVersion());
        QFile::copy(QDir(carpetaImagenes()).filePath(nombre), QDir(carpetaVersion()).filePath(nombre));
    }
    // A decoded log of the library's folder.
    QString log(const QString &nombre) const
    {
        // The name is given without its extension. The whole file is one Base64 text, decoded and
        // then read as Latin-1; a missing or undecodable log shows up as an empty string.
        return QString::fromLatin1(b64(
            qv::testing::readFile(folder.file(QStringLiteral("libreria/") + nombre + QStringLiteral(".LOG"))), false));
    }

    std::shared_ptr<Anfitrion> anfitrion;
    clsGesDocKWE gestor;
};

} // namespace gesiimg::testing
