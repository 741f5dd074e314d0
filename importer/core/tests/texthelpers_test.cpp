// Text and array helpers, keyed lists and list lookups.
#include "importer/core/keyedlist.h"
#include "importer/core/texthelpers.h"
#include "gridwelltest.h"

#include <vector>

namespace gridwell {
namespace {

TEST(SplitWithBounds, KeepsEmptyPartsAndReportsBounds)
{
    // The outputs start at -5, so each check shows a value that was really written.
    qint16 lower = -5, upper = -5, count = -5;
    bool ok = false;
    // Empty parts are kept. Bounds run from 0, so three parts give upper 2 and count 3.
    EXPECT_EQ(SplitWithBounds(QStringLiteral("a||b"), QStringLiteral("|"), lower, upper, count, ok),
              (QStringList{"a", "", "b"}));
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 2);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(ok);
    // An empty text gives no parts, upper -1 and ok false.
    EXPECT_TRUE(SplitWithBounds(QString(), QStringLiteral("|"), lower, upper, count, ok).isEmpty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(upper, -1);
    EXPECT_FALSE(ok);
}

TEST(TextHelpers, FolderOfPathSmallerAndArrayBounds)
{
    // The folder is the text before the last backslash. A leading backslash alone, or no backslash
    // at all, gives empty text.
    EXPECT_EQ(FolderOfPath(QStringLiteral("C:\\data\\sheet.xls")), QStringLiteral("C:\\data"));
    EXPECT_EQ(FolderOfPath(QStringLiteral("C:\\sheet.xls")), QStringLiteral("C:"));
    EXPECT_EQ(FolderOfPath(QStringLiteral("\\sheet.xls")), QString());
    EXPECT_EQ(FolderOfPath(QStringLiteral("sheet.xls")), QString());
    EXPECT_EQ(Smaller(3, 5), 3);
    // With equal arguments the shared value comes back.
    EXPECT_EQ(Smaller(5, 5), 5);
    qint32 lower = 7, upper = 7;
    // An empty vector gives 0 with lower 0 and upper -1.
    EXPECT_EQ(ArrayBounds(std::vector<int>(), lower, upper), 0);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, -1);
    EXPECT_EQ(ArrayBounds(std::vector<int>(4), lower, upper), 4);
    // Passing 2 as the last argument gives 0 for the same four-element vector.
    EXPECT_EQ(ArrayBounds(std::vector<int>(4), lower, upper, 2), 0);
}

TEST(TextHelpers, BuildDateUnderTheLocale)
{
    QString version, date, comments;
    VersionText(version, date, comments);
    // The version has three dot-separated parts, and the comments are never empty.
    EXPECT_EQ(version.split(QLatin1Char('.')).size(), 3) << version.toStdString();
    EXPECT_FALSE(comments.isEmpty());
    // The month is abbreviated in the locale's own language.
    EXPECT_EQ(BuildDateText(test::english()), QStringLiteral("Oct 15 2010"));
    EXPECT_EQ(BuildDateText(test::italian()), QStringLiteral("ott 15 2010"));
}

TEST(TextHelpers, LeadingNumberReadsLikeTheProduct)
{
    // Spaces are skipped, even between digits, so " 1 2abc" reads 12. Reading stops at the first
    // character that cannot continue a number.
    EXPECT_EQ(LeadingNumber(QStringLiteral(" 1 2abc")), 12.0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("-3.5x")), -3.5);
    EXPECT_EQ(LeadingNumber(QStringLiteral("2e3")), 2000.0);
    // A value too large for a double gives 0, as does text with no leading number.
    EXPECT_EQ(LeadingNumber(QStringLiteral("1e999")), 0.0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("abc")), 0.0);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value outside the 16-bit
    // range gives 0.
    EXPECT_EQ(LeadingInt16(QStringLiteral("2.5")), 2);
    EXPECT_EQ(LeadingInt16(QStringLiteral("3.5")), 4);
    EXPECT_EQ(LeadingInt16(QStringLiteral("40000")), 0);
}

TEST(KeyedList, KeysIgnoreCaseAndRefusalsChangeNothing)
{
    TextList list;
    // add takes the item and then its key. The key "a" repeats "A" without regard to case, and an
    // empty key is refused; neither refusal changes the list.
    EXPECT_TRUE(list.add(QStringLiteral("one"), QStringLiteral("A")));
    EXPECT_FALSE(list.add(QStringLiteral("two"), QStringLiteral("a")));
    EXPECT_FALSE(list.add(QStringLiteral("three"), QString()));
    list.append(QStringLiteral("unkeyed"));
    EXPECT_TRUE(list.add(QStringLiteral("four"), QStringLiteral("B")));
    // append adds an unkeyed item, so three items are counted.
    EXPECT_EQ(list.count(), 3);
    EXPECT_TRUE(list.remove(QStringLiteral("a")));
    // Positions count from 1 and close up after a removal, so "unkeyed" moves to the first place.
    EXPECT_EQ(*list.at(1), QStringLiteral("unkeyed"));
    EXPECT_EQ(*list.find(QStringLiteral("b")), QStringLiteral("four"));
    // A position past the end gives nullptr.
    EXPECT_EQ(list.at(3), nullptr);
}

// ASCII keys are compared without being folded into copies: they must still meet
// keys that fold to them, and accented keys must meet their other case.
TEST(KeyedList, KeysBeyondAsciiMeetTheirFoldedForms)
{
    const struct {
        const char16_t *first;
        const char16_t *second;
        bool same;
    } cases[] = {
        {u"\u00C9TAGE", u"\u00E9tage", true}, // É and é
        {u"k1", u"\u212A1", true},             // the Kelvin sign folds to k
        {u"Stra\u00DFe", u"STRASSE", false},   // one to one folding only
        {u"R12", u"r12", true},
        {u"R12", u"R12 ", false},
        {u"\u00C0", u"A", false},
    };
    // Each pair starts a fresh list. The second key must be found, and refused as a duplicate,
    // exactly when it folds to the first. One-to-many folding such as ß to SS does not count.
    for (const auto &c : cases) {
        TextList list;
        const QString first = QString::fromUtf16(c.first);
        const QString second = QString::fromUtf16(c.second);
        ASSERT_TRUE(list.add(first, first));
        EXPECT_EQ(list.contains(second), c.same) << first.toStdString() << " / " << second.toStdString();
        EXPECT_EQ(!list.add(second, second), c.same) << first.toStdString() << " / " << second.toStdString();
        EXPECT_TRUE(list.contains(first));
    }
}

TEST(FindInList, ByKeyByValueAndByIdentity)
{
    TextList list;
    list.add(QStringLiteral("x"), QStringLiteral("K1"));
    list.add(QStringLiteral("Y"), QStringLiteral("K2"));
    QString item;
    int position = 0;
    // A key match ignores case and hands the item back through the out pointer.
    EXPECT_TRUE(FindInList<QString>(&list, QStringLiteral("k2"), &item));
    EXPECT_EQ(item, QStringLiteral("Y"));
    // When both a key and a value are given, both must match, and the value is compared in exact
    // case.
    EXPECT_FALSE(FindInList<QString>(&list, QStringLiteral("k2"), nullptr, QStringLiteral("y")));
    // A search by value alone reports the item's position counting from 1.
    EXPECT_TRUE(FindInList<QString>(&list, std::nullopt, nullptr, QStringLiteral("Y"), &position));
    EXPECT_EQ(position, 2);
    EXPECT_FALSE(FindInList<QString>(&list, std::nullopt, nullptr, QStringLiteral("y")));
    // With neither a key nor a value, or with a null list, nothing is found.
    EXPECT_FALSE(FindInList<QString>(&list, std::nullopt));
    EXPECT_FALSE(FindInList<QString>(nullptr, QStringLiteral("K1")));

    KeyedList<std::shared_ptr<int>> objects;
    auto a = std::make_shared<int>(1);
    auto twin = std::make_shared<int>(1);
    objects.add(a, QStringLiteral("a"));
    EXPECT_TRUE(FindInList<std::shared_ptr<int>>(&objects, std::nullopt, nullptr, a));
    // Shared pointers are compared as pointers, so a separate int holding the same number does not
    // match.
    EXPECT_FALSE(FindInList<std::shared_ptr<int>>(&objects, std::nullopt, nullptr, twin)) << "objects by identity";
}

TEST(CopyList, ItemsAsKeysSkipsRepeats)
{
    TextList list;
    list.append(QStringLiteral("A"));
    list.append(QStringLiteral("b"));
    list.append(QStringLiteral("a"));
    bool complete = true;
    // Passing true uses each item as its key. "a" repeats "A", so it is skipped and complete turns
    // false.
    const auto copy = CopyList(&list, true, complete);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(complete);
    EXPECT_EQ(copy->count(), 2);
    EXPECT_TRUE(copy->contains(QStringLiteral("B")));
    // A null list gives an empty result and also sets complete to false.
    EXPECT_FALSE(CopyList<QString>(nullptr, true, complete));
    EXPECT_FALSE(complete);
}

} // namespace
} // namespace gridwell
