// Owners, free notification, the class registry and handler binding.
#include "platform/components/classregistry.h"
#include "platform/components/component.h"
#include "platform/components/event.h"
#include "platform/components/forms.h"
#include "platform/components/standardcontrols.h"

#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <stdexcept>

using namespace components;

namespace {

// Records every component that it is told has been removed, so a test can count free
// notifications.
class Watcher : public Component {
public:
    using Component::Component;
    QList<QObject *> removed;

protected:
    void notification(QObject *component, Operation operation) override
    {
        if (operation == Operation::Remove)
            removed.append(component);
    }
};

// Its slots cover the handler shapes that Event binding has to sort out: no arguments, a sender, a
// wrong argument type, and a handler that throws.
class HandlerHost : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void noArgs() { calls.append(QStringLiteral("noArgs")); }
    void withSender(QObject *sender) { calls.append(QStringLiteral("withSender:") + sender->objectName()); }
    void wrongArgs(int) {}
    // The exception's text is what the error prompt is expected to show.
    void fails(QObject *) { calls.append(QStringLiteral("fails")); throw std::runtime_error("the disk is full"); }
};

} // namespace

// The owner and the parent widget are set separately: the check box sits in the group but is owned
// by the form. Owned components are listed in creation order. findComponent ignores case ("CHK")
// and searches only the components its argument owns directly, so the label owned by the frame is
// not found. setOwner moves a component to the end of the new owner's list.
TEST(ComponentOwner, OwnerKeepsFlatListApartFromControlTree)
{
    TForm form;
    auto *group = qobject_cast<QWidget *>(createComponent(QStringLiteral("TGroupBox"), &form, &form));
    auto *check = qobject_cast<QWidget *>(createComponent(QStringLiteral("TCheckBox"), &form, group));
    auto *frame = qobject_cast<QWidget *>(createComponent(QStringLiteral("TFrame"), &form, &form));
    auto *inFrame = createComponent(QStringLiteral("TLabel"), frame, frame);
    group->setObjectName(QStringLiteral("grp"));
    check->setObjectName(QStringLiteral("chk"));
    inFrame->setObjectName(QStringLiteral("lblInFrame"));

    EXPECT_EQ(check->parentWidget(), group);
    EXPECT_EQ(owner(check), &form);
    EXPECT_EQ(ownedComponents(&form), (QList<QObject *>{group, check, frame}));
    EXPECT_EQ(ownedComponents(frame), QList<QObject *>{inFrame});
    EXPECT_EQ(findComponent(&form, QStringLiteral("CHK")), check);
    EXPECT_EQ(findComponent(&form, QStringLiteral("lblInFrame")), nullptr);

    setOwner(check, frame);
    EXPECT_EQ(ownedComponents(&form), (QList<QObject *>{group, frame}));
    EXPECT_EQ(ownedComponents(frame), (QList<QObject *>{inFrame, check}));
}

// A label owned by one form but placed on another is deleted with its owner, not with the form it
// sits on.
TEST(ComponentOwner, OwnerFreesWhatItOwnsOutsideItsWidgetTree)
{
    TForm other;
    QPointer<QObject> outside;
    QPointer<QObject> inside;
    {
        TForm form;
        outside = createComponent(QStringLiteral("TLabel"), &form, &other);
        inside = createComponent(QStringLiteral("TLabel"), &form, &form);
        ASSERT_TRUE(outside && inside);
        EXPECT_EQ(qobject_cast<QWidget *>(outside.data())->parentWidget(), &other);
    }
    EXPECT_FALSE(outside) << "the label on the other form belonged to the form that went";
    EXPECT_FALSE(inside);
    EXPECT_TRUE(other.children().isEmpty() || other.findChildren<QLabel *>().isEmpty());
}

// Each watcher asks to be told when the other goes. Deleting b notifies a exactly once, and
// deleting a afterwards must not reach the deleted b.
TEST(ComponentOwner, FreeNotificationBothWays)
{
    auto *a = new Watcher;
    auto *b = new Watcher;
    a->freeNotification(b);
    b->freeNotification(a);
    delete b;
    EXPECT_EQ(a->removed.size(), 1);
    delete a;
}

// Unknown names give null, and an alias creates the real class, whose className is still TLabel.
TEST(ClassRegistry, CreatesByNameAndRefusesUnknown)
{
    TForm form;
    QObject *label = createComponent(QStringLiteral("TLabel"), &form, &form);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(className(label), QStringLiteral("TLabel"));
    EXPECT_TRUE(inheritsClass(label, "TCustomLabel"));
    EXPECT_FALSE(inheritsClass(label, "TButton"));
    EXPECT_EQ(createComponent(QStringLiteral("TNoSuchClass"), &form, &form), nullptr);
    EXPECT_EQ(findClass(QStringLiteral("tlabel")), nullptr) << "class lookup is exact";

    registerClassAlias(QStringLiteral("TOtherLabel"), &TLabel::staticMetaObject);
    QObject *alias = createComponent(QStringLiteral("TOtherLabel"), &form, &form);
    EXPECT_EQ(className(alias), QStringLiteral("TLabel"));
    // A non-visual component placed on a form is freed with its owner.
    QObject *actions = createComponent(QStringLiteral("TActionList"), &form, &form);
    EXPECT_EQ(actions->parent(), &form);
}

// Event binds a slot by name when the slot takes either no arguments or the sender. handlerName
// gives "Function not Found" for the wrong host and an empty string for an unassigned Event.
TEST(EventBinding, FindsHandlersByNameWithOrWithoutSender)
{
    HandlerHost host;
    QObject sender;
    sender.setObjectName(QStringLiteral("snd"));
    Event none(&host, QStringLiteral("noArgs"));
    Event with(&host, QStringLiteral("withSender"));
    EXPECT_TRUE(none.isAssigned());
    none.fire(&sender);
    with.fire(&sender);
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("noArgs"), QStringLiteral("withSender:snd")}));

    EXPECT_FALSE(Event(&host, QStringLiteral("wrongArgs")).isAssigned());
    EXPECT_FALSE(Event(&host, QStringLiteral("deleteLater")).isAssigned()) << "Qt's own slots are no handlers";
    EXPECT_FALSE(Event(&host, QStringLiteral("missing")).isAssigned());
    EXPECT_EQ(handlerName(with, &host), QStringLiteral("withSender"));
    EXPECT_EQ(handlerName(with, &sender), QStringLiteral("Function not Found"));
    EXPECT_EQ(handlerName(Event(), &host), QString());
}

// ScriptedPrompts captures the prompts instead of showing them. Each throwing click must add
// exactly one error prompt carrying the exception text.
TEST(EventBinding, AHandlerThatThrowsIsShownAndTheControlStaysUsable)
{
    testsupport::ScriptedPrompts prompts;
    HandlerHost host;
    TForm form;
    auto *button = qobject_cast<TButton *>(createComponent(QStringLiteral("TButton"), &form, &form));
    ASSERT_NE(button, nullptr);
    button->setOnClick(Event(&host, QStringLiteral("fails")));
    button->resize(80, 24);
    form.show();
    // The second click checks that the button still handles clicks after the first handler threw.
    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(prompts.messages().size(), click);
        EXPECT_EQ(prompts.messages().back().text, QStringLiteral("the disk is full"));
        EXPECT_EQ(prompts.messages().back().kind, sys::PromptKind::Error);
    }
    EXPECT_EQ(host.calls.size(), 2);
}

#include "component_test.moc"
