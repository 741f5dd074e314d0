/*
 * Checks windows-1252 conversion in both directions on all 256 byte values, the '?' written for
 * characters that have no byte, and how Codec handles other and unknown code pages.
 */
#include "platform/text/codec.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = text::fromCp1252(all);
    EXPECT_EQ(decoded[0x80], QChar(0x20AC));
    // 0x81 has no character in windows-1252, yet it decodes to U+0081, which lets every byte
    // survive the round trip.
    EXPECT_EQ(decoded[0x81], QChar(0x81));
    EXPECT_EQ(decoded[0xE9], QChar(0xE9));
    bool ok = false;
    EXPECT_EQ(text::toCp1252(decoded, &ok), all);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text::Codec().decode(all), decoded);
}

TEST(Cp1252, ACharacterWithoutAByteBecomesAQuestionMark)
{
    bool ok = true;
    EXPECT_EQ(text::toCp1252(QString::fromUtf8("a\u0416\u20ACb"), &ok), QByteArray("a?\x80" "b"));
    EXPECT_FALSE(ok);
}

TEST(Codec, OtherCodePagesAndAnUnknownName)
{
    const text::Codec ru("windows-1251");
    ASSERT_TRUE(ru.isValid());
    EXPECT_EQ(ru.decode("\xc4\xe0"), QString::fromUtf8("\u0414\u0430"));
    // An unknown name gives an invalid codec that still reports windows-1252 as its name.
    const text::Codec unknown("no-such-code-page");
    EXPECT_FALSE(unknown.isValid());
    EXPECT_EQ(unknown.name(), "windows-1252");
    EXPECT_EQ(text::Codec::codePageOfCharset("russian_charset"), "windows-1251");
    EXPECT_TRUE(text::Codec::codePageOfCharset("NOT_A_CHARSET").isEmpty());
}
