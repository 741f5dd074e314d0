#pragma once
// The find service of the application forms: asks the active control what to search,
// shows the find dialog over its dataset and moves the dataset to the first record whose
// field matches; remembers field, value and options for the next search.
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

/// What a searchable control tells the find service.
struct TXSearchData {
    quint8 Mode = 0; ///< 0 ordinary search, 1 lookup search
    data::DataSource *DataSource = nullptr;
    QString FieldName;
    QString SearchValue;
    data::DataSet *LookupDataSet = nullptr;
    QString LookupResultField;
    QString LookupKeyFields;
    QString DisplayValue;
};

/// Offered by controls that can be searched.
class IXSearchableControl {
public:
    virtual ~IXSearchableControl() = default;
    virtual bool GetSearchData(TXSearchData &data) = 0;
};
#define IXSearchableControl_iid "{A2E2BF3B-4581-4D89-9B0E-E177766DCDDC}"
Q_DECLARE_INTERFACE(IXSearchableControl, IXSearchableControl_iid)

/// Match types of a search.
enum TXMatchType { mtExact = 0, mtPartialStart = 1, mtPartialAny = 2 };

/// Option flags of the find dialog.
enum TXLocateOption { loCloseOnMatch = 1, loPreserveValue = 2, loFromCursor = 4, loEntireScope = 8 };

class TXLocateDlg;

class TXLocateManager {
public:
    TXLocateManager() = default;

    QString Caption;
    QString FieldName;
    QString SearchValue;
    QString DisplayValue;
    bool UseControlData = false;
    QPointer<data::DataSet> LookupDataSet;
    QString LookupResultField;
    QString LookupKeyFields;
    int MatchType = mtPartialStart;
    bool CaseSensitive = false;
    bool SortFields = true;
    bool OnlyVisibleFields = false;
    int Options = 0;
    quint8 Mode = 0;

    /// Takes what to search from control (a searchable control); false when it offers
    /// nothing. Without useControlData the last search's source, field and value are used.
    bool Prepare(bool useControlData, QWidget *control);
    /// Shows the find dialog modally; true when it closed with OK (or there was nothing
    /// to search, which an error box has said).
    bool Execute();
    void SetDataSource(data::DataSource *source) { m_dataSource = source; }
    data::DataSource *DataSource() const { return m_dataSource.data(); }
    /// Lookup mode: the search value of a typed text, through the lookup dataset.
    void LookupKey(const QString &text);
    /// The open dialog while Execute runs, else nullptr.
    TXLocateDlg *Dialog() const { return m_dialog.data(); }

private:
    QPointer<data::DataSource> m_dataSource;
    QPointer<data::DataSource> m_lastDataSource;
    QString m_lastFieldName;
    QString m_lastSearchValue;
    QString m_lastDisplayValue;
    bool m_searched = false;
    QPointer<TXLocateDlg> m_dialog;
};

/// The field of a display label ("~" read as a blank): a data field first, then a
/// calculated or lookup one; nullptr when none.
data::Field *FieldOfLabel(data::DataSet &dataSet, const QString &label);

/// Moves dataSet to the first record, from the first or after the current one, whose
/// field matches value; back to where it was when none does. A missing field gives the
/// warning "Field <name> not found." and false.
bool LocateFieldValue(data::DataSet &dataSet, const QString &fieldName, const QString &value, bool caseSensitive,
                      int matchType, bool fromFirst);
