#pragma once
// The find dialog of the locate manager: field, value, match type, origin and options;
// its layout comes from its form resource, its texts from the language section
// "IPDialogs".
#include "report/access/locatemanager.h"

#include "platform/components/forms.h"
#include "platform/components/standardcontrols.h"

#include <optional>

class TXLocateDlg : public components::TForm {
    Q_OBJECT
public:
    /// The dialog of manager (which outlives it).
    explicit TXLocateDlg(TXLocateManager *manager, QWidget *parent = nullptr);

    void setDataSet(data::DataSet *dataSet) { m_dataSet = dataSet; }
    /// Only an exact, case-insensitive search on the given field.
    void setLookupMode();
    /// Shows the case option and the match type.
    void showOptions(bool caseSensitive, int matchType);
    /// The record current when the dialog opened (none for an empty dataset).
    void setOpenedAt(std::optional<data::Bookmark> bookmark) { m_openedAt = bookmark; }

    components::TEdit *searchValue() const;
    components::TComboBox *fieldList() const;
    int matchType() const;
    bool caseSensitive() const;

public slots:
    void FormCreate();
    void SearchActionExecute();
    void CancelActionExecute();
    void OptionsClick();
    void FieldNameComboBoxChange();
    /// Enter in the dropped-down field list closes it and moves to the value; true when
    /// the key was used.
    bool FieldNameComboBoxKeyDown(QKeyEvent *event);
    void SearchValueChange();
    void SearchValueExit();
    /// The search from the first record.
    void FindFirst();
    /// The search from the record after the current one.
    void FindNextBtnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool checked(const char *name) const;
    bool fieldListDroppedDown() const;
    void runSearch(bool fromFirst, bool firstSearch);
    void findPlain(bool fromFirst);

    TXLocateManager *m_manager;
    QPointer<data::DataSet> m_dataSet;
    std::optional<data::Bookmark> m_openedAt;
    bool m_searchChanged = true;
    bool m_valueEdited = false;
};
