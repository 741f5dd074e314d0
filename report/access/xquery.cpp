/*
 * Implements TXQuery's connection, dictionary, loading, activation, event and change-tracking
 * behaviour. Each instance joins a static list at construction and leaves it in the destructor,
 * and GetDetailDataSets scans that list for queries whose master source is this one. fire wraps
 * the dataset's own events: new records get an identifier, posts get audit columns, and deletes
 * remember the key so keyDeleted can run after the base handler. Opening and closing notify
 * recordsOpened and recordsClosing. The dictionary pointer is cached, and the cache is dropped
 * when the database changes or the dictionary object goes away.
 */
#include "report/access/xquery.h"

#include "platform/data/databaseerror.h"
#include "report/access/componentstate.h"
#include "report/access/logging.h"
#include "report/access/xdatabase.h"
#include "report/access/xqueryfields.h"

#include <QDateTime>

namespace {

// Every live query, so that a master finds its details. One thread, no lock.
QList<TXQuery *> &liveQueries()
{
    // A function-local static, so it exists before any query is constructed; it holds raw
    // pointers, so each query must remove itself in its destructor.
    static QList<TXQuery *> list;
    return list;
}

} // namespace

TXQuery::TXQuery(QObject *owner) : data::SqlQuery(owner)
{
    if (owner)
        components::setOwner(this, owner);
    // Walks up the owner chain to the nearest object supporting IXDataModule; when none does,
    // m_dataModule stays null.
    for (QObject *o = owner; o; o = components::owner(o)) {
        if (IXDataModule *module = data::supports<IXDataModule>(o)) {
            m_dataModule = module;
            break;
        }
    }
    liveQueries().append(this);
}

TXQuery::~TXQuery()
{
    // SetActive reads this flag to skip both the change prompt and the close lock while the query
    // is being destroyed.
    m_destroying = true;
    liveQueries().removeAll(this);
}

bool TXQuery::QueryInterface(const QUuid &iid, void **out)
{
    if (iid == IXDataSet::iid())
        *out = static_cast<IXDataSet *>(this);
    else if (iid == IXDescriptorHost::iid())
        *out = static_cast<IXDescriptorHost *>(this);
    else if (iid == IXComponentDynamicIcon::iid())
        *out = static_cast<IXComponentDynamicIcon *>(this);
    else
        return false;
    // Unknown ids leave out untouched and answer false.
    return true;
}

bool TXQuery::beingRead() const
{
    return BeingLoaded(this);
}

// --- connection and dictionary -----------------------------------------------------

void TXQuery::SetXDataBase(TXDatabase *database)
{
    // For the same database nothing is reset; otherwise the cached dictionary is dropped so
    // GetDictionary fetches it from the new one.
    if (database == m_database)
        return;
    m_database = database;
    setConnection(database);
    m_dictionary = nullptr;
    m_dictionaryObject = nullptr;
}

void TXQuery::SetDataBaseName(const QString &name)
{
    m_dataBaseName = name;
    // FindDatabase may answer null; the name is still kept, so GetDataBaseName reports it.
    SetXDataBase(TXDatabase::FindDatabase(name));
}

QString TXQuery::GetDataBaseName()
{
    return m_database ? m_database->DataBaseName() : m_dataBaseName;
}

IXDataBase *TXQuery::GetDatabase()
{
    return m_database ? data::supports<IXDataBase>(static_cast<QObject *>(m_database.data())) : nullptr;
}

IXDictionary *TXQuery::GetDictionary()
{
    // The cached dictionary is used only while its object is alive (QPointer); a dictionary
    // without an object counts as none.
    if (m_dictionary && m_dictionaryObject)
        return m_dictionary;
    m_dictionary = nullptr;
    if (IXDataBase *db = GetDatabase()) {
        m_dictionary = db->GetDictionary();
        m_dictionaryObject = m_dictionary ? m_dictionary->GetDictionaryObject() : nullptr;
        if (!m_dictionaryObject)
            m_dictionary = nullptr;
    }
    return m_dictionary;
}

void TXQuery::SetTableName(const QString &name)
{
    // The update table follows the table name only while it is empty or still equal to the old
    // name. E.g. tables A then B with update table A give B, while an update table X stays X.
    if (updateTable().isEmpty() || updateTable() == m_tableName)
        setUpdateTable(name);
    m_tableName = name;
}

QString TXQuery::GetKeyFieldNames()
{
    QString names;
    if (IXDictionary *dict = GetDictionary())
        dict->GetKeyFieldNamesOfGroup(m_tableName, names);
    return names;
}

QString TXQuery::GetIDFieldName()
{
    // Cached after the first non-empty answer, and the first ftID field of the table wins; an
    // empty answer is retried on each call.
    if (!m_idFieldName.isEmpty())
        return m_idFieldName;
    if (IXDictionary *dict = GetDictionary()) {
        QStringList names;
        dict->GetFieldNamesByTypeEx(m_tableName, names, TFieldTypeEx::ftID);
        if (!names.isEmpty())
            m_idFieldName = names.first();
    }
    return m_idFieldName;
}

// --- loading, opening and closing --------------------------------------------------

void TXQuery::Loaded()
{
    m_fullStatement = m_unfilteredStatement = sql();
    // The upper-cased copy has the same length, so the index also fits the original text; e.g.
    // "select a from T" gives " from T", and without FROM the whole statement follows the space.
    const qsizetype from = sql().toUpper().indexOf(QLatin1String("FROM"));
    m_fromPart = u' ' + (from >= 0 ? sql().mid(from) : sql());
    m_savedKinds.clear();
    for (int i = 0; i < fieldCount(); ++i) {
        // Only persistent (non-default) fields have their kind saved.
        if (!isDefaultField(i))
            m_savedKinds.append({field(i).fieldName(), field(i).fieldKind()});
    }
    QString browse = BrowseList.join(u',');
    browse.remove(u'\r').remove(u'\n');
    // Line breaks are removed and empty entries collapsed, so "a,,,b" becomes "a,b"; a leading or
    // trailing comma still leaves one empty entry.
    while (browse.contains(QLatin1String(",,")))
        browse.replace(QLatin1String(",,"), QLatin1String(","));
    BrowseList = browse.split(u',');
    m_mode = 1;
}

void TXQuery::SetActive(bool value)
{
    // Ignored while the query is being loaded, and when the state would not change.
    if (beingRead())
        return;
    if (isActive() == value)
        return;
    // Activation handlers run before the change check, so a deactivating handler runs even when
    // the close is then refused.
    if (m_activationEvents) {
        const TDataSetNotifyEvent &h = value ? m_onActivating : m_onDeactivating;
        if (h)
            h(*this);
    }
    // Closing with pending cached updates or an unposted edit or insert asks m_onNotifyChanges;
    // canClose set to false keeps the query open.
    if (!value && !m_destroying && m_onNotifyChanges &&
        ((cachedUpdates() && updatesPending()) || state() == data::DataSetState::Edit ||
         state() == data::DataSetState::Insert)) {
        bool canClose = true;
        m_onNotifyChanges(this, canClose);
        if (!canClose)
            return;
    }
    // The close lock blocks opening as well as closing, except during destruction.
    if (m_closeLock && !m_destroying)
        return;
    setActive(value);
}

int TXQuery::RecordCount()
{
    // Only lookup-mode queries open themselves on demand; others count in their current state.
    if (!isActive() && m_datasetMode == TDatasetMode::dmLookup)
        SetActive(true);
    return recordCount();
}

int TXQuery::RecCount()
{
    // -1 means counting is turned off.
    return m_enableRecCount ? RecordCount() : -1;
}

void TXQuery::SetDatasetMode(TDatasetMode mode)
{
    m_datasetMode = mode;
    // Edit modes turn cached updates on, read-only and lookup modes turn them off, and dmNormal
    // keeps whatever was set.
    if (mode == TDatasetMode::dmMasterEdit || mode == TDatasetMode::dmDetailEdit)
        setCachedUpdates(true);
    else if (mode != TDatasetMode::dmNormal)
        setCachedUpdates(false);
}

// --- events around the dataset's own steps -----------------------------------------

void TXQuery::fire(data::DataSetEvent event)
{
    using E = data::DataSetEvent;
    switch (event) {
    case E::OnNewRecord:
        // The identifier is filled before the base handlers run, so they already see it.
        newRecord();
        data::SqlQuery::fire(event);
        return;
    case E::BeforePost:
        writeAuditColumns();
        break;
    case E::BeforeDelete: {
        // The key is read before the delete, since the current record changes afterwards; it is
        // reset first so a query without an ID field keeps no stale key.
        m_pendingDeletedKey.reset();
        const QString id = GetIDFieldName();
        if (!id.isEmpty())
            m_pendingDeletedKey = fieldByName(id).value().toQVariant();
        break;
    }
    case E::AfterDelete:
        // The base handlers run first, then keyDeleted only for a key that is present and not
        // null.
        data::SqlQuery::fire(event);
        if (m_pendingDeletedKey && !m_pendingDeletedKey->isNull())
            keyDeleted(*m_pendingDeletedKey);
        m_pendingDeletedKey.reset();
        return;
    case E::BeforeClose:
        recordsClosing();
        break;
    case E::AfterOpen:
        data::SqlQuery::fire(event);
        recordsOpened();
        return;
    default:
        break;
    }
    data::SqlQuery::fire(event);
}

void TXQuery::newRecord()
{
    IXDataBase *db = GetDatabase();
    if (!db || !db->GetDictionary() || m_tableName.isEmpty())
        return;
    QVariant id;
    // A custom handler may supply the id; when it leaves the QVariant invalid, the database's next
    // id is used.
    if (OnCustomGetNextID)
        OnCustomGetNextID(this, id);
    if (!id.isValid())
        id = db->GetNextID(m_tableName);
    const QString idField = GetIDFieldName();
    // Without an ID field the generated id is dropped.
    if (!idField.isEmpty())
        fieldByName(idField).setValue(data::Variant(id));
}

void TXQuery::writeAuditColumns()
{
    if (!m_database)
        return;
    data::Field *user = findField(QStringLiteral("LASTUSER"));
    data::Field *date = findField(QStringLiteral("LASTDATE"));
    data::Field *client = findField(QStringLiteral("LASTCLIENT"));
    // The audit columns are written only when all three exist; TOPRINT is set to 1 on its own
    // whenever present.
    if (user && date && client) {
        user->setValue(data::Variant(m_database->userName()));
        date->setValue(data::Variant(QDateTime::currentDateTime()));
        client->setValue(data::Variant(m_database->ClientNumber()));
    }
    if (data::Field *toPrint = findField(QStringLiteral("TOPRINT")))
        toPrint->setValue(data::Variant(1));
}

std::unique_ptr<data::Field> TXQuery::createField(const data::FieldDef &def)
{
    bool persistent = false;
    // Any persistent field makes this create no further fields unless CreateAllFields is set;
    // returning null skips the column, as for an unknown type.
    for (int i = 0; i < fieldCount() && !persistent; ++i)
        persistent = !isDefaultField(i);
    // Persistent fields stand alone unless every column is wanted.
    if (persistent && !CreateAllFields)
        return nullptr;
    if (def.dataType == data::FieldType::ftUnknown)
        return nullptr;
    return GetFieldClass(def);
}

std::unique_ptr<data::Field> TXQuery::GetFieldClass(const data::FieldDef &def)
{
    if (m_useCustomFields)
        return CreateCustomField(def);
    return data::SqlQuery::createField(def);
}

// --- changes -------------------------------------------------------------------------

bool TXQuery::HasChanges()
{
    auto unposted = [](data::DataSet &ds) {
        return ds.state() == data::DataSetState::Edit || ds.state() == data::DataSetState::Insert;
    };
    // Counts this query's cached updates and unposted state, its details' unposted state
    // (recursively) and its master's; the details' cached updates are not counted.
    if ((cachedUpdates() && updatesPending()) || unposted(*this))
        return true;
    QList<data::DataSet *> details;
    GetDetailDataSets(details);
    for (data::DataSet *d : details) {
        IXDataSet *ix = data::supports<IXDataSet>(static_cast<QObject *>(d));
        if (ix && (unposted(*d) || (qobject_cast<TXQuery *>(d) && static_cast<TXQuery *>(d)->detailsHaveChanges())))
            return true;
    }
    if (data::DataSource *src = masterSource()) {
        if (auto *master = qobject_cast<data::SqlQuery *>(src->dataSet())) {
            if ((master->cachedUpdates() && master->updatesPending()) || unposted(*master))
                return true;
        } else if (data::DataSet *other = src->dataSet(); other && unposted(*other)) {
            return true;
        }
    }
    return false;
}

bool TXQuery::detailsHaveChanges()
{
    QList<data::DataSet *> details;
    GetDetailDataSets(details);
    for (data::DataSet *d : details) {
        const bool unposted = d->state() == data::DataSetState::Edit || d->state() == data::DataSetState::Insert;
        if (unposted || (qobject_cast<TXQuery *>(d) && static_cast<TXQuery *>(d)->detailsHaveChanges()))
            return true;
    }
    return false;
}

void TXQuery::GetDetailDataSets(QList<data::DataSet *> &list)
{
    for (TXQuery *q : liveQueries()) {
        // The list is appended to, not cleared, and holds only live TXQuery objects whose master
        // source dataset is this query.
        if (q != this && q->masterSource() && q->masterSource()->dataSet() == this)
            list << q;
    }
}

void TXQuery::ApplyUpdates()
{
    // The before and after handlers run even when cached updates are off and nothing is applied.
    if (BeforeApplyUpdates)
        BeforeApplyUpdates(this);
    if (cachedUpdates())
        applyUpdates();
    if (AfterApplyUpdates)
        AfterApplyUpdates(this);
}

void TXQuery::CancelUpdates()
{
    if (BeforeCancelUpdates)
        BeforeCancelUpdates(this);
    if (cachedUpdates())
        cancelUpdates();
    if (AfterCancelUpdates)
        AfterCancelUpdates(this);
}

void TXQuery::CommitUpdates()
{
    if (cachedUpdates())
        commitUpdates();
}

void TXQuery::AssignQuery(IXDataSet *other)
{
    // Only another TXQuery is copied; any other dataset, or null, is ignored.
    auto *q = other ? qobject_cast<TXQuery *>(other->GetDataSet()) : nullptr;
    if (!q)
        return;
    SetDataBaseName(q->GetDataBaseName());
    SetTableName(q->m_tableName);
    m_groupName = q->m_groupName;
    m_useCustomFields = q->m_useCustomFields;
    setFilter(q->filter());
    setSql(q->sql());
    SetFilterSQL(q->m_filterSQL);
    params().assignValues(q->params());
    SetTreeDataSet(q->m_treeDataSet);
    SetTreeKey(q->m_treeKey);
    SetTreeParentKey(q->m_treeParentKey);
}

void TXQuery::GetIconState(bool &editable, bool &refreshable, QColor &colour)
{
    // Lookup modes are pale yellow, master modes pale green, detail modes dark grey and dmNormal
    // light grey; dmLookup alone is not refreshable, and an unknown mode shows red.
    refreshable = true;
    editable = false;
    switch (m_datasetMode) {
    case TDatasetMode::dmNormal:
        colour = QColor(0xF0, 0xF0, 0xF0); // button face
        editable = cachedUpdates();
        break;
    case TDatasetMode::dmMasterEdit:
        colour = QColor(0xC0, 0xDC, 0xC0);
        editable = true;
        break;
    case TDatasetMode::dmMasterRO:
        colour = QColor(0xC0, 0xDC, 0xC0);
        break;
    case TDatasetMode::dmDetailEdit:
        colour = QColor(0x43, 0x4E, 0x54); // inactive caption text
        editable = true;
        break;
    case TDatasetMode::dmDetailRO:
        colour = QColor(0x43, 0x4E, 0x54);
        break;
    case TDatasetMode::dmLookup:
        colour = QColor(0xFF, 0xFF, 0xE1); // info background
        refreshable = false;
        break;
    case TDatasetMode::dmLookupDetail:
        colour = QColor(0xFF, 0xFF, 0xE1);
        break;
    default:
        colour = Qt::red;
        break;
    }
}
