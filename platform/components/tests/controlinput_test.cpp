// Forms and controls as a user drives them: the keys and clicks go to the windows.
#include "platform/components/classregistry.h"
#include "platform/components/event.h"
#include "platform/components/forms.h"
#include "platform/components/standardcontrols.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace components;

namespace {

// Checks an edit as a range edit does: a refused value shows a modal box (which takes
// the window's focus for a while) and puts the focus back on the edit.
class ExitChecker : public QObject {
    Q_OBJECT
public:
    QStringList exits;
    QPointer<QWidget> refuse;

public slots:
    void check(QObject *sender)
    {
        exits << sender->objectName();
        if (sender != refuse)
            return;
        QDialog box(refuse->window());
        QTimer::singleShot(0, &box, &QDialog::accept);
        box.exec();
        // What the window system does when the box goes.
        QWidget *window = refuse->window();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        refuse->setFocus();
    }
    void clicked(QObject *sender) { exits << QStringLiteral("click:") + sender->objectName(); }
};

struct ExitForm {
    ExitForm()
    {
        for (TEdit *edit : {first, second}) {
            edit->setOnExit(Event(&checker, QStringLiteral("check")));
            edit->resize(80, 24);
        }
        first->setObjectName(QStringLiteral("First"));
        second->setObjectName(QStringLiteral("Second"));
        second->move(0, 30);
        button->setObjectName(QStringLiteral("Button"));
        button->setOnClick(Event(&checker, QStringLiteral("clicked")));
        button->setGeometry(0, 60, 80, 24);
        form.resize(200, 100);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        first->setFocus();
    }
    ExitChecker checker;
    TForm form;
    TEdit *first = new TEdit(&form);
    TEdit *second = new TEdit(&form);
    TButton *button = new TButton(&form);
};

} // namespace

TEST(ControlExit, TabAndClickLeaveAnEditOnceEach)
{
    ExitForm f;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.checker.exits.join(',').toStdString(), "First");
    EXPECT_EQ(QApplication::focusWidget(), f.second);
    QTest::mouseClick(f.button, Qt::LeftButton);
    EXPECT_EQ(f.checker.exits.join(',').toStdString(), "First,Second,click:Button");
}

TEST(ControlExit, ARefusedValueShowsOneBoxAndTheFocusStaysOnTheEdit)
{
    ExitForm f;
    f.checker.refuse = f.first;
    // The box takes the focus from the control the Tab went to and gives it back: that
    // control was never entered, so it is not left either.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.checker.exits.join(',').toStdString(), "First");
    EXPECT_EQ(QApplication::focusWidget(), f.first);
    // A click on a button while the value is refused: the check runs, the button does not.
    QTest::mouseClick(f.button, Qt::LeftButton);
    EXPECT_EQ(f.checker.exits.join(',').toStdString(), "First,First");
    EXPECT_EQ(QApplication::focusWidget(), f.first);
    // Accepted again, the next Tab moves on.
    f.checker.refuse = nullptr;
    ASSERT_EQ(QApplication::focusWidget(), f.first);
    QTest::keyClick(f.first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.second);
}

TEST(ControlExit, AnotherWindowTakingTheFocusIsNoExit)
{
    ExitForm f;
    {
        QDialog other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    EXPECT_TRUE(f.checker.exits.isEmpty()) << f.checker.exits.join(',').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f.first);
}

namespace {

QWidget *make(const char *className, const char *name, QWidget *parent, QRect geometry, TForm &form)
{
    auto *widget = qobject_cast<QWidget *>(createComponent(QString::fromLatin1(className), &form, parent));
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QString tabWalk(TForm &form, int steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        names << QApplication::focusWidget()->objectName();
    }
    Q_UNUSED(form);
    return names.join(',');
}

} // namespace

TEST(FormKeys, TabFollowsEachParentsControlsWhereTheParentStands)
{
    TForm form;
    form.resize(300, 200);
    // Placed as an inherited form text places them: the group first, its controls after
    // the buttons that follow it on the form.
    auto *group = make("TGroupBox", "Group", &form, {0, 0, 200, 120}, form);
    make("TButton", "Ok", &form, {0, 130, 60, 24}, form);
    make("TButton", "Cancel", &form, {70, 130, 60, 24}, form);
    make("TEdit", "Value", group, {8, 16, 100, 22}, form);
    make("TCheckBox", "Hidden", group, {8, 40, 100, 20}, form)->hide();
    make("TRadioButton", "Exact", group, {8, 60, 100, 20}, form);
    auto *partial = qobject_cast<QAbstractButton *>(make("TRadioButton", "Partial", group, {8, 80, 100, 20}, form));
    partial->setChecked(true);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "Value") << "the first control has the focus";
    // Of two radio buttons that exclude each other, Tab stops at the checked one.
    EXPECT_EQ(tabWalk(form, 4).toStdString(), "Partial,Ok,Cancel,Value");
    EXPECT_EQ(tabWalk(form, 2, Qt::ShiftModifier).toStdString(), "Cancel,Ok");
}

namespace {

class ButtonHost : public QObject {
    Q_OBJECT
public:
    QStringList clicks;
public slots:
    void clicked(QObject *sender) { clicks << sender->objectName(); }
};

} // namespace

TEST(FormKeys, EnterPressesTheFocusedButtonAndEscTheCancelButton)
{
    ButtonHost host;
    TForm form;
    form.resize(300, 100);
    make("TEdit", "Value", &form, {0, 0, 100, 22}, form);
    auto *run = qobject_cast<TButton *>(make("TButton", "Run", &form, {0, 40, 60, 24}, form));
    auto *cancel = qobject_cast<TButton *>(make("TButton", "Quit", &form, {70, 40, 60, 24}, form));
    run->setOnClick(Event(&host, QStringLiteral("clicked")));
    cancel->setOnClick(Event(&host, QStringLiteral("clicked")));
    cancel->setCancel(true);
    cancel->setModalResult(mrCancel);
    int result = -1;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        run->setFocus();
        QTest::keyClick(run, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        // Esc from the edit presses the Cancel button, whose result closes the form.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    result = form.exec();
    EXPECT_EQ(host.clicks.join(',').toStdString(), "Run,Quit");
    EXPECT_EQ(result, mrCancel);
    // Without a Cancel button Esc closes the form with mrCancel too.
    cancel->setCancel(false);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(form.exec(), mrCancel);
    EXPECT_EQ(host.clicks.size(), 2);
}

TEST(FormLook, AFormCentredOnTheScreenWithAFixedFrameAndALabelSizedToItsText)
{
    TForm form;
    form.setPosition(TForm::poScreenCenter);
    form.setBorderStyle(TForm::bsSingle);
    form.move(0, 0);
    form.resize(300, 120);
    auto *label = qobject_cast<TLabel *>(make("TLabel", "Caption", &form, {8, 8, 20, 16}, form));
    label->setCaption(QStringLiteral("A caption far wider than twenty pixels"));
    auto *fixed = qobject_cast<TLabel *>(make("TLabel", "Fixed", &form, {8, 40, 20, 16}, form));
    fixed->setAutoSize(false);
    fixed->setCaption(QStringLiteral("Cut"));
    form.show();
    const QRect area = form.screen()->availableGeometry();
    EXPECT_LE((form.geometry().center() - area.center()).manhattanLength(), 10);
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user cannot resize a single frame";
    EXPECT_EQ(label->width(), label->sizeHint().width());
    EXPECT_EQ(label->pos(), QPoint(8, 8));
    EXPECT_EQ(fixed->width(), 20);
    // Hidden again, the program may size it; shown, it holds the new size.
    form.hide();
    form.setWidth(320);
    form.show();
    EXPECT_EQ(form.width(), 320);
    EXPECT_EQ(form.maximumWidth(), 320);
}

#include "controlinput_test.moc"
