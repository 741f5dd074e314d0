// Saving and loading a dictionary of 500 tables and 10,000 fields in each form, beside
// lower bounds that write and read the same elements or lines without the model.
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

#include <sys/resource.h>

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

void peakMemory(benchmark::State &state)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_MB"] = double(u.ru_maxrss) / 1024.0;
}

void BM_XmlSave(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteDictionaryXml(big().dict).size());
    peakMemory(state);
}

void BM_XmlLoad(benchmark::State &state)
{
    const QByteArray doc = WriteDictionaryXml(big().dict);
    for (auto _ : state) {
        OfflineSchema schema;
        TKDBStructure d;
        d.SetDatabaseInfo(&schema);
        auto r = ReadDictionaryXml(d, doc);
        benchmark::DoNotOptimize(r.ok());
    }
    peakMemory(state);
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

// Lower bound: the same elements and attributes written from texts made beforehand.
void BM_XmlSaveBare(benchmark::State &state)
{
    const QList<XmlEvent> events = xmlEvents(WriteDictionaryXml(big().dict));
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(out.size());
    }
    peakMemory(state);
}

void BM_XmlLoadBare(benchmark::State &state)
{
    const QByteArray doc = WriteDictionaryXml(big().dict);
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRead(doc));
    peakMemory(state);
}

void BM_TextSave(benchmark::State &state)
{
    for (auto _ : state) {
        QStringList lines;
        WriteToText(big().dict, lines);
        benchmark::DoNotOptimize(lines.size());
    }
    peakMemory(state);
}

void BM_TextLoad(benchmark::State &state)
{
    QStringList lines;
    WriteToText(big().dict, lines);
    for (auto _ : state) {
        OfflineSchema schema;
        TKDBStructure d;
        d.SetDatabaseInfo(&schema);
        ReadFromText(d, lines);
        benchmark::DoNotOptimize(d.Fields().Count());
    }
    peakMemory(state);
}

// Lower bound: the same lines copied, and read into a table of key and value per section.
void BM_TextSaveBare(benchmark::State &state)
{
    QStringList lines;
    WriteToText(big().dict, lines);
    for (auto _ : state) {
        QStringList out;
        out.reserve(lines.size());
        for (const QString &l : lines)
            out << QString(l.constData(), l.size());
        benchmark::DoNotOptimize(out.size());
    }
    peakMemory(state);
}

void BM_TextLoadBare(benchmark::State &state)
{
    QStringList lines;
    WriteToText(big().dict, lines);
    for (auto _ : state) {
        QHash<QString, QHash<QString, QString>> sections;
        QHash<QString, QString> *current = nullptr;
        for (const QString &l : lines) {
            const QString t = l.trimmed();
            if (t.startsWith(u'['))
                current = &sections[t.toLower()];
            else if (current && t.contains(u'='))
                current->insert(t.section(u'=', 0, 0), t.section(u'=', 1));
        }
        benchmark::DoNotOptimize(sections.size());
    }
    peakMemory(state);
}

void BM_RcSave(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DictionaryRcLines(WriteDictionaryXml(big().dict)).size());
    peakMemory(state);
}

void BM_RcLoad(benchmark::State &state)
{
    const QStringList rc = DictionaryRcLines(WriteDictionaryXml(big().dict));
    for (auto _ : state) {
        OfflineSchema schema;
        TKDBStructure d;
        d.SetDatabaseInfo(&schema);
        benchmark::DoNotOptimize(ReadDictionaryXml(d, DictionaryTextFromRc(rc)).ok());
    }
    peakMemory(state);
}

// Lower bound: the strings of the script joined without unescaping, then a bare pass.
void BM_RcLoadBare(benchmark::State &state)
{
    const QStringList rc = DictionaryRcLines(WriteDictionaryXml(big().dict));
    for (auto _ : state) {
        QString text;
        for (qsizetype i = 2; i < rc.size() - 1; ++i)
            text += QStringView(rc.at(i)).mid(1, rc.at(i).size() - 2);
        benchmark::DoNotOptimize(bareRead(text.toUtf8()));
    }
    peakMemory(state);
}

void BM_SourceSave(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteDictionarySource(big().dict).size());
    peakMemory(state);
}

// Lower bound of the source: the same text appended line by line.
void BM_SourceSaveBare(benchmark::State &state)
{
    const QStringList lines = WriteDictionarySource(big().dict).split(QStringLiteral("\r\n"));
    for (auto _ : state) {
        QString out;
        for (const QString &l : lines)
            out += l + QStringLiteral("\r\n");
        benchmark::DoNotOptimize(out.size());
    }
    peakMemory(state);
}

} // namespace

BENCHMARK(BM_XmlSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSaveBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoadBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSaveBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLoadBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RcSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RcLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RcLoadBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SourceSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SourceSaveBare)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    big(); // made before timing starts
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
