// Reads a language file of 20,000 keys and looks up 100,000 captions through the
// language lookup (sections, "GLOBAL" fall-back, redirections, misses).
#include "report/base/language.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSections = 100;
constexpr int kKeysPerSection = 190;
// 100 × 190 / 19 = 1,000 global keys, which with the 19,000 section keys makes 20,000.
constexpr int kGlobalKeys = kSections * kKeysPerSection / 19;  // 1,000: 20,000 keys in all
constexpr int kLookups = 100000;

struct Fixture {
    QTemporaryDir dir;
    QString file;

    Fixture()
    {
        // The language file goes in the Lingue subfolder, which the settings file names as
        // LinguaPath.
        QDir(dir.path()).mkdir(QStringLiteral("Lingue"));
        QFile settings(dir.filePath(QStringLiteral("velmora.ini")));
        settings.open(QIODevice::WriteOnly);
        settings.write("[GenGen]\r\nLinguaPath=Lingue\r\n");
        settings.close();
        // The file holds one [GLOBAL] section followed by the sections Form0 to Form99.
        QByteArray text = "[GLOBAL]\r\n";
        for (int k = 0; k < kGlobalKeys; ++k)
            text += "Global" + QByteArray::number(k) + "=Testo globale numero " + QByteArray::number(k) + "\r\n";
        for (int s = 0; s < kSections; ++s) {
            text += "[Form" + QByteArray::number(s) + "]\r\n";
            // Keys 9, 19, …, 189 point to keys 8, 18, …, 188, which hold plain texts, so each
            // redirection takes a single step.
            for (int k = 0; k < kKeysPerSection; ++k) {
                // One key in ten redirects to another of its section.
                if (k % 10 == 9)
                    text += "Label" + QByteArray::number(k) + "=??Label" + QByteArray::number(k - 1) + "\r\n";
                else
                    text += "Label" + QByteArray::number(k) + "=Didascalia " + QByteArray::number(s) + "." +
                            QByteArray::number(k) + " \xe8\r\n";
            }
        }
        file = QStringLiteral("Bench.ini");
        QFile lang(dir.filePath(QStringLiteral("Lingue/Bench.ini")));
        lang.open(QIODevice::WriteOnly);
        lang.write(text);
        // The settings path must be set before the options are read, so they come from this
        // temporary folder.
        SetIniPathSETUP(dir.path().toUtf8().constData());
        ReadOpzioniSETUP("velmora.ini");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ReadLanguageFile(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // The file is set and loaded again on every iteration, so each one times a whole read of
        // 20,000 keys.
        SetLangFile(f.file.toUtf8().constData());
        benchmark::DoNotOptimize(LoadLanguage(f.file, true));
    }
    state.counters["keys"] = kSections * kKeysPerSection + kGlobalKeys;
}
BENCHMARK(BM_ReadLanguageFile)->Unit(benchmark::kMillisecond);

void BM_Lookup100kCaptions(benchmark::State &state)
{
    Fixture &f = fixture();
    SetLangFile(f.file.toUtf8().constData());
    LoadLanguage(f.file, true);
    // Section names and keys made once, so the loop measures the lookup.
    std::vector<std::pair<QString, QString>> requests;
    requests.reserve(kLookups);
    // By i % 20, 16 of every 20 requests ask for a section key, 3 for a key only in [GLOBAL] and 1
    // for a key found nowhere; for example i = 3 asks Form21 for Label39, a redirection to
    // Label38.
    for (int i = 0; i < kLookups; ++i) {
        const int s = (i * 7) % kSections;
        const int kind = i % 20;
        QString key = kind < 16 ? QStringLiteral("Label%1").arg((i * 13) % kKeysPerSection)
                      : kind < 19 ? QStringLiteral("Global%1").arg(i % kGlobalKeys)
                                  : QStringLiteral("Missing%1").arg(i);
        requests.emplace_back(QStringLiteral("Form%1").arg(s), key);
    }
    for (auto _ : state) {
        for (const auto &[section, key] : requests)
            benchmark::DoNotOptimize(Translate(section, key));
    }
    // The rate is 100,000 lookups times the iterations, divided by the measured time.
    state.counters["lookups/s"] = benchmark::Counter(double(kLookups) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lookup100kCaptions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Turns off the warning messages of these two logging categories for the whole run.
    QLoggingCategory::setFilterRules(QStringLiteral("pranzel.text.warning=false\npranzel.corlith.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
