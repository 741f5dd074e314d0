// The form walk: one form with a row per class rule, translated from a language file.
#include "report/base/formtranslation.h"
#include "report/base/language.h"
#include "report/base/xcomponents.h"

#include "basetestforms.h"
#include "platform/components/actions.h"
#include "platform/components/dialogs.h"
#include "platform/components/formloader.h"
#include "platform/components/menus.h"
#include "platform/components/shortcut.h"
#include "report/base/tests/settingsfixture.h"

#include <gtest/gtest.h>

using namespace basetest;
using namespace components;

namespace {

// The section is named after the form. Keys are component names, with Name_H for a hint and Name_S
// for a shortcut, and "Press me" is keyed by a button's own hint text. Entries valued "Never"
// belong to components whose text the test expects to stay unchanged.
const char languageFile[] =
    "[frmLangTest]\r\n"
    "frmLangTest=Lang form\r\n"
    "btnOk=Okay\r\n"
    "btnAct=Save it\r\n"
    "actSave_H=Saves\r\n"
    "Press me=Press it\r\n"
    "Hinted=Hinted!\r\n"
    "lblName=Nome\r\n"
    "lblBrace={skip}\r\n"
    "btnPlain=Piano\r\n"
    "chkA=Casella A\r\n"
    "grp=Gruppo\r\n"
    "pnl=Pannello\r\n"
    "tabMain=Principale\r\n"
    "rdoA=Radio A!\r\n"
    "rgrp=Scelte\r\n"
    "spdA=Speed hint\r\n"
    "spdNoHint=Never\r\n"
    "tbtn=Tool hint\r\n"
    "dbc=Db!\r\n"
    "dlgOpen=Apri file\r\n"
    "actSave=Salva\r\n"
    "actSave_S=+\r\n"
    "actOpen=Apri\r\n"
    "actOpen_H=actOpen\r\n"
    "actOpen_S=-\r\n"
    "actCopy=Copia\r\n"
    "actCopy_S=Ctrl+C\r\n"
    "actKeep=Tieni\r\n"
    "mnuFile=Archivio\r\n"
    "mnuSave=Never\r\n"
    "mnuSep=Never\r\n"
    "lblInFrame=Nel frame\r\n";

// Each test gets freshly registered classes, the language file loaded into a temporary settings
// folder, and the form built from its text but not yet translated. The helpers find children by
// object name.
class FormTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerBaseTestClasses();
        ASSERT_TRUE(settings.loadLanguage(QStringLiteral("test.lng"), languageFile));
        auto loaded = loadFormText(&form, formText("TfrmLangTest.dfm"));
        ASSERT_TRUE(loaded) << loaded.error().toString().toStdString();
    }

    QString caption(const char *name) const
    {
        // The generic "Caption" property lets one helper read captions from every component class
        // on the form.
        return findComponent(&form, QLatin1String(name))->property("Caption").toString();
    }
    QString hint(const char *name) const
    {
        return findComponent(&form, QLatin1String(name))->property("Hint").toString();
    }
    template <typename T>
    T *get(const char *name) const
    {
        // qobject_cast returns null when the named component is not of class T.
        return qobject_cast<T *>(findComponent(&form, QLatin1String(name)));
    }

    // settings is declared before form, so the settings folder is constructed before the form and
    // destroyed after it.
    SettingsFolder settings;
    TfrmLangTest form;
};

} // namespace

TEST_F(FormTranslation, EveryClassRuleOnce)
{
    QString remembered;
    // remembered receives the language file this pass used, which OncePerLanguageFile relies on to
    // skip a second pass.
    TranslateForm(&form, remembered);

    EXPECT_EQ(form.caption(), QStringLiteral("Lang form"));
    // The button translates itself: caption by its name, an action's hint by Name_H,
    // a plain hint by its own text.
    EXPECT_EQ(caption("btnOk"), QStringLiteral("Okay"));
    EXPECT_EQ(caption("btnNoCaption"), QString());
    // The button first takes "Save it" by its own name, then takes its action's caption "Salva".
    EXPECT_EQ(caption("btnAct"), QStringLiteral("Salva")) << "translated as Save it, then follows its action";
    EXPECT_EQ(hint("btnAct"), QStringLiteral("Saves"));
    EXPECT_EQ(hint("btnHint"), QStringLiteral("Press it"));
    EXPECT_EQ(caption("lblName"), QStringLiteral("Nome"));
    // The "{skip}" entry opens with a brace, so the design-time caption "Brace" stays.
    EXPECT_EQ(caption("lblBrace"), QStringLiteral("Brace")) << "an entry opening with a brace is no caption";
    EXPECT_EQ(caption("lblEmpty"), QString());
    EXPECT_EQ(caption("btnPlain"), QStringLiteral("Piano"));
    EXPECT_EQ(caption("chkA"), QStringLiteral("Casella A"));
    EXPECT_EQ(caption("grp"), QStringLiteral("Gruppo"));
    EXPECT_EQ(caption("pnl"), QStringLiteral("Pannello"));
    EXPECT_EQ(caption("tabMain"), QStringLiteral("Principale"));
    // The tab sheet's translated caption also becomes the page control's tab text.
    EXPECT_EQ(get<TPageControl>("pages")->tabText(0), QStringLiteral("Principale"));
    EXPECT_EQ(caption("rdoA"), QStringLiteral("Radio A!"));
    EXPECT_EQ(caption("rgrp"), QStringLiteral("Scelte"));
    // The radio group's items have no entries, so "one" and "two" keep their text.
    EXPECT_EQ(get<TRadioGroup>("rgrp")->items(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    // Speed and tool buttons: the hint only with ShowHint, the caption always cleared.
    EXPECT_EQ(hint("spdA"), QStringLiteral("Speed hint"));
    EXPECT_EQ(caption("spdA"), QString());
    // spdNoHint does not show hints, so its "Never" entry is ignored and the design hint stays.
    // Its caption is still cleared.
    EXPECT_EQ(hint("spdNoHint"), QStringLiteral("Kept hint"));
    EXPECT_EQ(caption("spdNoHint"), QString());
    EXPECT_EQ(hint("tbtn"), QStringLiteral("Tool hint"));
    EXPECT_EQ(caption("dbc"), QStringLiteral("Db!"));
    EXPECT_EQ(get<TOpenDialog>("dlgOpen")->title(), QStringLiteral("Apri file"));
    // The label is looked up under the frame, not the form, and is translated with the form's
    // section, frmLangTest.
    QObject *frame = findComponent(&form, QStringLiteral("fra"));
    QObject *inFrame = findComponent(frame, QStringLiteral("lblInFrame"));
    ASSERT_NE(inFrame, nullptr) << "the frame owns its components";
    EXPECT_EQ(inFrame->property("Caption").toString(), QStringLiteral("Nel frame")) << "translated with the form's section";

    // Actions: caption, hint by Name_H (the caption when it gives the name back), and
    // the shortcut by Name_S with "+" and "-" for the keypad keys.
    auto *save = get<TAction>("actSave");
    EXPECT_EQ(save->caption(), QStringLiteral("Salva"));
    EXPECT_EQ(save->hint(), QStringLiteral("Saves"));
    // The "+" and "-" shortcut entries become the keypad keys, and "Ctrl+C" becomes ctrlFlag |
    // 'C'.
    EXPECT_EQ(save->shortCut(), keypadPlus);
    // actOpen_H gives back the name "actOpen", so the hint becomes the caption "Apri".
    EXPECT_EQ(get<TAction>("actOpen")->hint(), QStringLiteral("Apri"));
    EXPECT_EQ(get<TAction>("actOpen")->shortCut(), keypadMinus);
    EXPECT_EQ(get<TAction>("actCopy")->shortCut(), ctrlFlag | 'C');
    EXPECT_EQ(get<TAction>("actKeep")->shortCut(), ctrlFlag | 'K') << "no Name_S entry keeps the shortcut";

    // Menus: the separator and the action's item keep their captions.
    EXPECT_EQ(caption("mnuFile"), QStringLiteral("Archivio"));
    // mnuSep's "Never" entry is ignored and the separator keeps "-". mnuSave takes its action's
    // caption.
    EXPECT_EQ(caption("mnuSep"), QStringLiteral("-"));
    EXPECT_EQ(caption("mnuSave"), QStringLiteral("Salva")) << "follows its action";
}

TEST_F(FormTranslation, OncePerLanguageFile)
{
    QString remembered;
    TranslateForm(&form, remembered);
    // After the first pass remembered holds the language file, and a second call with the same
    // file leaves the changed caption alone.
    EXPECT_FALSE(remembered.isEmpty());
    form.setCaption(QStringLiteral("changed"));
    TranslateForm(&form, remembered);
    EXPECT_EQ(form.caption(), QStringLiteral("changed")) << "same language file: not translated again";

    TXBitBtn button;
    button.setObjectName(QStringLiteral("btnOk"));
    button.setText(QStringLiteral("OK"));
    // One component is translated on its own, by its object name in the given section, with the
    // language's default string.
    TranslateComponent(&button, QStringLiteral("frmLangTest"), GetLangDefaultStr());
    EXPECT_EQ(button.text(), QStringLiteral("Okay"));
}

TEST_F(FormTranslation, ButtonKeepsAHintItsActionChanged)
{
    auto *button = get<TXBitBtn>("btnAct");
    auto *action = get<TAction>("actSave");
    // Both hints are changed before the button's own Translate runs with an empty default. The
    // button keeps its own hint rather than the action's.
    action->setHint(QStringLiteral("Own hint"));
    button->setHint(QStringLiteral("Button hint"));
    button->Translate(QStringLiteral("frmLangTest"), QString());
    EXPECT_EQ(button->hint(), QStringLiteral("Button hint"));
}

// No language is loaded, so the design-time caption "Language test" stays and the speed button's
// caption "X" is not cleared.
TEST(FormTranslationWithoutLanguage, LeavesTheFormAlone)
{
    SettingsFolder settings;
    registerBaseTestClasses();
    TfrmLangTest form;
    ASSERT_TRUE(loadFormText(&form, formText("TfrmLangTest.dfm")));
    QString remembered;
    TranslateForm(&form, remembered);
    EXPECT_EQ(form.caption(), QStringLiteral("Language test"));
    EXPECT_EQ(findComponent(&form, QStringLiteral("spdA"))->property("Caption").toString(), QStringLiteral("X"));
}
