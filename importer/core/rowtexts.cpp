#include "importer/core/rowtexts.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace gridwell {

namespace {

// Blocks double from the smallest to the largest, so that a single row costs little
// and a long import one allocation per hundred rows or so.
constexpr qsizetype kSmallestBlock = 256;
constexpr qsizetype kLargestBlock = 32768;

RowTexts rowOf(const auto &texts)
{
    RowTextsWriter writer;
    for (const QString &text : texts)
        writer.append(text);
    return writer.take();
}

// Texts compare one by one, never by where they are kept.
bool sameTexts(const RowTexts &a, const auto &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i))
            return false;
    return true;
}

} // namespace

RowTexts::RowTexts(std::initializer_list<QString> texts) : RowTexts(rowOf(texts)) {}

RowTexts::RowTexts(const QStringList &texts) : RowTexts(rowOf(texts)) {}

QStringList RowTexts::toList() const
{
    QStringList list;
    list.reserve(m_count);
    for (qsizetype i = 0; i < m_count; ++i)
        list.append(at(i).toString());
    return list;
}

bool operator==(const RowTexts &a, const RowTexts &b)
{
    return sameTexts(a, b);
}

bool operator==(const RowTexts &a, const QStringList &b)
{
    return sameTexts(a, b);
}

void RowTextsWriter::append(QStringView text)
{
    m_units.append(text);
    endText();
}

void RowTextsWriter::endText()
{
    if (m_units.size() > qsizetype(0xffffffffu)) {
        m_units.resize(0);
        m_ends.clear();
        throw std::length_error("an export row of 2^32 characters or more");
    }
    m_ends.push_back(quint32(m_units.size()));
}

RowTexts RowTextsWriter::take()
{
    const qsizetype count = qsizetype(m_ends.size());
    const qsizetype need = 2 * count + m_units.size();
    if (!m_block || m_blockSize - m_blockUsed < need) {
        const qsizetype size = std::max(need, std::clamp(2 * m_blockSize, kSmallestBlock, kLargestBlock));
        m_block = std::shared_ptr<char16_t[]>(new char16_t[std::size_t(size)]);
        m_blockSize = size;
        m_blockUsed = 0;
    }
    char16_t *data = m_block.get() + m_blockUsed;
    for (qsizetype i = 0; i < count; ++i) {
        data[2 * i] = char16_t(m_ends[std::size_t(i)] & 0xffffu);
        data[2 * i + 1] = char16_t(m_ends[std::size_t(i)] >> 16);
    }
    std::memcpy(data + 2 * count, m_units.constData(), std::size_t(m_units.size()) * sizeof(char16_t));
    m_blockUsed += need;

    RowTexts row;
    row.m_block = m_block;
    row.m_data = data;
    row.m_count = count;
    // resize keeps the room, where QString::clear would free it.
    m_units.resize(0);
    m_ends.clear();
    return row;
}

} // namespace gridwell
