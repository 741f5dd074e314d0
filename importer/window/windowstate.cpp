/*
 * Keeps the importer window's data without widgets: the sheet table, the loaded configuration, and
 * one grid row per field, with row i matching field i counted from 1. LoadConfiguration must come
 * before FillFieldGrid, which builds Rows. SetSheet fills the column list, whose entry k is column
 * k, and empties every row's column cell. ApplyColumn, ApplyFixedValue and ApplyMapping each
 * change a row together with its clsField's column list and recolour compulsory fields, and a
 * changed value blanks the fields that depend on it. BuildMappingString and ApplyMapping turn the
 * rows into a text of "columns|value#" per row and back.
 */
#include "importer/window/windowstate.h"

#include "importer/core/settingsstore.h"
#include "importer/core/texttable.h"
#include "importer/core/xnireader.h"

namespace gridwell {

WindowState::WindowState() = default;

const QStringList &WindowState::JoinSeparators()
{
    // Index 0 is the empty separator, so joined columns then have nothing between them.
    // JoinSeparatorIndex indexes this order.
    static const QStringList separators = {QString(),          QStringLiteral("-"), QStringLiteral("="),
                                           QStringLiteral("_"), QStringLiteral(">"), QStringLiteral("<")};
    return separators;
}

QString WindowState::ColumnLabel(int column)
{
    // For example, 12 gives "[ 12 ]". ApplyColumn searches for a label of this same format inside
    // a row's text.
    return QStringLiteral("[ ") + QString::number(column) + QStringLiteral(" ]");
}

void WindowState::ClearSheet()
{
    SheetData = workbook::SheetTable();
    SheetRowLow = 0;
    // High set one below Low makes loops from Low to High run no times, and both counts stay 0.
    SheetRowHigh = -1;
    SheetColLow = 0;
    SheetColHigh = -1;
    SheetRows = 0;
    SheetCols = 0;
    ColumnList.clear();
    RowTicks.clear();
}

void WindowState::SetSheet(workbook::SheetTable table)
{
    // ClearSheet runs first, so a smaller or empty table leaves nothing of the previous one.
    ClearSheet();
    SheetData = std::move(table);
    if (SheetData.isEmpty())
        return;
    SheetRowLow = 1;
    SheetRowHigh = SheetData.rowCount();
    SheetColLow = 1;
    SheetColHigh = SheetData.columnCount();
    SheetRows = SheetRowHigh - SheetRowLow + 1;
    SheetCols = SheetColHigh - SheetColLow + 1;
    // Entry 0 is text 1018, so entry k is column k, and ApplyMapping takes a row's Tag from this
    // index. A 5-column sheet gives six entries.
    ColumnList.append(GetUIText(1018));
    for (int c = SheetColLow; c <= SheetColHigh; ++c)
        ColumnList.append(ColumnLabel(c));
    RowTicks.assign(std::size_t(SheetRows), true);
    // Column labels named columns of the old sheet, so each row's column cell and tag are emptied.
    // Fixed values are kept.
    for (FieldRow &row : Rows) {
        row.Tag = 0;
        row.ColumnText.clear();
    }
}

QVariant WindowState::Cell(int row, int column) const
{
    // Row and column go to SheetData.cell as given, 1-based as in SetSheet's bounds.
    const workbook::CellValue &cell = SheetData.cell(row, column);
    using Kind = workbook::CellValue::Kind;
    switch (cell.kind()) {
    case Kind::Number:
        return cell.toNumber();
    case Kind::Text:
    case Kind::Error:
        return cell.textValue();
    case Kind::Boolean:
        return cell.toBool();
    case Kind::DateTime:
        return cell.toDateTime();
    case Kind::Empty:
        break;
    }
    return {};
}

void WindowState::ResetConfiguration()
{
    // This also drops the per-field key memories and leaves no current field.
    gridwell::ResetConfiguration(Config);
    Rows.clear();
    ExportHeaders.clear();
    LastKey.clear();
    UsedKeys.clear();
    CurrentField = 0;
    CurrentFieldIsNumber = false;
}

bool WindowState::LoadConfiguration(const QString &file, QString *reason)
{
    // The grid is emptied before loading, so a failed load leaves no rows of the earlier
    // configuration. reason may be null, and it is set empty on success.
    Rows.clear();
    ExportHeaders.clear();
    CurrentField = 0;
    const sys::Result<void> loaded = gridwell::LoadConfiguration(file, Config);
    if (reason)
        *reason = loaded.ok() ? QString() : loaded.error().message;
    // On failure the whole configuration is reset as well.
    if (!loaded)
        ResetConfiguration();
    return loaded.ok();
}

std::shared_ptr<clsField> WindowState::Field(int i) const
{
    return Config.FieldsByKey.valueAt(i);
}

QString WindowState::GetFieldName(int position) const
{
    // Both overloads give an empty name when no field sits at that position or key.
    const auto field = Config.FieldsByKey.valueAt(position);
    return field ? field->Name() : QString();
}

QString WindowState::GetFieldName(const QString &key) const
{
    const auto field = Config.FieldsByKey.value(key);
    return field ? field->Name() : QString();
}

void WindowState::FillFieldGrid()
{
    // Does nothing until a configuration is loaded. Fields are taken in order, so Rows[i - 1] is
    // field i. For example, an optional number of total length 8 with 2 decimals gets text 1019,
    // then " [8 (2 dec.)]", then ", " and text 1022.
    if (!Config.ConfigLoaded)
        return;
    // A second configuration replaces the export view's columns instead of adding to them.
    Rows.clear();
    ExportHeaders.clear();
    // One key memory per field, at index i - 1. A negative field count gives none.
    LastKey.assign(std::size_t(std::max<int>(Config.FieldCount, 0)), QString());
    UsedKeys.assign(std::size_t(std::max<int>(Config.FieldCount, 0)), TextList());
    for (int i = 1; i <= Config.FieldCount; ++i) {
        FieldRow row;
        row.Key = Config.FieldKeys.valueAt(i);
        row.Name = GetFieldName(row.Key);
        ExportHeaders.append(row.Name);
        const auto f = Field(i);
        if (f) {
            QString t = GetUIText(f->IsANumber() ? 1019 : 1020);
            const QString d = f->Decimals() > 0
                ? QStringLiteral(" (") + QString::number(f->Decimals()) + QStringLiteral(" dec.)")
                : QString();
            // A length of 0 with 2 decimals gives only " (2 dec.)", without brackets.
            if (f->TotalLength() > 0)
                t += QStringLiteral(" [") + QString::number(f->TotalLength()) + d + QLatin1Char(']');
            else
                t += d;
            if (f->IsWeakFormatCheck())
                t += QStringLiteral(", ") + GetUIText(1023);
            if (f->IsUnivoque())
                t += QStringLiteral(", ") + GetUIText(1021);
            // A compulsory field starts red, since it has neither a column nor a value yet. An
            // optional field keeps no icon.
            if (f->IsOptional())
                t += QStringLiteral(", ") + GetUIText(1022);
            else
                row.Icon = FieldIcon::Red;
            row.TypeText = t;
        }
        // The names of the fields this one depends on, joined by " + ".
        if (const auto *dep = Config.DepsByKey.find(row.Key)) {
            QList<qint32> positions;
            QStringList keys;
            (*dep)->GetDataPrev(positions, keys);
            QStringList names;
            for (const QString &key : keys)
                names.append(GetFieldName(key));
            row.DepsText = names.join(QStringLiteral(" + "));
        }
        Rows.push_back(row);
    }
    // The side panel starts on field 1 and records whether that field is a number.
    if (Config.FieldCount >= 1) {
        CurrentField = 1;
        const auto f = Field(1);
        CurrentFieldIsNumber = f && f->IsANumber();
    }
}

void WindowState::SetCompulsoryIcon(int i, FieldIcon icon)
{
    const auto f = Field(i);
    FieldRow *row = Row(i);
    // Only compulsory fields change colour, so an optional field keeps no icon whatever is mapped.
    if (f && row && !f->IsOptional())
        row->Icon = icon;
}

void WindowState::ApplyColumn(int i, int k, const QString &label)
{
    // An out-of-range i is ignored. k < 1 means the none entry: the label is dropped, and the
    // field turns red only if it has no fixed value either. Any other k turns it green.
    if (Config.FieldCount < 1 || i < 1 || i > Config.FieldCount)
        return;
    FieldRow *row = Row(i);
    const auto f = Field(i);
    if (!row || !f)
        return;
    QString text = label;
    if (k < 1) {
        k = 0;
        text.clear();
        if (row->FixedValue.isEmpty())
            SetCompulsoryIcon(i, FieldIcon::Red);
    } else {
        SetCompulsoryIcon(i, FieldIcon::Green);
    }
    QString newText;
    // Join mode appends the label and the column unless the row text already holds that label, in
    // which case only Tag changes. For example, "[ 1 ]" then "[ 3 ]" gives "[ 1 ][ 3 ]" and
    // columns {1, 3}.
    if (JoinMode && k > 0) {
        if (!row->ColumnText.contains(text)) {
            newText = row->ColumnText + text;
            f->ColumnAdd(qint16(k));
        } else {
            newText = row->ColumnText;
        }
    } else {
        // Replace mode, and the none entry in either mode, start the field's columns afresh.
        f->ColumnsReset();
        if (k > 0)
            f->ColumnAdd(qint16(k));
        newText = text;
    }
    row->ColumnText = newText;
    row->Tag = qint16(k);
}

void WindowState::PreviousFieldsPath(int i, QString &values, QString &keys) const
{
    // Gives the keys of the fields that field i depends on and their current fixed values, each
    // followed by the data separator. With no dependency both are empty. A key not found among the
    // field keys adds to keys only.
    values.clear();
    keys.clear();
    const QString sep = settingsStore().DataSeparator(kNoChangeMarker);
    const auto *dep = Config.DepsByKey.find(Config.FieldKeys.valueAt(i));
    if (!dep)
        return;
    QList<qint32> positions;
    QStringList previous;
    (*dep)->GetDataPrev(positions, previous);
    for (const QString &p : previous) {
        keys += p + sep;
        int j = 0;
        if (FindInList<QString>(&Config.FieldKeys, std::nullopt, nullptr, p, &j) && Row(j))
            values += Row(j)->FixedValue + sep;
    }
}

ValueChoices WindowState::FillValueList(int i) const
{
    ValueChoices choices;
    // i = 0 means the current field. The singles come first, then, when the list has a tree, the
    // items found under the previous fields' values. Selected is the index of the last entry equal
    // to the row's fixed value, or -1. A missing row or list gives empty choices.
    if (i == 0)
        i = CurrentField;
    const FieldRow *row = Row(i);
    if (!row)
        return choices;
    const QString current = row->FixedValue;
    const auto list = Config.ValuesByKey.value(Config.FieldKeys.valueAt(i));
    if (!list)
        return choices;
    auto add = [&](const QString &s) {
        choices.Items.append(s);
        if (s == current)
            choices.Selected = int(choices.Items.size()) - 1;
    };
    for (const QString &s : list->Singles().items())
        add(s);
    if (list->CountTree() < 1)
        return choices;
    QString values, keys;
    PreviousFieldsPath(i, values, keys);
    for (const QString &s : list->ItemsOf(values, keys).items())
        add(s);
    return choices;
}

bool WindowState::IsFixedValueInList(int i) const
{
    if (i < 1 || i > Config.FieldCount || !Row(i))
        return false;
    // The value is trimmed, so the single blank left by ClearDependentValues counts as empty and
    // gives false.
    const QString v = Row(i)->FixedValue.trimmed();
    if (v.isEmpty())
        return false;
    const auto list = Config.ValuesByKey.value(Config.FieldKeys.valueAt(i));
    if (!list)
        return false;
    // The value is looked for in the singles first, then in the tree items reached through the
    // previous fields, the same entries FillValueList shows.
    const auto singles = list->Singles().items();
    if (std::find(singles.begin(), singles.end(), v) != singles.end())
        return true;
    if (list->CountTree() < 1)
        return false;
    QString values, keys;
    PreviousFieldsPath(i, values, keys);
    const auto items = list->ItemsOf(values, keys).items();
    return std::find(items.begin(), items.end(), v) != items.end();
}

bool WindowState::ApplyFixedValue(const QString &value)
{
    // Works on CurrentField. The same value gives false and changes nothing. Otherwise the
    // dependants are blanked before the icon is set: green with a value, red when both the value
    // and the column text are empty.
    if (Config.FieldCount < 1)
        return false;
    const int i = CurrentField;
    FieldRow *row = Row(i);
    if (!row || value == row->FixedValue)
        return false;
    row->FixedValue = value;
    ClearDependentValues(i);
    if (value.isEmpty()) {
        if (row->ColumnText.isEmpty())
            SetCompulsoryIcon(i, FieldIcon::Red);
    } else {
        SetCompulsoryIcon(i, FieldIcon::Green);
    }
    return true;
}

void WindowState::ClearDependentValues(int i)
{
    // 0 means the current field. Every next field of i's dependency gets one blank and, if
    // compulsory, turns red even when it has a column. A field with no dependency is left alone.
    if (i == 0)
        i = CurrentField;
    if (i < 1 || i > Config.FieldKeys.count())
        return;
    const auto *dep = Config.DepsByKey.find(Config.FieldKeys.valueAt(i));
    if (!dep)
        return;
    QList<qint32> positions;
    QStringList keys;
    (*dep)->GetDataNext(positions, keys);
    for (qint32 p : positions) {
        if (FieldRow *row = Row(p)) {
            row->FixedValue = QStringLiteral(" ");
            SetCompulsoryIcon(p, FieldIcon::Red);
        }
    }
}

QString WindowState::BuildMappingString() const
{
    // Writes one "columns|value#" per row, in grid order. For example, values "a|b#c" and "50%" in
    // rows 1 and 2, column 2 in row 3 and an empty row 4 give "|a%7Cb%23c#|50%25#[ 2 ]|#|#". The
    // result is empty when there is no configuration or no rows.
    if (Config.FieldCount < 1 || Rows.empty())
        return {};
    QString mapping;
    for (const FieldRow &row : Rows)
        mapping += row.ColumnText + QLatin1Char('|') + EncodeMappingValue(row.FixedValue) + QLatin1Char('#');
    return mapping;
}

int WindowState::ApplyMapping(const QString &mapping)
{
    if (Config.FieldCount < 1 || Rows.empty())
        return 0;
    // A well-formed text ends with '#', which leaves an empty last piece, so only size - 1 pieces
    // are entries. "[ 1 ]|#|X#" gives 2 and an empty text gives 0. Rows past the entries get no
    // column and no value.
    const QStringList entries = mapping.split(QLatin1Char('#'));
    const int usable = int(entries.size()) - 1;
    int applied = 0;
    for (int i = 1; i <= RowCount(); ++i) {
        QString columnText, fixedText;
        if (i <= usable) {
            // The text before '|' holds the column labels and the text after it the encoded fixed
            // value. Without a '|' the value is empty.
            const QStringList parts = entries[i - 1].split(QLatin1Char('|'));
            columnText = parts.value(0);
            if (parts.size() > 1)
                fixedText = DecodeMappingValue(parts[1]);
            ++applied;
        }
        FieldRow *row = Row(i);
        const auto f = Field(i);
        row->Tag = 0;
        if (f) {
            f->ColumnsReset();
            QString last;
            // The labels are parsed into the field's columns, and last receives the last label.
            // The row keeps them only if every column lies in 1..SheetCols; its Tag is then that
            // label's index in the column list, which is also its column number.
            f->ColumnsAdded(columnText, last);
            // Every joined column must be on this sheet, not only the last one.
            bool allOnSheet = !f->Columns().isEmpty();
            for (qint16 c : f->Columns())
                allOnSheet = allOnSheet && c >= 1 && c <= SheetCols;
            if (!last.isEmpty() && allOnSheet) {
                const qsizetype at = ColumnList.indexOf(last);
                row->Tag = at > 0 ? qint16(at) : 0;
            }
            // Columns that are not kept are dropped from the field too, so the row text and the
            // field agree.
            if (row->Tag == 0)
                f->ColumnsReset();
        }
        row->ColumnText = row->Tag == 0 ? QString() : columnText;
        row->FixedValue = fixedText;
        if (row->Tag == 0) {
            if (fixedText.isEmpty())
                SetCompulsoryIcon(i, FieldIcon::Red);
        } else {
            SetCompulsoryIcon(i, FieldIcon::Green);
        }
        // Rows are taken in grid order, so a dependant further down the grid gets its own stored
        // value back when its turn comes.
        ClearDependentValues(i);
        if (!row->FixedValue.isEmpty())
            SetCompulsoryIcon(i, FieldIcon::Green);
        else if (row->ColumnText.isEmpty())
            SetCompulsoryIcon(i, FieldIcon::Red);
    }
    return applied;
}

QString EncodeMappingValue(const QString &value)
{
    // '%' is replaced first, so the '%' of the later escapes is not escaped again. "50%" gives
    // "50%25" and "a|b#c" gives "a%7Cb%23c".
    QString out = value;
    out.replace(QLatin1Char('%'), QLatin1String("%25"));
    out.replace(QLatin1Char('|'), QLatin1String("%7C"));
    out.replace(QLatin1Char('#'), QLatin1String("%23"));
    return out;
}

QString DecodeMappingValue(const QString &text)
{
    // A text without '%' returns as is. Otherwise each position is checked for the three escapes,
    // "%7C" in any case and the others as written, and a match skips its three characters. Any
    // other '%' is kept, so "50%" reads back as "50%".
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).sliced(i);
        if (rest.startsWith(QLatin1String("%7C"), Qt::CaseInsensitive)) {
            out += QLatin1Char('|');
            i += 2;
        } else if (rest.startsWith(QLatin1String("%23"))) {
            out += QLatin1Char('#');
            i += 2;
        } else if (rest.startsWith(QLatin1String("%25"))) {
            out += QLatin1Char('%');
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace gridwell

namespace gridwell {
bool IsAllowedTextKey(qint16 code)
{
    // The apostrophe (39) and the double quote (34) are checked by code, and negative codes are
    // refused. Any other code is taken as one UTF-16 unit and looked up among the refused
    // characters.
    if (code == 39 || code == 34)
        return false;
    if (code < 0)
        return false;
    static const QString refused = QStringLiteral(" \\|,.+*;:~$&%/^?!@#[]{}()\\");
    return !refused.contains(QChar(char16_t(code)));
}
} // namespace gridwell
