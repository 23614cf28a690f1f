// Definition rows of a layout table as anyone may have written them (any
// text in any column: names, type codes, lengths, counters, row counts,
// groups opened and left open), loaded by the record processor, and a
// record built from what loaded, verified, split and corrected. Whatever
// loaded, every record built has its format's length (a group given no
// data aside), a correction keeps it, lengths never wrap, and a load that
// succeeds has laid out every format.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/silentboxes.h"
#include "platform/core/codec.h"
#include "platform/store/database.h"
#include "records/gesficdao/clsformato.h"
#include "records/gesficdao/clsprocesadorficheros.h"

namespace {

[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

// The loose table of the tests: text columns, nothing refused.
const char kTabla[] = "CREATE TEMP TABLE LIBRE (TIPO_REG TEXT COLLATE ICASE, ORDEN INTEGER, NOMBRE TEXT COLLATE ICASE, "
                      "TIPO_DATO TEXT COLLATE ICASE, LONGITUD TEXT COLLATE ICASE, VAL_DEF TEXT COLLATE ICASE, "
                      "DESCRIPCION TEXT COLLATE ICASE, OBJETO TEXT COLLATE ICASE, PROPIEDAD TEXT COLLATE ICASE, "
                      "CONTADOR TEXT COLLATE ICASE, DEFINE_REG TEXT COLLATE ICASE, OBLIGATORIO TEXT COLLATE ICASE, "
                      "TIPO_VISOR TEXT COLLATE ICASE);";

const char kInsertar[] = "INSERT INTO LIBRE (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, VAL_DEF, "
                         "DEFINE_REG, OBLIGATORIO, OBJETO, PROPIEDAD, TIPO_VISOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                         "?, ?, ?)";

// The table lives in the connection's temporary schema, which the load's
// queries reach by its name before the file's: an input's rows are written
// without a journal, a lock or a sync of the file, most of an input when
// they went to the file. No transaction around them either: its begin and
// commit lock the file (and look for its journal) though nothing of the file
// is written. What the load reads and how is the same.
struct Base
{
    QTemporaryDir folder;
    qv::store::DatabaseRef db;

    Base()
    {
        const QString path = folder.filePath(QStringLiteral("L.MDB"));
        qv::store::Database::create(path, QString());
        db = qv::store::Database::open(path);
        db->execute(QString::fromLatin1(kTabla));
    }
};

Base &base()
{
    static SilentBoxes boxes;
    static Base b;
    return b;
}

// The values a record is built from, under the keys K_0 to K_39: made once,
// each input gives them their texts.
constexpr int kValores = 40;
const qv::Collection kModeloValores = [] {
    qv::Collection valores;
    for (int i = 0; i < kValores; ++i)
        valores.add(QString(), QStringLiteral("K_%1").arg(i));
    return valores;
}();

// Records of at most this length are built; longer layouts load and lay
// out only.
constexpr qint32 kLongitudMaxima = 1 << 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Base &b = base();
    // One row a line, its columns separated by "|": the type, the name, the
    // type code or rows, the length, the counter, the default, then flags.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> lineas = bytes.split('\n');
    if (lineas.size() > 64)
        return 0;
    {
        // Every row in one statement: a statement a row cost most of an input.
        b.db->execute(QStringLiteral("DELETE FROM LIBRE"));
        QString insertar = QString::fromLatin1(kInsertar);
        QList<qv::Variant> valores;
        int orden = 0;
        for (const QByteArray &l : lineas) {
            if (orden > 0)
                insertar += QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            const QList<QByteArray> columnas = l.split('|');
            for (int i = 0; i < 11; ++i) {
                const QString texto = i < columnas.size() ? qv::codec::fromAnsi(columnas[i]) : QString();
                valores << qv::Variant(texto);
                if (i == 0)
                    valores << qv::Variant(qint32(++orden));
            }
        }
        b.db->execute(insertar, valores);
    }

    gesficdao::clsProcesadorFicheros proc;
    const bool booCargado = proc.booFormatos_Cargar(b.db, QStringLiteral("LIBRE"));
    // The values a record is built from, the same for every format.
    qv::Collection valores = kModeloValores;
    for (int i = 0; i < kValores; ++i)
        valores.item(i + 1) = qv::Variant(qv::codec::fromAnsi(bytes.mid(i * 3, 1 + i % 7)));
    for (const auto &objFormato : proc.colFormatos()) {
        const gesficdao::ClsFormato &f = *objFormato;
        qint64 suma = 0;
        for (const gesficdao::ElementoFormato &e : f.colCampos())
            suma += e.campo ? e.campo->lngLongRealCampo() : e.tabla->lngLongRealTabla();
        if (f.lnglongitud() < 0 || (booCargado && suma != f.lnglongitud()))
            fail("a record length that wrapped", f.strNombre());
        if (!booCargado || f.lnglongitud() > kLongitudMaxima)
            continue;
        // Laid out: each field of the format starts where the one before ends.
        qint64 posicion = 1;
        for (const gesficdao::ElementoFormato &e : f.colCampos()) {
            if (e.campo && e.campo->inicio() != posicion)
                fail("a field away from its place", f.strNombre() + u' ' + e.campo->strNombreCampo());
            posicion += e.campo ? e.campo->lngLongRealCampo() : e.tabla->lngLongRealTabla();
        }

        // Every group gets its rows (none given: each row its defaults), so
        // every record is built whole; without data (VAC) a format with a
        // group builds nothing.
        qv::Collection valoresFormato = valores;
        bool booGruposConFilas = true, booGrupoConLongitud = false;
        for (const gesficdao::ElementoFormato &e : f.colCampos())
            if (e.tabla) {
                booGrupoConLongitud = booGrupoConLongitud || e.tabla->lngLongRealTabla() > 0;
                if (valoresFormato.contains(e.tabla->strNombre()))
                    booGruposConFilas = false;
                else
                    valoresFormato.add(qv::newCollection(), e.tabla->strNombre());
            }
        const QString vacio = proc.strMAVAC_FTO(f.strNombre());
        if (vacio.size() != (booGrupoConLongitud ? 0 : f.lnglongitud()))
            fail("a record of defaults built of another length", f.strNombre());
        const QString lleno = proc.strMAC_FTO(f.strNombre(), valoresFormato);
        if (booGruposConFilas && lleno.size() != f.lnglongitud())
            fail("a record built of another length", f.strNombre());
        for (const QString &r : {vacio, lleno}) {
            qv::Collection errores, partes, modificaciones;
            QString fmt = f.strNombre();
            proc.booFTO_VerificarRegistro(r, errores, f.strNombre());
            proc.booFTO_MAC(r, partes, fmt);
            proc.booFTO_COL(r, partes);
            const QString corregido = proc.strCorregirErroresFormato(r, f.strNombre(), modificaciones);
            if (corregido.size() < r.size() || (r.size() == f.lnglongitud() && corregido.size() != r.size()))
                fail("a correction changed a record's length", f.strNombre());
        }
    }
    return 0;
}
