#pragma once
// The dataset tree adapter: ties a tree engine to a self-referencing dataset (each
// record has a key and its parent's key). It loads the tree from all records, keeps the
// current record and the selected node together both ways, adds a node for an inserted
// record, and turns the engine's delete, copy, move and duplicate steps into record
// deletes, appends and parent-key updates.
#include "report/dictionary/recordbuffer.h"
#include "report/dictionary/treeadapter.h"
#include "report/dictionary/treeengine.h"

#include <QPointer>

/// The dataset adapter. Borrows its dataset (dropped when it goes away) and chains its
/// AfterScroll and OnNewRecord handlers, putting them back when it lets the dataset go.
class TXTreeDataSetAdapter : public TXTreeGenericAdapter, public IXTreeDataSetAdapter {
    Q_OBJECT
    Q_PROPERTY(QString KeyField READ KeyField WRITE SetKeyField)
    Q_PROPERTY(QString ParentKeyField READ ParentKeyField WRITE SetParentKeyField)
    Q_PROPERTY(bool UseBookmarks READ UseBookmarks WRITE SetUseBookmarks)
public:
    explicit TXTreeDataSetAdapter(QObject *owner = nullptr);
    ~TXTreeDataSetAdapter() override;

    bool QueryInterface(const QUuid &iid, void **out) override;

    /// Lets the owner append copied records itself (Sender is the dataset).
    TCustomDataSetEvent CustomAppend;

    TXTreeDataSetLoadMode LoadMode() const { return m_loadMode; }
    /// Stored only: loading reads every record in either mode.
    void SetLoadMode(TXTreeDataSetLoadMode mode) { m_loadMode = mode; }
    data::DataSet *GetDataSet() const { return m_dataSet.data(); }
    void SetDataSet(data::DataSet *dataSet);
    const QString &KeyField() const { return m_keyField; }
    void SetKeyField(const QString &name);
    const QString &ParentKeyField() const { return m_parentKeyField; }
    void SetParentKeyField(const QString &name);
    bool UseBookmarks() const { return m_useBookmarks; }
    void SetUseBookmarks(bool value) { m_useBookmarks = value; }
    TXelRecord &RecordBuffer() { return m_recordBuffer; }
    /// True while the adapter itself moves the dataset.
    bool Loading() const { return m_loading; }

    /// Moves the dataset to node's record (by bookmark, or by key when the node has none
    /// or UseBookmarks is off) when forced or keeping updated, with an open dataset, a
    /// node and Enabled; false when it did not act or found no record.
    bool SyncDataSetToNode(TXTreeNode *node, bool force);

    // --- overridden steps
    QObject *GetSourceObject() override { return nullptr; }
    void SetSourceObject(QObject *) override {}
    void SelectionChanged() override;
    void DoDeleteNode(TXTreeNode *node) override;
    void DoCopyNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode) override;
    void DoMoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) override;
    void DoDuplicateNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode) override;
    void SynchronizeData() override;
    /// Rebuilds the tree from every record; raises BaseError for a closed dataset, after
    /// ending the engine's load and putting the dataset back on its record.
    void LoadTree() override;
    virtual void DoAfterScroll();
    virtual void DoNewRecord();

    // --- IXTreeDataSetAdapter
    void DuplicateTreeByKey(const QVariant &key) override;
    void CopyTreeByKey(const QVariant &sourceKey, const QVariant &destinationKey) override;
    void MoveTreeByKey(const QVariant &key, const QVariant &newParentKey) override;
    void CopyChildrenByKey(const QVariant &sourceKey, const QVariant &destinationKey) override;
    void MoveChildrenByKey(const QVariant &key, const QVariant &newParentKey) override;
    void ReservedByKey() override {}
    void AfterScroll() override { DoAfterScroll(); }
    void NewRecord() override { DoNewRecord(); }

private:
    void hook(data::DataSet *dataSet);
    void unhook();
    [[noreturn]] void raiseClosed() const;
    TXTreeNode *nodeByKey(const QVariant &key);
    data::Field *keyField() const;

    QPointer<data::DataSet> m_dataSet;
    QPointer<data::DataSet> m_hooked;
    data::DataSet::NotifyEvent m_savedAfterScroll;
    data::DataSet::NotifyEvent m_savedNewRecord;
    QString m_keyField;
    QString m_parentKeyField;
    TXelRecord m_recordBuffer;
    TXTreeDataSetLoadMode m_loadMode = TXTreeDataSetLoadMode::txdsLoadAllRecords;
    bool m_useBookmarks = true;
    bool m_loading = false;
};
