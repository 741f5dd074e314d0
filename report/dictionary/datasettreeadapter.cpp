/*
 * Mirrors a dataset as a tree: each record becomes a node whose ID is the key field and whose
 * parent is the parent-key field. The adapter chains its handlers onto the dataset's AfterScroll
 * and OnNewRecord, so scrolling selects the node and a new record adds one, and it restores the
 * former handlers when detached. Tree operations first move the dataset to the node's record, by
 * bookmark or by key, and then edit that record. The m_loading flag silences the adapter's own
 * reactions while it moves the dataset itself.
 */
#include "report/dictionary/datasettreeadapter.h"

#include "report/base/baseerror.h"

namespace {

// Sets a flag for the life of a scope, putting back what it was.
class FlagGuard {
public:
    // The old value is kept so that a nested guard puts back true rather than false.
    explicit FlagGuard(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_old; }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

// Disables a dataset's controls until the scope ends, on every path.
class ControlsGuard {
public:
    explicit ControlsGuard(data::DataSet *dataSet) : m_dataSet(dataSet)
    {
        if (m_dataSet)
            m_dataSet->disableControls();
    }
    ~ControlsGuard()
    {
        if (m_dataSet)
            m_dataSet->enableControls();
    }
    ControlsGuard(const ControlsGuard &) = delete;
    ControlsGuard &operator=(const ControlsGuard &) = delete;

private:
    // The pointer clears itself if the dataset is destroyed within the scope, and enableControls
    // is then skipped.
    QPointer<data::DataSet> m_dataSet;
};

// A key as the tree reads it: Null (and Empty) as -1.
int keyOf(const data::Field &field)
{
    // A record with a null parent key is added under parent -1.
    return field.isNull() ? -1 : field.asInteger();
}

bool isRootID(int id)
{
    return id == TXTreeRootID::Virtual || id == TXTreeRootID::Spare || id == TXTreeRootID::Temporary;
}

} // namespace

TXTreeDataSetAdapter::TXTreeDataSetAdapter(QObject *owner) : TXTreeGenericAdapter(owner) {}

TXTreeDataSetAdapter::~TXTreeDataSetAdapter()
{
    // Restores the dataset's own handlers so none of them refers to this adapter after it is
    // destroyed.
    unhook();
}

bool TXTreeDataSetAdapter::QueryInterface(const QUuid &iid, void **out)
{
    if (iid == IXTreeDataSetAdapter::iid()) {
        *out = static_cast<IXTreeDataSetAdapter *>(this);
        return true;
    }
    return TXTreeGenericAdapter::QueryInterface(iid, out);
}

void TXTreeDataSetAdapter::SetDataSet(data::DataSet *dataSet)
{
    // Setting the same dataset again keeps the hooks as they are.
    if (dataSet == m_dataSet.data())
        return;
    // The former dataset gets its own handlers back: left chained, they would call
    // this adapter after it is gone.
    unhook();
    m_dataSet = dataSet;
    if (dataSet)
        hook(dataSet);
}

void TXTreeDataSetAdapter::hook(data::DataSet *dataSet)
{
    m_hooked = dataSet;
    m_savedAfterScroll = dataSet->handler(data::DataSetEvent::AfterScroll);
    m_savedNewRecord = dataSet->handler(data::DataSetEvent::OnNewRecord);
    // The adapter reacts to a scroll before the former handler runs.
    dataSet->setHandler(data::DataSetEvent::AfterScroll, [this](data::DataSet &d) {
        DoAfterScroll();
        if (m_savedAfterScroll)
            m_savedAfterScroll(d);
    });
    dataSet->setHandler(data::DataSetEvent::OnNewRecord, [this](data::DataSet &d) {
        // The former handler runs first, so any key or parent value it sets is what DoNewRecord
        // reads for the node.
        if (m_savedNewRecord)
            m_savedNewRecord(d);
        DoNewRecord();
    });
}

void TXTreeDataSetAdapter::unhook()
{
    if (m_hooked) {
        m_hooked->setHandler(data::DataSetEvent::AfterScroll, m_savedAfterScroll);
        m_hooked->setHandler(data::DataSetEvent::OnNewRecord, m_savedNewRecord);
    }
    m_hooked = nullptr;
    m_savedAfterScroll = nullptr;
    m_savedNewRecord = nullptr;
}

void TXTreeDataSetAdapter::SetKeyField(const QString &name)
{
    if (name != m_keyField)
        m_keyField = name;
}

void TXTreeDataSetAdapter::SetParentKeyField(const QString &name)
{
    if (name != m_parentKeyField)
        m_parentKeyField = name;
}

data::Field *TXTreeDataSetAdapter::keyField() const
{
    return m_dataSet ? m_dataSet->findField(m_keyField) : nullptr;
}

void TXTreeDataSetAdapter::raiseClosed() const
{
    throw BaseError(QStringLiteral("Operation not allowed with closed DataSet (%1)").arg(m_dataSet->objectName()));
}

void TXTreeDataSetAdapter::LoadTree()
{
    data::DataSet *ds = m_dataSet.data();
    IXTreeEngine *engine = GetTreeEngine();
    if (!ds || !engine)
        return;
    if (!ds->isActive())
        raiseClosed();
    data::Field *key = keyField();
    if (!key)
        return;
    // The current key is remembered so the dataset can be located back to it after the walk.
    const data::Variant remembered = key->value();
    // While set, DoAfterScroll and DoNewRecord ignore the scrolling done by first and next.
    FlagGuard loading(m_loading);
    engine->BeginLoad(true);
    // The load always ends and the dataset goes back to its record, also when reading
    // a record fails (that failure then goes on).
    const auto finish = [&] {
        engine->EndLoad();
        if (!remembered.isNullOrEmpty() && ds->isActive())
            ds->locate(m_keyField, remembered);
    };
    // A current record whose key is null or empty ends the load without adding nodes.
    if (remembered.isNullOrEmpty()) {
        finish();
        return;
    }
    // The parent field is looked up inside the try, so if it is missing the load still ends
    // through finish.
    try {
        data::Field &parent = ds->fieldByName(m_parentKeyField);
        for (ds->first(); !ds->eof(); ds->next()) {
            TXTreeNode *node = engine->AddNodeByID(keyOf(*key), keyOf(parent));
            if (m_useBookmarks)
                node->SetBookmark(ds->bookmark());
        }
    } catch (...) {
        // A failure inside finish is dropped so the first error is rethrown.
        try {
            finish();
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    finish();
}

bool TXTreeDataSetAdapter::SyncDataSetToNode(TXTreeNode *node, bool force)
{
    data::DataSet *ds = m_dataSet.data();
    // Without force the node is followed only when the tree is kept updated; false tells callers
    // not to touch any record.
    if (!(force || GetUpdateKinds().testFlag(TXTreeUpdateKind::tukKeepUpdated)) || !ds || !ds->isActive() || !node
        || !GetEnabled())
        return false;
    FlagGuard loading(m_loading);
    // A bookmark of 0 means none was set.
    if (m_useBookmarks && node->Bookmark() != 0) {
        ds->gotoBookmark(node->Bookmark());
        return true;
    }
    // A root stands for no record, and a node without a bookmark (a record added since
    // the load) is found by its key: acting on the current record instead would delete
    // or change the wrong one.
    if (isRootID(node->GetID()))
        return false;
    // Answers whether locate found the record, so delete and move skip a node whose record is
    // gone.
    return ds->locate(m_keyField, data::Variant(node->GetID()));
}

void TXTreeDataSetAdapter::SelectionChanged()
{
    if (IXTreeEngine *engine = GetTreeEngine())
        SyncDataSetToNode(engine->GetSelected(), false);
}

void TXTreeDataSetAdapter::SynchronizeData()
{
    if (IXTreeEngine *engine = GetTreeEngine())
        SyncDataSetToNode(engine->GetSelected(), true);
}

void TXTreeDataSetAdapter::DoAfterScroll()
{
    IXTreeEngine *engine = GetTreeEngine();
    // During the adapter's own loading or copying, scrolling must not change the tree's selection.
    if (!engine || !GetAutoSynchro() || !GetEnabled() || m_loading)
        return;
    data::Field *key = keyField();
    if (!key || key->isNull())
        return;
    engine->SelectByIDExcept(key->asInteger(), this);
}

void TXTreeDataSetAdapter::DoNewRecord()
{
    IXTreeEngine *engine = GetTreeEngine();
    if (!engine || !GetAutoSynchro() || !GetEnabled() || m_loading || !m_dataSet)
        return;
    data::Field *key = keyField();
    data::Field *parent = m_dataSet->findField(m_parentKeyField);
    // A record without a key gets the engine's next node ID, and one without a parent goes under
    // the Virtual root.
    const int id = key && !key->isNull() ? key->asInteger() : engine->NextNodeID();
    const int parentId = parent && !parent->isNull() ? parent->asInteger() : TXTreeRootID::Virtual;
    TXTreeNode *node = engine->AddNodeByID(id, parentId);
    if (m_useBookmarks)
        node->SetBookmark(m_dataSet->bookmark());
}

void TXTreeDataSetAdapter::DoDeleteNode(TXTreeNode *node)
{
    data::DataSet *ds = m_dataSet.data();
    // The delete happens only when the dataset could be moved to the node's record.
    if (!ds || ds->isEmpty() || !SyncDataSetToNode(node, false))
        return;
    // Controls stay off during the delete and come back on even when it throws.
    ControlsGuard controls(ds);
    ds->deleteRecord();
}

void TXTreeDataSetAdapter::DoMoveNode(TXTreeNode *node, TXTreeNode *, TXTreeNode *newParent)
{
    data::DataSet *ds = m_dataSet.data();
    if (!ds || ds->isEmpty() || !SyncDataSetToNode(node, false))
        return;
    ds->edit();
    data::Field &parent = ds->fieldByName(m_parentKeyField);
    // Clearing first leaves the parent key null when the node is moved to the Virtual root or to
    // no parent.
    parent.clear();
    if (newParent && newParent->GetID() != TXTreeRootID::Virtual)
        parent.setAsInteger(newParent->GetID());
    ds->post();
}

void TXTreeDataSetAdapter::DoCopyNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode)
{
    data::DataSet *ds = m_dataSet.data();
    IXTreeEngine *engine = GetTreeEngine();
    if (!ds || !engine)
        return;
    if (!ds->isActive())
        raiseClosed();
    FlagGuard loading(m_loading);
    int newId = engine->NextNodeID();
    const int parentId = destinationParent ? destinationParent->GetID() : TXTreeRootID::Virtual;
    // Sync is forced so the source record is current, both for a custom handler and for the values
    // copied from it.
    SyncDataSetToNode(source, true);
    bool performDefault = true;
    if (CustomAppend) {
        // A handler may append the record itself and clear performDefault; the dataset is then put
        // in edit so the key and parent can be set.
        CustomAppend(ds, performDefault);
        if (!ds->isEditing())
            ds->edit();
    }
    const bool copyValues = performDefault && GetCopyData();
    if (performDefault) {
        if (copyValues) {
            m_recordBuffer.Clear();
            // The buffer is filled from the source record before append leaves that record.
            m_recordBuffer.LoadFromDataSet(*ds);
        }
        ds->append();
    }
    data::Field &key = ds->fieldByName(m_keyField);
    data::Field &parent = ds->fieldByName(m_parentKeyField);
    // A key already filled in, by the handler or on append, wins over the reserved ID.
    if (key.isNull())
        key.setAsInteger(newId);
    else
        newId = key.asInteger();
    parent.setAsInteger(parentId);
    newNode = engine->AddNodeByID(newId, parentId);
    if (copyValues) {
        // Saving the buffer also copies the source's key and parent, so the new values are kept
        // and written back afterwards.
        const data::Variant keyValue = key.value();
        const data::Variant parentValue = parent.value();
        m_recordBuffer.SaveToDataSet(*ds);
        key.setValue(keyValue);
        parent.setValue(parentValue);
    }
    ds->post();
    // While appending the record had no bookmark yet; now it has.
    if (m_useBookmarks && newNode)
        newNode->SetBookmark(ds->bookmark());
}

void TXTreeDataSetAdapter::DoDuplicateNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode)
{
    DoCopyNode(source, destinationParent, newNode);
}

TXTreeNode *TXTreeDataSetAdapter::nodeByKey(const QVariant &key)
{
    IXTreeEngine *engine = GetTreeEngine();
    // An invalid or null key gives no node.
    if (!engine || !key.isValid() || key.isNull())
        return nullptr;
    return engine->FindNodeByID(key.toInt());
}

void TXTreeDataSetAdapter::DuplicateTreeByKey(const QVariant &key)
{
    // Controls stay off for the whole operation, across every record it changes.
    ControlsGuard controls(m_dataSet.data());
    DuplicateTree(nodeByKey(key));
}

void TXTreeDataSetAdapter::CopyTreeByKey(const QVariant &sourceKey, const QVariant &destinationKey)
{
    CopyTree(nodeByKey(sourceKey), nodeByKey(destinationKey));
}

void TXTreeDataSetAdapter::MoveTreeByKey(const QVariant &key, const QVariant &newParentKey)
{
    ControlsGuard controls(m_dataSet.data());
    MoveTree(nodeByKey(key), nodeByKey(newParentKey));
}

void TXTreeDataSetAdapter::CopyChildrenByKey(const QVariant &sourceKey, const QVariant &destinationKey)
{
    CopyChildren(nodeByKey(sourceKey), nodeByKey(destinationKey));
}

void TXTreeDataSetAdapter::MoveChildrenByKey(const QVariant &key, const QVariant &newParentKey)
{
    ControlsGuard controls(m_dataSet.data());
    MoveChildren(nodeByKey(key), nodeByKey(newParentKey));
}
