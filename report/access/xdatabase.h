#pragma once
// TXDatabase: the library's connection. A process-wide registry finds it by logical
// name, it hands the attached dictionary a schema reader and the description formula
// table each time it opens, and it draws new identifiers from the server.
#include "platform/data/sqlconnection.h"
#include "report/dictionary/datalayerinterfaces.h"
#include "report/dictionary/structure.h"

#include <QPointer>
#include <QStringList>

#include "report/access/xsdbinfo.h"

/// A connection; see the file comment. Failures of the server raise data::DatabaseError.
class TXDatabase : public data::SqlConnection, public IXDataBase {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString DataBaseName READ DataBaseName WRITE SetDataBaseName)
    Q_PROPERTY(bool Connected READ Connected WRITE SetConnected)
public:
    /// Owned by owner (components::setOwner); registered under the empty name.
    explicit TXDatabase(QObject *owner = nullptr);
    ~TXDatabase() override;

    /// The first registered connection whose DataBaseName equals name exactly.
    static TXDatabase *FindDatabase(const QString &name);

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    /// The logical name queries find this connection by. A name already borne by a
    /// registered connection leaves this one unregistered.
    const QString &DataBaseName() const { return m_dataBaseName; }
    void SetDataBaseName(const QString &name);

    /// The attached dictionary (borrowed; dropped when it goes). Attaching binds its
    /// Database to this connection and gives it a new schema reader; nullptr detaches
    /// without touching the old one.
    TKCustomDBStructure *Dictionary() const { return m_dictionary.data(); }
    void SetDictionary(TKCustomDBStructure *dictionary);
    /// The schema reader made for the last attached dictionary (owned by it).
    TXSDBInfo *SchemaReader() const { return m_schemaReader.data(); }

    /// The parameter list: "USER NAME", "PASSWORD", "SERVER NAME", "DATABASE NAME" as
    /// name=value lines. Once loaded, every change is applied to the settings. A
    /// password given here is held for the next login only and never listed.
    const QStringList &Params() const { return m_params; }
    void SetParams(const QStringList &lines);
    /// Sets one entry of the list.
    void SetParam(const QString &name, const QString &value);
    /// The password for the next login; dropped once the login ran.
    void SetPassword(const QString &password) { m_pendingPassword = password; }
    bool PasswordPending() const { return !m_pendingPassword.isEmpty(); }
    /// After a form load: writes the entries from the settings, then applies changes.
    virtual void Loaded();
    /// True while a form is being loaded onto this connection's owner: a stored open
    /// state is not applied then.
    bool Reading() const;

    bool Connected() const { return isOpen(); }
    /// Opens (logging in with the pending password, then dropping it) or closes. A
    /// connection that has just opened hands its dictionary the description table
    /// and activates it. Raises data::DatabaseError.
    virtual void SetConnected(bool value);
    /// -1; nothing assigns another value.
    int ClientNumber() const { return m_clientNumber; }

    /// Statements of the schema reader and of GetNextID go to runner instead of the
    /// engine (tests record them); borrowed; nullptr restores the connection itself.
    void SetStatementRunner(data::SqlRunner *runner) { m_runner = runner; }
    data::SqlRunner &StatementRunner() { return m_runner ? *m_runner : *this; }

    // IXDataBase
    bool QueryInterface(const QUuid &iid, void **out) override;
    /// The next identifier of tableName (every "dbo." removed); raises on a server error.
    int GetNextID(const QString &tableName) override;
    IXDictionary *GetDictionary() override;
    QObject *GetConnection() override { return this; }
    QString GetDataBaseName() override { return m_dataBaseName; }

private:
    void registerSelf();
    void unregisterSelf();
    void applyParams();
    void loadDescriptionTable();

    QString m_dataBaseName;
    QPointer<TKCustomDBStructure> m_dictionary;
    QPointer<TXSDBInfo> m_schemaReader;
    QStringList m_params;
    bool m_paramsBound = false;
    QString m_pendingPassword;
    int m_clientNumber = -1;
    data::SqlRunner *m_runner = nullptr;
};
