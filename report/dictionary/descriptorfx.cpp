/*
 * Implements description formulas. Parse walks a text of bracketed tokens and appends literal and
 * field tokens, GetDescription evaluates them in order over the bound dataset, and SetFormula
 * replaces the token list. The descriptor resolves its group in the dictionary, and with a
 * database-bound dictionary it takes the group's DescriptionFx. On dataset events or key changes
 * it picks the dictionary's formula for the key, falling back to DefaultFx and then to the group
 * formula. The group must be resolved before any formula parses. m_lastKey holds the key last
 * handled, so a repeated key skips the lookup.
 */
#include "report/dictionary/descriptorfx.h"

#include "platform/system/prompt.h"
#include "report/base/variantutils.h"
#include "report/dictionary/datalayerinterfaces.h"
#include "report/dictionary/fields.h"
#include "report/dictionary/structure.h"

namespace {

// Dictionary names are looked up as given and again without the owner prefix.
QString withoutOwner(QString name)
{
    // Removes every "dbo." ignoring case, wherever it stands: "dbo.ORDERS" becomes "ORDERS".
    return name.remove(QStringLiteral("dbo."), Qt::CaseInsensitive);
}

bool isNullKey(const QVariant &key)
{
    return !key.isValid() || key.isNull();
}

} // namespace

// --- tokens

void TStringToken::SetString(const QString &text)
{
    Kind = QStringLiteral("$");
    Value = text;
}

void TFieldToken::SetField(const TDSField *field)
{
    Kind = QStringLiteral("%");
    Value = field ? field->FieldName() : QString();
}

QString TFieldToken::Evaluate(const data::DataSet *dataSet) const
{
    if (!dataSet || !dataSet->isActive())
        return QString();
    const data::Field *field = dataSet->findField(Value);
    // Answers the token's own source, for example "[%PRICE]", so an unknown field shows up in the
    // description as written.
    if (!field)
        return GetSource();
    return field->isNull() ? QString() : field->editText();
}

// --- TDescriptorFx

TDescriptorFx::TDescriptorFx(QObject *owner) : components::Component(owner) {}

TDescriptorFx::~TDescriptorFx()
{
    // Unregisters only from a host that still exists and still offers IXDescriptorHost.
    if (m_host)
        if (auto *host = data::supports<IXDescriptorHost>(m_host.data()))
            host->RemoveDescriptor(this);
}

TKCustomDBStructure *TDescriptorFx::DbStruct() const
{
    return m_dbStruct.data();
}

TDSFieldGroup *TDescriptorFx::Group() const
{
    if (!m_groupResolved || !m_dbStruct)
        return nullptr;
    // Looks the group up by name on every call, so a group that is gone from the dictionary gives
    // nullptr even while resolved.
    return m_dbStruct->FieldGroups().FindGroup(m_dbGroupName);
}

void TDescriptorFx::notification(QObject *component, components::Operation operation)
{
    components::Component::notification(component, operation);
    if (operation != components::Operation::Remove)
        return;
    // The pointers have already let go; what was resolved against them goes too.
    if (!m_dbStruct) {
        m_groupResolved = false;
        m_mode = SourceMode::None;
    }
}

bool TDescriptorFx::fail(const QString &text, TParsingError error)
{
    if (OnErrorParsing)
        OnErrorParsing(this, text, error);
    return false;
}

bool TDescriptorFx::Parse(const QString &text, bool checkOnly)
{
    if (!m_dbStruct || !Group() || text.isEmpty())
        return false;
    // Characters before a "[" are skipped. For "[$Order][%NUMBER]", open is 0, close is 7, kind is
    // '$' and value is "Order"; rest then becomes "[%NUMBER]".
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype open = rest.indexOf(u'[');
        if (open < 0)
            return fail(text, TParsingError::peOpenTag);
        const qsizetype close = rest.indexOf(u']');
        // close is searched from the start of rest, so a "]" that comes before the next "[" fails
        // here.
        if (close < 0 || close < open)
            return fail(text, TParsingError::peCloseTag);
        // Catches "[]" and "[$" followed directly by "]": both have no room for a kind character
        // and a value.
        if (close < open + 2)
            return fail(text, TParsingError::peEmptyValue);
        const QChar kind = rest.at(open + 1);
        const QString value = rest.mid(open + 2, close - open - 2).toString();
        if (value.isEmpty())
            return fail(text, TParsingError::peEmptyValue);
        if (kind == u'$') {
            if (!checkOnly) {
                auto token = std::make_unique<TStringToken>();
                token->SetString(value);
                m_tokens.push_back(std::move(token));
            }
        } else if (kind == u'%') {
            // Looks in subgroup 0 under the group name as stored, then under the name without
            // "dbo.".
            TDSField *field = m_dbStruct->FieldByName(0, value, m_dbGroupName);
            if (!field)
                field = m_dbStruct->FieldByName(0, value, withoutOwner(m_dbGroupName));
            if (!field)
                return fail(text, TParsingError::peNoField);
            if (!checkOnly) {
                auto token = std::make_unique<TFieldToken>();
                token->SetField(field);
                m_tokens.push_back(std::move(token));
            }
        } else {
            return fail(text, TParsingError::peContent);
        }
        rest = rest.mid(close + 1);
    }
    return true;
}

QString TDescriptorFx::GetFormulaText() const
{
    QStringList parts;
    for (const auto &token : m_tokens)
        parts << token->GetSource();
    // Tokens are always joined by one blank, so "[$a][%B]" reads back as "[$a] [%B]". That text
    // differs from the input, so SetFormula with the original text parses again.
    return parts.join(QLatin1Char(' '));
}

QString TDescriptorFx::GetDescription() const
{
    QString text;
    for (const auto &token : m_tokens) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        // The blank is added only after non-empty text, so evaluations "", "A" give "A", but "A",
        // "" give "A ".
        text += token->Evaluate(m_dataSet.data());
    }
    return text;
}

bool TDescriptorFx::SetFormula(const QString &text, bool force)
{
    // A different text always clears the tokens first; an empty or unparsable text therefore
    // leaves no tokens, or only those before the error, and answers false. The same text is parsed
    // again only when forced and a check parse succeeds, so a failing text does not clear the
    // tokens.
    if (text != GetFormulaText() || (force && Parse(text, true))) {
        m_tokens.clear();
        return Parse(text, false);
    }
    return false;
}

bool TDescriptorFx::resolveGroup(const QString &name)
{
    TKCustomDBStructure *dict = m_dbStruct.data();
    if (!dict || name.isEmpty())
        return false;
    TDSFieldGroupList &groups = dict->FieldGroups();
    QString found = name;
    TDSFieldGroup *group = groups.FindGroup(name);
    // On failure the stored name and the resolved flag stay as they were.
    if (!group) {
        found = withoutOwner(name);
        group = groups.FindGroup(found);
    }
    if (!group)
        return false;
    m_dbGroupName = found;
    m_groupResolved = true;
    // Drops the "ID=formula" lines loaded for the previous group.
    m_formulas.clear();
    return true;
}

void TDescriptorFx::SetDbGroupName(const QString &name)
{
    if (name.isEmpty()) {
        m_dbGroupName.clear();
        m_groupResolved = false;
        return;
    }
    if (!m_dbStruct) {
        // Kept unresolved; SetDbStruct or Loaded resolves it once a dictionary is set.
        m_dbGroupName = name;
        return;
    }
    resolveGroup(name);
}

void TDescriptorFx::SetDbFieldFx(const QString &name)
{
    m_dbFieldFx = name;
    TDSFieldGroup *group = Group();
    if (!m_dbStruct || !group || name.isEmpty())
        return;
    // The field name is compared ignoring case and is stored whether or not the field exists; only
    // a warning box reports a miss.
    for (int i = 0; i < group->Count(); ++i)
        if (group->GetField(i)->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return;
    sys::showMessage(sys::PromptKind::Warning, QStringLiteral("TXDescriptor"),
                     QStringLiteral("Invalid Field Name: ") + group->GroupName + QLatin1Char('.') + name);
}

void TDescriptorFx::SetDefaultFx(const QString &formula)
{
    if (formula == m_defaultFx)
        return;
    // Outside the designer a formula that does not parse is refused without a box.
    if (formula.isEmpty() || Parse(formula, true))
        m_defaultFx = formula;
}

void TDescriptorFx::SetDataSet(data::DataSet *dataSet)
{
    m_dataSet = dataSet;
    if (dataSet) {
        freeNotification(dataSet);
    }
}

void TDescriptorFx::SetDbStruct(TKCustomDBStructure *dictionary)
{
    if (dictionary == m_dbStruct.data())
        return;
    m_dbStruct = dictionary;
    // Mode stays None while the new dictionary is checked, and stays None when it is nullptr.
    m_mode = SourceMode::None;
    if (!dictionary)
        return;
    // Registers in both directions so that either side is told when the other is removed.
    freeNotification(dictionary);
    dictionary->freeNotification(this);
    if (!m_groupResolved)
        resolveGroup(m_dbGroupName);
    m_mode = SourceMode::Dictionary;
    if (data::supports<IXDictionary>(static_cast<QObject *>(dictionary))) {
        m_mode = SourceMode::BoundDictionary;
        if (TDSFieldGroup *group = Group()) {
            m_groupFx = group->DescriptionFx;
            // Forced, so the group formula is parsed again even when it matches the current text.
            SetFormula(m_groupFx, true);
        }
    }
}

void TDescriptorFx::Loaded()
{
    // m_host is set once registration succeeds, so Loaded registers only once, and the destructor
    // knows which dataset to unregister from.
    if (m_dataSet && !m_host)
        if (auto *host = data::supports<IXDescriptorHost>(static_cast<QObject *>(m_dataSet.data()))) {
            host->AddDescriptor(this);
            m_host = m_dataSet.data();
        }
    if (TDSFieldGroup *group = Group()) {
        if (m_mode == SourceMode::BoundDictionary)
            m_groupFx = group->DescriptionFx;
    } else {
        resolveGroup(m_dbGroupName);
    }
}

void TDescriptorFx::selectFormulaForKey(const QVariant &key)
{
    if (isNullKey(key) || !m_dbStruct)
        return;
    QString formula;
    // Key 0 keeps formula empty and goes straight to the fallbacks. The "=" in the prefix stops
    // key 1 from matching the line "12=[%NAME]"; key 12 takes "[%NAME]".
    if (key.toInt() != 0) {
        m_formulas.clear();
        m_dbStruct->GetDescriptionFxList(m_formulas, m_dbGroupName, m_subGroup);
        const QString name = QString::number(key.toInt()) + QLatin1Char('=');
        for (const QString &line : std::as_const(m_formulas))
            if (line.startsWith(name)) {
                formula = line.mid(name.size());
                break;
            }
    }
    // Falls back from the key's formula to DefaultFx, then to the group formula. A call that
    // parses no text falls through to the next formula.
    if (!SetFormula(formula, true) && !SetFormula(m_defaultFx, true))
        SetFormula(m_groupFx, true);
    m_lastKey = key;
}

void TDescriptorFx::selectFormulaForKeyDirect(const QVariant &key)
{
    // Asks the dictionary for this one key only. A null, zero or repeated key does nothing, but it
    // is still recorded as the last key.
    if (!isNullKey(key) && !VarEquals(key, m_lastKey) && key.toInt() != 0 && m_dbStruct) {
        QString formula;
        m_dbStruct->GetDescriptionFx(key, m_dbGroupName, formula, m_subGroup);
        // An empty formula, or one equal to the group formula, leaves the current tokens as they
        // are.
        if (!formula.isEmpty() && formula != m_groupFx && !SetFormula(formula, true))
            SetFormula(m_groupFx, true);
    }
    m_lastKey = key;
}

QString TDescriptorFx::GetDescriptionForKey(const QVariant &key)
{
    if (!VarEquals(key, m_lastKey))
        selectFormulaForKey(key);
    return GetDescription();
}

void TDescriptorFx::Refresh(bool byKeyDirect)
{
    SetFormula(m_groupFx, true);
    // The group formula left no tokens, for example because it is empty, so DefaultFx is used
    // instead.
    if (m_tokens.empty() && !m_defaultFx.isEmpty())
        SetFormula(m_defaultFx, true);
    // A key lookup happens only with a database-bound dictionary, a DbFieldFx name and an open
    // dataset holding that field.
    if (m_mode != SourceMode::BoundDictionary || m_dbFieldFx.isEmpty() || !m_dataSet || !m_dataSet->isActive())
        return;
    const data::Field *field = m_dataSet->findField(m_dbFieldFx);
    if (!field)
        return;
    const QVariant key = field->value().toQVariant();
    if (byKeyDirect)
        selectFormulaForKeyDirect(key);
    else
        selectFormulaForKey(key);
}

void TDescriptorFx::DataSetNotify(QObject *, int kind)
{
    switch (kind) {
    // Kind 0 sets the flag and kind 1 clears it and refreshes. Kinds 2 and 3 refresh in either
    // state, and other kinds are ignored.
    case 0: m_suspended = true; break;
    case 1:
        m_suspended = false;
        Refresh(false);
        break;
    case 2:
    case 3: Refresh(false); break;
    default: break;
    }
}

void TDescriptorFx::Assign(const TDescriptorFx &other)
{
    SetDataSet(other.DataSet());
    // The dictionary is set before the group name, so the name resolves against the new
    // dictionary. The field check and the default's parse then run against that group.
    SetDbStruct(other.DbStruct());
    SetDbGroupName(other.DbGroupName());
    SetDbFieldFx(other.DbFieldFx());
    SetDefaultFx(other.DefaultFx());
    m_groupFx = other.m_groupFx;
    // Refreshes with the direct lookup, which asks the dictionary for the current key alone.
    Refresh(true);
}

// --- TDescriptorFxList

TDescriptorFx *TDescriptorFxList::Items(int index) const
{
    // Answers nullptr both for an index out of range and for a descriptor that has been destroyed.
    return index >= 0 && index < Count() ? m_items[index].data() : nullptr;
}

int TDescriptorFxList::Add(TDescriptorFx *descriptor)
{
    // Does not check for duplicates; Remove takes out only the first entry that matches.
    m_items.emplace_back(descriptor);
    return Count() - 1;
}

int TDescriptorFxList::Remove(TDescriptorFx *descriptor)
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[i].data() == descriptor) {
            m_items.erase(m_items.begin() + i);
            return i;
        }
    return -1;
}
