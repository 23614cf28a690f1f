// Lines of a data file as the print module and the import library read them
// (any bytes, in Windows-1252, short or long) through a catalogue of the
// nine record types of a return and a record with a repeating group: the
// record is identified, split into every shape, verified, corrected and read
// field by field, and the file is dumped. A line that no format identifies
// is reported as such and nothing else; a corrected record keeps whatever
// lies beyond its format.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/silentboxes.h"
#include "platform/core/codec.h"
#include "platform/store/database.h"
#include "records/gesficdao/clsformato.h"
#include "records/gesficdao/clsprocesadorficheros.h"

namespace {

// Ends the run through abort, which libFuzzer reports as a crash and keeps the input for. An
// ordinary return would count as a pass, so the checks below can rely on what they tested once
// they have gone past it.
[[noreturn]] void fail(const char *what, const QString &line)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, qPrintable(line));
    std::abort();
}

// One INSERT, run straight after the schema. The first row of each type has 'S' in DEFINE_REG and
// its own TIPO_REG as VAL_DEF, with LONGITUD equal to the length of that code. The lengths of R01
// add up to 61. The names LINEAS and IMPORTE are also written out in unaLinea, so renaming them
// here means changing them there.
const char kLayouts[] = R"(
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, VAL_DEF, DEFINE_REG,
  OBLIGATORIO, OBJETO, PROPIEDAD) VALUES
 ('R01', 1, 'TIPO', 'TXT', 3, '0', 'R01', 'S', '', '', ''),
 ('R01', 2, 'NIF', 'TXT', 9, '1', '', '', 'S', 'DECLARANTE', 'NIF'),
 ('R01', 3, 'EJERCICIO', 'NUM', 4, '2', '', '', '', 'DEC847', 'EJERCICIO'),
 ('R01', 4, 'CUOTA', 'CENT+-', 13, '3', '', '', '', 'DEC847', 'CUOTA'),
 ('R01', 5, 'PORCENTAJE', 'DEC3', 7, '4', '', '', '', 'DEC847', 'PORCENTAJE'),
 ('R01', 6, 'CASILLA', 'NE+', 5, '5', '', '', '', '', ''),
 ('R01', 7, 'SALDO', 'NUM+-', 6, '6', '', '', '', '', ''),
 ('R01', 8, 'DIFERENCIA', 'DEC3+-', 9, '7', '', '', '', '', ''),
 ('R01', 9, 'MARCA', 'INE+', 2, '8', '', '', '', '', ''),
 ('R01', 10, 'SIGNO', 'NNE+-', 3, '9', '', '', '', '', ''),
 ('R02', 1, 'TIPO', 'TXT', 3, '0', 'R02', 'S', '', '', ''),
 ('R02', 2, 'NOMBRE', 'TXT', 40, '10', '', '', 'S', 'DECLARANTE', 'NOMBRE'),
 ('R03', 1, 'TIPO', 'TXT', 3, '0', 'R03', 'S', '', '', ''),
 ('R03', 2, 'CUENTA', 'NUM', 20, '11', '', '', '', '', ''),
 ('R04', 1, 'TIPO', 'TXT', 3, '0', 'R04', 'S', '', '', ''),
 ('R04', 2, 'REFERENCIA', 'TXT', 13, '12', '', '', '', '', ''),
 ('R05', 1, 'TIPO', 'TXT', 3, '0', 'R05', 'S', '', '', ''),
 ('R05', 2, 'BASE', 'CENT3', 12, '13', '', '', '', '', ''),
 ('R06', 1, 'TIPO', 'TXT', 3, '0', 'R06', 'S', '', '', ''),
 ('R06', 2, 'PIE_PAG', 'TXT', 60, '14', '', '', '', '', ''),
 ('P00IM', 1, 'TIPO', 'TXT', 5, '0', 'P00IM', 'S', '', '', ''),
 ('P00IM', 2, 'CASILLA', 'NUM', 5, '1', '', '', '', '', ''),
 ('P00IM', 3, 'SIGNO', 'TXT', 1, '2', '', '', '', '', ''),
 ('P00IM', 4, 'IMPORTE', 'CENT', 15, '3', '', '', '', '', ''),
 ('P00FE', 1, 'TIPO', 'TXT', 5, '0', 'P00FE', 'S', '', '', ''),
 ('P00FE', 2, 'CASILLA', 'NUM', 5, '1', '', '', '', '', ''),
 ('P00FE', 3, 'VALOR', 'NUM', 9, '2', '', '', '', '', ''),
 ('P00P2', 1, 'TIPO', 'TXT', 5, '0', 'P00P2', 'S', '', '', ''),
 ('P00P2', 2, 'CASILLA', 'NUM', 5, '1', '', '', '', '', ''),
 ('P00P2', 3, 'ENTERO', 'NUM', 3, '2', '', '', '', '', ''),
 ('TAB', 1, 'TIPO', 'TXT', 3, '0', 'TAB', 'S', '', '', ''),
 ('TAB', 2, 'LINEAS', '3', 2, 'TAB', '', '', '', '', ''),
 ('TAB', 3, 'IMPORTE', 'NE+-', 4, '1', '', '', '', 'LINEA', 'IMPORTE'),
 ('TAB', 4, 'TEXTO', 'TXT', 2, '2', '', '', 'S', 'LINEA', 'TEXTO'),
 ('TAB', 5, 'FIN', 'NUM', 2, '3', '', '', '', '', '');
)";

// Built once and shared by the runs, since creating the database and loading the formats for each
// input would be slow. The folder is declared first, so it is destroyed last, after the processor.
struct Catalogo
{
    QTemporaryDir folder;
    gesficdao::clsProcesadorFicheros proc;
    QString fichero;

    Catalogo()
    {
        QFile schema(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/050_mi_formatos.sql"));
        if (!schema.open(QIODevice::ReadOnly))
            std::abort();
        const QString path = folder.filePath(QStringLiteral("F.MDB"));
        // The schema must come first in the text, because the rows go into a table it creates.
        qv::store::Database::create(path, QString::fromUtf8(schema.readAll()) + QString::fromUtf8(kLayouts));
        auto db = qv::store::Database::open(path, qv::store::OpenFlag::ReadOnly);
        if (!proc.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_ENTRADA")))
            std::abort();
        // Only a path at this point: each run writes the file afresh.
        fichero = folder.filePath(QStringLiteral("DATOS.TXT"));
    }
};

Catalogo &catalogo()
{
    // Must be built before the catalogue, so that a box raised while the formats load is already
    // answered. It is static because its constructor registers its own address as the message-box
    // service.
    static SilentBoxes boxes;
    static Catalogo c;
    return c;
}

constexpr qsizetype kLineasProbadas = 8;

// Compared whole with the processor's finding, so the two texts must match to the letter.
const QString kNoPertenece = QStringLiteral("El registro no pertenece a ninguno de los formatos posibles.");

// The name from strFormato is the reference the other calls are held to. When it is empty,
// verifying and splitting must both refuse the line; otherwise they must agree on that format.
void unaLinea(gesficdao::clsProcesadorFicheros &proc, const QString &linea, uint8_t semilla)
{
    const QString nombre = proc.strFormato(linea);
    qv::Collection datos, errores;
    const bool booVerificado = proc.booVerificarRegistro(linea, errores);
    if (nombre.isEmpty()) {
        if (booVerificado || errores.count() != 1 || errores.item(1).toString() != kNoPertenece)
            fail("a line of no format not reported as such", linea);
        if (proc.booFTO_COL(linea, datos) || !datos.isEmpty())
            fail("a line of no format was split", linea);
        return;
    }
    // Holds in one direction only: a refusal needs a finding, but a line may be accepted and still
    // have findings.
    if (errores.count() == 0 && !booVerificado)
        fail("a refused line without a finding", linea);
    for (const qv::Variant &e : errores)
        if (!e.isString() || e.asString() == kNoPertenece)
            fail("a finding that is not a field's text", linea);

    QString fmt;
    // The results of the splits are ignored, as an identified line may still be too short or
    // malformed to split. Only the format name given back by booFTO_MAC is compared.
    proc.booFTO_COL(linea, datos);
    proc.booFTO_MAC(linea, datos, fmt);
    if (fmt != nombre)
        fail("the identified format is not the one named", linea);
    proc.booFTO_MAP(linea, datos);
    fmt.clear();
    proc.booFTO_MAO(linea, datos, fmt);
    proc.booFTO_CamposValoresCOL(linea, datos, QString());

    const gesficdao::ClsFormato &formato = *proc.colFormatos().item(nombre);
    qv::Collection modificaciones;
    const QString corregido = proc.strCorregirErroresFormato(linea, nombre, modificaciones);
    const qsizetype longitud = formato.lnglongitud();
    // With a format of 61 characters and a line of 80, characters 61 to 79 must come back
    // unchanged. For a line of 50, mid(61) is empty, so the correction may fill it up to 61 but
    // not past that.
    if (corregido.size() < linea.size() || corregido.mid(longitud) != linea.mid(longitud))
        fail("a correction changed what lies beyond the format", linea);
    if (!modificaciones.isEmpty() && corregido == linea)
        fail("a correction warned of a record it left as it was", linea);

    // Every field read as the import library reads it.
    for (const gesficdao::ElementoFormato &e : formato.colCampos()) {
        if (!e.campo)
            continue;
        const QString &campo = e.campo->strNombreCampo();
        // Each field goes through all five readers whatever type it declares, so text also reaches
        // the numeric ones. The values are dropped: the point is that no reader crashes.
        proc.strFTO_ExtraerCampo(linea, campo, QString(), 0, QString());
        proc.lngFTO_ExtraerCampo(linea, campo, QString(), 0);
        proc.booFTO_ExtraerCampo(linea, campo, QString(), 0);
        proc.curFTO_ExtraerCampo(linea, campo, QString(), 0, qv::Currency::fromUnits(semilla & 1));
        proc.curFTO_ExtraerCampoDecimal(linea, campo, QString(), 0);
    }
    // Gives rows 0 to 4. An input beginning with "T" (84) asks for row 4, and one beginning with
    // "R" (82) for row 2, for all its lines. Only TAB has the group LINEAS, so lines of other
    // formats ask for a group they lack.
    const qint16 fila = qint16(semilla % 5);
    proc.strFTO_ExtraerCampo(linea, QStringLiteral("IMPORTE"), QStringLiteral("LINEAS"), fila, QString());
    proc.curFTO_ExtraerCampo(linea, QStringLiteral("IMPORTE"), QStringLiteral("LINEAS"), fila, qv::Currency());
    // The assignment works on a copy, with up to 15 characters of the line itself as the new
    // value.
    QString copia = linea;
    proc.booFTO_AsignarValor(copia, linea.left(semilla % 16), QStringLiteral("IMPORTE"), QStringLiteral("LINEAS"), fila,
                             QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Catalogo &c = catalogo();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // An empty input has no first byte to read, so the seed is then 0.
    const uint8_t semilla = size > 0 ? data[0] : 0;
    // Each of the first lines of the input as a record read from a file;
    // more lines of one input would try what other inputs try, slowly.
    const QList<QByteArray> lineas = bytes.split('\n');
    // first() needs a count within the list, hence the minimum. An empty input still splits into
    // one empty line, so that case is tried too.
    for (const QByteArray &l : lineas.first(std::min<qsizetype>(lineas.size(), kLineasProbadas))) {
        QByteArray linea = l;
        // Takes off one carriage return, that of a CRLF ending; others stay in the record as data.
        if (linea.endsWith('\r'))
            linea.chop(1);
        unaLinea(c.proc, qv::codec::fromAnsi(linea), semilla);
    }
    // The same input as a data file, dumped.
    QFile fichero(c.fichero);
    // Truncate matters because the path is reused: the tail of a longer earlier input would
    // otherwise stay in the file. A short write aborts too, as the dump would then read something
    // other than this input.
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) || fichero.write(bytes) != bytes.size())
        std::abort();
    // Closing flushes the buffered bytes before the processor opens the file by its path.
    fichero.close();
    qv::Collection contenedor;
    c.proc.TratarFicheroDatos(c.fichero, contenedor);
    // The dump covers the whole input, not just the first eight lines. Three dumped records give
    // 12 items; a count of 10 would mean one was left incomplete.
    if (contenedor.count() % 4 != 0)
        fail("a dump of a record without its four items", QString::fromLatin1(bytes.left(80)));
    return 0;
}
