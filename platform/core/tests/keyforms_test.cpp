#include <gtest/gtest.h>

#include "platform/core/keyforms.h"
#include "platform/core/vb.h"
#include "platform/testing/printers.h"

using qv::trimmedUpper;
using qv::vb::Trim;

// Spaces alone are trimmed (as the language's Trim), letters upper-cased as
// QString does, whether the name is plain ASCII or not.
TEST(TrimmedUpper, TrimsSpacesOnlyAndUpperCasesAsQtDoes)
{
    struct Case
    {
        QString name, expected;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"  lngIndice  ", "LNGINDICE"},
        {"K_07", "K_07"},
        {"a-z{`@[ ", "A-Z{`@["},
        {"\tabc", "\tABC"},
        {"abc\n", "ABC\n"},
        {"\u00a0x ", "\u00a0X"},
        {" año ", "AÑO"},
        {"álava", "ÁLAVA"},
        {"straße", "STRASSE"},
        {"\ufb01n ", "FIN"},
        {"\u01c6", "\u01c4"},
        {QString(70, u'x') + u' ', QString(70, u'X')},
        {" a  b ", "A  B"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(trimmedUpper(c.name), c.expected);
        EXPECT_EQ(trimmedUpper(c.name), Trim(c.name).toUpper());
    }
}

// Every character of the basic plane, alone between spaces and after an ASCII
// letter, gives what trimming then upper-casing gives, and what upper-casing
// then trimming gives (the order some callers used): no letter upper-cases
// into a space.
TEST(TrimmedUpper, AgreesWithTrimAndToUpperInEitherOrderForEveryCharacter)
{
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QChar ch{char16_t(c)};
        for (const QString &name : {QString(u' ') + ch + u' ', QString(u'a') + ch}) {
            const QString expected = Trim(name).toUpper();
            ASSERT_EQ(trimmedUpper(name), expected) << int(c);
            ASSERT_EQ(Trim(name.toUpper()), expected) << int(c);
        }
    }
}

// A name already in its form is handed back as it is, without a copy.
TEST(TrimmedUpper, SharesANameAlreadyInItsForm)
{
    const QString name = QStringLiteral("STRNOMBRE_1");
    EXPECT_EQ(trimmedUpper(name).constData(), name.constData());
}

// Spaces alone go, from the ends alone, and the view stays in the text.
TEST(WithoutBlanks, DropsSpacesAtTheEndsOnlyAsAViewIntoTheText)
{
    struct Case
    {
        QString text, expected;
    } cases[] = {
        {"", ""}, {"   ", ""}, {" a  b ", "a  b"}, {"\ta\t", "\ta\t"}, {"x", "x"}, {"\u00a0x ", "\u00a0x"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qv::withoutBlanks(c.text).toString(), c.expected);
        EXPECT_EQ(qv::withoutBlanks(c.text).toString(), Trim(c.text));
    }
    const QString text = QStringLiteral("  abc ");
    EXPECT_EQ(qv::withoutBlanks(text).data(), text.constData() + 2);
}
