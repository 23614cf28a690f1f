// Any text of up to 32,767 characters as the data base text of an amount of
// the returns list: the screen text comes out without a failure, is the text
// the whole conversion chain gives, and has the screen form (an optional
// "-", digits grouped in threes by ".", "," and the decimals of the code;
// zero the empty text). The first byte picks the currency code.
#include <QRegularExpression>
#include <QString>

#include <cstdint>

#include "filing/gespre/formatos.h"
#include "fuzz/check.h"
#include "platform/core/msgbox.h"

namespace {

// Counts the boxes instead of showing them.
struct Cajas : qv::MessageBoxService
{
    Cajas() { qv::setMessageBoxService(this); }
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override
    {
        ++cuantas;
        return request.defaultAnswer();
    }
    int cuantas = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Cajas cajas;
    if (size == 0)
        return 0;
    static const QString kMonedas[] = {QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("X")};
    const QString &moneda = kMonedas[data[0] % 3];
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).left(32767);
    cajas.cuantas = 0;
    const QString pantalla = gespre::QLM_FOR::strCurrencyBAS_PAN(texto, moneda);
    const int cajasDirecta = cajas.cuantas;
    const QString cadena = gespre::QLM_FOR::strCurrencyVAL_PAN(gespre::QLM_FOR::curBAS_VAL(texto, moneda), moneda);
    check(pantalla == cadena, "the screen text is the chain's");
    // Only an integer part beyond Currency is told, once by each way.
    check(cajasDirecta <= 1 && cajas.cuantas == 2 * cajasDirecta, "no failure but the overflow");
    static const QRegularExpression forma(QStringLiteral("^(-?(0|[1-9][0-9]{0,2}(\\.[0-9]{3})*)(,[0-9]{2})?)?$"));
    check(forma.match(pantalla).hasMatch(), "the screen form");
    check(moneda == u"P" ? !pantalla.contains(u',') : (pantalla.isEmpty() || pantalla.contains(u',')),
          "the decimals of the code");
    return 0;
}
