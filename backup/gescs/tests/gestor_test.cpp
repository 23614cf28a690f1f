// Saving and restoring through the backup manager, the windows answered as a
// user answers them: a save then a restore gives back the rows (byte for
// byte at equal versions, moved by field name into another structure), the
// previous file kept in _bak; a copy file is written beside its name and
// verified before it is put in place; what a restore refuses before
// anything is replaced; the user data base held from the start of a command
// and turned shared at its end.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "backup/gescs/f_informe_cs.h"
#include "printmodule/gesdllext/dcl.h"
#include "backup/gescs/ficherocopia.h"
#include "backup/gescs/tests/gescsfixture.h"
#include "platform/core/safewrite.h"
#include "platform/store/tests/storetest.h"
#include "platform/store/transaction.h"
#include "platform/testing/oracles.h"
#include "platform/testing/processes.h"

namespace gescs_testing {
namespace {

using common_testing::line;

// Drives whole saves and restores against real files. The fixture's data base (usuario) is saved
// through salvar or booSalvar into copias, then changed or removed, then restored while the
// windows are answered by scripted steps. Boxes accumulate in one shared record, so a test clears
// them before counting again. A manager holds the user data base from the start of a restore until
// it is destroyed, so the lifetime of each manager object is part of what is tested.
class GestorTest : public CopiaTest
{
protected:
    // Thirty declarants to start with; the content report and the field by field move both count
    // on that number further down.
    void SetUp() override { ejecutar(usuario, filasEjemplo(30, 4)); }
};

// Follows one copy through its life: the bytes of the file, a restore over changed data, the hold
// kept by the manager, and a second restore that must not reuse the first one's _bak name.
TEST_F(GestorTest, ASaveThenARestoreGivesBackTheRowsAndKeepsThePreviousFileInBak)
{
    // Rows and raw bytes are both taken before the save, because the restore is compared in both
    // ways: equal rows alone would not show that the file itself was put back.
    const QStringList original = todasLasFilas(usuario);
    const QByteArray bytesOriginal = qv::testing::readFile(usuario);
    // The extension typed is not kept: .bak is replaced by .KWE, as the next check shows.
    const QString fichero = salvar(QStringLiteral("Copia de hoy.bak"));
    EXPECT_TRUE(fichero.endsWith(QStringLiteral("/Copia de hoy.KWE")));
    EXPECT_EQ(boxes.count(), 0) << lineas().join(u'\n').toStdString();

    // The file as the format has it, read with independent tools: the
    // header's digest is OpenSSL's MD5 of the images, and StormLib
    // decompresses the image into the data base's bytes.
    const QByteArray copia = qv::testing::readFile(fichero);
    // Has to stop the test: the spans below take size - 185 as their length, which on a shorter
    // file would be negative and turn into a huge unsigned size.
    ASSERT_GT(copia.size(), 185);
    EXPECT_EQ(copia.left(10), "185       ");
    // The key fills 40 columns, padded with blanks on the right; the fields are read by position,
    // so the padding is part of the format.
    EXPECT_EQ(copia.mid(10, 40), (kClave + QString(40 - kClave.size(), u' ')).toLatin1());
    EXPECT_EQ(copia.mid(118, 2), "\r\n");
    // The digest covers the images only, from byte 185 to the end, as 32 lower case hex digits.
    // Header fields can therefore differ without changing it, which the key test further down
    // uses.
    EXPECT_EQ(copia.mid(72, 32),
              qv::oracles::md5Hex(std::span(copia.constData() + 185, copia.size() - 185)).toLower().toLatin1());
    EXPECT_EQ(copia.mid(104, 8), "        ");
    EXPECT_EQ(copia.mid(112, 6), "1     ");
    // The file's line starts at 120 with 30 columns of sub-path, blank here, and 15 of name: 12
    // characters and 3 blanks. Two sizes of 9 columns and the line end follow: 30 + 15 + 9 + 9 + 2
    // = 65.
    EXPECT_EQ(copia.mid(120, 45), QByteArray(30, ' ') + "DUZODA06.MDB   ");
    // With a single file, its compressed size must be everything after the header.
    EXPECT_EQ(copia.mid(165, 9).trimmed().toLongLong(), copia.size() - 185);
    // The second size is that of the file before compression, which decompressing must give
    // exactly.
    EXPECT_EQ(copia.mid(174, 9).trimmed().toLongLong(), bytesOriginal.size());
    EXPECT_EQ(copia.mid(183, 2), "\r\n");
    EXPECT_EQ(qv::oracles::stormExplode(std::span(copia.constData() + 185, copia.size() - 185)), bytesOriginal);
    // The copy is written under a temporary name first; once the save succeeds that name must be
    // gone.
    EXPECT_FALSE(QFile::exists(qv::safewrite::temporaryFor(fichero)));

    // Other data meanwhile; the restore brings the copy's back.
    ejecutar(usuario, QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS;") + filasEjemplo(3, 1, 7));
    // These are the bytes the restore is about to replace, and so what the .BAK file has to hold.
    const QByteArray bytesCambiados = qv::testing::readFile(usuario);
    // Kept on the heap so that the test chooses when the manager dies, and with it the hold on the
    // data base.
    auto gestor = std::make_unique<gescs::clsGestorCopiaSeguridad>();
    preparar(*gestor);
    // Starts as true so that the false expected afterwards can only come from the call.
    bool cancelado = true;
    ASSERT_TRUE(restaurar(fichero, cancelado, false, gestor.get())) << lineas().join(u'\n').toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(boxes.count(), 0) << lineas().join(u'\n').toStdString();
    EXPECT_TRUE(todasLasFilas(usuario) == original);
    EXPECT_EQ(qv::testing::readFile(usuario), bytesOriginal) << "equal versions: the file itself";
    // The safety copy takes the data base's name plus a number: DUZODA06 and 1 give DUZODA061.BAK.
    EXPECT_EQ(gestor->strFicheroBAK, trabajo + QStringLiteral("/_bak/DUZODA061.BAK"));
    EXPECT_EQ(qv::testing::readFile(gestor->strFicheroBAK), bytesCambiados);
    EXPECT_EQ(contenido(trabajo), (QStringList{"DUZODA06.MDB", "DUZODA06.ldb", "_bak"}))
        << "the work folder is gone; the manager still holds the file";

    // While the first manager holds the file, nobody else takes it; once it
    // is released a second restore takes the next free name.
    {
        // The first manager is still alive here, so this one must fail with one box and take
        // nothing over.
        gescs::clsGestorCopiaSeguridad otro;
        preparar(otro);
        EXPECT_FALSE(otro.booRestaurar(cancelado, true));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Restaurar");
        boxes.clear();
    }
    // Releases the data base; without it the restore below would be refused like the one above.
    gestor.reset();
    gescs::clsGestorCopiaSeguridad otro;
    preparar(otro);
    ASSERT_TRUE(restaurar(fichero, cancelado, false, &otro)) << lineas().join(u'\n').toStdString();
    // Number 1 is taken by the first restore, so the name moves on to 2 and the earlier safety
    // copy is not overwritten.
    EXPECT_EQ(otro.strFicheroBAK, trabajo + QStringLiteral("/_bak/DUZODA062.BAK"));
}

// The program's data base of a later structure (version 2): DECLARANTES
// with its fields in another order and one more, PERSONAS with one more, a
// view of its own. Made from the shipped SQL text.
QString estructuraVersion2()
{
    // Collects the shipped SQL in file name order, then edits its text, so the later structure
    // follows the shipped one wherever it is not changed here.
    QString sql;
    QStringList ficheros =
        QDir(QStringLiteral(QV_REFDATA_DIR "/DUZODA06")).entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (const QString &f : ficheros)
        sql += QString::fromUtf8(qv::testing::readFile(QStringLiteral(QV_REFDATA_DIR "/DUZODA06/") + f)) + u'\n';
    const QString actividad = QStringLiteral(
        "    ACTIVIDAD TEXT COLLATE ICASE CONSTRAINT [size ACTIVIDAD] CHECK (length(ACTIVIDAD) <= 40),\n");
    // Removing or replacing text that is not found does nothing, so these checks report a change
    // in the shipped SQL that would leave the structure unaltered.
    EXPECT_TRUE(sql.contains(actividad));
    sql.remove(actividad);
    const QString cuenta = QStringLiteral("CHECK (length(CUENTA) <= 10)\n);");
    EXPECT_TRUE(sql.contains(cuenta));
    // ACTIVIDAD comes back as the last field, behind the new WEB. A move by position would put
    // values in the wrong fields; only a move by name gets them right.
    sql.replace(cuenta, QStringLiteral("CHECK (length(CUENTA) <= 10),\n    WEB TEXT COLLATE ICASE,\n"
                                       "    ACTIVIDAD TEXT COLLATE ICASE CHECK (length(ACTIVIDAD) <= 40)\n);"));
    // The number 2 is what makes the versions differ, and so sends the restore through the move by
    // field name instead of putting the file itself in place.
    sql += QStringLiteral("ALTER TABLE PERSONAS ADD COLUMN EMAIL TEXT COLLATE ICASE;"
                          "UPDATE T_VERSION SET NUMERO = 2;"
                          "CREATE VIEW NUEVA AS SELECT NIF AS NIF FROM PERSONAS;");
    return sql;
}

// The rows of the moved tables as the destination names its fields.
QStringList filasMovidas(const QString &p_strBD)
{
    // Names each field instead of selecting everything, so the same call gives equal lists for
    // both structures whatever their field order or extra fields.
    QStringList out;
    auto db = qv::store::Database::open(p_strBD, qv::store::OpenFlag::ReadOnly);
    for (const char *sql : {"SELECT NIF, NOMBRE, CALLE, MUNICIPIO, CP FROM PERSONAS ORDER BY NIF",
                            "SELECT NIF, ACTIVIDAD, ENTIDAD, CUENTA FROM DECLARANTES ORDER BY NIF",
                            "SELECT NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO, GP10_TOTAL FROM [DECLARACION "
                            "847] ORDER BY CONTADOR",
                            "SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"})
        for (auto rs = db->query(QString::fromLatin1(sql)); !rs.eof(); rs.moveNext()) {
            QStringList fila;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fila << rs.text(i);
            // Rows of the four queries go into one list in a fixed order, each as its values
            // joined by a bar.
            out << fila.join(u'|');
        }
    return out;
}

// The copy is made from the shipped structure and restored over a version 2 data base: the data
// must come from the copy, while fields, views and version number stay as the current data base
// has them.
TEST_F(GestorTest, ACopyOfAnotherStructureIsMovedIntoTheCurrentOneByFieldName)
{
    // Taken before the data base is replaced; it is the list the restored one has to give again.
    const QStringList movidas = filasMovidas(usuario);
    const QString fichero = salvar();
    // The program now has a data base of a later structure, with rows of its own.
    QFile::remove(usuario);
    // Two people of its own, so a restore that only added rows would show them beside the copy's
    // thirty.
    qv::testing::makeDatabase(usuario, estructuraVersion2() + filasEjemplo(2, 1, 9));
    // Fills the two fields the copy does not have, so a value left over from the current rows
    // would be noticed after the restore.
    ejecutar(usuario, QStringLiteral("UPDATE PERSONAS SET EMAIL = 'a@b.c'; UPDATE DECLARANTES SET WEB = 'w'"));
    // Views and other definitions of the later structure, NUEVA among them, read before the
    // restore to compare afterwards.
    const QStringList vistas = qv::store::Database::open(usuario, qv::store::OpenFlag::ReadOnly)->programDefinitions();

    bool cancelado = true;
    ASSERT_TRUE(restaurar(fichero, cancelado)) << lineas().join(u'\n').toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(boxes.count(), 0) << lineas().join(u'\n').toStdString();
    EXPECT_EQ(filasMovidas(usuario), movidas);
    auto db = qv::store::Database::open(usuario, qv::store::OpenFlag::ReadOnly);
    // The copy's own version number must not travel with its data: the file still has structure 2,
    // and a lower number would misstate it.
    EXPECT_EQ(db->query(QStringLiteral("SELECT NUMERO FROM T_VERSION")).text(0), QStringLiteral("2"))
        << "a table without data keeps the current rows";
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM PERSONAS WHERE EMAIL IS NULL")).text(0),
              QStringLiteral("30"))
        << "a field the copy lacks stays empty";
    // The order of the fields is still that of the later structure, so the table was filled and
    // not replaced by the copy's.
    EXPECT_EQ(db->fieldNames(QStringLiteral("DECLARANTES")).last(), QStringLiteral("ACTIVIDAD"));
    EXPECT_EQ(db->programDefinitions(), vistas) << "the current structure stays";
    EXPECT_TRUE(db->quickCheck().isEmpty());
}

TEST_F(GestorTest, ACopyOfAnotherKeyIsRefusedBeforeAnythingIsDecompressed)
{
    // Saved under the 2006 key, while restaurar works with the fixture's 2007 key.
    const QString fichero = salvar(QStringLiteral("Otra"), QStringLiteral("COP_847_2006"));
    const QStringList original = todasLasFilas(usuario);
    QStringList pasos;
    // The hook reports each step the manager reaches, which shows how far the restore went before
    // it refused.
    gescs::testhooks::setAlPaso([&](const QString &p) { pasos << p; });
    bool cancelado = true;
    EXPECT_FALSE(restaurar(fichero, cancelado));
    EXPECT_EQ(lineas(), QStringList{line("Restaurar copia de seguridad", qv::vbInformation,
                                         "La clave no coincide con la de ésta copia de seguridad (COP_847_2007)")});
    // Taking the hold is the only step reached: the key is compared after that and before the work
    // folder exists.
    EXPECT_EQ(pasos, QStringList{"bloqueado"}) << "nothing decompressed";
    EXPECT_TRUE(todasLasFilas(usuario) == original);
    EXPECT_EQ(contenido(trabajo), (QStringList{"DUZODA06.MDB"})) << "no work folder, no safety copy";

    // Case and the blanks around the stored key do not matter.
    QByteArray bytes = qv::testing::readFile(fichero);
    // Overwrites exactly the 40 columns of the key, so each later field keeps its position; the
    // digest still matches because it does not cover the header.
    bytes.replace(10, 40, QByteArray("   cop_847_2007").leftJustified(40, ' '));
    folder.write(QStringLiteral("Copias/Minusculas.KWE"), bytes);
    boxes.clear();
    EXPECT_TRUE(restaurar(QStringLiteral("Minusculas.KWE"), cancelado)) << lineas().join(u'\n').toStdString();

    // A key with blanks at its ends never matches the key written from it:
    // such a save fails its verification and leaves no copy.
    gescs::clsGestorCopiaSeguridad gestor;
    preparar(gestor);
    // The blank is written into the copy, but reading strips it from the stored key and not from
    // the manager's own, so the two differ when the save verifies its file.
    gestor.strClave = QStringLiteral(" COP_847_2007");
    ModalScript guion;
    guion.answer(QStringLiteral("F_GUARDAR"), guardarComo(QStringLiteral("Blancos")));
    QString copia;
    boxes.clear();
    EXPECT_FALSE(gestor.booSalvar(copia, cancelado));
    // The caller still gets the name chosen, although no file stands there after the failure.
    EXPECT_EQ(copia, copias + QStringLiteral("/Blancos.KWE"));
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_EQ(boxes.titles(), QStringList{"Restaurar copia de seguridad"});
}

// The same copy is offered twice with the report on: first turned down, then accepted and
// confirmed.
TEST_F(GestorTest, TheContentReportShowsTheCopyAndARefusalLeavesTheDataUntouched)
{
    const QString fichero = salvar();
    // Makes the data differ from the copy; otherwise a restore wrongly carried out after the
    // refusal would leave the same rows.
    ejecutar(usuario, QStringLiteral("DELETE FROM [DECLARACION 847]"));
    const QStringList antes = todasLasFilas(usuario);
    const QByteArray bytesAntes = qv::testing::readFile(usuario);

    QStringList visto;
    bool cancelado = false;
    {
        // The step runs while the report is open inside the restore, reads its texts and then
        // presses a button, which lets the restore go on.
        AnswerReport respuesta([&](QWidget *w) {
            auto informe = static_cast<gescs::F_INFORME_CS *>(w);
            visto << informe->windowTitle() << informe->LblDato[0]->text() << informe->Lbl[4]->text()
                  << QString::number(informe->LtCS->topLevelItemCount()) << informe->LtCS->topLevelItem(0)->text(1)
                  << informe->LtCS->topLevelItem(0)->text(3);
            informe->Cmd[1]->click();
        });
        // Turning the report down is no failure: the result is true and cancelado tells the caller
        // that nothing was restored.
        EXPECT_TRUE(restaurar(fichero, cancelado, true)) << lineas().join(u'\n').toStdString();
        EXPECT_TRUE(respuesta.done());
    }
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(visto, (QStringList{"Informe de la Copia de Seguridad", fichero, "Nº Declarantes: 30", "30",
                                  "Nombre 1 Ibarra", "129,00"}));
    EXPECT_EQ(qv::testing::readFile(usuario), bytesAntes);
    EXPECT_TRUE(todasLasFilas(usuario) == antes);
    // Neither the work folder nor _bak is there, so the safety copy is made only after the report
    // is accepted.
    EXPECT_EQ(contenido(trabajo), (QStringList{"DUZODA06.MDB"}));

    // Accepted and confirmed: the copy is put back.
    boxes.script({qv::vbYes});
    {
        AnswerReport respuesta([&](QWidget *w) { static_cast<gescs::F_INFORME_CS *>(w)->Cmd[0]->click(); });
        EXPECT_TRUE(restaurar(fichero, cancelado, true)) << lineas().join(u'\n').toStdString();
    }
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Informe de la Copia de Seguridad");
    EXPECT_EQ(boxes.last().style, qv::vbYesNo | qv::vbInformation);
    // The declarations deleted above are back, so the rows no longer equal those read after the
    // deletion.
    EXPECT_FALSE(todasLasFilas(usuario) == antes);
}

// A copy file of the entries given (sub-path, name, bytes), with the
// digest of its images unless told otherwise.
QByteArray copiaDe(const QList<std::tuple<QString, QString, QByteArray>> &p_colFicheros, bool p_booHuella = true)
{
    QList<gescs::copia::Entrada> entradas;
    QByteArray imagenes;
    for (const auto &[sub, nombre, bytes] : p_colFicheros) {
        const QByteArray imagen = gesdllext::dcl::implode(std::span(bytes.constData(), size_t(bytes.size())),
                                                          gesdllext::dcl::Literals::Ascii, 4096);
        // Both sizes go into the header: the compressed one places the image among the others, the
        // original one is what decompressing is checked against.
        entradas.append({sub, nombre, imagen.size(), bytes.size()});
        // Images follow one another in the order of the entries, with nothing between them.
        imagenes += imagen;
    }
    // Without a digest the same field carries ordinary text, as in older copies, and the restore
    // then has no contents check to make.
    const QString huella =
        p_booHuella ? QString::fromLatin1(QCryptographicHash::hash(imagenes, QCryptographicHash::Md5).toHex())
                    : QStringLiteral("Comentario");
    return gescs::copia::textoCabecera(kClave, huella, entradas, QDateTime::currentDateTime()) + imagenes;
}

// Each case alters one thing in an otherwise good copy. All must end in one box, with the rows,
// the other files of the folder and the folder's contents as they were.
TEST_F(GestorTest, ACopyThatIsDamagedOrHoldsOtherFilesIsRefusedBeforeAnythingIsReplaced)
{
    const QByteArray base = qv::testing::readFile(shipped(kUsuario));
    // A file of the program beside the data base; the copy with two files carries another content
    // under this name, which must not reach it.
    const QString kvt = folder.write(QStringLiteral("Trabajo/KVT.exe"), "el programa");
    const QByteArray buena = copiaDe({{"", "DUZODA06.MDB", base}});
    const QByteArray sinHuella = copiaDe({{"", "DUZODA06.MDB", base}}, false);
    QByteArray alterada = buena;
    // One bit changed in the middle: the size stays right, so only the digest can tell.
    alterada[alterada.size() / 2] = char(alterada[alterada.size() / 2] ^ 0x10);
    // The sizes an old copy states, one byte less or more than its image gives.
    QByteArray menor = sinHuella, mayor = sinHuella;
    // Column 174 is the size before compression. The compressed size is untouched, so the check of
    // the file's length passes and the difference appears only on decompressing.
    menor.replace(174, 9, QByteArray::number(base.size() - 1).leftJustified(9, ' '));
    mayor.replace(174, 9, QByteArray::number(base.size() + 1).leftJustified(9, ' '));
    QByteArray corta = buena;
    // One byte short against the sizes in the header; the next case but one in kind, with a byte
    // added, must be refused just the same.
    corta.chop(1);
    const struct
    {
        const char *nombre;
        QByteArray bytes;
        QString titulo, texto;
    } casos[] = {
        {"corta", corta, "Recuperar cabeceras",
         "La copia de seguridad está incompleta o dañada: su tamaño no es el que indica su cabecera."},
        {"larga", buena + "x", "Recuperar cabeceras",
         "La copia de seguridad está incompleta o dañada: su tamaño no es el que indica su cabecera."},
        {"alterada", alterada, "Recuperar cabeceras",
         "La copia de seguridad está dañada: su contenido no es el que se guardó."},
        {"menor", menor, "KWE", "No se ha podido descomprimir el fichero"},
        {"mayor", mayor, "KWE", "No se ha podido descomprimir el fichero"},
        {"con ..", copiaDe({{"..", "DUZODA06.MDB", base}}), "Recuperar cabeceras",
         "La copia de seguridad guarda un nombre de fichero que no se puede recuperar: '..\\DUZODA06.MDB'."},
        {"absoluta", copiaDe({{"/etc", "DUZODA06.MDB", base}}), "Recuperar cabeceras",
         "La copia de seguridad guarda un nombre de fichero que no se puede recuperar: '/etc\\DUZODA06.MDB'."},
        {"unidad", copiaDe({{"", "C:DUZODA06.MDB", base}}), "Recuperar cabeceras",
         "La copia de seguridad guarda un nombre de fichero que no se puede recuperar: 'C:DUZODA06.MDB'."},
        {"dos", copiaDe({{"", "DUZODA06.MDB", base}, {"", "KVT.exe", "otro programa"}}), "Recuperar cabeceras",
         "La copia de seguridad guarda un fichero que no se puede recuperar: 'KVT.exe'."},
    };
    const QStringList original = todasLasFilas(usuario);
    for (const auto &c : casos) {
        const QString nombre = QString::fromLatin1(c.nombre) + QStringLiteral(".KWE");
        folder.write(QStringLiteral("Copias/") + nombre, c.bytes);
        boxes.clear();
        bool cancelado = true;
        EXPECT_FALSE(restaurar(nombre, cancelado)) << c.nombre;
        // A refusal is told from giving up: the result is false and cancelado is false too,
        // although it went in as true.
        EXPECT_FALSE(cancelado) << c.nombre;
        EXPECT_EQ(lineas(), QStringList{line(c.titulo, qv::vbInformation, c.texto)}) << c.nombre;
        EXPECT_TRUE(todasLasFilas(usuario) == original) << c.nombre;
        // The list shows that neither _TMPCS nor _bak was left behind by the refusal.
        EXPECT_EQ(contenido(trabajo), (QStringList{"DUZODA06.MDB", "KVT.exe"})) << c.nombre;
        EXPECT_EQ(qv::testing::readFile(kvt), "el programa") << c.nombre;
    }
    // The same copy whole, without a digest, as older copies are: restored.
    folder.write(QStringLiteral("Copias/antigua.KWE"), sinHuella);
    boxes.clear();
    bool cancelado = true;
    // Shows that the missing digest was not the reason why the two cases with wrong sizes were
    // refused.
    EXPECT_TRUE(restaurar(QStringLiteral("antigua.KWE"), cancelado)) << lineas().join(u'\n').toStdString();
}

// These copies are sound as files, with right sizes and digest; what is refused is the data base
// inside, once it is decompressed and examined.
TEST_F(GestorTest, ADataBaseTheConverterCannotTakeIsRefused)
{
    const QByteArray base = qv::testing::readFile(shipped(kUsuario));
    const QString otra = folder.file(QStringLiteral("otra.MDB"));
    // Gives the bytes of a shipped data base with one change. It is laid down afresh on each call,
    // so the changes of one case do not reach the next.
    const auto conCambio = [&](const QString &p_strSQL) {
        ponerBase(otra, shipped(kUsuario));
        ejecutar(otra, p_strSQL);
        return qv::testing::readFile(otra);
    };
    // A page in the middle of a file of many rows overwritten: the schema
    // still reads, the pages do not.
    ponerBase(otra, shipped(kUsuario));
    // Enough rows for the middle of the file to lie well past the schema at its beginning.
    ejecutar(otra, filasEjemplo(300, 4));
    QByteArray danada = qv::testing::readFile(otra);
    // Rounds the middle down to the start of a page and goes 100 bytes into it. With 41 pages, 41
    // / 2 gives page 20, so writing starts at 81920 + 100 = 82020; 100 + 3000 stays below 4096, so
    // one page is hit.
    danada.replace((danada.size() / 4096 / 2) * 4096 + 100, 3000, QByteArray(3000, '\x41'));
    // At equal versions the copy's file itself becomes the data base, so a view changed under its
    // old name, or an added trigger, would come in with it. That is why the definitions are
    // compared and not just the version.
    const struct
    {
        const char *nombre;
        QByteArray bytes;
        QString texto;
    } casos[] = {
        {"sin version", conCambio(QStringLiteral("DELETE FROM T_VERSION")), "Uso no válido de Null"},
        {"otra vista", conCambio(QStringLiteral("DROP VIEW LST01; CREATE VIEW LST01 AS SELECT NIF AS X FROM PERSONAS")),
         "Las consultas de la base de datos de la copia de seguridad no son las del programa, aunque su versión es la "
         "misma: no se recuperará."},
        {"disparador",
         conCambio(QStringLiteral("CREATE TRIGGER T AFTER DELETE ON PERSONAS BEGIN DELETE FROM "
                                  "DECLARANTES; END")),
         "Las consultas de la base de datos de la copia de seguridad no son las del programa, aunque su versión es la "
         "misma: no se recuperará."},
    };
    const QByteArray original = qv::testing::readFile(usuario);
    for (const auto &c : casos) {
        const QString nombre = QString::fromLatin1(c.nombre) + QStringLiteral(".KWE");
        // The digest is computed over the changed data base, so the refusal cannot come from the
        // check of the copy file.
        folder.write(QStringLiteral("Copias/") + nombre, copiaDe({{"", "DUZODA06.MDB", c.bytes}}));
        boxes.clear();
        bool cancelado = true;
        EXPECT_FALSE(restaurar(nombre, cancelado)) << c.nombre;
        ASSERT_EQ(boxes.count(), 1) << c.nombre << lineas().join(u'\n').toStdString();
        EXPECT_EQ(boxes.last().prompt, c.texto) << c.nombre;
        EXPECT_EQ(qv::testing::readFile(usuario), original) << c.nombre;
    }
    // Apart from the table because its message goes on after the colon with details of the damage;
    // only the beginning is fixed.
    folder.write(QStringLiteral("Copias/danada.KWE"), copiaDe({{"", "DUZODA06.MDB", danada}}));
    boxes.clear();
    bool cancelado = true;
    EXPECT_FALSE(restaurar(QStringLiteral("danada.KWE"), cancelado));
    ASSERT_EQ(boxes.count(), 1) << lineas().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.last().prompt.startsWith(
        QStringLiteral("La base de datos de la copia de seguridad está dañada y no se recuperará:")))
        << boxes.last().prompt.toStdString();
    EXPECT_EQ(qv::testing::readFile(usuario), original);
}

// Goes through the answers of the save window in turn: given up, an existing name refused, the
// same name accepted, and a file that cannot be read.
TEST_F(GestorTest, GivingUpOrAnsweringNoWritesNothingAndTheAnswersFollowTheLanguage)
{
    const QString fichero = salvar();
    const QByteArray anterior = qv::testing::readFile(fichero);
    // One attempt with a manager of its own, so no state passes between languages. It returns the
    // result with the name the save handed back; cancelado goes through the reference.
    const auto intento = [&](const QString &p_strIdioma, const ModalScript::Act &p_act, bool &p_booCancelado) {
        gescs::clsGestorCopiaSeguridad gestor;
        preparar(gestor);
        gestor.strIdioma = p_strIdioma;
        ModalScript guion;
        guion.answer(QStringLiteral("F_GUARDAR"), p_act);
        QString nombre;
        const bool booResultado = gestor.booSalvar(nombre, p_booCancelado);
        return std::pair{booResultado, nombre};
    };
    bool cancelado = false;
    auto [resultado, nombre] = intento(QStringLiteral("C"), ModalScript::click("cmd", 1), cancelado);
    EXPECT_TRUE(resultado);
    EXPECT_TRUE(cancelado);
    // Given up in the window, no name was chosen, so none is handed back.
    EXPECT_EQ(nombre, QString());
    EXPECT_EQ(boxes.count(), 0);

    // An existing name: overwritten only after Yes; the question in the
    // language trimmed and in capitals.
    for (const auto &[idioma, pregunta] : {std::pair{"e", "Fitxategi hau badago. Gainean idatzi nahi duzu?"},
                                           std::pair{"c", "El Fichero ya existe ¿Desea sobreescribirlo?"}}) {
        boxes.clear();
        boxes.script({qv::vbNo});
        // Assigns to the two variables made by the first attempt, so each round's checks read its
        // own result.
        std::tie(resultado, nombre) =
            intento(QString::fromLatin1(idioma), guardarComo(QStringLiteral("Copia")), cancelado);
        // Answering No counts as giving up: true with cancelado set, the same pair as closing the
        // window without saving.
        EXPECT_TRUE(resultado);
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(lineas(), QStringList{line("Rorozozi Dalm Korrseta", qv::vbYesNo | qv::vbQuestion,
                                             QString::fromUtf8(pregunta))});
        EXPECT_EQ(qv::testing::readFile(fichero), anterior);
    }
    // New rows, so that the copy written after Yes differs from the previous one.
    ejecutar(usuario, filasEjemplo(2, 1, 5));
    boxes.clear();
    boxes.script({qv::vbYes});
    std::tie(resultado, nombre) = intento(QStringLiteral("C"), guardarComo(QStringLiteral("Copia")), cancelado);
    EXPECT_TRUE(resultado);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(nombre, fichero);
    EXPECT_NE(qv::testing::readFile(fichero), anterior);

    // A file that cannot be compressed: the message in Basque unless the
    // language is exactly "C".
    QFile::remove(usuario);
    // The same "c" that got the Spanish question above gets the Basque text here, because this
    // message does not normalise the language first.
    for (const auto &[idioma, texto] : {std::pair{"c", "Fitxategia ezin izan da konprimatu"},
                                        std::pair{"C", "No se ha podido comprimir el fichero"}}) {
        boxes.clear();
        std::tie(resultado, nombre) =
            intento(QString::fromLatin1(idioma), guardarComo(QStringLiteral("Nueva")), cancelado);
        EXPECT_FALSE(resultado);
        EXPECT_EQ(nombre, copias + QStringLiteral("/Nueva.KWE")) << "the name chosen is kept";
        EXPECT_EQ(lineas(), QStringList{line("KWE", qv::vbInformation, QString::fromUtf8(texto))});
        EXPECT_FALSE(QFile::exists(nombre));
    }
}

// The previous copy must survive a failed save of the same name: the new one is verified under its
// temporary name and takes the place only afterwards.
TEST_F(GestorTest, ASaveWhoseVerificationFailsLeavesThePreviousCopyAndNoNewFile)
{
    const QString fichero = salvar();
    const QByteArray anterior = qv::testing::readFile(fichero);
    ejecutar(usuario, filasEjemplo(2, 1, 5));
    // The file changes between its compression and the verification.
    gescs::testhooks::setAlPaso([&](const QString &p) {
        if (p == u"escrita") {
            QFile f(usuario);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Six bytes are overwritten ten before the end, so the file keeps its size and only a
            // comparison of contents finds the difference.
            ASSERT_TRUE(f.seek(f.size() - 10));
            f.write("cambio");
        }
    });
    QString nombre;
    bool cancelado = true;
    EXPECT_FALSE(salvarComo(QStringLiteral("Copia"), nombre, cancelado));
    // The name was chosen and the question answered, so this is a failure and not a save given up.
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(nombre, fichero);
    EXPECT_EQ(boxes.count(), 1) << "the question only: a difference is not told apart";
    EXPECT_EQ(qv::testing::readFile(fichero), anterior);
    EXPECT_EQ(contenido(copias), QStringList{"Copia.KWE"}) << "no temporary is left";
}

// A save with nothing registered writes line 1 alone and verifies it.
TEST_F(GestorTest, ASaveOfNoFileIsOneLineAndAFileOfALongNameIsComparedByItsCutName)
{
    // Filled in by hand, with no call to booAgregarFichero, so the manager has no file to save.
    gescs::clsGestorCopiaSeguridad gestor;
    gestor.strClave = kClave;
    gestor.strCarpetaTrabajo = trabajo;
    gestor.strCarpetaSeleccionArchivos = copias;
    ModalScript guion;
    guion.answer(QStringLiteral("F_GUARDAR"), guardarComo(QStringLiteral("Nada")));
    QString nombre;
    bool cancelado = true;
    EXPECT_TRUE(gestor.booSalvar(nombre, cancelado)) << lineas().join(u'\n').toStdString();
    const QByteArray bytes = qv::testing::readFile(nombre);
    EXPECT_EQ(bytes.size(), 120);
    EXPECT_EQ(bytes.left(10), "120       ");
    EXPECT_EQ(bytes.mid(112, 8), "0     \r\n");

    // A name of 16 characters is stored cut to 15; the verification looks for
    // the file of the cut name, which is not there.
    QFile::copy(usuario, trabajo + QStringLiteral("/DUZODA06_COPIA1.MDB"));
    gescs::clsGestorCopiaSeguridad largo;
    largo.strClave = kClave;
    largo.strCarpetaTrabajo = trabajo;
    largo.strCarpetaSeleccionArchivos = copias;
    // The first 15 characters are DUZODA06_COPIA1, which end just before the extension; no file of
    // the folder has that name.
    largo.booAgregarFichero(QString(), QStringLiteral("DUZODA06_COPIA1.MDB"));
    ModalScript otro;
    otro.answer(QStringLiteral("F_GUARDAR"), guardarComo(QStringLiteral("Largo")));
    EXPECT_FALSE(largo.booSalvar(nombre, cancelado));
    EXPECT_EQ(boxes.titles(), QStringList{"Comparar Ficheros"});
    EXPECT_FALSE(QFile::exists(copias + QStringLiteral("/Largo.KWE")));
}

// Two restores that change nothing for different reasons: one the user gives up, which is a
// success, and one with no data base to restore over, which is a failure.
TEST_F(GestorTest, GivingUpARestoreLeavesEverythingAndAMissingDataBaseIsNeverMade)
{
    salvar();
    const QByteArray antes = qv::testing::readFile(usuario);
    auto gestor = std::make_unique<gescs::clsGestorCopiaSeguridad>();
    preparar(*gestor);
    ModalScript guion;
    QStringList filtros;
    // Reads the filters offered and then the work folder while the window is open, as that folder
    // does not outlast the restore; closing the window is how the user gives up.
    guion.answer(QStringLiteral("F_ELEGIR"), [&](QWidget *w) {
        auto ventana = static_cast<gescs::F_ELEGIR *>(w);
        for (int i = 0; i < ventana->cboExtension->count(); ++i)
            filtros << ventana->cboExtension->itemText(i);
        filtros << contenido(trabajo);
        ventana->close();
    });
    bool cancelado = false;
    EXPECT_TRUE(gestor->booRestaurar(cancelado, true));
    EXPECT_TRUE(cancelado);
    // Ends the hold before the data base is read and then removed.
    gestor.reset();
    EXPECT_EQ(filtros, (QStringList{"Copia de seguridad (*.KWE)", "Todos los archivos (*.*)", "DUZODA06.MDB",
                                    "DUZODA06.ldb", "_TMPCS"}))
        << "the work folder is made before the window";
    EXPECT_EQ(qv::testing::readFile(usuario), antes);
    EXPECT_EQ(boxes.count(), 0);

    QFile::remove(usuario);
    gescs::clsGestorCopiaSeguridad sinBase;
    preparar(sinBase);
    EXPECT_FALSE(sinBase.booRestaurar(cancelado, true));
    EXPECT_EQ(lineas(), QStringList{line("QV06_GesCS_tests", qv::vbOKOnly,
                                         "No se pudo encontrar la base de datos del programa.")});
    // Looking for the data base must not create it, and the check comes before the work folder is
    // made, so the folder stays empty.
    EXPECT_EQ(contenido(trabajo), QStringList{});
}

// The work folder lies in a folder others may write to (the network
// folder): a link planted at its name, or at a name inside it while the
// copy is decompressed, is never followed.
TEST_F(GestorTest, ALinkPlantedInTheWorkFolderIsNeverFollowed)
{
    const QString fichero = salvar();
    const QString fuera = folder.file(QStringLiteral("Fuera"));
    QDir().mkpath(fuera);
    // Has the name the copy's file takes in the work folder: if the link were followed,
    // decompressing would write over this one.
    const QString victima = folder.write(QStringLiteral("Fuera/DUZODA06.MDB"), "de otro");
    ASSERT_TRUE(QFile::link(fuera, trabajo + QStringLiteral("/_TMPCS")));
    bool cancelado = true;
    // The link must not stop the restore either; it is replaced by a real folder.
    ASSERT_TRUE(restaurar(fichero, cancelado)) << lineas().join(u'\n').toStdString();
    EXPECT_EQ(qv::testing::readFile(victima), "de otro");
    EXPECT_EQ(contenido(fuera), QStringList{"DUZODA06.MDB"});
    // The link's target still exists, so a link left in place would be reported as existing here.
    EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/_TMPCS")));

    // The second attempt waits until the manager has made its own folder, and puts a link where
    // the decompressed file is about to be written.
    gescs::testhooks::setAlPaso([&](const QString &p) {
        if (p == u"antes de descomprimir")
            QFile::link(victima, trabajo + QStringLiteral("/_TMPCS/DUZODA06.MDB"));
    });
    // Emptied so that the mark read at the end can only come from the copy.
    ejecutar(usuario, QStringLiteral("DELETE FROM MARCAS_IMPORTACION"));
    ASSERT_TRUE(restaurar(fichero, cancelado)) << lineas().join(u'\n').toStdString();
    EXPECT_EQ(qv::testing::readFile(victima), "de otro");
    EXPECT_EQ(qv::store::Database::open(usuario)->query(QStringLiteral("SELECT * FROM MARCAS_IMPORTACION")).text(0),
              QStringLiteral("MARCA0"))
        << "the copy was put back";
}

} // namespace
} // namespace gescs_testing
