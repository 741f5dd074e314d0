// Dataset search: value comparison, locate, lookup and the client-side filter.
#include "platform/data/dataset.h"

#include "platform/data/filterexpression.h"

namespace data {

// --- compare, locate, lookup ------------------------------------------------------

int DataSet::compareValues(const Variant &a, const Variant &b, bool caseInsensitive)
{
    // Null or empty values sort before every other value and equal each other: compareValues(null,
    // 5) gives -1, compareValues(null, null) gives 0.
    const bool an = a.isNullOrEmpty(), bn = b.isNullOrEmpty();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const QVariant &x = a.toQVariant(), &y = b.toQVariant();
    const int tx = x.metaType().id(), ty = y.metaType().id();
    // Values of one stored type compare in place: indexes and look-ups run through here.
    if (tx == ty) {
        // Only Int and Double have an in-place path here; other shared types fall through to the
        // checks below, where strings, date-times and 64-bit integers get their own comparisons.
        if (tx == QMetaType::Int) {
            const int p = *static_cast<const int *>(x.constData()), q = *static_cast<const int *>(y.constData());
            return p < q ? -1 : (q < p ? 1 : 0);
        }
        if (tx == QMetaType::Double) {
            const double p = *static_cast<const double *>(x.constData()), q = *static_cast<const double *>(y.constData());
            return p < q ? -1 : (q < p ? 1 : 0);
        }
    }
    // Text compares as text only when both sides are strings. A string against a number falls
    // through to the numeric attempt, so "12" against the integer 12 gives 0, while "abc" against
    // 12 fails to convert and ends in the text comparison of "abc" with "12".
    if (tx == QMetaType::QString || ty == QMetaType::QString) {
        if (tx == ty)
            return QString::compare(x.toString(), y.toString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    if (tx == QMetaType::QDateTime && ty == QMetaType::QDateTime) {
        const QDateTime p = x.toDateTime(), q = y.toDateTime();
        return p < q ? -1 : (q < p ? 1 : 0);
    }
    if (tx == QMetaType::LongLong && ty == QMetaType::LongLong) {
        const qint64 p = x.toLongLong(), q = y.toLongLong();
        return p < q ? -1 : (q < p ? 1 : 0);
    }
    // Mixed numeric types meet here: Int 3 against Double 3.5 both convert to double and give -1.
    bool okx = false, oky = false;
    const double p = x.toDouble(&okx), q = y.toDouble(&oky);
    if (okx && oky)
        return p < q ? -1 : (q < p ? 1 : 0);
    // Last resort when either side does not convert to a number: both are rendered as strings,
    // honouring the case flag.
    return QString::compare(x.toString(), y.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

// Splits the semicolon list, trimming each name and skipping empty parts, so "ID; Name;" gives two
// fields in that order; a list with no names, such as "" or ";;", raises.
std::vector<Field *> DataSet::keyFieldList(const QString &keyFields) const
{
    std::vector<Field *> out;
    for (const QString &name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out.push_back(&fieldByName(name.trimmed()));
    if (out.empty())
        raise(QStringLiteral("No key fields given"));
    return out;
}

// Tests one record against search values paired by position with fields; the caller must supply at
// least as many values as fields. Every field must match for true, and the loop stops at the first
// mismatch.
bool DataSet::matches(const Record &record, const std::vector<Field *> &fields, const QVariantList &values,
                      LocateOptions options) const
{
    const bool ci = options & static_cast<int>(LocateOption::CaseInsensitive);
    const bool partial = options & static_cast<int>(LocateOption::PartialKey);
    const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t k = 0; k < fields.size(); ++k) {
        const QVariant &fv = record.values[fields[k]->index()].toQVariant();
        const QVariant &sv = values[static_cast<int>(k)];
        const bool fieldNull = !fv.isValid() || fv.metaType().id() == QMetaType::Nullptr;
        // A null search value matches only a null field, and a null field matches no non-null
        // search value.
        if (!sv.isValid() || sv.metaType().id() == QMetaType::Nullptr) {
            if (!fieldNull)
                return false;
            continue;
        }
        if (fieldNull)
            return false;
        // Same stored type: compare in place, without conversions (the common case).
        if (fv.metaType() == sv.metaType()) {
            switch (fv.metaType().id()) {
            case QMetaType::Int:
                // Int and Double need exact equality; partial matching applies only to text.
                if (*static_cast<const int *>(fv.constData()) != *static_cast<const int *>(sv.constData()))
                    return false;
                continue;
            case QMetaType::Double:
                if (*static_cast<const double *>(fv.constData()) != *static_cast<const double *>(sv.constData()))
                    return false;
                continue;
            case QMetaType::QString: {
                const QString &a = *static_cast<const QString *>(fv.constData());
                const QString &b = *static_cast<const QString *>(sv.constData());
                // With PartialKey the stored text need only start with the search text: "Sm"
                // matches "Smith" but "mith" does not.
                if (partial ? !a.startsWith(b, cs) : a.compare(b, cs) != 0)
                    return false;
                continue;
            }
            default:
                // Other shared types, such as date-times, leave the switch and are handled by the
                // general comparison below.
                break;
            }
        }
        // Stored types differ, or are shared but have no case above: text fields compare as
        // strings with the case and partial options, every other field through compareValues,
        // which treats the integer 12 and the double 12.0 as equal.
        if (valueClassOf(fields[k]->dataType()) == ValueClass::Text) {
            const QString a = fv.toString(), b = sv.toString();
            if (partial ? !a.startsWith(b, cs) : a.compare(b, cs) != 0)
                return false;
        } else if (compareValues(Variant(fv), Variant(sv), false) != 0) {
            return false;
        }
    }
    return true;
}

namespace {

// Equality of a stored value with a search key of the same stored type, read in place.
template <typename T>
bool equalInPlace(const QVariant &stored, const QVariant &key)
{
    // Both variants must already hold T; the caller checks the stored value's type against the
    // key's before calling.
    return *static_cast<const T *>(stored.constData()) == *static_cast<const T *>(key.constData());
}

} // namespace

// Returns the 0-based view position of the first matching record, or -1; records are scanned in
// view order, so among duplicates the first wins.
int DataSet::findInView(const std::vector<Field *> &fields, const QVariantList &typed, LocateOptions options) const
{
    const int count = recordCount();
    // An empty key list yields an invalid key, whose type is none of the four below, so the
    // general scan runs.
    const QVariant &key = typed.isEmpty() ? QVariant() : typed.first();
    const int keyType = key.typeId();
    // The fast path needs exactly one field, no options (partial or case-insensitive text needs
    // matches), and a key of Int, LongLong, Double or QString.
    const bool single = fields.size() == 1 && !options
                        && (keyType == QMetaType::Int || keyType == QMetaType::LongLong
                            || keyType == QMetaType::Double || keyType == QMetaType::QString);
    if (!single) {
        for (int i = 0; i < count; ++i) {
            if (matches(*m_view[i], fields, typed, options))
                return i;
        }
        return -1;
    }
    // One key field of one type: the key is decoded once and the stored values are
    // compared in place; a value stored with another type takes the general road.
    const size_t column = static_cast<size_t>(fields[0]->index());
    const QMetaType type = key.metaType();
    // Generic lambda: each call below instantiates the loop with its own comparison, keeping the
    // key-type choice outside the loop.
    const auto scan = [&](auto equal) {
        for (int i = 0; i < count; ++i) {
            const QVariant &v = m_view[i]->values[column].toQVariant();
            if (v.metaType() == type) {
                if (equal(v, key))
                    return i;
            } else if (matches(*m_view[i], fields, typed, options)) {
                return i;
            }
        }
        return -1;
    };
    switch (keyType) {
    case QMetaType::Int: return scan(equalInPlace<int>);
    case QMetaType::LongLong: return scan(equalInPlace<qint64>);
    case QMetaType::Double: return scan(equalInPlace<double>);
    // Only QString reaches the default, because the fast path admits just the four key types.
    default: return scan(equalInPlace<QString>);
    }
}

// Converts each search value with convertToFieldType at size 0, so text keys are never truncated
// and nulls pass through; an unconvertible value, such as "abc" for an integer field, raises
// DatabaseError before any record is scanned.
QVariantList DataSet::typedKeys(const std::vector<Field *> &fields, const QVariantList &values) const
{
    // Search values take the key field's type once, so "12" finds the integer 12.
    QVariantList typed;
    for (size_t k = 0; k < fields.size(); ++k)
        typed.append(convertToFieldType(fields[k]->dataType(), 0, Variant(values[static_cast<int>(k)]),
                                        fields[k]->fieldName()).toQVariant());
    return typed;
}

// Moves the cursor to the first matching record in view order; on a miss it returns false and the
// cursor stays where it was.
bool DataSet::locate(const QString &keyFields, const QVariantList &values, LocateOptions options)
{
    checkActive();
    const std::vector<Field *> fields = keyFieldList(keyFields);
    // Checked before conversion so typedKeys and matches never index past the values list:
    // "ID;Name" with one value raises.
    if (values.size() != static_cast<int>(fields.size()))
        raise(QStringLiteral("Locate: %1 key fields but %2 values").arg(fields.size()).arg(values.size()));
    checkBrowseMode();
    const int pos = findInView(fields, typedKeys(fields, values), options);
    if (pos < 0)
        return false;
    // Goes through moveToViewPos, so scroll events and link notifications run as for any other
    // move.
    moveToViewPos(pos);
    return true;
}

// For a single key field; a multi-field key list with this one value raises the count error.
bool DataSet::locate(const QString &keyFields, const Variant &value, LocateOptions options)
{
    return locate(keyFields, QVariantList{value.toQVariant()}, options);
}

// Searches like locate with no options, so exact and case-sensitive, but leaves the cursor alone.
// One result field returns its stored value as is, several return a QVariantList in the order
// named, and no match returns null.
Variant DataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields) const
{
    checkActive();
    const std::vector<Field *> fields = keyFieldList(keyFields);
    if (values.size() != static_cast<int>(fields.size()))
        raise(QStringLiteral("Lookup: %1 key fields but %2 values").arg(fields.size()).arg(values.size()));
    // Result names are parsed the same way, so an empty result list raises too.
    const std::vector<Field *> results = keyFieldList(resultFields);
    const int pos = findInView(fields, typedKeys(fields, values), 0);
    if (pos >= 0) {
        const Record *r = m_view[pos];
        if (results.size() == 1)
            return r->values[results[0]->index()];
        QVariantList out;
        for (const Field *f : results)
            out.append(r->values[f->index()].toQVariant());
        return Variant(QVariant(out));
    }
    return Variant::null();
}

// --- filter -----------------------------------------------------------------------

void DataSet::compileFilter()
{
    // A blank filter drops the compiled expression, which passesFilter then treats as letting
    // every record through.
    if (m_filterText.trimmed().isEmpty()) {
        m_filterExpr.reset();
        return;
    }
    // Names resolve only to data fields; any other kind, or an unknown name, comes back as index
    // -1 with ftUnknown for the parser to handle.
    const auto resolve = [this](const QString &name) -> std::pair<int, FieldType> {
        const Field *f = findField(name);
        if (!f || f->fieldKind() != FieldKind::fkData)
            return {-1, FieldType::ftUnknown};
        return {f->index(), f->dataType()};
    };
    // Partial comparison is on unless NoPartialCompare is set. m_filterExpr is replaced only after
    // parse returns, so a parse that throws leaves the previous expression in place.
    m_filterExpr = FilterExpression::parse(m_filterText, resolve,
                                           m_filterOptions & static_cast<int>(FilterOption::CaseInsensitive),
                                           !(m_filterOptions & static_cast<int>(FilterOption::NoPartialCompare)));
}

bool DataSet::passesFilter(const Record &record) const
{
    // With filtering off or nothing compiled every record passes; otherwise the expression reads
    // values by column index from the record.
    if (!m_filtered || !m_filterExpr)
        return true;
    return m_filterExpr->evaluate([&record](int index) { return record.values[index]; });
}

void DataSet::setFilter(const QString &expression)
{
    if (expression == m_filterText)
        return;
    // While closed or unfiltered only the text is kept; setFiltered or setFilterOptions compile it
    // later on an open set.
    if (!isActive() || !m_filtered) {
        m_filterText = expression;
        m_filterExpr.reset();
        return;
    }
    checkBrowseMode();
    // If the new text does not compile, the old text and its compiled expression are restored
    // before rethrowing, and the view stays as it was.
    const QString previous = m_filterText;
    m_filterText = expression;
    try {
        compileFilter();
    } catch (...) {
        m_filterText = previous;
        compileFilter();
        throw;
    }
    // Only after a successful compile is the view rebuilt, the links told and the cursor put on
    // the first record.
    refreshView();
    notifyLinks(LinkEvent::DataSetChanged);
    first();
}

void DataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    if (!isActive()) {
        m_filtered = filtered;
        return;
    }
    checkBrowseMode();
    if (filtered)
        compileFilter(); // raises before anything changes
    // Turning filtering off keeps the compiled expression; the cleared flag alone makes
    // passesFilter pass every record.
    m_filtered = filtered;
    refreshView();
    notifyLinks(LinkEvent::DataSetChanged);
    first();
}

void DataSet::setFilterOptions(FilterOptions options)
{
    if (options == m_filterOptions)
        return;
    m_filterOptions = options;
    // Options are stored even on a closed or unfiltered set; they trigger a recompile and refresh
    // only while the filter is in force.
    if (isActive() && m_filtered) {
        checkBrowseMode();
        compileFilter();
        refreshView();
        notifyLinks(LinkEvent::DataSetChanged);
        first();
    }
}

} // namespace data
