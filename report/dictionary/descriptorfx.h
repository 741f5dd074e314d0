#pragma once
// Description formulas: a readable description of a record built from its fields and
// fixed texts, written as tokens "[%FIELD]" (a field of a dictionary field group) and
// "[$text]" (a literal). A descriptor parses its formula against the group, evaluates it
// over a dataset's current record and, with a database-bound dictionary, picks the
// formula stored for the record's key.
#include "platform/components/component.h"
#include "platform/data/dataset.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TKCustomDBStructure;
class TDSField;
class TDSFieldGroup;

/// Why a formula did not parse.
enum class TParsingError { peNoField, peContent, peCloseTag, peOpenTag, peEmptyValue };

/// One token: a kind character and a value.
class TAbstractToken {
public:
    virtual ~TAbstractToken() = default;
    static QString OpenTag() { return QStringLiteral("["); }
    static QString CloseTag() { return QStringLiteral("]"); }
    QString Kind;
    QString Value;
    /// OpenTag + Kind + Value + CloseTag.
    virtual QString GetSource() const { return OpenTag() + Kind + Value + CloseTag(); }
    virtual void SetString(const QString &) {}
    virtual void SetField(const TDSField *) {}
    /// The Value here.
    virtual QString Evaluate(const data::DataSet *) const { return Value; }
};

/// A literal ("$").
class TStringToken : public TAbstractToken {
public:
    void SetString(const QString &text) override;
};

/// A field of the group ("%"), by the dictionary field's FieldName.
class TFieldToken : public TAbstractToken {
public:
    void SetField(const TDSField *field) override;
    /// Empty without an open dataset or for Null; the token's source when the dataset
    /// has no such field; otherwise the field's edit text.
    QString Evaluate(const data::DataSet *dataSet) const override;
};

/// The parsed tokens, in order.
using TTokenList = std::vector<std::unique_ptr<TAbstractToken>>;

/// (Sender, var SubGroup).
using TOnGetSubGroupEvent = std::function<void(QObject *Sender, int &SubGroup)>;
/// (Sender, Fx, error).
using TOnErrorParsing = std::function<void(QObject *Sender, const QString &Fx, TParsingError error)>;

/// A descriptor. Borrows its dictionary and dataset (each dropped when it goes away).
class TDescriptorFx : public components::Component {
    Q_OBJECT
    Q_PROPERTY(QString DbFieldFx READ DbFieldFx WRITE SetDbFieldFx)
    Q_PROPERTY(QString DbGroupName READ DbGroupName WRITE SetDbGroupName)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString DefaultFx READ DefaultFx WRITE SetDefaultFx)
    Q_PROPERTY(int SubGroup READ SubGroup WRITE SetSubGroup)
public:
    explicit TDescriptorFx(QObject *owner = nullptr);
    ~TDescriptorFx() override;

    /// Where formulas come from: none, a dictionary, a database-bound dictionary.
    enum class SourceMode { None = 0, Dictionary = 1, BoundDictionary = 2 };

    TOnErrorParsing OnErrorParsing;
    /// Published; the descriptor fires neither.
    std::function<void(QObject *Sender)> OnChange;
    TOnGetSubGroupEvent OnGetSubGroup;

    /// Parses text into tokens (appended; the list is not emptied) or, with checkOnly,
    /// only checks it. False without a dictionary or group, for an empty text, and on
    /// a parse error (OnErrorParsing fired; tokens before the error stay).
    virtual bool Parse(const QString &text, bool checkOnly);
    /// Takes the other's dataset, dictionary, group, field, default and group formula.
    virtual void Assign(const TDescriptorFx &other);
    /// Registers with a dataset offering IXDescriptorHost and takes the group formula.
    virtual void Loaded();

    /// The tokens written back as "[" + kind + value + "]", joined by one blank.
    QString GetFormulaText() const;
    /// The tokens evaluated over DataSet, one blank before each but the first text.
    QString GetDescription() const;
    /// Picks the formula of key (when it changed) and describes the current record.
    QString GetDescriptionForKey(const QVariant &key);
    /// Parses text when it differs from the current formula, or when forced and it
    /// parses; the answer is that parse's result, false when nothing was done.
    bool SetFormula(const QString &text, bool force);
    /// Back to the group formula (or DefaultFx), then the formula of the current
    /// record's DbFieldFx value with a database-bound dictionary.
    void Refresh(bool byKeyDirect);
    /// The query's dataset events: 0 before open, 1 after open, 2 changed, 3 scrolled.
    void DataSetNotify(QObject *query, int kind);

    const QString &DbFieldFx() const { return m_dbFieldFx; }
    /// Stores the name; warns when the resolved group has no such field.
    void SetDbFieldFx(const QString &name);
    const QString &DbGroupName() const { return m_dbGroupName; }
    /// With a dictionary: resolves the group (as named, then without "dbo."); an unknown
    /// group changes nothing. Without one the name is stored as given.
    void SetDbGroupName(const QString &name);
    TKCustomDBStructure *DbStruct() const;
    void SetDbStruct(TKCustomDBStructure *dictionary);
    data::DataSet *DataSet() const { return m_dataSet.data(); }
    void SetDataSet(data::DataSet *dataSet);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const QString &DefaultFx() const { return m_defaultFx; }
    /// Stores an empty formula or one that parses; the current tokens stay.
    void SetDefaultFx(const QString &formula);
    int SubGroup() const { return m_subGroup; }
    void SetSubGroup(int subGroup) { m_subGroup = subGroup; }

    const TTokenList &Tokens() const { return m_tokens; }
    const QString &GroupFx() const { return m_groupFx; }
    SourceMode Mode() const { return m_mode; }
    const QVariant &LastKey() const { return m_lastKey; }
    bool Suspended() const { return m_suspended; }
    /// The resolved group; nullptr when none.
    TDSFieldGroup *Group() const;

protected:
    void notification(QObject *component, components::Operation operation) override;

private:
    void selectFormulaForKey(const QVariant &key);
    void selectFormulaForKeyDirect(const QVariant &key);
    bool resolveGroup(const QString &name);
    bool fail(const QString &text, TParsingError error);

    QString m_dbFieldFx;
    QString m_dbGroupName;
    QPointer<TKCustomDBStructure> m_dbStruct;
    QPointer<data::DataSet> m_dataSet;
    QPointer<QObject> m_host; // the dataset this descriptor registered with
    bool m_enabled = true;
    QString m_defaultFx;
    int m_subGroup = 0;
    bool m_groupResolved = false;
    QString m_groupFx;
    QStringList m_formulas; // "ID=formula" lines of the description table
    SourceMode m_mode = SourceMode::None;
    QVariant m_lastKey = -1;
    bool m_suspended = false;
    TTokenList m_tokens;
};

/// The descriptors a query keeps (borrowed).
class TDescriptorFxList {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    TDescriptorFx *Items(int index) const;
    /// Appends; answers the position.
    int Add(TDescriptorFx *descriptor);
    /// Removes; answers the former position, -1 when absent.
    int Remove(TDescriptorFx *descriptor);

private:
    std::vector<QPointer<TDescriptorFx>> m_items;
};
