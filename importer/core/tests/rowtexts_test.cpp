// Export rows kept in shared blocks: every row keeps its texts across block ends.
#include "importer/core/rowtexts.h"
#include "gridwelltest.h"

#include <vector>

namespace gridwell {
namespace {

// The texts of row r: lengths vary from empty to longer than a whole block.
QStringList textsOfRow(int r)
{
    QStringList texts;
    for (int i = 0; i < r % 5; ++i)
        texts.append(QString(r % 97 == 3 ? 40000 : (r * 7 + i) % 50, QChar(u'a' + (r + i) % 26)) + QString::number(r));
    if (r % 11 == 0)
        texts.append(QString());
    return texts;
}

TEST(RowTexts, RowsKeepTheirTextsAcrossBlocksAndOutliveTheirWriter)
{
    std::vector<RowTexts> rows;
    {
        RowTextsWriter writer;
        for (int r = 0; r < 3000; ++r) {
            const QStringList texts = textsOfRow(r);
            for (const QString &text : texts) {
                if (r % 2)
                    writer.append(text);
                else
                    writer.appendWritten([&](QString &out) { out += text; });
            }
            rows.push_back(writer.take());
        }
    }
    for (int r = 0; r < 3000; ++r) {
        ASSERT_EQ(rows[r], textsOfRow(r)) << "row " << r;
        ASSERT_EQ(rows[r].toList(), textsOfRow(r)) << "row " << r;
    }
    const RowTexts copy = rows[42];
    rows.clear();
    EXPECT_EQ(copy, textsOfRow(42));
}

TEST(RowTexts, CompareByTheirTexts)
{
    const RowTexts ab = {QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(ab, (RowTexts{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_NE(ab, (RowTexts{QStringLiteral("ab"), QString()})) << "the same characters split elsewhere";
    EXPECT_NE(ab, (QStringList{"a"}));
    EXPECT_EQ(RowTexts(), QStringList());
    EXPECT_EQ(ab.at(1), QStringLiteral("b"));
}

} // namespace
} // namespace gridwell
