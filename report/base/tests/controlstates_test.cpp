// Saved dialog control states in "velmora.ini".
#include "report/base/controlstates.h"

#include "basetestforms.h"
#include "platform/components/buttonsandpages.h"
#include "platform/components/formloader.h"
#include "platform/components/standardcontrols.h"
#include "report/base/tests/settingsfixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace basetest;
using namespace components;

namespace {

// One control of each saved kind: checked and unchecked check boxes, a disabled one, a radio
// button, a grouped speed button and an edit. It also has check boxes in nested group boxes and
// one inside a panel.
const char dialogText[] =
    "object dlgStates: TForm\n"
    "  object chkOn: TXCheckBox\n  end\n"
    "  object chkOff: TXCheckBox\n    Checked = True\n  end\n"
    "  object chkDisabled: TXCheckBox\n    Checked = True\n    Enabled = False\n  end\n"
    "  object rdoA: TXRadioButton\n  end\n"
    "  object spdDown: TSpeedButton\n    GroupIndex = 1\n  end\n"
    "  object edtName: TXEdit\n  end\n"
    "  object grpOuter: TXGroupBox\n"
    "    object chkOuter: TXCheckBox\n    end\n"
    "    object grpInner: TXGroupBox\n"
    "      object chkInner: TXCheckBox\n      end\n"
    "    end\n"
    "  end\n"
    "  object pnl: TPanel\n"
    "    object chkInPanel: TXCheckBox\n    end\n"
    "  end\n"
    "end\n";

// Registers the test classes before each test and reads velmora.ini back through its
// SettingsFolder member.
class ControlStates : public ::testing::Test {
protected:
    void SetUp() override { registerBaseTestClasses(); }

    // A load error is reported with its message, but the form is still returned, so the test goes
    // on and later lookups may find nothing.
    std::unique_ptr<TForm> makeDialog()
    {
        auto form = std::make_unique<TForm>();
        auto loaded = loadFormText(form.get(), dialogText);
        EXPECT_TRUE(loaded) << loaded.error().toString().toStdString();
        return form;
    }
    template <typename T>
    static T *get(QObject *form, const char *name)
    {
        // qobject_cast gives null when the component is missing or of another type.
        return qobject_cast<T *>(findComponent(form, QLatin1String(name)));
    }

    SettingsFolder settings;
};

} // namespace

TEST_F(ControlStates, SavedAndRestoredThroughNestedGroupBoxes)
{
    auto first = makeDialog();
    get<QAbstractButton>(first.get(), "chkOn")->setChecked(true);
    get<QAbstractButton>(first.get(), "chkOff")->setChecked(false);
    get<QAbstractButton>(first.get(), "rdoA")->setChecked(true);
    get<TSpeedButton>(first.get(), "spdDown")->setDownState(true);
    get<QAbstractButton>(first.get(), "chkInner")->setChecked(true);
    get<QAbstractButton>(first.get(), "chkInPanel")->setChecked(true);
    // The section is named after the dialog.
    SaveControlStates(first.get(), QStringLiteral("dlgStates"));

    const QString ini = QString::fromLatin1(settings.read(QStringLiteral("velmora.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("[dlgStates]"))) << ini.toStdString();
    // Each control is written as TRUE or FALSE. chkDisabled is written as DISABLED whatever its
    // check, speed buttons by their down state, and check boxes at both group box depths are
    // included.
    for (const char *line : {"chkOn=TRUE", "chkOff=FALSE", "chkDisabled=DISABLED", "rdoA=TRUE", "spdDown=TRUE",
                             "chkOuter=FALSE", "chkInner=TRUE"})
        EXPECT_TRUE(ini.contains(QLatin1String(line))) << line;
    // Edits, panels, controls inside a panel and the group boxes themselves get no key.
    for (const char *absent : {"edtName", "pnl", "chkInPanel", "grpOuter="})
        EXPECT_FALSE(ini.contains(QLatin1String(absent))) << absent;

    auto second = makeDialog();
    // A fresh dialog starts from dialogText's values, so every change seen below comes from the
    // file.
    LoadControlStates(second.get(), QStringLiteral("dlgStates"));
    EXPECT_TRUE(get<QAbstractButton>(second.get(), "chkOn")->isChecked());
    EXPECT_FALSE(get<QAbstractButton>(second.get(), "chkOff")->isChecked());
    EXPECT_TRUE(get<QAbstractButton>(second.get(), "rdoA")->isChecked());
    EXPECT_TRUE(get<TSpeedButton>(second.get(), "spdDown")->isDown());
    EXPECT_TRUE(get<QAbstractButton>(second.get(), "chkInner")->isChecked());
    EXPECT_FALSE(get<QAbstractButton>(second.get(), "chkInPanel")->isChecked()) << "controls in a panel are left alone";
    // DISABLED restores no check: chkDisabled is checked in dialogText, ends unchecked, and stays
    // disabled.
    auto *disabled = get<QAbstractButton>(second.get(), "chkDisabled");
    EXPECT_FALSE(disabled->isChecked());
    EXPECT_FALSE(disabled->isEnabled());

    // Saved again unchanged: still "DISABLED", and the file is not rewritten.
    const QDateTime written = QFileInfo(settings.path(QStringLiteral("velmora.ini"))).lastModified();
    // Bytes and time are taken before the second save so any rewrite would show in either.
    const QByteArray bytes = settings.read(QStringLiteral("velmora.ini"));
    SaveControlStates(second.get(), QStringLiteral("dlgStates"));
    EXPECT_EQ(settings.read(QStringLiteral("velmora.ini")), bytes);
    EXPECT_EQ(QFileInfo(settings.path(QStringLiteral("velmora.ini"))).lastModified(), written);
}

// A section that was never saved changes nothing: chkOff and chkDisabled keep dialogText's check,
// and chkDisabled stays disabled.
TEST_F(ControlStates, MissingSectionKeepsEveryControl)
{
    auto form = makeDialog();
    LoadControlStates(form.get(), QStringLiteral("neverSaved"));
    EXPECT_TRUE(get<QAbstractButton>(form.get(), "chkOff")->isChecked());
    EXPECT_TRUE(get<QAbstractButton>(form.get(), "chkDisabled")->isChecked());
    EXPECT_FALSE(get<QAbstractButton>(form.get(), "chkDisabled")->isEnabled());
}

TEST(ProgramPrefix, EmptyInsideTheProgramItselfAndFilesInTheSettingsFolder)
{
    SettingsFolder settings;
    // These tests link the library into the program: no prefix of its own.
    EXPECT_EQ(GetProgramPrefix(), QString());
    // A file name gets no prefix and resolves straight into the settings folder.
    EXPECT_EQ(GetProgramFilePath(QStringLiteral("custom.xml")), settings.path(QStringLiteral("custom.xml")));
}
