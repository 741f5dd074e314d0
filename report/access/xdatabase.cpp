/*
 * TXDatabase connections register themselves in a process-wide list under their logical name,
 * which FindDatabase searches. The parameter list is only stored until Loaded binds it to the
 * settings; after that each change is applied and any password is held back for the next login.
 * Attaching a dictionary gives it a schema reader, and each time the connection goes from closed
 * to open the dictionary binding receives a freshly opened description table.
 */
#include "report/access/xdatabase.h"

#include "report/access/componentstate.h"
#include "platform/data/databaseerror.h"
#include "platform/data/sqlquery.h"
#include "report/access/logging.h"
#include "report/access/xdictionarybinding.h"
#include "report/access/xsdbinfo.h"
#include "report/dictionary/structure.h"

namespace {

// Connections are made, named and freed on one thread: the registry has no lock.
QList<TXDatabase *> &registry()
{
    // Holds connections in registration order; FindDatabase returns the first whose name matches,
    // and a name already present is never added twice.
    static QList<TXDatabase *> list;
    return list;
}

const QString kUserName = QStringLiteral("USER NAME");
const QString kPassword = QStringLiteral("PASSWORD");
const QString kServerName = QStringLiteral("SERVER NAME");
const QString kDatabaseName = QStringLiteral("DATABASE NAME");

// Returns the text after the first "=" of the first line whose name matches ignoring case, e.g.
// "user name" on "USER NAME=sa" gives "sa"; a missing entry and an empty value both give an empty
// string.
QString entry(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

} // namespace

// Registration runs with the empty name, so a second connection created while another unnamed one
// is registered stays out of the registry until renamed. The list starts with the four names and
// empty values.
TXDatabase::TXDatabase(QObject *owner) : data::SqlConnection(owner)
{
    if (owner)
        components::setOwner(this, owner);
    registerSelf();
    m_params = {kUserName + u'=', kPassword + u'=', kServerName + u'=', kDatabaseName + u'='};
}

TXDatabase::~TXDatabase()
{
    // Keeps FindDatabase from ever returning a destroyed connection.
    unregisterSelf();
}

TXDatabase *TXDatabase::FindDatabase(const QString &name)
{
    for (TXDatabase *db : registry()) {
        if (db->m_dataBaseName == name)
            return db;
    }
    return nullptr;
}

void TXDatabase::registerSelf()
{
    // Only the first connection bearing a name is listed; a later one with the same name is left
    // out.
    if (!FindDatabase(m_dataBaseName))
        registry().append(this);
}

void TXDatabase::unregisterSelf()
{
    registry().removeAll(this);
}

void TXDatabase::SetDataBaseName(const QString &name)
{
    if (name == m_dataBaseName)
        return;
    // Renaming leaves the registry and re-enters under the new name; if that name is taken, this
    // connection ends up unregistered.
    unregisterSelf();
    m_dataBaseName = name;
    registerSelf();
}

void TXDatabase::SetDictionary(TKCustomDBStructure *dictionary)
{
    if (dictionary == m_dictionary)
        return;
    m_dictionary = dictionary;
    if (!dictionary)
        return;
    if (auto *binding = dynamic_cast<TXDictionaryBinding *>(dictionary))
        binding->SetDatabase(this);
    // A new schema reader is made on every attach; the dictionary gets it as its database info and
    // it reads through this connection.
    auto *reader = new TXSDBInfo(dictionary);
    m_schemaReader = reader;
    dictionary->SetDatabaseInfo(reader);
    reader->SetConnection(this);
    // QPointer drops the dictionary when it goes; the dictionary watches us itself.
}

bool TXDatabase::Reading() const
{
    return BeingLoaded(this);
}

void TXDatabase::SetParams(const QStringList &lines)
{
    m_params = lines;
    // Before Loaded has run the lines are only stored; afterwards every change reaches the
    // connection settings.
    if (m_paramsBound)
        applyParams();
}

void TXDatabase::SetParam(const QString &name, const QString &value)
{
    QStringList lines = m_params;
    bool found = false;
    // Every line with the name, ignoring case, is rewritten, duplicates included; otherwise a line
    // is appended with the name as given. Example: SetParam("server name", "srv") on the starting
    // list gives "SERVER NAME=srv".
    for (QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            line = line.left(eq + 1) + value;
            found = true;
        }
    }
    if (!found)
        lines << name + u'=' + value;
    SetParams(lines);
}

void TXDatabase::Loaded()
{
    const data::SqlConnectionSettings &s = settings();
    // The password entry stays empty: it is never kept.
    m_params = {kUserName + u'=' + s.userName, kPassword + u'=', kServerName + u'=' + s.server,
                kDatabaseName + u'=' + s.database};
    // From here on SetParams applies each new list through applyParams.
    m_paramsBound = true;
}

void TXDatabase::applyParams()
{
    data::SqlConnectionSettings s = settings();
    s.userName = entry(m_params, kUserName);
    const QString password = entry(m_params, kPassword);
    // An empty password entry keeps any password already pending rather than clearing it.
    if (!password.isEmpty())
        m_pendingPassword = password;
    s.server = entry(m_params, kServerName);
    s.database = entry(m_params, kDatabaseName);
    const bool wasOpen = isOpen();
    setSettings(s);
    if (wasOpen)
        qCDebug(lcAccess) << "connection parameters changed: the connection was closed";
    // The list keeps no password.
    for (QString &line : m_params) {
        // section(u'=', 0, 0) is the text before the first "="; every password line, whatever its
        // case, is reset to an empty value.
        if (line.section(u'=', 0, 0).compare(kPassword, Qt::CaseInsensitive) == 0)
            line = kPassword + u'=';
    }
}

void TXDatabase::SetConnected(bool value)
{
    const bool before = isOpen();
    // While the owner's form is being loaded, a stored Connected value is ignored entirely.
    if (Reading())
        return;
    if (value && !before) {
        // The pending password is taken and cleared before the attempt, so it is dropped even when
        // the login fails and the error is raised.
        const QString password = std::exchange(m_pendingPassword, QString());
        sys::Result<void> opened = open(password);
        if (!opened)
            throw data::DatabaseError(opened.error().message, opened.error().detail);
    } else if (!value && before) {
        close();
    }
    // True only when the connection went from closed to open: opening gives true versus false;
    // staying open, staying closed or closing give equal sides. Only then is the description table
    // loaded.
    if (isOpen() != (before && value) && m_dictionary)
        loadDescriptionTable();
}

void TXDatabase::loadDescriptionTable()
{
    // A bare dictionary model keeps no description table.
    auto *binding = dynamic_cast<TXDictionaryBinding *>(m_dictionary.data());
    // A dictionary that is not a TXDictionaryBinding gets no table and is not activated here.
    if (!binding)
        return;
    auto table = std::make_unique<data::SqlQuery>();
    table->setConnection(this);
    // The description table name comes from the dictionary and is checked against this connection
    // before it is used in the update table and the select statement.
    const QString name = data::checkedObjectName(*this, m_dictionary->FxDescriptionsTable());
    table->setUpdateTable(name);
    table->setSql(dialect().selectAllStatement(name).text);
    table->open();
    table->last();
    // The binding is activated according to whether the connection is open, then takes ownership
    // of the opened table.
    binding->SetActive(isOpen());
    binding->SetDescriptionTable(std::move(table));
}

int TXDatabase::GetNextID(const QString &tableName)
{
    // Goes through StatementRunner, so a runner set by a test sees the statement instead of the
    // engine.
    return data::nextIdentifier(StatementRunner(), tableName, 1);
}

IXDictionary *TXDatabase::GetDictionary()
{
    // Null when no dictionary is attached or the attached one does not support IXDictionary.
    return m_dictionary ? data::supports<IXDictionary>(static_cast<QObject *>(m_dictionary.data())) : nullptr;
}

bool TXDatabase::QueryInterface(const QUuid &iid, void **out)
{
    // Only IXDataBase is answered; for any other id out is left untouched and false is returned.
    if (iid == IXDataBase::iid()) {
        *out = static_cast<IXDataBase *>(this);
        return true;
    }
    return false;
}
