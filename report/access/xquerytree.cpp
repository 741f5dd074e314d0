// The query's bookmarks and tree order.
#include "report/access/xquery.h"

// These hooks for records opening, closing and a deleted key do nothing in this query.
void TXQuery::recordsOpened() {}

void TXQuery::recordsClosing() {}

void TXQuery::keyDeleted(const QVariant &key)
{
    Q_UNUSED(key);
}

void TXQuery::SetTreeDataSet(bool value)
{
    // The tree setters only store their value; nothing is reloaded or reordered.
    m_treeDataSet = value;
}

void TXQuery::SetTreeKey(const QString &name)
{
    m_treeKey = name;
}

void TXQuery::SetTreeParentKey(const QString &name)
{
    m_treeParentKey = name;
}

void TXQuery::SetTreeOrder(bool value)
{
    m_treeOrder = value;
}

// Tree engine, adapter, record buffer and bookmark list are always null, and bookmark and tree
// moves do nothing.
IXTreeEngine *TXQuery::GetTreeEngine() { return nullptr; }
IXTreeDataSetAdapter *TXQuery::GetTreeAdapter() { return nullptr; }
void TXQuery::LoadRecordBuffer() {}
TXelRecord *TXQuery::GetRecordBuffer() { return nullptr; }
void TXQuery::AddBookMark() {}
void TXQuery::FirstBookMark() {}
void TXQuery::NextBookMark() {}
void TXQuery::PriorBookMark() {}
void TXQuery::LastBookMark() {}
void TXQuery::GotoBookMark(const QVariant &key) { Q_UNUSED(key); }
TXBookMarksList *TXQuery::GetBookMarks() { return nullptr; }
void TXQuery::TreeNext() {}
void TXQuery::TreePrior() {}
void TXQuery::TreeFirst() {}
void TXQuery::TreeLast() {}
void TXQuery::TreeDelete() {}
void TXQuery::TreeCopyFrom(const QVariant &key, bool childrenOnly) { Q_UNUSED(key); Q_UNUSED(childrenOnly); }
void TXQuery::TreeMoveFrom(const QVariant &key, bool childrenOnly) { Q_UNUSED(key); Q_UNUSED(childrenOnly); }
void TXQuery::TreeDuplicate() {}
// Both node tests always answer false.
bool TXQuery::IsFirstNode() { return false; }
bool TXQuery::IsLastNode() { return false; }
// Adding or removing a descriptor always returns -1 and stores nothing, and GetDescriptors hands
// callers a null list.
int TXQuery::AddDescriptor(TDescriptorFx *descriptor) { Q_UNUSED(descriptor); return -1; }
int TXQuery::RemoveDescriptor(TDescriptorFx *descriptor) { Q_UNUSED(descriptor); return -1; }
TDescriptorFxList *TXQuery::GetDescriptors() { return nullptr; }
