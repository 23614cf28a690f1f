// A data file as anyone may have written it (any bytes, any line ends, lines
// of any length), read line by line and put through the import's per-record
// pipeline with the test host and the test formats: decoded, folded,
// identified, verified, assigned to its entity, chained to its stored
// parents, validated and stored or rejected and logged. The first byte sets
// what the host does (rename keys, reuse them, reject, fail, reject all,
// identify records itself). Whatever the file holds: per entity processed =
// correct + erroneous + rejected, every record read is stored or counted
// rejected, and the log parses by its layout with one entry per rejected
// record up to 500.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/silentboxes.h"
#include "import/gesimpordao/clsgesimportacion.h"
#include "import/gesimpordao/lectorlineas.h"
#include "import/gesimpordao/procesoimportacion.h"
#include "import/gesimpordao/registrorechazos.h"
#include "import/gesimpordao/tests/anfitrion.h"
#include "platform/store/database.h"

namespace {

using namespace gesimpordao;

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

struct Base
{
    QTemporaryDir folder{QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/qvfuzz-XXXXXX")
                                                                            : QDir::temp().filePath("qvfuzz-XXXXXX")};
    std::shared_ptr<clsGesImportacion> gestor = std::make_shared<clsGesImportacion>();
    std::shared_ptr<pruebas::Anfitrion> anfitrion = std::make_shared<pruebas::Anfitrion>();

    Base()
    {
        QFile sql(QStringLiteral(QV_IMPORT_SQL));
        if (!sql.open(QIODevice::ReadOnly))
            fail("no fixture", QStringLiteral(QV_IMPORT_SQL));
        const QString bd = folder.filePath(QStringLiteral("IMPORTA.MDB"));
        qv::store::Database::create(bd, QString::fromUtf8(sql.readAll()));
        gestor->StrFicheroINI = folder.filePath(QStringLiteral("G.INI"));
        gestor->objAppImportacion = anfitrion;
        if (!gestor->booInicializar(bd) ||
            !gestor->booAgregarFormato(QStringLiteral("F"), bd, QStringLiteral("FORMATO_IMP"), QStringLiteral("F"),
                                       false, QString()))
            fail("fixture not loaded");
    }
};

Base &base()
{
    static SilentBoxes boxes;
    // Kept to the end: the manager's release wants a window system.
    static Base *b = new Base;
    return *b;
}

// The log's entries: a number right-aligned in 7 and two blanks, a blank
// line, reasons of ten blanks and "* ", a blank line.
qsizetype entradasDelLog(const QByteArray &p_Log)
{
    if (p_Log.isEmpty())
        return 0;
    if (!p_Log.endsWith("\r\n"))
        fail("log without a last line end");
    const QList<QByteArray> lineas = p_Log.left(p_Log.size() - 2).split('\n');
    const auto linea = [&](qsizetype j) {
        if (j >= lineas.size())
            fail("log entry cut");
        QByteArray l = lineas[j];
        if (j + 1 < lineas.size() && !l.endsWith('\r'))
            fail("a line break that is no CR LF");
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.contains('\r'))
            fail("a CR inside a line");
        return l;
    };
    qsizetype entradas = 0;
    qsizetype i = 0;
    while (i < lineas.size()) {
        const QByteArray primera = linea(i);
        const QByteArray numero = QByteArray::number(entradas + 1).rightJustified(7, ' ');
        if (!primera.startsWith(numero + "  "))
            fail("log entry header", QString::fromLatin1(primera.left(40)));
        if (linea(i + 1) != " ")
            fail("no blank after the record");
        qsizetype j = i + 2;
        while (linea(j).startsWith("          * "))
            ++j;
        if (j == i + 2 || linea(j) != " ")
            fail("log entry reasons");
        i = j + 1;
        ++entradas;
    }
    return entradas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Base &b = base();
    if (size == 0)
        return 0;
    const unsigned modo = data[0];
    const QByteArray datos(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    const QString fichero = b.folder.filePath(QStringLiteral("datos.txt"));
    {
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size())
            fail("input not written");
    }
    pruebas::Anfitrion &host = *b.anfitrion;
    host.booRechazarTodo = false;
    host.booAnotar = false;
    int llamadas = 0;
    host.alIdentificar = [&](QString &registro, QString &formato) {
        if (!(modo & 0x20) || registro.isEmpty())
            return false;
        formato = registro.at(0) == u'A' ? QStringLiteral("REG_B") : QString();
        return true;
    };
    host.alValidar = [&](ValoresEntidad &valores, const QString &, QString &clave, QString &padre, bool &rechazado,
                         bool &existe, qv::Collection &mensajes) -> bool {
        ++llamadas;
        if ((modo & 0x01) && llamadas % 3 == 0)
            clave = QStringLiteral("R") + clave;
        if ((modo & 0x02) && llamadas % 4 == 0)
            clave = QStringLiteral("K_1");
        if ((modo & 0x04) && llamadas % 5 == 0)
            padre = QStringLiteral("K_") + QString::number(llamadas);
        rechazado = (modo & 0x08) && llamadas % 2 == 0;
        existe = llamadas % 7 == 0;
        if ((modo & 0x10) && llamadas == 9)
            throw qv::VbError::invalidCall();
        if ((modo & 0x40) && llamadas == 6)
            host.booRechazarTodo = true;
        if (llamadas % 11 == 0)
            mensajes.add(qv::Variant(QStringLiteral("aviso")));
        if (valores.isEmpty())
            fail("no values");
        return llamadas % 3 != 1;
    };

    clsRegistroRechazos registro(b.folder.filePath(QStringLiteral("Importacion.Log")));
    registro.booComenzar();
    clsProcesoImportacion proceso(*b.gestor, *b.gestor->colFormatosImportacion.item(1), (modo & 0x80) != 0, &registro);
    clsLectorLineas lector;
    if (!lector.booAbrir(fichero))
        fail("input not opened");
    qint64 leidos = 0;
    QByteArray linea;
    bool cortada = false;
    while (!proceso.booError && lector.booSiguiente(linea, cortada)) {
        proceso.Procesar(linea, cortada);
        ++leidos;
    }
    lector.Cerrar();
    registro.Cerrar();
    if (lector.lngLeidos() > lector.lngTamano() || (!proceso.booError && lector.lngLeidos() != lector.lngTamano()))
        fail("bytes read", QString::number(lector.lngLeidos()));
    qint64 procesados = 0;
    for (const ContadoresEntidad &c : proceso.colContadores) {
        if (c.lngProcesados != c.lngCorrectos + c.lngErroneos + c.lngRechazados)
            fail("entity counters");
        procesados += c.lngProcesados;
    }
    if (procesados > leidos || proceso.lngRechazados != leidos - proceso.colDatos.count())
        fail("rejected counter", QString::number(proceso.lngRechazados));
    QFile log(registro.strRuta());
    if (!log.open(QIODevice::ReadOnly))
        fail("no log");
    if (!registro.booEntero() || entradasDelLog(log.readAll()) !=
                                     std::min<qint64>(proceso.lngRechazados, clsProcesoImportacion::kMaximoRegistrados))
        fail("log entries");
    // Every stored datum's chain is whole.
    for (const auto &dato : proceso.colDatos) {
        ValoresEntidad valores;
        clsProcesoImportacion::ObtenerDatosImportacion(proceso.colDatos, valores, *dato);
        if (valores.isEmpty())
            fail("chain");
    }
    return 0;
}
