/*
 * Builds what the optimisation report tests share: a temporary settings folder made current for
 * the support library and the language lookup, and two jobs. SettingsFolder's constructor writes
 * velmora.ini and a small language file into its QTemporaryDir. It then sets the setup path and
 * language file name, loads the language, and builds and translates the enum lists, in that order;
 * the destructor frees the language. knownJob uses round figures so that the totals and
 * percentages derived from them can be checked by hand, while emptyJob exercises reports with
 * nothing to list.
 */
#include "reportfixture.h"

#include "platform/corlith/corlith_lang.h"
#include "report/base/enumtexts.h"
#include "report/base/language.h"

#include <QFile>

namespace reporttest {

namespace {

// A file that cannot be opened is skipped silently, so a failure only shows later as missing
// settings or untranslated texts.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

// Only what the tests read; the rest falls back to the keys.
const char *const kItalian = "[GLOBAL]\r\n"
                             "YES=SI\r\nNO=NO\r\n"
                             "COM_OTTIMIZZATA=Ottimizzata\r\nCOM_DA_OTTIMIZZARE=Da ottimizzare\r\n"
                             "RotationXY=Ruota XY\r\nRotationNO=Nessuna\r\n"
                             "[Report]\r\n"
                             "Report Ottimizzazione=Report Ottimizzazione\r\n"
                             "RIEPILOGO PEZZI=RIEPILOGO PEZZI\r\n"
                             "ELENCO TAGLI=ELENCO TAGLI\r\n";
// Unlike kItalian, this file also translates the list titles and "Piano di Taglio". In Italian
// those can fall back to their keys unchanged.
const char *const kEnglish = "[GLOBAL]\r\n"
                             "YES=YES\r\nNO=NO\r\n"
                             "COM_OTTIMIZZATA=Optimised\r\nCOM_DA_OTTIMIZZARE=To optimise\r\n"
                             "RotationXY=Rotate XY\r\nRotationNO=None\r\n"
                             "[Report]\r\n"
                             "Report Ottimizzazione=Optimisation report\r\n"
                             "RIEPILOGO PEZZI=PIECES SUMMARY\r\n"
                             "ELENCO TAGLI=CUT LIST\r\n"
                             "ELENCO FORMATI LASTRA=SHEET FORMATS\r\n"
                             "ELENCO PEZZI AL TAGLIO=PIECES TO CUT\r\n"
                             "ELENCO PIANI DI TAGLIO=CUTTING PLANS\r\n"
                             "Piano di Taglio=Cutting plan\r\n";

} // namespace

SettingsFolder::SettingsFolder(const QString &unit, const QString &language)
{
    // The language file is named after the language, for example "English" becomes "English.ini".
    // It sits next to velmora.ini, and LinguaPath points at the same folder.
    const QString file = language + QStringLiteral(".ini");
    writeFile(m_dir.filePath(QStringLiteral("velmora.ini")),
              QStringLiteral("[GenGen]\r\nUMDef=%1\r\nLingua=%2\r\nLinguaPath=%3\r\nUtente=Tester\r\n")
                  .arg(unit, language, m_dir.path())
                  .toLatin1());
    // Any language other than exactly "English" gets the Italian texts.
    writeFile(m_dir.filePath(file), language == QLatin1String("English") ? kEnglish : kItalian);
    SetIniPathSETUP(m_dir.path().toUtf8().constData());
    SetLangFile(file.toUtf8().constData());
    // The language is loaded only after the setup path and language file name are set. The enum
    // lists are then built and translated from the texts just loaded.
    LoadLanguage(file, true);
    CreateEnumLists();
    TranslateEnumLists();
}

SettingsFolder::~SettingsFolder()
{
    // Only the language is released here. The QTemporaryDir member removes the folder afterwards,
    // once it is destroyed.
    FreeLanguage();
}

corlith::JobData knownJob()
{
    using namespace corlith;
    JobData job;
    job.description = QStringLiteral("Known figures");
    job.materialCode = QStringLiteral("FLOAT4");
    job.date = QDate(2024, 3, 14);
    job.state = 0;
    job.specificWeight = 25;  // 2.5 kg per m2 and mm
    job.thicknessFirst = 40;  // 4 mm
    job.cutLength = 1'200'000;  // 120 m
    job.rapidMoveLength = 300'000;
    job.cutTimeA = 3600;
    job.cutTimeB = 125;
    job.crossCutX = 254;  // 25.4 mm = 1 in
    job.totalArea = 42e8;
    job.realArea = 40e8;
    job.piecesArea = 30e8;
    job.trimArea = 2e8;
    job.totalWasteArea = 10e8;
    job.offcutArea = 1e8;
    // The percentages agree with the areas: 40e8 / 42e8 × 100 = 95.238, and the pieces and trim
    // areas over realArea give 30 / 40 = 75 % and 2 / 40 = 5 %.
    job.realPercent = 95.238;
    job.piecesPercent = 75;
    job.trimPercent = 5;
    job.totalWastePercent = 12.5;
    job.offcutPercent = 2.25;

    SheetData sheet;
    sheet.id = QStringLiteral("S1");
    sheet.materialDescription = QStringLiteral("Float 4 mm");
    sheet.rack = QStringLiteral("A1");
    sheet.dimX = 30000;
    sheet.dimY = 20000;
    sheet.trimX1 = 100;
    sheet.trimY1 = 50;
    sheet.available = 8;
    sheet.position = 1;
    sheet.used = 6; // as the layouts' repetitions recount it
    // Areas are in square tenths of a millimetre: 30000 × 20000 = 6e8, which is the 6 m² of a 3000
    // x 2000 mm sheet.
    sheet.area = 6e8;
    sheet.wastePercent = 7.5;
    job.sheets.push_back(sheet);

    auto piece = [](int position, int dimX, int dimY, int required, const char *rack, int priority) {
        PieceData p;
        p.id = QStringLiteral("P%1").arg(position);
        p.positionText = QStringLiteral("  %1").arg(position);
        p.customer = QStringLiteral("Rossi");
        p.order = QStringLiteral("ORD-%1").arg(position);
        p.rack = QString::fromLatin1(rack);
        p.priority = priority;
        p.position = position;
        p.dimX = dimX;
        p.dimY = dimY;
        p.required = required;
        p.rotation = 2;
        return p;
    };
    job.pieces.push_back(piece(1, 10000, 5000, 10, "R1 ", 7));
    job.pieces.push_back(piece(2, 8000, 4000, 4, "R2", 0));
    // Position 3 requires nothing, has an empty rack, and appears in no layout's placements.
    job.pieces.push_back(piece(3, 5000, 5000, 0, "", 0));

    auto layout = [](int repetitions, std::vector<PlacementData> placements) {
        LayoutData l;
        l.sheet = 0;
        l.repetitions = repetitions;
        l.area = 6e8;
        l.wastePercent = 10;
        l.placements = std::move(placements);
        return l;
    };
    // Position 1 (Required 10): 4 cut by the first layout, 6 by the third; position 2
    // (Required 4): 2 by the first, 2 by the second.
    LayoutData first = layout(2, {{0, 1, 2, 1}, {1, 2, 1, 1}});
    // The tree nests as root 20000 holding 6000 (which holds 3000) and 5000. Only the first layout
    // is given a cut tree.
    first.cutTree = {CutNodeData{20000, {CutNodeData{6000, {CutNodeData{3000, {}}}}, CutNodeData{5000, {}}}}};
    job.layouts.push_back(first);
    // The second layout is cut once and the third three times. All three use sheet 0, for 2 + 1 +
    // 3 = 6 sheets used.
    job.layouts.push_back(layout(1, {{1, 2, 2, 1}}));
    job.layouts.push_back(layout(3, {{0, 1, 2, 1}}));
    return job;
}

corlith::JobData emptyJob()
{
    // Everything except the description and material code keeps its default, so the sheet, piece
    // and layout lists are empty.
    corlith::JobData job;
    job.description = QStringLiteral("Nothing to cut");
    job.materialCode = QStringLiteral("NONE");
    return job;
}

} // namespace reporttest
