// Any bytes split at NUL bytes into an XRP file and the four definition
// files (documents, pages, fields, XML names), converted into print records:
// every line is a record that reads back, the first a DOC record, each PAG
// record followed by exactly as many CAM records as its count says.
#include <QFile>

#include <cstdint>

#include "fuzz/check.h"
#include "fuzz/olvidodisenos.h"
#include "fuzz/silentboxes.h"
#include "platform/core/vb.h"
#include "platform/testing/fixtures.h"
#include "printing/gesiimg/clsconversorformatos.h"
#include "printing/gesiimg/registrosimpresion.h"

using namespace gesiimg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const OlvidoDisenos olvido;
    static qv::testing::TempFolder carpeta;
    const QList<QByteArray> partes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    const char *nombres[5] = {"F.XRP", "DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"};
    QString rutas[5];
    for (int i = 0; i < 5; ++i)
        rutas[i] = carpeta.write(QString::fromLatin1(nombres[i]), partes.value(i));
    auto rim = std::make_shared<ListaNombres>();
    QString fichero;
    LogKWE errores;
    bool falta = false;
    clsConversorFormatos c;
    c.booOmitirMsgCampoNoEncontrado(true);
    if (!c.booXRP_to_RIM(rutas[0], rutas[1], rutas[2], rutas[3], rutas[4], fichero, QStringLiteral("A"),
                         QStringLiteral("V0100"), QStringLiteral("M"), QStringLiteral("C"), (size & 1) != 0, rim,
                         errores, falta))
        return 0;
    qint64 pendientes = 0;
    bool primera = true;
    for (const QString &l : *rim) {
        QString tipo, resto;
        check(booDescomponerRegistroImpresion(l, tipo, resto), "a line that is no record");
        const auto r = colObtenerValoresRegistro(resto);
        check(r != nullptr, "a record that does not read back");
        check(!primera || tipo == u"DOC", "no DOC record first");
        primera = false;
        if (tipo == u"PAG") {
            check(pendientes == 0, "a page with fewer fields than its count");
            pendientes = qv::vb::roundToLong(qv::vb::Val(strPropiedadObjeto(*r, QStringLiteral("NUM_CAMPOS"))));
        } else if (tipo == u"CAM") {
            check(--pendientes >= 0, "a page with more fields than its count");
        }
    }
    check(pendientes == 0, "a page with fewer fields than its count");
    return 0;
}
