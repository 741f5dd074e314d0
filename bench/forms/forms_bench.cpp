// A report-sized form: 500 labels in 20 group boxes, with actions, as form text, as a
// binary form stream, loaded onto a form, and dumped to and read back from XML.
#include "report/base/xcomponents.h"
#include "report/base/xmldictionary.h"
#include "report/base/xmlreader.h"
#include "report/base/xmlwriter.h"

#include "platform/components/formloader.h"
#include "platform/components/forms.h"
#include "platform/components/formstream.h"
#include "platform/components/formtext.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The labels are numbered g * 25 + l, so the 20 groups of 25 give lbl0 to lbl499, and each label's
// number is also its Left and part of its caption. An action list of 20 actions follows the
// groups. Each nesting level indents two more spaces, and every object closes with "end".
QByteArray bigFormText()
{
    QByteArray text = "object frmBig: TForm\n  Caption = 'Big'\n";
    for (int g = 0; g < 20; ++g) {
        text += "  object grp" + QByteArray::number(g) + ": TXGroupBox\n    Caption = 'Group'\n";
        for (int l = 0; l < 25; ++l) {
            const QByteArray n = QByteArray::number(g * 25 + l);
            text += "    object lbl" + n + ": TXLabel\n      Left = " + n + "\n      Top = 8\n      Caption = 'Label " + n + "'\n      Tag = 99\n    end\n";
        }
        text += "  end\n";
    }
    text += "  object acts: TActionList\n";
    for (int a = 0; a < 20; ++a)
        text += "    object act" + QByteArray::number(a) + ": TAction\n      Caption = 'Act'\n      ShortCut = 16449\n    end\n";
    text += "  end\nend\n";
    return text;
}

// The text is built on the first call and then shared by every benchmark.
const QByteArray &formText()
{
    static const QByteArray text = bigFormText();
    return text;
}

void ParseFormText(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(components::parseFormText(formText()));
    // Throughput is counted in bytes of form text parsed.
    state.SetBytesProcessed(int64_t(state.iterations()) * formText().size());
}
BENCHMARK(ParseFormText)->Unit(benchmark::kMillisecond);

void ReadFormStream(benchmark::State &state)
{
    // The stream is written once, from the parsed text, before the loop, so only reading it is
    // timed.
    const QByteArray stream = components::writeFormStream(*components::parseFormText(formText()));
    for (auto _ : state)
        benchmark::DoNotOptimize(components::readFormStream(stream));
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size());
}
BENCHMARK(ReadFormStream)->Unit(benchmark::kMillisecond);

void LoadFormOntoForm(benchmark::State &state)
{
    // The tree is parsed once. Each iteration loads it onto a fresh form, which is destroyed at
    // the end of the iteration, so teardown is timed along with the load.
    const auto tree = *components::parseFormText(formText());
    for (auto _ : state) {
        components::TForm form;
        if (!components::loadForm(&form, tree))
            state.SkipWithError("load failed");
    }
}
BENCHMARK(LoadFormOntoForm)->Unit(benchmark::kMillisecond);

void WriteFormXml(benchmark::State &state)
{
    // The form is loaded once, outside the loop, and every iteration writes that same form.
    components::TForm form;
    (void)components::loadFormText(&form, formText());
    for (auto _ : state) {
        TXDnXmlWriter writer;
        writer.TopNodeName = QStringLiteral("frmBig");
        benchmark::DoNotOptimize(writer.WriteToString(&form));
    }
}
BENCHMARK(WriteFormXml)->Unit(benchmark::kMillisecond);

void ReadFormXml(benchmark::State &state)
{
    components::TForm form;
    (void)components::loadFormText(&form, formText());
    TXDnXmlWriter writer;
    writer.TopNodeName = QStringLiteral("frmBig");
    QString xml = writer.WriteToString(&form);
    // Reading is timed on a reshaped document: an empty Inherited element follows each closing
    // ClassName tag, and the whole text is wrapped in a custom element.
    xml.replace(QStringLiteral("</ClassName>"), QStringLiteral("</ClassName><Inherited/>"));
    xml = QStringLiteral("<custom>") + xml + QStringLiteral("</custom>");
    for (auto _ : state) {
        // Each iteration uses a new dictionary and reader, and reads back onto the form the XML
        // was written from.
        TXDnXmlDictionary dictionary;
        TXDnXmlReader reader;
        reader.SetDictionary(&dictionary);
        reader.ReadFromString(xml, &form);
    }
}
BENCHMARK(ReadFormXml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform has to be set before QApplication is constructed, so that the forms
    // can run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Components are registered once, before any benchmark parses, loads or reads a form.
    RegisterXComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
