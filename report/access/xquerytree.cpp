// The query's bookmarks, record buffer and tree mode.
#include "report/access/xquery.h"

#include "platform/data/databaseerror.h"
#include "report/access/componentstate.h"

#include <QHash>

// --- bookmarks -----------------------------------------------------------------------

void TXQuery::recordsClosing()
{
    m_bookMarks->Clear();
    m_bookMarks->AddBookMarks();
    if (m_treeEngine)
        m_treeEngine->Clear();
}

void TXQuery::recordsOpened()
{
    if (!m_treeAdapter)
        return;
    const bool order = m_treeOrder;
    SetTreeOrder(false);
    m_treeAdapter->LoadTree();
    SetTreeOrder(order);
}

void TXQuery::keyDeleted(const QVariant &key)
{
    m_bookMarks->DeleteMarkInAll(key);
}

void TXQuery::AddBookMark()
{
    const QString id = GetIDFieldName();
    if (id.isEmpty() || !isActive() || isEmpty())
        return;
    TXBookMarks *list = m_bookMarks->Current();
    if (!list)
        list = m_bookMarks->AddBookMarks();
    list->AddMark(fieldByName(id).value().toQVariant(), bookmark());
}

bool TXQuery::gotoMark(const TXBookMark *mark)
{
    const QString id = GetIDFieldName();
    if (id.isEmpty() || !mark)
        return false;
    if (mark->Bookmark && bookmarkValid(mark->Bookmark)) {
        gotoBookmark(mark->Bookmark);
        return true;
    }
    return locate(id, data::Variant(mark->Key));
}

bool TXQuery::GotoFirstBookMark()
{
    TXBookMarks *list = m_bookMarks->Current();
    return !GetIDFieldName().isEmpty() && list && gotoMark(list->FirstMark());
}

bool TXQuery::GotoNextBookMark()
{
    TXBookMarks *list = m_bookMarks->Current();
    return !GetIDFieldName().isEmpty() && list && gotoMark(list->NextMark());
}

bool TXQuery::GotoPriorBookMark()
{
    TXBookMarks *list = m_bookMarks->Current();
    return !GetIDFieldName().isEmpty() && list && gotoMark(list->PriorMark());
}

bool TXQuery::GotoLastBookMark()
{
    TXBookMarks *list = m_bookMarks->Current();
    return !GetIDFieldName().isEmpty() && list && gotoMark(list->LastMark());
}

bool TXQuery::GotoBookMarkKey(const QVariant &key)
{
    TXBookMarks *list = m_bookMarks->Current();
    return !GetIDFieldName().isEmpty() && list && gotoMark(list->FindMark(key));
}

void TXQuery::FirstBookMark() { GotoFirstBookMark(); }
void TXQuery::NextBookMark() { GotoNextBookMark(); }
void TXQuery::PriorBookMark() { GotoPriorBookMark(); }
void TXQuery::LastBookMark() { GotoLastBookMark(); }
void TXQuery::GotoBookMark(const QVariant &key) { GotoBookMarkKey(key); }
TXBookMarksList *TXQuery::GetBookMarks() { return m_bookMarks.get(); }

// --- record buffer -------------------------------------------------------------------

void TXQuery::LoadRecordBuffer()
{
    if (!isActive())
        return;
    m_recordBuffer.Clear();
    m_recordBuffer.LoadFromDataSet(*this);
}

TXelRecord *TXQuery::GetRecordBuffer()
{
    return &m_recordBuffer;
}

// --- tree mode -----------------------------------------------------------------------

void TXQuery::SetTreeDataSet(bool value)
{
    if (value == m_treeDataSet)
        return;
    m_treeDataSet = value;
    if (!value) {
        SetTreeOrder(false);
        m_treeKey.clear();
        m_treeParentKey.clear();
        delete m_treeAdapter.data();
        delete m_treeEngine.data();
        return;
    }
    auto *engine = new TXDataSetTreeEngine(this);
    engine->setObjectName(objectName() + QStringLiteral("_TE"));
    auto *adapter = new TXTreeDataSetAdapter(this);
    adapter->setObjectName(objectName() + QStringLiteral("_DSA"));
    adapter->CustomAppend = CustomAppendEvent;
    adapter->SetTreeEngine(engine);
    adapter->SetDataSet(this);
    m_treeEngine = engine;
    m_treeAdapter = adapter;
    if (!beingRead()) {
        if (IXDictionary *dict = GetDictionary()) {
            QStringList ids, parents;
            dict->GetFieldNamesByTypeEx(m_tableName, ids, TFieldTypeEx::ftID);
            dict->GetFieldNamesByTypeEx(m_tableName, parents, TFieldTypeEx::ftParentID);
            if (!ids.isEmpty())
                m_treeKey = ids.first();
            if (!parents.isEmpty())
                m_treeParentKey = parents.first();
        }
    }
    adapter->SetKeyField(m_treeKey);
    adapter->SetParentKeyField(m_treeParentKey);
}

void TXQuery::SetTreeKey(const QString &name)
{
    if (name == m_treeKey)
        return;
    m_treeKey = name;
    if (m_treeAdapter)
        m_treeAdapter->SetKeyField(name);
}

void TXQuery::SetTreeParentKey(const QString &name)
{
    if (name == m_treeParentKey)
        return;
    m_treeParentKey = name;
    if (m_treeAdapter)
        m_treeAdapter->SetParentKeyField(name);
}

bool TXQuery::treeLoaded() const
{
    return m_treeDataSet && m_treeEngine && m_treeEngine->GetTreeLoaded();
}

void TXQuery::SetTreeOrder(bool value)
{
    m_treeOrder = value;
    if (isActive())
        applyTreeOrder();
}

// Navigation in tree order: the view follows the engine's walk from its first node, so
// first, next, prior and last move from node to node and stop at the tree's ends.
void TXQuery::applyTreeOrder()
{
    if (!m_treeOrder || !treeLoaded() || !m_treeAdapter) {
        setRecordOrder({});
        return;
    }
    QHash<data::Bookmark, int> position;
    TXTreeNode *selected = m_treeEngine->GetSelected();
    const bool enabled = m_treeAdapter->GetEnabled();
    // The walk must not move the records while it runs.
    m_treeAdapter->SetEnabled(false);
    int n = 0;
    for (TXTreeNode *node = m_treeEngine->First(); node; node = m_treeEngine->Next()) {
        if (node->Bookmark() && !position.contains(node->Bookmark()))
            position.insert(node->Bookmark(), n++);
        if (node == m_treeEngine->GetLastNode())
            break;
    }
    if (selected)
        m_treeEngine->SetSelected(selected);
    m_treeAdapter->SetEnabled(enabled);
    setRecordOrder([position](const Record &a, const Record &b) {
        const int pa = position.value(a.id, std::numeric_limits<int>::max());
        const int pb = position.value(b.id, std::numeric_limits<int>::max());
        return pa < pb ? -1 : (pa > pb ? 1 : 0);
    });
}

bool TXQuery::deleteCurrentOwnWay()
{
    // In tree mode a record goes with its subtree; the engine then deletes each record
    // of it, which takes the ordinary road.
    if (!treeLoaded() || !m_treeAdapter || (m_treeEngine->State() & TXTreeState::Deleting))
        return false;
    TXTreeNode *node = m_treeEngine->GetSelected();
    if (!node)
        return false;
    m_treeEngine->DeleteTree(node, m_treeAdapter);
    return true;
}

IXTreeEngine *TXQuery::GetTreeEngine() { return m_treeEngine.data(); }
IXTreeDataSetAdapter *TXQuery::GetTreeAdapter() { return m_treeAdapter.data(); }

void TXQuery::TreeNext()
{
    if (treeLoaded())
        m_treeEngine->Next();
}

void TXQuery::TreePrior()
{
    if (treeLoaded())
        m_treeEngine->Prior();
}

void TXQuery::TreeFirst()
{
    if (treeLoaded())
        m_treeEngine->First();
}

void TXQuery::TreeLast()
{
    if (treeLoaded())
        m_treeEngine->Last();
}

void TXQuery::TreeDelete()
{
    if (treeLoaded() && m_treeAdapter)
        m_treeEngine->DeleteTree(m_treeEngine->GetSelected(), m_treeAdapter);
}

void TXQuery::TreeCopyFrom(const QVariant &key, bool childrenOnly)
{
    if (!treeLoaded() || !m_treeAdapter || m_treeKey.isEmpty())
        return;
    const QVariant here = fieldByName(m_treeKey).value().toQVariant();
    childrenOnly ? m_treeAdapter->CopyChildrenByKey(key, here) : m_treeAdapter->CopyTreeByKey(key, here);
}

void TXQuery::TreeMoveFrom(const QVariant &key, bool childrenOnly)
{
    if (!treeLoaded() || !m_treeAdapter || m_treeKey.isEmpty())
        return;
    const QVariant here = fieldByName(m_treeKey).value().toQVariant();
    childrenOnly ? m_treeAdapter->MoveChildrenByKey(key, here) : m_treeAdapter->MoveTreeByKey(key, here);
}

void TXQuery::TreeDuplicate()
{
    if (m_treeAdapter && !m_treeKey.isEmpty())
        m_treeAdapter->DuplicateTreeByKey(fieldByName(m_treeKey).value().toQVariant());
}

bool TXQuery::IsFirstNode()
{
    return treeLoaded() && m_treeEngine->IsFirst();
}

bool TXQuery::IsLastNode()
{
    return treeLoaded() && m_treeEngine->IsLast();
}
