/*
 * Implements the locate manager and the two search helpers that the dialog uses. Prepare takes
 * what to search for from a searchable control, or from the last search. Execute fills the dialog
 * with it, runs the dialog modally, and stores the options, field and value back for the next
 * Prepare. LocateFieldValue walks the dataset record by record. FieldOfLabel maps a label shown in
 * the field list back to a field, using the same label text that Execute builds the list with.
 */
#include "report/access/locatemanager.h"

#include "report/access/locatedlg.h"
#include "report/access/richtext.h"

#include "platform/system/prompt.h"
#include "report/base/fileutils.h"

#include <QApplication>

namespace {

// Field types that an exact search compares as numbers rather than as text.
bool isNumeric(data::FieldType type)
{
    using data::FieldType;
    return type == FieldType::ftFloat || type == FieldType::ftCurrency || type == FieldType::ftBCD || type == FieldType::ftFMTBcd;
}

// Memo types whose text is stripped of rich text before it is compared.
bool isMemo(data::FieldType type)
{
    using data::FieldType;
    return type == FieldType::ftMemo || type == FieldType::ftFmtMemo || type == FieldType::ftWideMemo;
}

QString labelText(const data::Field &field)
{
    // "Unit~Price" becomes "Unit Price". The field list and FieldOfLabel both use this, so their
    // labels agree.
    return QString(field.displayLabel()).replace(QLatin1Char('~'), QLatin1Char(' '));
}

// Restores the cursor and the dataset's controls on every way out.
struct WalkGuard {
    data::DataSet &dataSet;
    explicit WalkGuard(data::DataSet &ds) : dataSet(ds)
    {
        // Undone in the destructor, so an exception thrown out of the walk still restores both the
        // cursor and the controls.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dataSet.disableControls();
    }
    ~WalkGuard()
    {
        dataSet.enableControls();
        QApplication::restoreOverrideCursor();
    }
};

} // namespace

data::Field *FieldOfLabel(data::DataSet &dataSet, const QString &label)
{
    // Among fields sharing a label, the first data field wins even when a calculated field comes
    // before it; otherwise the first non-data field is returned.
    data::Field *derived = nullptr;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        data::Field &field = dataSet.field(i);
        if (labelText(field) != label)
            continue;
        if (field.fieldKind() == data::FieldKind::fkData)
            return &field;
        if (!derived)
            derived = &field;
    }
    return derived;
}

bool LocateFieldValue(data::DataSet &dataSet, const QString &fieldName, const QString &value, bool caseSensitive,
                      int matchType, bool fromFirst)
{
    dataSet.checkBrowseMode();
    data::Field *field = dataSet.findField(fieldName);
    if (!field) {
        sys::showMessage(sys::PromptKind::Warning, QString(), QStringLiteral("Field ") + fieldName + QStringLiteral(" not found."));
        return false;
    }
    // A case-insensitive search compares both sides upper-cased.
    const QString wanted = caseSensitive ? value : value.toUpper();
    // Only an exact search for a non-empty value on a numeric field compares numbers; partial
    // searches compare the field's text.
    const bool numericExact = matchType == mtExact && isNumeric(field->dataType()) && !wanted.isEmpty();
    // Either separator: "1,50" finds 1.5 whatever the locale.
    bool isNumber = false;
    // Text that is not a number leaves isNumber false, so "abc" on a float field matches no
    // record.
    const double number = numericExact ? StrToFloatAnySep(wanted, &isNumber) : 0;
    // PositionGuard keeps a reference to start, so start is declared before the guard and outlives
    // it.
    const data::Bookmark start = dataSet.bookmark();
    // Declared before PositionGuard, so it is destroyed after it: the position is put back while
    // the controls are still disabled.
    WalkGuard guard(dataSet);
    // A dataset error while walking leaves the dataset where it was, then goes on.
    struct PositionGuard {
        data::DataSet &dataSet;
        const data::Bookmark &start;
        bool found = false;
        ~PositionGuard()
        {
            // After a match the dataset stays on the found record.
            if (found)
                return;
            try {
                if (dataSet.bookmarkValid(start))
                    dataSet.gotoBookmark(start);
            } catch (...) {
                // The error that ended the walk is the one to pass on.
            }
        }
    } position{dataSet, start};
    auto matches = [&] {
        if (numericExact)
            return isNumber && !field->isNull() && field->asFloat() == number;
        QString text = field->asString();
        if (isMemo(field->dataType()))
            text = StripRichText(text);
        if (!caseSensitive)
            text = text.toUpper();
        switch (matchType) {
        case mtExact: return text == wanted;
        case mtPartialStart: return text.startsWith(wanted);
        // Covers mtPartialAny and any other value.
        default: return text.contains(wanted);
        }
    };
    // fromFirst tests the first record itself; otherwise the current record is skipped, so
    // repeated calls step from one match to the next.
    if (fromFirst)
        dataSet.first();
    else
        dataSet.next();
    for (; !dataSet.eof(); dataSet.next()) {
        if (matches()) {
            position.found = true;
            return true;
        }
    }
    // With no match, PositionGuard's destructor moves the dataset back to start here.
    return false;
}

bool TXLocateManager::Prepare(bool useControlData, QWidget *control)
{
    // Before the first Execute there is no last search, so the control's data is used either way.
    if (!useControlData && !m_searched)
        useControlData = true;
    auto *searchable = control ? qobject_cast<IXSearchableControl *>(control) : nullptr;
    TXSearchData data;
    if (!searchable || !searchable->GetSearchData(data))
        return false;
    // Mode and the lookup settings always come from the control, even when the last search is
    // reused.
    Mode = data.Mode;
    UseControlData = useControlData;
    if (useControlData) {
        m_dataSource = data.DataSource;
        FieldName = data.FieldName;
        SearchValue = data.SearchValue;
        if (Mode == 1)
            DisplayValue = data.DisplayValue;
    } else {
        m_dataSource = m_lastDataSource;
        FieldName = m_lastFieldName;
        SearchValue = m_lastSearchValue;
        if (Mode == 1)
            DisplayValue = m_lastDisplayValue;
    }
    if (Mode == 1) {
        LookupDataSet = data.LookupDataSet;
        LookupResultField = data.LookupResultField;
        LookupKeyFields = data.LookupKeyFields;
    }
    return true;
}

void TXLocateManager::LookupKey(const QString &text)
{
    // Empty text, or no lookup dataset, leaves no key to search for.
    if (text.isEmpty() || !LookupDataSet) {
        SearchValue.clear();
        return;
    }
    // Finds the typed text in the key fields, ignoring case; the result field of that record
    // becomes the value searched for.
    if (LookupDataSet->locate(LookupKeyFields, data::Variant(QVariant(text)), int(data::LocateOption::CaseInsensitive)))
        SearchValue = LookupDataSet->fieldByName(LookupResultField).asString();
    else
        SearchValue.clear();
}

bool TXLocateManager::Execute()
{
    // m_dialog is a QPointer, so it turns null when the dialog is destroyed on return and Dialog()
    // then gives nullptr.
    auto dialog = std::make_unique<TXLocateDlg>(this);
    m_dialog = dialog.get();
    data::DataSet *dataSet = m_dataSource ? m_dataSource->dataSet() : nullptr;
    if (!dataSet || !dataSet->isActive()) {
        sys::showMessage(sys::PromptKind::Error, QString(), QStringLiteral("DataSource does not reference an active DataSet"));
        // With nothing to search, the remembered field, value and options are left unchanged.
        return true;
    }
    dialog->setDataSet(dataSet);

    QStringList labels;
    for (int i = 0; i < dataSet->fieldCount(); ++i) {
        const data::Field &field = dataSet->field(i);
        using data::FieldType;
        const FieldType type = field.dataType();
        // Binary and graphic fields are left out of the list.
        if (type == FieldType::ftBytes || type == FieldType::ftVarBytes || type == FieldType::ftBlob || type == FieldType::ftGraphic)
            continue;
        if (OnlyVisibleFields && !field.isVisible())
            continue;
        labels.append(labelText(field));
    }
    if (SortFields)
        labels.sort();
    dialog->fieldList()->setItems(labels);
    // If the remembered field is not in this dataset, the value is cleared and the list keeps its
    // default choice.
    if (data::Field *field = dataSet->findField(FieldName)) {
        dialog->searchValue()->setText(Mode == 1 ? DisplayValue : SearchValue);
        dialog->fieldList()->setCurrentIndex(dialog->fieldList()->findText(labelText(*field)));
    } else {
        dialog->searchValue()->clear();
    }
    dialog->showOptions(CaseSensitive, MatchType);
    // After the remembered options, which lookup mode overrides.
    if (Mode == 1)
        dialog->setLookupMode();
    dialog->setCaption(Caption);

    std::optional<data::Bookmark> opened;
    // An empty dataset gives no bookmark, so no record is restored afterwards.
    if (!dataSet->isEmpty())
        opened = dataSet->bookmark();
    dialog->setOpenedAt(opened);
    const bool ok = dialog->showModal() == components::mrOk;
    // Any result other than OK goes back to the record current at opening; OK keeps the found
    // record.
    if (!ok && opened && dataSet->bookmarkValid(*opened))
        dataSet->gotoBookmark(*opened);

    MatchType = dialog->matchType();
    CaseSensitive = dialog->caseSensitive();
    // In lookup mode SearchValue was set by LookupKey, while the edit holds the display text.
    if (Mode != 1)
        SearchValue = dialog->searchValue()->text();
    // A label that matches no field keeps the previous FieldName.
    if (data::Field *field = FieldOfLabel(*dataSet, dialog->fieldList()->currentText()))
        FieldName = field->fieldName();
    m_lastDataSource = m_dataSource;
    m_lastFieldName = FieldName;
    m_lastSearchValue = SearchValue;
    m_lastDisplayValue = DisplayValue;
    // Lets the next Prepare without control data reuse these values.
    m_searched = true;
    return ok;
}
