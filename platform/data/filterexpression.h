#pragma once
// Client-side filter expressions: comparisons of fields and constants joined by AND,
// OR, NOT and brackets, parsed once and evaluated per record.
#include "platform/data/field.h"

#include <functional>
#include <memory>

namespace data {

/// A parsed filter; see the file comment.
class FilterExpression {
public:
    /// Finds a field by name: (index, type), or index -1 when unknown.
    using FieldResolver = std::function<std::pair<int, FieldType>(const QString &name)>;
    /// Reads the value of the field of that index in the record being tested.
    using ValueReader = std::function<Variant(int fieldIndex)>;

    /// Parses text; raises DatabaseError naming the place of a syntax error, an
    /// unknown field or a constant that does not fit its field.
    static std::unique_ptr<FilterExpression> parse(const QString &text, const FieldResolver &resolve,
                                                   bool caseInsensitive, bool partialCompare);
    ~FilterExpression();

    /// True when the record read through value passes.
    bool evaluate(const ValueReader &value) const;

    struct Node;

private:
    FilterExpression() = default;
    std::unique_ptr<Node> m_root;
    bool m_caseInsensitive = false;
    bool m_partial = true;
};

} // namespace data
