/*
 * Turns the checked sheet rows into export rows, one formatted text per field. Each field's value
 * comes from its mapped column, from several columns joined, or from the record's fixed text. A
 * row whose compulsory field stays empty is dropped and reported. Records are built by
 * MakeImportRecord and checked by MissingCompulsoryFields before ImportRows runs. Unique fields
 * get keys from CreateUnivocalKey against UniqueKeyMemory, which ImportRows resets first, so the
 * memory holds the keys of one import only.
 */
#include "importer/core/importrows.h"

#include "importer/core/valueformat.h"

namespace gridwell {

FieldImportRecord MakeImportRecord(const clsField &field, qint16 column, const QString &fixedText,
                                   const std::function<bool()> &fixedValueInList)
{
    FieldImportRecord record;
    record.column = column;
    record.fixed = fixedText.trimmed();
    record.unique = field.IsUnivoque();
    record.optional = field.IsOptional();
    // The allowed-value test runs only for weak-checked fields, and only when a test was given.
    record.weak = field.IsWeakFormatCheck() && fixedValueInList && fixedValueInList();
    return record;
}

QStringList MissingCompulsoryFields(const ConfigurationState &config, const std::vector<FieldImportRecord> &records)
{
    QStringList missing;
    // Record i - 1 belongs to field key i; the loop stops at whichever of the two lists is
    // shorter.
    for (int i = 1; i <= config.FieldsByKey.count() && i <= static_cast<int>(records.size()); ++i) {
        const FieldImportRecord &r = records[i - 1];
        if (r.column < 1 && r.fixed.isEmpty() && !r.optional)
            missing.append((*config.FieldsByKey.at(i))->Name());
    }
    return missing;
}

void UniqueKeyMemory::reset(int count)
{
    // A negative count gives empty memory rather than a huge size.
    LastKey.assign(static_cast<size_t>(qMax(count, 0)), QString());
    UsedKeys.assign(static_cast<size_t>(qMax(count, 0)), TextList());
    Counters.assign(static_cast<size_t>(qMax(count, 0)), KeyCounters());
}

std::vector<ExportRow> ImportRows(const ConfigurationState &config, const std::vector<FieldImportRecord> &records,
                                  const SheetAccess &sheet, const QString &separator, bool createKeys,
                                  UniqueKeyMemory &keys, std::vector<RejectedRow> *rejected)
{
    std::vector<ExportRow> rows;
    const int n = config.FieldsByKey.count();
    if (rejected)
        rejected->clear();
    // Records must match the fields one to one and a cell reader must exist; otherwise the result
    // is empty, with rejected already cleared.
    if (n < 1 || static_cast<int>(records.size()) != n || !sheet.cell)
        return rows;
    keys.reset(n);
    rows.reserve(static_cast<size_t>(qMax(sheet.rowCount, 0)));
    // Each unique field takes at most a key a row.
    for (int i = 0; i < n && createKeys; ++i)
        if (records[i].unique)
            keys.UsedKeys[i].reserve(sheet.rowCount);

    std::vector<const clsField *> fields;
    std::vector<CellFormatter> formatters;
    fields.reserve(n);
    formatters.reserve(n);
    for (int i = 1; i <= n; ++i) {
        fields.push_back(config.FieldsByKey.at(i)->get());
        formatters.emplace_back(*fields.back());
    }

    std::vector<QVariant> values(n);
    std::vector<char> fromSheet(n);
    std::vector<char> strict(n);
    // Rows are written in place and kept together in a few large blocks.
    RowTextsWriter texts;
    for (int k = 1; k <= sheet.rowCount; ++k) {
        if (sheet.ticked && !sheet.ticked(k))
            continue;
        bool accepted = true;
        // The loop stops at the first empty compulsory field, so a rejected row reports only that
        // field.
        for (int i = 0; i < n && accepted; ++i) {
            const FieldImportRecord &r = records[i];
            const clsField &field = *fields[i];
            // Starts from the record's setting; a non-empty sheet value below forces the strict
            // check.
            strict[i] = !r.weak;
            if (r.column < 1) {
                values[i] = r.fixed;
                fromSheet[i] = false;
                continue;
            }
            QVariant value;
            // Each cell is prefixed by the separator and the first one is cut off. With ", " and
            // cells "a", "b": ", a, b" becomes "a, b".
            if (field.ColumnsSize() > 1) {
                QString joined;
                for (qint16 c : field.Columns())
                    joined += separator + TextForm(sheet.cell(k, c));
                if (!separator.isEmpty() && !joined.isEmpty())
                    joined.remove(0, separator.size());
                value = joined;
            } else {
                // A single-column field reads the record's column, not the field's own column
                // list.
                value = sheet.cell(k, r.column);
            }
            fromSheet[i] = true;
            if (!IsEmptyValue(value)) {
                strict[i] = true;
            } else if (!r.fixed.isEmpty()) {
                value = r.fixed;
                fromSheet[i] = false;
            } else if (!r.optional) {
                accepted = false;
                if (rejected)
                    rejected->push_back({k, field.Name()});
            }
            values[i] = std::move(value);
        }
        if (!accepted)
            continue;

        for (int i = 0; i < n; ++i) {
            const FieldImportRecord &r = records[i];
            const clsField &field = *fields[i];
            const CellFormatter &formatter = formatters[i];
            const QVariant &value = values[i];
            bool makeKey = r.unique && createKeys;
            // An empty optional value gets no key, so unique checks never see it.
            if (makeKey && r.optional && IsEmptyValue(value))
                makeKey = false;
            bool numeric = false;
            if (!makeKey) {
                texts.appendWritten([&](QString &out) { formatter.appendTo(out, value, fromSheet[i], strict[i]); });
                continue;
            }
            // The key is made on the text the file will carry, so that two values
            // trimmed or rounded alike still get keys of their own. Padding that
            // only adds blanks changes nothing once trimmed, so it waits for the key.
            QString text = formatter.formatUnpadded(value, fromSheet[i], strict[i], &numeric);
            // Only a text longer than the width goes through pad before the key is made; shorter
            // ones are padded when appended.
            if (text.size() > formatter.width())
                formatter.pad(text, numeric, strict[i]);
            // A value from the fixed text is handed the last key this field produced; a sheet
            // value starts with an empty base.
            const QString base = fromSheet[i] ? QString() : keys.LastKey[i];
            QString key;
            bool changed = false;
            // When no key can be made, the field's text is "ERROR" and the row is still kept.
            if (!CreateUnivocalKey(WrittenText(text), keys.UsedKeys[i], key, base, changed, field.TotalLength(),
                                   &keys.Counters[i])) {
                texts.append(u"ERROR");
                continue;
            }
            // The key is remembered when the value came from the fixed text or when the key
            // differs from the text.
            if (changed || !fromSheet[i])
                keys.LastKey[i] = key;
            texts.appendWritten([&](QString &out) { formatter.appendPadded(out, key, numeric, strict[i]); });
        }
        rows.push_back({texts.take(), true});
    }
    return rows;
}

} // namespace gridwell
