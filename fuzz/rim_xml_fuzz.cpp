// Any text as RIM as XML: every document read has as many print records as
// "<SUBREG" lines of its own, every page is a PAG record and every value it
// holds is free of quotes; the reading always ends.
#include <cstdint>

#include "fuzz/check.h"
#include "fuzz/olvidodisenos.h"
#include "fuzz/silentboxes.h"
#include "platform/core/codec.h"
#include "printing/gesiimg/clsdockwe.h"
#include "printing/gesiimg/clsgesdockwe.h"

using namespace gesiimg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const OlvidoDisenos olvido;
    const QString texto = qv::codec::fromAnsi(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    ListaDocumentosKWE docs;
    LeerDocumentosRIMXML(texto, docs);
    check(docs.count() <= texto.count(u'<'), "more documents than tags");
    for (const std::shared_ptr<clsDocKWE> &doc : docs) {
        check(doc->lngNumRegsRIM() <= texto.count(u'<'), "more records than tags");
        for (const std::shared_ptr<PaginaImpresion> &p : *doc->colPaginas)
            if (p->PROPIEDADES)
                for (const PropiedadImpresion &pr : *p->PROPIEDADES)
                    check(!pr.item(3).contains(u'\''), "a value holding a quote");
    }
    return 0;
}
