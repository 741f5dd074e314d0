/*
 * Drives the report's print dialog with nobody at the screen. UnattendedPrompts answers the
 * library's prompts: save requests get the PDF path, while messages and open requests record an
 * error and emit failed. ScriptedRun publishes that answerer as an application property and
 * filters the application's events to find the first shown window that holds a PrintBtn. It then
 * sets the boxes, range edits and printer, and clicks Print. start() must run before the report is
 * launched. A timeout or any failure closes the dialog, and the destructor withdraws the property
 * and the filter.
 */
#include "platform/host/scriptedrun.h"

#include "platform/host/logging.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QVariant>

#include <cstdio>

namespace host {
namespace {

// The application property the report library looks for its prompts' answerer under.
constexpr char kHostPromptsProperty[] = "pranzelHostPrompts";

// The library's prompt buttons (sys::PromptButton) this run answers with.
constexpr int kOk = 1, kCancel = 2, kNo = 8;

} // namespace

UnattendedPrompts::UnattendedPrompts(QString pdfFile, QObject *parent)
    : QObject(parent), m_pdfFile(std::move(pdfFile))
{
}

// buttons is a bitmask. The answer prefers Cancel, then No, and falls back to Ok.
int UnattendedPrompts::message(int, const QString &, const QString &text, int buttons, int)
{
    // Nobody is there to read it: say it, and end the run rather than wait.
    std::fprintf(stderr, "pranzel-host: message: %s\n", qPrintable(text));
    qCInfo(lcHost) << "answered the message" << text;
    // Keeps the first error. Later messages are still printed and still close the dialog.
    if (m_error.isEmpty())
        m_error = text;
    emit failed();
    if (buttons & kCancel)
        return kCancel;
    if (buttons & kNo)
        return kNo;
    return kOk;
}

QString UnattendedPrompts::saveFileName(const QString &, const QString &, const QString &, const QString &)
{
    m_fileAnswered = true;
    return m_pdfFile;
}

// Returns an empty path, which stands for no file chosen.
QString UnattendedPrompts::openFileName(const QString &title, const QString &, const QString &, const QString &)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("the report asked for a file to open (%1)").arg(title);
    emit failed();
    return {};
}

ScriptedRun::ScriptedRun(HostOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_prompts(m_options.pdfFile)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("the report did not finish in %1 s").arg(m_options.timeoutSeconds)); });
    // Queued: the message box's caller gets its answer before the dialog goes.
    connect(&m_prompts, &UnattendedPrompts::failed, this, &ScriptedRun::closeDialog, Qt::QueuedConnection);
}

ScriptedRun::~ScriptedRun()
{
    // qApp may already be gone at exit. The property is cleared only while it still points at this
    // run's answerer.
    if (qApp) {
        qApp->removeEventFilter(this);
        if (qApp->property(kHostPromptsProperty).value<QObject *>() == &m_prompts)
            qApp->setProperty(kHostPromptsProperty, QVariant());
    }
}

void ScriptedRun::start()
{
    qApp->setProperty(kHostPromptsProperty, QVariant::fromValue<QObject *>(&m_prompts));
    qApp->installEventFilter(this);
    // Seconds become milliseconds: the default 300 gives 300000.
    m_timeout.start(m_options.timeoutSeconds * 1000);
}

QString ScriptedRun::error() const
{
    // The run's own error takes precedence over one recorded by the prompts.
    return m_error.isEmpty() ? m_prompts.error() : m_error;
}

void ScriptedRun::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    // Every failure is printed, though only the first is kept.
    std::fprintf(stderr, "pranzel-host: %s\n", qPrintable(message));
    closeDialog();
}

void ScriptedRun::closeDialog()
{
    // Before the dialog has been seen, falls back to whatever modal widget is active.
    QWidget *dialog = m_dialog ? m_dialog.data() : QApplication::activeModalWidget();
    // A QDialog is rejected so that its modal loop ends; any other window is just closed.
    if (auto *modal = qobject_cast<QDialog *>(dialog))
        modal->reject();
    else if (dialog)
        dialog->close();
}

bool ScriptedRun::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first matching window is taken; later Show events are ignored once m_dialog is set.
    if (event->type() == QEvent::Show && !m_dialog) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow() && widget->findChild<QAbstractButton *>(QStringLiteral("PrintBtn"))) {
            m_dialog = widget;
            // Once the dialog has finished showing (it restores its boxes then).
            QMetaObject::invokeMethod(
                this, [this] { if (m_dialog) fillDialog(m_dialog); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScriptedRun::fillDialog(QWidget *dialog)
{
    // Every box is set, so boxes left out of options.sections are unticked, not left as restored.
    // The first missing box stops the fill.
    for (const QString &name : sectionBoxes()) {
        auto *box = dialog->findChild<QAbstractButton *>(name);
        if (!box) {
            fail(QStringLiteral("the print dialog has no box %1").arg(name));
            return;
        }
        box->setChecked(m_options.sections.contains(name));
    }
    // An empty from or to leaves that edit as the dialog showed it.
    for (const auto &[name, text] : {std::pair{"FromEdit", m_options.from}, std::pair{"ToEdit", m_options.to}}) {
        if (text.isEmpty())
            continue;
        auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
        if (!edit) {
            fail(QStringLiteral("the print dialog has no edit %1").arg(QLatin1String(name)));
            return;
        }
        edit->setText(text);
    }
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("PrinterList"));
    if (!printers) {
        fail(QStringLiteral("the print dialog has no printer list"));
        return;
    }
    // MatchFixedString makes the match case-insensitive: "pdf file" finds "PDF file".
    const int index = printers->findText(m_options.printer, Qt::MatchFixedString);
    if (index < 0) {
        fail(QStringLiteral("no printer named %1 in the dialog").arg(m_options.printer));
        return;
    }
    printers->setCurrentIndex(index);
    // A user's choice in the list arrives as activation too.
    emit printers->activated(index);

    // Cannot be null: the dialog was recognised at its Show event by this very child.
    auto *print = dialog->findChild<QAbstractButton *>(QStringLiteral("PrintBtn"));
    // Set before the click is made.
    m_pressed = true;
    print->click();
}

} // namespace host
