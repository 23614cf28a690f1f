// Values written into statements by the SQL connection manager, whatever
// text a property holds: in a text column it is one SQL string that reads
// back as the text trimmed (or NULL for a blank text; a text holding a NUL is
// refused, as the engine would cut the statement there), in a number column it
// is refused or one number, in a date column NULL or one date. The engine
// reads each literal alone in "SELECT <literal>", so a value that escaped
// its quotes would show as another value, another column or a failure.
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsconexioncampo.h"
#include "fuzz/silentboxes.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/database.h"

namespace {

using registrobas::RegistroBAS;

[[noreturn]] void fail(const char *what, const QString &text, const QString &literal)
{
    std::fprintf(stderr, "%s: \"%s\" -> %s\n", what, qPrintable(text), qPrintable(literal));
    std::abort();
}

struct Fixture
{
    SilentBoxes boxes;
    QTemporaryDir folder;
    qv::store::DatabaseRef db;
    gesodao::clsgestorObjetos objetos;
    gessql::clsConexionCampo texto, numero, fecha;

    Fixture()
    {
        QFile schema(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/020_objetos.sql"));
        schema.open(QIODevice::ReadOnly);
        const QString path = folder.filePath(QStringLiteral("F.MDB"));
        // A text of no length limit, so the whole value reaches the literal.
        qv::store::Database::create(
            path,
            QString::fromUtf8(schema.readAll()) +
                QStringLiteral("INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DES_CAS, DES_EUS)"
                               " VALUES ('F', 'V', 1, 'STR', 'TEXTO', 0, 'Valor', 'Balioa');"));
        db = qv::store::Database::open(path, qv::store::OpenFlag::ReadOnly);
        objetos.booCargarGestorObjetos(db, QStringLiteral("OBJETOS"));
        auto cargar = [](gessql::clsConexionCampo &campo, const char *tipo) {
            RegistroBAS fila;
            for (const char *v : {"C", "", "F", "V", tipo})
                fila.add(QString::fromLatin1(v));
            campo.booCargarPropiedades(QStringLiteral("X"), QStringLiteral("T"), fila);
        };
        cargar(texto, "TXT");
        cargar(numero, "NUM");
        cargar(fecha, "FEC");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The one value of "SELECT <literal>"; false when the engine refuses it.
bool oneValue(const QString &literal, qv::Variant &value)
{
    return qv::trapSilently([&] {
        qv::store::RecordSet rs = fixture().db->query(QStringLiteral("SELECT ") + literal);
        if (rs.fieldCount() != 1 || rs.eof())
            fail("not one value", QString(), literal);
        value = rs.value(0);
        rs.moveNext();
        if (!rs.eof())
            fail("more than one row", QString(), literal);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fixture &f = fixture();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString trimmed = qv::vb::Trim(text);
    gesodao::colObjetosMEM set;
    auto objeto = std::make_shared<gesodao::ObjetoMEM>();
    f.objetos.booCrearObjeto(QStringLiteral("F"), *objeto);
    objeto->item(QStringLiteral("V")) = text;
    set.add(objeto, QStringLiteral("F"));

    const std::optional<QString> txt = f.texto.strValorBAS(set, f.objetos);
    if (trimmed.contains(QChar(0))) {
        if (txt)
            fail("a text holding a NUL written", text, *txt);
    } else if (!txt) {
        fail("text refused", text, QString());
    }
    qv::Variant value;
    if (txt && *txt == u"NULL") {
        if (!trimmed.isEmpty())
            fail("a text written NULL", text, *txt);
    } else if (txt) {
        if (!oneValue(*txt, value))
            fail("engine refused a text literal", text, *txt);
        if (!value.isString() || value.asString() != trimmed)
            fail("text does not read back", text, *txt);
    }

    if (const std::optional<QString> num = f.numero.strValorBAS(set, f.objetos)) {
        if (*num != u"NULL") {
            if (*num != trimmed || !oneValue(*num, value))
                fail("number not one value", text, *num);
            if (value.type() != qv::VarType::Long && value.type() != qv::VarType::Double)
                fail("not a number to the engine", text, *num);
        } else if (!trimmed.isEmpty()) {
            fail("a number written NULL", text, *num);
        }
    }

    const std::optional<QString> fec = f.fecha.strValorBAS(set, f.objetos);
    if (!fec)
        fail("date refused", text, QString());
    if (*fec != u"NULL") {
        if (fec->size() != 12 || !oneValue(*fec, value) || !value.isString() || value.asString().size() != 10)
            fail("date not one date", text, *fec);
    }
    return 0;
}
