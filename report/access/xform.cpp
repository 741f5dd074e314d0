/*
 * Builds the library's form and runs its lifecycle hooks. Initialize reads the form definition
 * once, either from the class's own resource or from each ancestor's stored form in turn, filtered
 * and with an optional value replacement, and then runs the create hooks in the order
 * oldCreateOrder chooses. The form can also apply a customisation XML and write its own properties
 * to XML, leaving out secret ones. It handles Enter as moving through grid cells or controls, runs
 * Locate through its locate manager, and wraps the show and close hooks in guards.
 */
#include "report/access/xform.h"
#include "report/access/logging.h"

#include "report/access/locatedlg.h"
#include "report/access/locatemanager.h"

#include "platform/components/component.h"
#include "platform/components/formloader.h"
#include "platform/components/formresources.h"
#include "platform/components/formstream.h"
#include "platform/components/formtext.h"
#include "platform/components/handlerguard.h"
#include "platform/system/prompt.h"
#include "report/base/controlstates.h"
#include "report/base/inisetup.h"
#include "report/base/xcomponents.h"
#include "report/base/xmlreader.h"
#include "report/base/xmlwriter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTableWidget>

#include <vector>


namespace {

// A property whose value must never reach a dump file.
bool isSecret(const QString &name)
{
    // Contains "password" or "secret" in any case, or is exactly "Pwd": "UserPassword" is skipped,
    // "PwdHint" is written.
    return name.contains(QLatin1String("password"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("secret"), Qt::CaseInsensitive)
        || name.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0;
}

} // namespace

TXForm::TXForm(QWidget *parent) : TXSecurityForm(parent), m_locateManager(std::make_unique<TXLocateManager>()) {}

TXForm::~TXForm() = default;

bool TXForm::QueryInterface(const QUuid &iid, void **out)
{
    if (iid != IXFormHooks::iid())
        return false;
    *out = static_cast<IXFormHooks *>(this);
    return true;
}

void TXForm::DoDestroy()
{
    // A second call does nothing; once the locate manager is freed, Locate returns false.
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_locateManager.reset();
    components::guarded([this] { AfterDestroy(); });
}

void TXForm::useCustomCreation(bool replace, const QString &oldValue, const QString &newValue)
{
    // Only has effect when called before Initialize, which reads these values.
    m_custom = true;
    m_replaceValues = replace;
    m_replaceOld = oldValue;
    m_replaceNew = newValue;
}

sys::Result<void> TXForm::Initialize()
{
    // m_initialized is set before reading, so a later call returns success without reading again,
    // even after a failed read.
    if (m_initialized)
        return {};
    m_initialized = true;
    RegisterXComponents();
    sys::Result<void> read = m_custom ? readCustomDefinition() : components::loadFormResource(this);
    if (!read)
        return read.error().withContext(QStringLiteral("creating form %1").arg(components::className(this)));
    // oldCreateOrder decides whether DoCreate runs before or after AfterConstruction.
    if (oldCreateOrder())
        DoCreate();
    AfterConstruction();
    if (!oldCreateOrder())
        DoCreate();
    return {};
}

sys::Result<void> TXForm::readCustomDefinition()
{
    // Ancestors first, from the class just below the platform form down to our own.
    std::vector<const QMetaObject *> chain;
    // Each class is put at the front while walking up, so for C derived from B derived from the
    // platform form the chain is B then C.
    for (const QMetaObject *meta = metaObject(); meta && meta != &components::TForm::staticMetaObject;
         meta = meta->superClass())
        chain.insert(chain.begin(), meta);
    bool found = false;
    for (const QMetaObject *meta : chain) {
        const QByteArray stream = components::findFormResource(components::className(meta));
        // Classes without a stored form are skipped; each later one loads onto the same form over
        // the earlier ones.
        if (stream.isEmpty())
            continue;
        found = true;
        sys::Result<components::FormObject> stored = components::readFormStream(stream);
        if (!stored)
            return stored.error();
        QByteArray filtered;
        FilterFormText(components::formToText(*stored), filtered);
        // The replacement is applied only when both values are non-empty.
        if (m_replaceValues && !m_replaceOld.isEmpty() && !m_replaceNew.isEmpty()) {
            QByteArray replaced;
            ReplaceFormValue(filtered, m_replaceOld.toUtf8(), replaced, m_replaceNew.toUtf8());
            filtered = replaced;
        }
        sys::Result<void> loaded = components::loadFormText(this, filtered);
        if (!loaded)
            return loaded;
    }
    // NotFound only when no class in the chain had a stored form.
    if (!found)
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("Error creating Custom Velmora Form"),
                              components::className(this));
    return {};
}

void TXForm::ReplaceFormValue(const QByteArray &text, const QByteArray &oldValue, QByteArray &result,
                              const QByteArray &newValue)
{
    result = text;
    // Only text following "= " changes, so property values are replaced and names are not: with A
    // and B, "Caption = A" becomes "Caption = B", and "= AB" becomes "= BB" as well.
    if (oldValue != newValue)
        result.replace("= " + oldValue, "= " + newValue);
}

void TXForm::DoCreate()
{
    // The base creation runs first, then CreateDone, then AfterCreate.
    TXSecurityForm::DoCreate();
    CreateDone();
    AfterCreate();
}

QString TXForm::customXmlPath() const
{
    // Beside the settings, never the folder the host happens to run in.
    return GetProgramFilePath(QStringLiteral("custom.xml"));
}

QString TXForm::formXmlPath() const
{
    // Each form has its own file, named after its object name.
    return GetProgramFilePath(objectName() + QStringLiteral(".xml"));
}

void TXForm::LoadCustomXml()
{
    const QString file = customXmlPath();
    // A missing file is normal and is logged only at debug level.
    if (!QFileInfo::exists(file)) {
        qCDebug(lcAccess, "%s. File %s not found.", qPrintable(objectName()), qPrintable(file));
        return;
    }
    TXDnXmlDictionary dictionary;
    TXDnXmlReader reader;
    reader.SetDictionary(&dictionary);
    // Properties in the file that the form lacks do not stop the read.
    reader.ExceptOnMissingProps = false;
    sys::Result<void> read = reader.tryReadFromFile(file, this);
    if (!read) {
        qCWarning(lcAccess, "%s", qPrintable(read.error().toString()));
        // A failed read is both logged and shown to the user.
        sys::showMessage(sys::PromptKind::Error, objectName(),
                         QStringLiteral("The customisation file %1 could not be applied: %2")
                             .arg(file, read.error().message));
    }
}

void TXForm::WriteFormXml()
{
    TXDnXmlDictionary dictionary;
    TXDnXmlWriter writer;
    writer.SetDictionary(&dictionary);
    writer.TopNodeName = objectName();
    // Read-only properties, properties at their defaults and secret-named properties are all left
    // out of the file.
    writer.StoreReadOnlyProps = false;
    writer.StoreDefaulProperty = false;
    writer.SkipProperty = [](const QObject *, const QString &property) { return isSecret(property); };
    writer.WriteToFile(formXmlPath(), this);
}

bool TXForm::HandleEnterKey(int &key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The grid itself, or the cell editor open in it.
    QTableWidget *grid = nullptr;
    // The walk from the focus widget up to the form stops at the first grid, so an editor open in
    // a cell counts as the grid.
    for (QWidget *w = QApplication::focusWidget(); w && !grid && w != this; w = w->parentWidget())
        grid = qobject_cast<QTableWidget *>(w);
    if (grid) {
        const int row = grid->currentRow();
        const int column = grid->currentColumn();
        // Enter moves one cell to the right and from the last column to the first cell of the next
        // row: in a 3x4 grid, (0,3) goes to (1,0).
        if (column < grid->columnCount() - 1) {
            grid->setCurrentCell(row, column + 1);
            return true;
        }
        if (row < grid->rowCount() - 1) {
            grid->setCurrentCell(row + 1, 0);
            return true;
        }
    }
    // Outside a grid, or at its last cell, the key is consumed and focus moves to the next
    // control; any Enter returns true.
    key = 0;
    if (isVisible())
        focusNextChild();
    return true;
}

bool TXForm::Locate(bool useControlData)
{
    // The active control of this form, else of the nearest parent form that has one.
    QWidget *control = focusWidget();
    // Only ancestors that are windows are asked for their focused control.
    for (QWidget *form = parentWidget(); !control && form; form = form->parentWidget()) {
        if (form->isWindow())
            control = form->focusWidget();
    }
    // Execute runs only after Prepare succeeds; without a locate manager the answer is false.
    return m_locateManager && m_locateManager->Prepare(useControlData, control) && m_locateManager->Execute();
}

void TXForm::showEvent(QShowEvent *event)
{
    // The hooks are guarded around the base show handling, before and after it.
    components::guarded([this] { BeforeShow(); });
    TXSecurityForm::showEvent(event);
    components::guarded([this] { AfterShow(); });
}

void TXForm::closeEvent(QCloseEvent *event)
{
    TXSecurityForm::closeEvent(event);
    // The form is marked closing only when the close was accepted.
    if (event->isAccepted())
        m_closing = true;
}

void TXForm::done(int result)
{
    // Set before BeforeClose, so the hooks already see the form as closing.
    m_closing = true;
    components::guarded([this] { BeforeClose(); });
    TXSecurityForm::done(result);
    // The three after-close hooks share one guarded call, so if one throws, the ones after it do
    // not run.
    components::guarded([this] {
        AfterClose();
        CloseDone();
        AfterClosed();
    });
}
