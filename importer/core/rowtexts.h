#pragma once
// The texts of export rows, kept together in shared blocks: a row is a view of its
// stretch of a block, so that an import of many rows makes a few large allocations
// instead of one per text.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <vector>

namespace gridwell {

/// The texts of one export row, in field order; a value that shares its block with
/// the other rows written by the same RowTextsWriter. Texts are handed out as views,
/// valid while the row (or a copy of it) lives.
class RowTexts {
public:
    RowTexts() = default;
    RowTexts(std::initializer_list<QString> texts);
    explicit RowTexts(const QStringList &texts);

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    /// The text at 0-based position i, in 0..size() - 1.
    QStringView at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_count);
        const quint32 begin = i == 0 ? 0 : endOf(i - 1);
        return QStringView(m_data + 2 * m_count + begin, endOf(i) - begin);
    }
    QStringView operator[](qsizetype i) const { return at(i); }

    /// The texts, each a string of its own, as the window shows them.
    QStringList toList() const;

    friend bool operator==(const RowTexts &a, const RowTexts &b);
    friend bool operator==(const RowTexts &a, const QStringList &b);

private:
    friend class RowTextsWriter;

    // Where text i ends, counted from the first text. The ends lie before the texts,
    // two units each.
    quint32 endOf(qsizetype i) const
    {
        return quint32(m_data[2 * i]) | quint32(m_data[2 * i + 1]) << 16;
    }

    std::shared_ptr<const char16_t[]> m_block; ///< keeps the block alive
    const char16_t *m_data = nullptr;         ///< this row's ends, then its texts
    qsizetype m_count = 0;
};

/// Writes rows one text after another and hands each finished row out. A text is
/// written in place into a buffer that keeps its room; a finished row is copied once
/// into the current block, and a new block is started when it is full.
class RowTextsWriter {
public:
    /// Appends a text that write, called with the row's buffer (a QString &), appends to it.
    template <typename Write>
    void appendWritten(Write &&write)
    {
        write(m_units);
        endText();
    }
    void append(QStringView text);
    /// The row written since the last take; the next row starts empty. Throws
    /// std::length_error for a row of 2^32 characters or more, which no sheet holds.
    RowTexts take();

private:
    void endText();

    QString m_units;              ///< the texts of the row being written
    std::vector<quint32> m_ends;  ///< where each of them ends
    std::shared_ptr<char16_t[]> m_block;
    qsizetype m_blockSize = 0;    ///< units in the block
    qsizetype m_blockUsed = 0;    ///< units given to rows
};

} // namespace gridwell
