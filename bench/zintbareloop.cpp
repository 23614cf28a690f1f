#include "bench/zintbareloop.h"

#include <zint.h>

namespace qv::barcode {

int bareEncode(const QList<QByteArray> &blocks)
{
    int encoded = 0;
    for (const QByteArray &b : blocks) {
        zint_symbol *s = ZBarcode_Create();
        if (!s)
            continue;
        s->symbology = BARCODE_PDF417;
        s->input_mode = DATA_MODE;
        // Level 5 is what a tenth of a few hundred data codewords asks for.
        s->option_1 = 5;
        s->option_2 = 24;
        s->output_options = BARCODE_QUIET_ZONES;
        s->show_hrt = 0;
        if (ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char *>(b.constData()), int(b.size()), 0) <
            ZINT_ERROR)
            ++encoded;
        ZBarcode_Delete(s);
    }
    return encoded;
}

} // namespace qv::barcode
