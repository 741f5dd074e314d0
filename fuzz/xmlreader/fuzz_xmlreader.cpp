// Any bytes as a customisation file, read onto a form made from a form text: an
// XmlError or a read, never a crash or a hang.
#include "report/base/xcomponents.h"
#include "report/base/xmldictionary.h"
#include "report/base/xmlmappers.h"
#include "report/base/xmlreader.h"
#include "report/base/xmlwriter.h"

#include "platform/components/formloader.h"
#include "platform/components/forms.h"
#include "platform/text/codec.h"

#include "fuzz/fuzzapplication.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

namespace {

// A fixed target form with nested components of many kinds (group box with check box, button tied
// to an action, combo box with items, page control with tab, action list, menu), so that input can
// reach each kind.
const char formText[] =
    "object frm: TForm\n"
    "  Caption = 'Fuzz'\n"
    "  object grp: TXGroupBox\n"
    "    object chk: TXCheckBox\n      Caption = 'c'\n    end\n"
    "  end\n"
    "  object btn: TXBitBtn\n    Action = act\n  end\n"
    "  object cbo: TXComboBox\n    Items.Strings = ('a' 'b')\n  end\n"
    "  object pages: TPageControl\n    object tab: TXdxTabSheet\n    end\n  end\n"
    "  object acts: TActionList\n    object act: TAction\n      Caption = 'Run'\n    end\n  end\n"
    "  object mnu: TMainMenu\n    object mnuA: TMenuItem\n      Caption = 'A'\n    end\n  end\n"
    "end\n";


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication<QApplication>();
    // The static initializer makes registration run only once per process.
    static const bool registered = (RegisterXComponents(), true);
    (void)registered;
    components::TForm form;
    // The fixed text must always load, so a failure here aborts rather than being treated as bad
    // input.
    if (!components::loadFormText(&form, formText))
        std::abort();
    const QString text = text::Codec().decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    TXDnXmlDictionary dictionary;
    TXDnXmlReader reader;
    reader.SetDictionary(&dictionary);
    // The parity of the input length picks whether missing properties throw, so both modes get
    // inputs.
    reader.ExceptOnMissingProps = size % 2 == 0;
    try {
        reader.ReadFromString(text, &form);
    } catch (const XmlError &error) {
        // An XmlError must carry a message; any other exception type leaves the function.
        if (error.message().isEmpty())
            std::abort();
    }
    // Whatever was read, the form still writes.
    TXDnXmlWriter writer;
    // Matches the name of the top object in the form text.
    writer.TopNodeName = QStringLiteral("frm");
    // Write errors are ignored: only a crash or hang counts as a failure here.
    try {
        (void)writer.WriteToString(&form);
    } catch (const XmlError &) {
    }
    return 0;
}
