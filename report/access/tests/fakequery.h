/*
 * Gives field and formatting tests a data set that is both an in-memory table and an IXDataSet, so
 * code that reaches a field's data set through the interface finds a table the test can fill.
 * Storage, state, record count and activation come from MemTable, and GetState, RecCount,
 * SetActive and GetDataSet forward to it. GetDataSet hands back the same object. The only state
 * the class keeps itself is the table name, group name, custom-fields switch and dictionary. Every
 * other interface member returns an empty, false or null value or ignores its argument.
 */
#pragma once
// A memory table that answers as the library's query does, for field and formatting
// tests: table and group name, the custom-fields switch and a dictionary.
#include "report/dictionary/datalayerinterfaces.h"

#include "platform/data/memtable.h"

#include <ostream>

/// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace accesstest {

class FakeQuery : public data::MemTable, public IXDataSet {
public:
    // Answers only the IXDataSet identifier, writing the interface view of this object to out; any
    // other identifier returns false and leaves out untouched.
    bool QueryInterface(const QUuid &iid, void **out) override
    {
        if (iid != IXDataSet::iid())
            return false;
        *out = static_cast<IXDataSet *>(this);
        return true;
    }
    // The dictionary is not owned: the pointer is stored as given and returned by GetDictionary,
    // and is null until set.
    void setDictionary(IXDictionary *dictionary) { m_dictionary = dictionary; }

    QString GetTableName() override { return m_tableName; }
    void SetTableName(const QString &name) override { m_tableName = name; }
    QString GetGroupName() override { return m_groupName; }
    void SetGroupName(const QString &name) override { m_groupName = name; }
    // The database name is not kept: a set is dropped and the get returns an empty string, as do
    // the other unused hooks below.
    void SetDataBaseName(const QString &) override {}
    QString GetDataBaseName() override { return {}; }
    data::DataSource *GetDataSource() override { return nullptr; }
    TCustomDataSetEvent GetCustomAppendEvent() override { return {}; }
    TCustomDataSetEvent GetCustomDuplicateEvent() override { return {}; }
    TCustomDataSetEvent GetCustomDeleteEvent() override { return {}; }
    TCustomDataSetEvent GetCustomSaveEvent() override { return {}; }
    TCustomDataSetEvent GetCustomCancelEvent() override { return {}; }
    TCustomDataSetEvent GetCustomNewChildEvent() override { return {}; }
    TCustomDataSetEvent GetCustomReservedEvent() override { return {}; }
    TCustomDataSetEvent GetCustomCopyTreeEvent() override { return {}; }
    TCustomDataSetEvent GetCustomMoveTreeEvent() override { return {}; }
    TDataSetNotifyEvent GetOnActivating() override { return {}; }
    void SetOnActivating(TDataSetNotifyEvent) override {}
    TDataSetNotifyEvent GetOnDeactivating() override { return {}; }
    void SetOnDeactivating(TDataSetNotifyEvent) override {}
    bool GetTreeDataSet() override { return false; }
    void SetTreeDataSet(bool) override {}
    QString GetTreeKey() override { return {}; }
    void SetTreeKey(const QString &) override {}
    QString GetTreeParentKey() override { return {}; }
    void SetTreeParentKey(const QString &) override {}
    // The switch starts true (see m_useCustomFields), so a fresh FakeQuery reports custom fields
    // in use until a test turns them off.
    bool GetUseCustomFields() override { return m_useCustomFields; }
    void SetUseCustomFields(bool value) override { m_useCustomFields = value; }
    bool GetTreeOrder() override { return false; }
    void SetTreeOrder(bool) override {}
    bool HasChanges() override { return false; }
    QString GetKeyFieldNames() override { return {}; }
    QString GetIDFieldName() override { return {}; }
    QString GetTagString() override { return {}; }
    void SetTagString(const QString &) override {}
    // The state is the memory table's own, so opening or editing the table is what the interface
    // reports.
    data::DataSetState GetState() override { return state(); }
    IXTreeEngine *GetTreeEngine() override { return nullptr; }
    IXTreeDataSetAdapter *GetTreeAdapter() override { return nullptr; }
    void AssignQuery(IXDataSet *) override {}
    void ApplyUpdates() override {}
    void CancelUpdates() override {}
    void CommitUpdates() override {}
    void LoadRecordBuffer() override {}
    TXelRecord *GetRecordBuffer() override { return nullptr; }
    void AddBookMark() override {}
    void FirstBookMark() override {}
    void NextBookMark() override {}
    void PriorBookMark() override {}
    void LastBookMark() override {}
    void GotoBookMark(const QVariant &) override {}
    TXBookMarksList *GetBookMarks() override { return nullptr; }
    void TreeNext() override {}
    void TreePrior() override {}
    void TreeFirst() override {}
    void TreeLast() override {}
    void TreeDelete() override {}
    void TreeCopyFrom(const QVariant &, bool) override {}
    void TreeMoveFrom(const QVariant &, bool) override {}
    void TreeDuplicate() override {}
    bool IsFirstNode() override { return false; }
    bool IsLastNode() override { return false; }
    QStringList *GetFilterSQL() override { return nullptr; }
    bool GetQuickFiltered() override { return false; }
    void SetQuickFiltered(bool) override {}
    // Counts the rows actually held in the memory table.
    int RecCount() override { return recordCount(); }
    void SetActive(bool value) override { setActive(value); }
    void SetOnBeforeQuickFilter(std::function<void(QObject *)>) override {}
    TDataSetCloseQueryEvent GetOnNotifyChanges() override { return {}; }
    void SetOnNotifyChanges(TDataSetCloseQueryEvent) override {}
    void SetCloseLock(bool) override {}
    void SetActivationEvents(bool) override {}
    IXDataModule *GetDataModule() override { return nullptr; }
    IXDictionary *GetDictionary() override { return m_dictionary; }
    IXDataBase *GetDatabase() override { return nullptr; }
    void SetEnableRecCount(bool) override {}
    bool GetEnableRecCount() override { return false; }
    void GetDetailDataSets(QList<data::DataSet *> &) override {}
    bool IsDataMode() override { return false; }
    void SetDatasetMode(TDatasetMode) override {}
    TDatasetMode GetDatasetMode() override { return {}; }
    // Returns this object, so a caller that asks the interface for its data set gets the same
    // memory table back.
    data::DataSet *GetDataSet() override { return this; }

private:
    QString m_tableName, m_groupName;
    bool m_useCustomFields = true;
    IXDictionary *m_dictionary = nullptr;
};

} // namespace accesstest
