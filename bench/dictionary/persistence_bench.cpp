// Saving and loading a dictionary of 500 tables and 10,000 fields in each form, each
// beside a lower bound in the same run that writes or reads the same elements or lines
// without the model.
#include "bench/common/besidebound.h"
#include "report/dictionary/dictionaryresource.h"
#include "report/dictionary/dictionarysource.h"
#include "report/dictionary/dictionarytext.h"
#include "report/dictionary/dictionaryxml.h"
#include "report/dictionary/structure.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace {

constexpr int kTables = 500;
constexpr int kFieldsPerTable = 20;

class OfflineSchema : public TKDBInfo {
public:
    bool IsReady() override { return false; }
};

struct Big {
    OfflineSchema schema;
    TKDBStructure dict;
    Big()
    {
        dict.SetDatabaseInfo(&schema);
        dict.DoCreateTemplates();
        for (int t = 0; t < kTables; ++t) {
            TDSTable *table = dict.Tables().GetTable(dict.AddTable(QStringLiteral("Table%1").arg(t), QStringLiteral("T %1").arg(t)));
            table->SetTableAlias(QStringLiteral("A%1").arg(t));
            auto *g = new TDSFieldGroup(&dict);
            g->GroupName = QStringLiteral("Group%1").arg(t, 3, 10, QLatin1Char('0'));
            dict.FieldGroups().Add(g);
            for (int f = 0; f < kFieldsPerTable; ++f) {
                TDSField *field = dict.Fields().GetField(
                    dict.AddField(TKFieldKind::kfkData, QStringLiteral("Field%1").arg(f), table, QStringLiteral("Field %1").arg(f)));
                g->Add(field);
            }
            if (t > 0) {
                auto *l = new TDSLink(&dict);
                l->Table1 = dict.Tables().GetTable(t - 1);
                l->Table2 = table;
                l->Fields1 << QStringLiteral("ID");
                l->Fields2 << QStringLiteral("ID_PREV");
                dict.AddLinkByRef(l);
            }
        }
    }
};

Big &big()
{
    static Big b;
    return b;
}

// Lower bound of reading: every attribute value of the document seen once.
qsizetype bareRead(const QByteArray &doc)
{
    QXmlStreamReader in(doc);
    qsizetype n = 0;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement())
            for (const QXmlStreamAttribute &a : in.attributes())
                n += a.value().size();
    }
    return n;
}

// One start or end of an element of the written document, with its attributes.
struct XmlEvent {
    bool start;
    QString name;
    QList<std::pair<QString, QString>> attributes;
};

QList<XmlEvent> xmlEvents(const QByteArray &doc)
{
    QList<XmlEvent> events;
    QXmlStreamReader in(doc);
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement()) {
            XmlEvent e{true, in.name().toString(), {}};
            for (const QXmlStreamAttribute &a : in.attributes())
                e.attributes.append({a.name().toString(), a.value().toString()});
            events.append(std::move(e));
        } else if (in.isEndElement()) {
            events.append(XmlEvent{false, {}, {}});
        }
    }
    return events;
}

// Lower bound of writing: the same elements and attributes from texts made beforehand.
QByteArray bareWrite(const QList<XmlEvent> &events)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    for (const XmlEvent &e : events) {
        if (!e.start) {
            w.writeEndElement();
            continue;
        }
        w.writeStartElement(e.name);
        for (const auto &[name, value] : e.attributes)
            w.writeAttribute(name, value);
    }
    w.writeEndDocument();
    return out;
}

// A load into a new dictionary, which is freed again: both are the load's cost.
template <typename Read>
void loadFresh(Read read)
{
    OfflineSchema schema;
    TKDBStructure d;
    d.SetDatabaseInfo(&schema);
    read(d);
    benchmark::DoNotOptimize(d.Fields().Count());
}

void BM_XmlSave(benchmark::State &state)
{
    const QList<XmlEvent> events = xmlEvents(WriteDictionaryXml(big().dict));
    benchcommon::runBesideBound(
        state, [] { benchmark::DoNotOptimize(WriteDictionaryXml(big().dict).size()); },
        [&] { benchmark::DoNotOptimize(bareWrite(events).size()); });
}

void BM_XmlLoad(benchmark::State &state)
{
    const QByteArray doc = WriteDictionaryXml(big().dict);
    benchcommon::runBesideBound(
        state, [&] { loadFresh([&](TKDBStructure &d) { benchmark::DoNotOptimize(ReadDictionaryXml(d, doc).ok()); }); },
        [&] { benchmark::DoNotOptimize(bareRead(doc)); });
}

void BM_TextSave(benchmark::State &state)
{
    QStringList lines;
    WriteToText(big().dict, lines);
    benchcommon::runBesideBound(
        state,
        [] {
            QStringList out;
            WriteToText(big().dict, out);
            benchmark::DoNotOptimize(out.size());
        },
        // Lower bound: the same lines copied.
        [&] {
            QStringList out;
            out.reserve(lines.size());
            for (const QString &l : lines)
                out << QString(l.constData(), l.size());
            benchmark::DoNotOptimize(out.size());
        });
}

void BM_TextLoad(benchmark::State &state)
{
    QStringList lines;
    WriteToText(big().dict, lines);
    benchcommon::runBesideBound(
        state, [&] { loadFresh([&](TKDBStructure &d) { ReadFromText(d, lines); }); },
        // Lower bound: each line trimmed and cut at its "=" once, the sections found by name.
        [&] {
            QHash<QString, qsizetype> sections;
            std::vector<std::pair<QStringView, QStringView>> values;
            values.reserve(lines.size());
            for (const QString &l : lines) {
                const QStringView t = QStringView(l).trimmed();
                if (t.startsWith(u'[')) {
                    sections.insert(t.toString().toLower(), qsizetype(values.size()));
                    continue;
                }
                if (const qsizetype eq = t.indexOf(u'='); eq >= 0)
                    values.emplace_back(t.left(eq), t.mid(eq + 1));
            }
            benchmark::DoNotOptimize(sections.size() + values.size());
        });
}

void BM_RcLoad(benchmark::State &state)
{
    const QStringList rc = DictionaryRcLines(WriteDictionaryXml(big().dict));
    benchcommon::runBesideBound(
        state,
        [&] {
            loadFresh([&](TKDBStructure &d) { benchmark::DoNotOptimize(ReadDictionaryXml(d, DictionaryTextFromRc(rc)).ok()); });
        },
        // Lower bound: the strings of the script joined without unescaping, then a bare pass.
        [&] {
            QString text;
            for (qsizetype i = 2; i < rc.size() - 1; ++i)
                text += QStringView(rc.at(i)).mid(1, rc.at(i).size() - 2);
            benchmark::DoNotOptimize(bareRead(text.toUtf8()));
        });
}

// The script is the XML document in quoted string lines: its bound writes the same
// document bare and cuts it into quoted lines.
void BM_RcSave(benchmark::State &state)
{
    const QList<XmlEvent> events = xmlEvents(WriteDictionaryXml(big().dict));
    benchcommon::runBesideBound(
        state, [] { benchmark::DoNotOptimize(DictionaryRcLines(WriteDictionaryXml(big().dict)).size()); },
        [&] {
            QStringList out;
            for (const QString &line : QString::fromUtf8(bareWrite(events)).split(u'\n'))
                out << u'"' + line + u'"';
            benchmark::DoNotOptimize(out.size());
        });
}

void BM_SourceSave(benchmark::State &state)
{
    const QStringList lines = WriteDictionarySource(big().dict).split(QStringLiteral("\r\n"));
    benchcommon::runBesideBound(
        state, [] { benchmark::DoNotOptimize(WriteDictionarySource(big().dict).size()); },
        // Lower bound: the same text appended line by line.
        [&] {
            QString out;
            for (const QString &l : lines)
                out += l + QStringLiteral("\r\n");
            benchmark::DoNotOptimize(out.size());
        });
}

} // namespace

BENCHMARK(BM_XmlSave)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TextSave)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_TextLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RcSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RcLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SourceSave)->Unit(benchmark::kMillisecond)->Iterations(9);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    big(); // made before timing starts
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
