// Serial day numbers and number-format codes: the rules every reader shares.
#include "platform/workbook/cellvalue.h"
#include "platform/workbook/numberformat.h"

#include <gtest/gtest.h>

using namespace workbook;

// One conversion case; name becomes the test's name through the name generator given to the
// instantiation.
struct SerialCase {
    const char *name;
    double serial;
    DateSystem system;
    const char *expected; // ISO date and time, empty for "no date"
};

class SerialDates : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialDates, ConvertToCalendarDates)
{
    const SerialCase &c = GetParam();
    const QDateTime when = serialToDateTime(c.serial, c.system);
    if (!*c.expected) {
        EXPECT_FALSE(when.isValid());
        return;
    }
    // Qt's ISO text of a UTC date-time ends in Z, so this comparison passes only when
    // serialToDateTime returns UTC.
    EXPECT_EQ(when.toString(Qt::ISODate).toStdString(), std::string(c.expected) + "Z");
}

// Serials 59 and 61 pin the days on either side of 60, the fictitious leap day the names refer to.
// Serial 0.75 has no whole days and lands on 1899-12-30. In Base1904 the same 45000.5 falls 1462
// days later than in Base1900.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialDates,
    ::testing::Values(SerialCase{"FirstDay1900", 1, DateSystem::Base1900, "1900-01-01T00:00:00"},
                      SerialCase{"BeforeFictitiousLeapDay", 59, DateSystem::Base1900, "1900-02-28T00:00:00"},
                      SerialCase{"AfterFictitiousLeapDay", 61, DateSystem::Base1900, "1900-03-01T00:00:00"},
                      SerialCase{"NoonIsNotRoundedDown", 45000.5, DateSystem::Base1900, "2023-03-15T12:00:00"},
                      SerialCase{"TimeOfDayOnly", 0.75, DateSystem::Base1900, "1899-12-30T18:00:00"},
                      SerialCase{"FirstDay1904", 0, DateSystem::Base1904, "1904-01-01T00:00:00"},
                      SerialCase{"SameSerialFourYearsLater", 45000.5, DateSystem::Base1904, "2027-03-16T12:00:00"},
                      SerialCase{"Negative", -1, DateSystem::Base1900, ""},
                      SerialCase{"BeyondYear9999", 3e6, DateSystem::Base1900, ""}),
    [](const auto &row) { return std::string(row.param.name); });

// Outside the calendar, fromSerial keeps the number rather than making an invalid date.
TEST(CellValueTest, DatesOutsideTheCalendarStayNumbers)
{
    EXPECT_EQ(CellValue::fromSerial(-5, DateSystem::Base1900).kind(), CellValue::Kind::Number);
    EXPECT_EQ(CellValue::fromSerial(45000, DateSystem::Base1900).kind(), CellValue::Kind::DateTime);
}

// 0.1 + 0.2 is not exactly 0.3 in binary, so the display must round the error away. A whole number
// shows without decimals or exponent, and text keeps its blanks. A serial shows the date alone,
// the date and time, or the time alone, depending on whether it has a whole part and a fraction.
TEST(CellValueTest, DisplayTexts)
{
    EXPECT_EQ(CellValue::number(0.1 + 0.2).toDisplayText(), QStringLiteral("0.3"));
    EXPECT_EQ(CellValue::number(1234567).toDisplayText(), QStringLiteral("1234567"));
    EXPECT_EQ(CellValue::boolean(true).toDisplayText(), QStringLiteral("True"));
    EXPECT_EQ(CellValue::text(QStringLiteral("  a ")).toDisplayText(), QStringLiteral("  a "));
    EXPECT_EQ(CellValue::fromSerial(45000, DateSystem::Base1900).toDisplayText(), QStringLiteral("2023-03-15"));
    EXPECT_EQ(CellValue::fromSerial(45000.25, DateSystem::Base1900).toDisplayText(),
              QStringLiteral("2023-03-15 06:00:00"));
    EXPECT_EQ(CellValue::fromSerial(0.5, DateSystem::Base1900).toDisplayText(), QStringLiteral("12:00:00"));
    EXPECT_EQ(CellValue::error(QStringLiteral("#N/A")).toDisplayText(), QStringLiteral("#N/A"));
}

struct FormatCase {
    const char *code;
    bool isDate;
};

class DateFormatCodes : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatCodes, AreRecognised)
{
    EXPECT_EQ(isDateFormatCode(QString::fromUtf8(GetParam().code)), GetParam().isDate) << GetParam().code;
}

// An elapsed hour in brackets and a bracketed locale prefix still count as dates. A bracketed
// colour, a quoted word, a backslash-escaped h and an exponent E do not.
INSTANTIATE_TEST_SUITE_P(Cases, DateFormatCodes,
                         ::testing::Values(FormatCase{"dd/mm/yyyy", true}, FormatCase{"[h]:mm:ss", true},
                                           FormatCase{"yyyy-mm-dd hh:mm", true}, FormatCase{"[$-410]d mmmm yyyy", true},
                                           FormatCase{"General", false}, FormatCase{"0.00", false},
                                           FormatCase{"#,##0.00 \"days\"", false}, FormatCase{"[Red]0.00", false},
                                           FormatCase{"[Magenta]#,##0", false}, FormatCase{"0.00\\h", false},
                                           FormatCase{"0.00E+00", false}, FormatCase{"@", false}));

// The ids are checked one at a time, so a failure names the id.
TEST(NumberFormatTest, BuiltinDateIds)
{
    for (int id : {14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47})
        EXPECT_TRUE(isBuiltinDateFormat(id)) << id;
    for (int id : {0, 1, 2, 9, 10, 11, 12, 13, 37, 44, 49})
        EXPECT_FALSE(isBuiltinDateFormat(id)) << id;
}
