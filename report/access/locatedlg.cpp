/*
 * Runs the find dialog that the locate manager opens. It loads its layout from the form resource,
 * reads its choices from named child controls, and passes each search to LocateFieldValue on the
 * dataset it was given. m_searchChanged decides between a fresh search (from the record current at
 * opening, or from the first record) and a continued one (from the next record). Edits to the
 * value, the field or the options set it again. In lookup mode (manager Mode 1) the key searched
 * for is the manager's SearchValue, which SearchValueExit fills through LookupKey.
 */
#include "report/access/locatedlg.h"
#include "report/access/logging.h"

#include "report/base/language.h"
#include "report/base/xcomponents.h"

#include "platform/components/actions.h"
#include "platform/components/component.h"
#include "platform/components/formloader.h"
#include "platform/components/handlerguard.h"
#include "platform/system/prompt.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLoggingCategory>


namespace {

// The language section that every dialog text is read from.
const QString section = QStringLiteral("IPDialogs");

QString text(const char *key)
{
    // The key also serves as the default, so a key missing from the section shows as its own name.
    return TranslateDef(section, QLatin1String(key), QLatin1String(key));
}

} // namespace

// The form resource is loaded before the field list is looked up, because every control is found
// by name among the loaded components. A failed load is only logged, and later lookups may then
// find nothing.
TXLocateDlg::TXLocateDlg(TXLocateManager *manager, QWidget *parent) : components::TForm(parent), m_manager(manager)
{
    RegisterXComponents();
    if (auto loaded = components::loadFormResource(this); !loaded)
        qCWarning(lcAccess).noquote() << loaded.error().toString();
    // The list's keys while it is dropped down reach its popup view, not the list.
    if (components::TComboBox *list = fieldList())
        list->view()->installEventFilter(this);
    doCreate();
}

template <typename T>
static T *part(const QObject *form, const char *name)
{
    // Gives nullptr both when no component has that name and when the component is not a T.
    return qobject_cast<T *>(components::findComponent(form, QLatin1String(name)));
}

components::TEdit *TXLocateDlg::searchValue() const
{
    return part<components::TEdit>(this, "SearchValue");
}

components::TComboBox *TXLocateDlg::fieldList() const
{
    return part<components::TComboBox>(this, "FieldNameComboBox");
}

bool TXLocateDlg::checked(const char *name) const
{
    auto *button = part<QAbstractButton>(this, name);
    // A button missing from the form counts as unchecked.
    return button && button->isChecked();
}

// Exact wins when it is checked. If neither exact nor partial-any is checked, the result is
// mtPartialStart.
int TXLocateDlg::matchType() const
{
    if (checked("ExactMatchBtn"))
        return mtExact;
    return checked("PartialMatchAnyBtn") ? mtPartialAny : mtPartialStart;
}

bool TXLocateDlg::caseSensitive() const
{
    return checked("CaseSensitiveCheckBox");
}

void TXLocateDlg::FormCreate()
{
    setCaption(text("RicercaCaption"));
    // Controls missing from the form are skipped, so they keep whatever text the resource gave
    // them.
    auto set = [this](const char *name, const char *property, const char *key) {
        if (QObject *c = components::findComponent(this, QLatin1String(name)))
            c->setProperty(property, text(key));
    };
    set("FieldValueGroup", "Caption", "FieldValueLabel");
    set("SearchTypeGroup", "Caption", "SearchTypeLabel");
    set("SearchValue", "Hint", "FieldValueHint");
    set("CaseSensitiveCheckBox", "Caption", "CaseSensitiveLabel");
    set("CaseSensitiveCheckBox", "Hint", "CaseSensitiveHint");
    set("ExactMatchBtn", "Caption", "MatchExactLabel");
    set("PartialMatchStartBtn", "Caption", "MatchStartLabel");
    set("PartialMatchAnyBtn", "Caption", "MatchAnyLabel");
    set("ExactMatchBtn", "Hint", "MatchExactHint");
    set("PartialMatchStartBtn", "Hint", "MatchStartHint");
    set("PartialMatchAnyBtn", "Hint", "MatchAnyHint");
    set("OriginGrp", "Caption", "OriginGrp");
    set("FromCursorBtn", "Caption", "FromCursorBtn");
    set("EntireScopeBtn", "Caption", "EntireScopeBtn");
    set("PreserveChk", "Caption", "PreserveChk");
    set("CloseOnMatchChk", "Caption", "CloseOnMatchChk");
    set("FieldsGroup", "Caption", "FieldsLabel");
    set("FieldNameComboBox", "Hint", "FieldNameHint");
    set("SearchAction", "Caption", "SearchAction");
    set("CancelAction", "Caption", "CancelAction");
}

// The partial buttons and the case box are unchecked before they are disabled, so matchType() and
// caseSensitive() then give mtExact and false.
void TXLocateDlg::setLookupMode()
{
    auto *exact = part<QAbstractButton>(this, "ExactMatchBtn");
    exact->setChecked(true);
    exact->setEnabled(true);
    for (const char *name : {"PartialMatchStartBtn", "PartialMatchAnyBtn"}) {
        auto *button = part<QAbstractButton>(this, name);
        button->setChecked(false);
        button->setEnabled(false);
    }
    auto *caseBox = part<QAbstractButton>(this, "CaseSensitiveCheckBox");
    caseBox->setChecked(false);
    caseBox->setEnabled(false);
    fieldList()->setEnabled(false);
}

void TXLocateDlg::showOptions(bool caseSensitiveOn, int type)
{
    // Checking buttons here may run handlers that set m_searchChanged. Restoring the saved value
    // means that showing the remembered options does not count as a change by the user.
    const bool wasChanged = m_searchChanged;
    part<QAbstractButton>(this, "CaseSensitiveCheckBox")->setChecked(caseSensitiveOn);
    // Any type other than mtExact or mtPartialAny checks the start button; for example, type 7
    // behaves like mtPartialStart.
    const char *button = type == mtExact ? "ExactMatchBtn" : type == mtPartialAny ? "PartialMatchAnyBtn" : "PartialMatchStartBtn";
    part<QAbstractButton>(this, button)->setChecked(true);
    m_searchChanged = wasChanged;
}

void TXLocateDlg::runSearch(bool fromFirst, bool firstSearch)
{
    // The dataset is held through a QPointer, so it is null before setDataSet and also once the
    // dataset has been destroyed.
    if (!m_dataSet)
        return;
    data::Field *field = FieldOfLabel(*m_dataSet, fieldList()->currentText());
    if (!field)
        return;
    // In lookup mode the edit shows the display text, while the key to search for is the
    // SearchValue that LookupKey derived.
    const QString value = m_manager->Mode == 1 ? m_manager->SearchValue : searchValue()->text();
    if (!LocateFieldValue(*m_dataSet, field->fieldName(), value, caseSensitive(), matchType(), fromFirst)) {
        // firstSearch chooses between "nothing matches at all" and "nothing more after the last
        // match".
        sys::showMessage(sys::PromptKind::Information, QString(), text(firstSearch ? "LocateNoMatches" : "LocateNoMoreMatches"));
        return;
    }
    // Without CloseOnMatchChk the dialog stays open on the found record, and the next Search
    // continues after it.
    if (checked("CloseOnMatchChk"))
        setModalResult(components::mrOk);
}

void TXLocateDlg::SearchActionExecute()
{
    if (!m_dataSet || !FieldOfLabel(*m_dataSet, fieldList()->currentText()))
        return;
    // A changed search, or a dataset standing at its end, starts anew; otherwise the search steps
    // on from the current record.
    if (m_searchChanged || m_dataSet->eof()) {
        m_searchChanged = false;
        // From the cursor: go back to the record current at opening, then search from the record
        // after it. For example, opened on record 5, the walk begins at record 6. With no valid
        // bookmark (the dataset was empty at opening, or the record is gone) the search starts
        // from the first record instead.
        if (checked("FromCursorBtn") && m_openedAt && m_dataSet->bookmarkValid(*m_openedAt)) {
            m_dataSet->gotoBookmark(*m_openedAt);
            runSearch(false, true);
        } else {
            runSearch(true, true);
        }
        return;
    }
    runSearch(false, false);
}

// Unlike runSearch, this always searches the edit's own text, even in lookup mode, and shows a
// single not-found message.
void TXLocateDlg::findPlain(bool fromFirst)
{
    if (!m_dataSet)
        return;
    data::Field *field = FieldOfLabel(*m_dataSet, fieldList()->currentText());
    if (!field)
        return;
    if (!LocateFieldValue(*m_dataSet, field->fieldName(), searchValue()->text(), caseSensitive(), matchType(), fromFirst))
        sys::showMessage(sys::PromptKind::Information, QString(), QStringLiteral("dato non trovato !!"));
    else if (checked("CloseOnMatchChk"))
        setModalResult(components::mrOk);
}

void TXLocateDlg::FindFirst()
{
    findPlain(true);
}

void TXLocateDlg::FindNextBtnClick()
{
    findPlain(false);
}

void TXLocateDlg::CancelActionExecute()
{
    setModalResult(components::mrCancel);
}

void TXLocateDlg::OptionsClick()
{
    // Every option click makes the next Search start anew. The preserve flag is kept in the
    // manager's Options, so it outlasts the dialog.
    m_searchChanged = true;
    if (checked("PreserveChk"))
        m_manager->Options |= loPreserveValue;
    else
        m_manager->Options &= ~loPreserveValue;
}

bool TXLocateDlg::fieldListDroppedDown() const
{
    const components::TComboBox *list = fieldList();
    // A visible popup view means the list is dropped down.
    return list && list->view()->isVisible();
}

void TXLocateDlg::FieldNameComboBoxChange()
{
    m_searchChanged = true;
    // A new field clears the value unless loPreserveValue is set. Focus stays in the list while it
    // is dropped down, so browsing with the arrow keys does not pull the user out of it.
    if (!(m_manager->Options & loPreserveValue))
        searchValue()->clear();
    if (!fieldListDroppedDown())
        searchValue()->setFocus();
}

bool TXLocateDlg::FieldNameComboBoxKeyDown(QKeyEvent *event)
{
    // Returning false lets the view handle every other key itself.
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || !fieldListDroppedDown())
        return false;
    components::TComboBox *list = fieldList();
    // The row highlighted in the popup, which can differ from the list's current index; -1 when
    // none is highlighted.
    const int chosen = list->view()->currentIndex().row();
    list->hidePopup();
    // The change handling runs only for a different field, so re-choosing the same field keeps the
    // value.
    if (chosen >= 0 && chosen != list->currentIndex()) {
        list->setCurrentIndex(chosen);
        FieldNameComboBoxChange();
    }
    searchValue()->setFocus();
    return true;
}

bool TXLocateDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the list's own popup view are handled here; all other events go to the
    // base class.
    if (event->type() != QEvent::KeyPress || !fieldList() || watched != fieldList()->view())
        return components::TForm::eventFilter(watched, event);
    bool used = false;
    // When guarded reports a failure, the key counts as used, so the view does not act on it.
    if (!components::guarded([&] { used = FieldNameComboBoxKeyDown(static_cast<QKeyEvent *>(event)); }))
        return true;
    return used;
}

void TXLocateDlg::SearchValueChange()
{
    m_searchChanged = true;
    // m_valueEdited records only the edits made since the value was last left.
    m_valueEdited = true;
}

void TXLocateDlg::SearchValueExit()
{
    // The lookup runs only for an edited value in lookup mode, so leaving the field untouched
    // keeps the manager's SearchValue. DisplayValue keeps the typed text so it can be shown next
    // time.
    if (m_valueEdited && m_manager->Mode == 1) {
        m_manager->DisplayValue = searchValue()->text();
        m_manager->LookupKey(searchValue()->text());
    }
    m_valueEdited = false;
}

void TXLocateDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the dialog as OK: the record found stays.
    if (event->key() == Qt::Key_Escape) {
        setModalResult(components::mrOk);
        return;
    }
    components::TForm::keyPressEvent(event);
}
