// The print module's error file as the filing run reads it (any bytes, in
// Windows-1252): every line's type and code by the shipped layouts, blank
// lines skipped. A file is judged closed only when its last record that is
// no continuation carries the closing code, and empty when it holds no
// record; reading never fails otherwise.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/silentboxes.h"
#include "main/ficheroerrores.h"
#include "platform/store/database.h"
#include "records/gesficdao/clsprocesadorficheros.h"

namespace {

struct Formatos
{
    QTemporaryDir folder;
    gesficdao::clsProcesadorFicheros proc;

    Formatos()
    {
        QString script;
        for (const QString &f : {QStringLiteral(QV_REFDATA_BUILD "/VEDIZE06/050_mi_formatos.sql"),
                                 QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/064_mi_formato_log.sql")}) {
            QFile sql(f);
            if (!sql.open(QIODevice::ReadOnly))
                std::abort();
            script += QString::fromUtf8(sql.readAll()) + u'\n';
        }
        const QString path = folder.filePath(QStringLiteral("F.MDB"));
        qv::store::Database::create(path, script);
        if (!proc.booFormatos_Cargar(qv::store::Database::open(path, qv::store::OpenFlag::ReadOnly),
                                     QStringLiteral("MI_FORMATO_LOG")))
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    static Formatos formatos;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const tolve::LecturaErrores lectura = tolve::LeerErrores(bytes, formatos.proc);
    bool blanco = true;
    for (char c : bytes)
        if (c != ' ' && c != '\r' && c != '\n')
            blanco = false;
    if ((lectura.lngRegistros == 0) != (lectura.estado == tolve::LecturaErrores::Estado::Vacio)) {
        std::fprintf(stderr, "an empty file is not told as such\n");
        std::abort();
    }
    if (blanco && lectura.lngRegistros != 0) {
        std::fprintf(stderr, "blank lines counted as records\n");
        std::abort();
    }
    if (lectura.estado == tolve::LecturaErrores::Estado::Ausente) {
        std::fprintf(stderr, "bytes in hand read as a missing file\n");
        std::abort();
    }
    return 0;
}
