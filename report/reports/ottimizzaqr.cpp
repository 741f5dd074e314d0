/*
 * Prints one cutting job in a single pass, section after section, driven by the Options bits and
 * the report framework's band events. BaseQRBeforePrint picks the job, saves the host counters and
 * sets every cursor to its start. After that, each section's header handler decides whether the
 * section prints and fills the text maps that the value labels read. Each sub-detail's NeedData,
 * BeforePrint and AfterPrint handlers then step their own cursor over sheets, print-ordered
 * pieces, layouts, placements or cut rows until it is empty. m_sectionPrinted is shared by all
 * sections so that a later printed section starts on a new page. BaseQRAfterPriontOrPreview
 * restores the counters and deactivates the optimisation components.
 */
#include "report/reports/ottimizzaqr.h"

#include "report/reports/machinesdm.h"
#include "report/reports/ottimizzasummary.h"
#include "report/reports/positiongroups.h"

#include "platform/corlith/corlith_counters.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/corlith_machines.h"
#include "platform/data/field.h"
#include "platform/system/versioninfo.h"
#include "report/base/fileutils.h"
#include "report/base/flags.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"
#include "report/base/umlib.h"
#include "report/base/xelsetup.h"
#include "report/base/xelstrutils.h"

#include <QCoreApplication>

using reporting::Band;

namespace {

QString yesNoText(bool yes)
{
    // The key is looked up in the GLOBAL group, so the text follows the report language rather
    // than a fixed YES or NO.
    return Translate(QStringLiteral("GLOBAL"), yes ? QStringLiteral("YES") : QStringLiteral("NO"));
}

void enableTagged(reporting::Band &band, int tag, bool enabled)
{
    // Switches only the controls in band.controls() that carry this tag. showExtraColumns calls it
    // several times per band, so a later call on the same tag overrides an earlier one.
    for (reporting::ReportControl *control : band.controls())
        if (control->tag() == tag)
            control->setEnabled(enabled);
}

// The sender of a band event is its band.
Band &bandOf(QObject *sender)
{
    // Checked in debug builds only; the handlers that call this are the before-print handlers of
    // bands.
    Q_ASSERT(qobject_cast<Band *>(sender));
    return *static_cast<Band *>(sender);
}

// Heights of the compact column header and line, from the form's screen pixels.
constexpr double kCompactGroupHeight = 62 * 25.4 / 96.0;
constexpr double kCompactGroupLine = 58 * 25.4 / 96.0;
// 24 px ≈ 6.35 mm, against the 12 mm a line band takes when it also shows the second row of extra
// columns.
constexpr double kCompactLineHeight = 24 * 25.4 / 96.0;

} // namespace

// Builds the form from this class's meta-object, then binds each public pointer by object name.
// The handlers below dereference most of these pointers directly, so the form must provide every
// name looked up here.
TOttimizzaQR::TOttimizzaQR(QObject *parent) : TBaseQR(parent)
{
    loadOwnForm(staticMetaObject);
    Optimization = component<TOptimization>("Optimization");
    QRXOptimization = component<TQRXOptimization>("QRXOptimization");
    QRXOptimization2 = component<TQRXOptimization>("QRXOptimization2");
    BarCode1 = component<reporting::Barcode>("BarCode1");
    RiepSubDetail = component<reporting::SubDetail>("RiepSubDetail");
    RiepHeader = component<Band>("RiepHeader");
    RiepHeaderChildBand = component<reporting::ChildBand>("RiepHeaderChildBand");
    RiepGroup = component<reporting::GroupBand>("RiepGroup");
    RiepFooter = component<Band>("RiepFooter");
    PezziSubDetail = component<reporting::SubDetail>("PezziSubDetail");
    PezziHeader = component<Band>("PezziHeader");
    PezziGroup = component<reporting::GroupBand>("PezziGroup");
    PezziFooter = component<Band>("PezziFooter");
    PianiSubDetail = component<reporting::SubDetail>("PianiSubDetail");
    PianiHeader = component<Band>("PianiHeader");
    PianiGroup = component<reporting::GroupBand>("PianiGroup");
    PianiFooter = component<Band>("PianiFooter");
    LayoutListSubDetail = component<reporting::SubDetail>("LayoutListSubDetail");
    LayoutSubDetail = component<reporting::SubDetail>("LayoutSubDetail");
    LayoutGroup = component<reporting::GroupBand>("LayoutGroup");
    TwoSheetsSubDetail = component<reporting::SubDetail>("TwoSheetsSubDetail");
    // The price labels are looked up under names that differ from the members holding them.
    PrezzoQRLab = component<reporting::Label>("RiepHeaderChildBand_PREZZOCap");
    PrezzoValQRLab = component<reporting::Label>("RiepHeaderChildBand_PrezzoValQRLabPrint");
    RifiloX = component<reporting::Label>("RifiloX");
    RifiloY = component<reporting::Label>("RifiloY");
    PezziGroupLine = component<reporting::Shape>("PezziGroupLine");
    LayoutGroupLine = component<reporting::Shape>("LayoutGroupLine");
}

TOttimizzaQR::~TOttimizzaQR() = default;

bool TOttimizzaQR::layoutSectionsOn() const
{
    // For example, Options 32 gives true, but 32 | 128 = 160 gives false, because the no-sections
    // bit wins over the layouts bit.
    return HasFlags(Options(), optLayouts) && !HasFlags(Options(), optNoLayoutSections);
}

bool TOttimizzaQR::cutTableOn() const
{
    // The cut table needs the layout sections as well, so 512 alone prints nothing. 32 | 512 = 544
    // turns it on.
    return layoutSectionsOn() && HasFlags(Options(), optCutTable);
}

bool TOttimizzaQR::sectionStarts(Band &band, bool print)
{
    // A section after a printed one begins on a new page.
    band.setForceNewPage(print && m_sectionPrinted);
    // The band's flag is also cleared when the section does not print or is the first to print, so
    // a flag left from an earlier run does not carry over. The value returned is `print`
    // unchanged, which lets callers assign it in one step.
    return print;
}

void TOttimizzaQR::showExtraColumns(Band &header, Band &lines, reporting::Shape &line, bool extras)
{
    // All three tags are set together first, then the header height and line position follow. With
    // extras on, the header is 22 mm and the line sits at 20 mm; otherwise they are about 16.4 mm
    // and 15.35 mm.
    for (Band *band : {&header, &lines})
        for (int tag : {kTagExtraColumn, kTagGrindTotal, kTagGrindSides})
            enableTagged(*band, tag, extras);
    header.setHeight(extras ? 22 : kCompactGroupHeight);
    line.setTop(extras ? 20 : kCompactGroupLine);
    if (extras) {
        // Only one grinding form shows. With MolY set in GenOrd, the total column is hidden and
        // the four sides remain; without it, the sides are hidden and the total remains.
        const int hidden = HasFlags(int(gIniSetup.GenOrd), int(IniBits::MolY)) ? kTagGrindTotal : kTagGrindSides;
        enableTagged(header, hidden, false);
        enableTagged(lines, hidden, false);
    }
}

void TOttimizzaQR::BaseQRBeforePrint(QObject *, bool &)
{
    // Step order matters: the job must be chosen before its counters are saved, and the counters
    // must be saved before countPlacedPieces runs, so that BaseQRAfterPriontOrPreview can put back
    // what the host had.
    SetLangFonts();
    Optimization->SetActive(true);
    if (isPreviewing())
        setPreviewPrintEnabled(false);
    // The in-memory job is used only when UseInMemory is set and Job() is non-null; otherwise the
    // main record's current job is printed.
    m_job = Optimization->UseInMemory() && Optimization->Job() ? Optimization->Job() : mainRec().currentJob();
    m_savedCounters = optreport::SavedCounters(m_job);
    // The summary and the pieces list count what the layouts place.
    optreport::countPlacedPieces(m_job);
    m_curSheet = m_sheetWalk.start(m_job.firstSheet());
    m_curPiece = m_job.firstPiece();
    m_walk.layout = m_job.firstLayout();
    m_walk.current = m_walk.layout.firstPlacement();

    // m_firstLayout counts from 1 while GetElmMEM takes an index from 0. FirstLayout 3 reads
    // element 2, the first layout of the printed range, whose cut table and trim captions head the
    // first cut-sequence section.
    const LayoutRec first(GetElmMEM(m_job.firstLayout().address(), m_firstLayout - 1));
    m_cut.prepare(first);
    // Trim captions are only set when that layout exists and has a cut tree; otherwise RifiloX and
    // RifiloY keep whatever caption they already hold.
    if (first && first.cutTree()) {
        RifiloX->setCaption(optreport::trimCaption(first.sheet(), first.sheet().trimX1()));
        RifiloY->setCaption(optreport::trimCaption(first.sheet(), first.sheet().trimY1()));
    }

    // The editor flags are read from velmora.ini in the setup folder on every run, so changes to
    // that file apply to the next print.
    TXelVelmoraIniFile ini(AddBackslash(GetSetupPath()) + QStringLiteral("velmora.ini"));
    ApplyEditorFlags(ini);
    // Cleared so the first section that prints does not get a leading page break.
    m_sectionPrinted = false;
}

void TOttimizzaQR::BaseQRAfterPriontOrPreview(QObject *)
{
    // The components are checked for null one by one, so the cleanup runs even if some were never
    // bound.
    m_savedCounters.restore();
    if (QRXOptimization)
        QRXOptimization->SetActive(false);
    if (QRXOptimization2)
        QRXOptimization2->SetActive(false);
    if (Optimization)
        Optimization->SetActive(false);
}

void TOttimizzaQR::DetailBandBeforePrint(QObject *sender, bool &print)
{
    // The report has no records of its own: the base's bookkeeping, nothing printed.
    TBaseQR::DetailBandBeforePrint(sender, print);
    print = false;
}

void TOttimizzaQR::HeaderTextPrint(QObject *sender, QString &value)
{
    // These six handlers differ only in the map they read. Each map must be filled by a header or
    // line handler before its band prints; a label bound to the wrong handler reads another
    // section's texts.
    optreport::printMappedText(m_headerTexts, sender, value);
}

void TOttimizzaQR::ResultTextPrint(QObject *sender, QString &value)
{
    optreport::printMappedText(m_resultTexts, sender, value);
}

void TOttimizzaQR::PiecesHeaderTextPrint(QObject *sender, QString &value)
{
    optreport::printMappedText(m_piecesHeaderTexts, sender, value);
}

void TOttimizzaQR::LineTextPrint(QObject *sender, QString &value)
{
    optreport::printMappedText(m_lineTexts, sender, value);
}

void TOttimizzaQR::LayoutTextPrint(QObject *sender, QString &value)
{
    optreport::printMappedText(m_layoutTexts, sender, value);
}

void TOttimizzaQR::MachineTextPrint(QObject *sender, QString &value)
{
    optreport::printMappedText(m_machineTexts, sender, value);
}

void TOttimizzaQR::CutCellPrint(QObject *sender, QString &value)
{
    // The cell is found by the control's object name in the row that
    // QRTraversiSubDetailBeforePrint loaded with takeRow.
    value = m_cut.cellOf(sender->objectName());
}

void TOttimizzaQR::SectionAfterPrint(QObject *, bool printed)
{
    // Footers call this after their section. In compact mode the flag never gets set, so sections
    // follow each other without page breaks.
    if (printed && !HasFlags(Options(), optCompact))
        m_sectionPrinted = true;
}

// Summary and sheet formats.

void TOttimizzaQR::RiepHeaderBeforePrint(QObject *sender, bool &print)
{
    // The summary comes first, so it breaks the page only when an earlier section has already
    // printed.
    print = sectionStarts(bandOf(sender), HasFlags(Options(), optSummary));
    // The barcode needs both the option and a live dataset; the QPointer turns null if the dataset
    // is destroyed, and then the barcode is hidden.
    if (HasFlags(Options(), optBarcode) && m_barcodeDataSet) {
        BarCode1->setText(DashQuote(m_barcodeDataSet->fieldByName(QStringLiteral("CODCOM")).asString()));
        BarCode1->setEnabled(true);
    } else {
        BarCode1->setEnabled(false);
    }
    // The sheet-formats list always walks from the first sheet, whatever earlier sections left in
    // m_curSheet.
    m_curSheet = m_sheetWalk.start(m_job.firstSheet());
    PrezzoQRLab->setEnabled(m_priceDataSet);
    PrezzoValQRLab->setEnabled(m_priceDataSet);
    // With the summary on, the pieces header always starts a new page; PezziHeaderBeforePrint
    // keeps this flag and only adds to it.
    PezziHeader->setForceNewPage(HasFlags(Options(), optSummary));
    m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
    m_machineTexts.clear();
    // Without a machines module or an active park table, the map is just cleared, so every park
    // value label prints empty.
    if (m_machines && m_machines->ParcoMemTable()->isActive()) {
        data::DataSet *park = m_machines->ParcoMemTable();
        auto field = [park](const char *name) { return park->fieldByName(QString::fromLatin1(name)).asString(); };
        const QString unit = field("TARGETUNIT");
        m_machineTexts.insert(QStringLiteral("DESCRPARCO"), field("DESCRPARCO"));
        m_machineTexts.insert(QStringLiteral("DESCRCN"), field("DESCRCN"));
        m_machineTexts.insert(QStringLiteral("DESCRUM"), field("DESCRUM"));
        m_machineTexts.insert(QStringLiteral("NUMCUTLEVEL"), field("NUMCUTLEVEL"));
        m_machineTexts.insert(QStringLiteral("DOPPIOZERO"), field("DOPPIOZERO"));
        m_machineTexts.insert(QStringLiteral("TARGETUNIT"), optreport::targetUnitText(unit, field("Porta")));
        m_machineTexts.insert(QStringLiteral("TARGETUNIT2"), optreport::targetUnitKind(unit));
        // The translation key is built from the field, so a POSZEROLAS of "1" is looked up as
        // "POS0LAS1".
        m_machineTexts.insert(QStringLiteral("POSZEROLAS"),
                              Translate(QStringLiteral("GLOBAL"), QStringLiteral("POS0LAS") + field("POSZEROLAS")));
        // CODSERVDAT is read as an integer, and any non-zero result of cncIS_POST_TRAVERSI prints
        // as YES.
        m_machineTexts.insert(QStringLiteral("CODSERVDAT"),
                              yesNoText(cncIS_POST_TRAVERSI(field("CODSERVDAT").toInt()) != 0));
        m_machineTexts.insert(QStringLiteral("CODSERVDAT2"), yesNoText(m_machines->HasShape(park)));
    }
}

void TOttimizzaQR::RiepHeaderChildBandBeforePrint(QObject *, bool &print)
{
    // The results block is dropped in compact mode even when the summary is on, and then the maps
    // below are not refreshed.
    print = !HasFlags(Options(), optCompact) && HasFlags(Options(), optSummary);
    if (!print)
        return;
    m_resultTexts = optreport::resultTexts(m_job);
    QString sold;
    // Area figures are divided by 1e8 before formatting; the pieces header divides the sold area
    // by the same scale.
    FormatAreaUM(GetDefaultUM(), sold, CalcSoldArea(m_job) / 1e8);
    m_resultTexts.insert(QStringLiteral("SoldAreaPrint"), sold);
    m_resultTexts.insert(QStringLiteral("TotLastrePrint"), QString::number(SumLayoutRepeats(m_job)));
    m_resultTexts.insert(QStringLiteral("ReleasePrint"), GetVersionInfoItem(QCoreApplication::applicationFilePath(), 2));
    if (m_priceDataSet) {
        double used = 0;
        // The used area sums used × area over every sheet of the job's sheet chain, then goes
        // through the same 1e8 scale to the default unit with two decimals.
        forEachRec(m_job.firstSheet(), "price", [&](const SheetRec &s) { used += s.used() * s.area(); });
        QString area;
        CnvAreaFromSysUM2(1, GetDefaultUM(), 2, area, used / 1e8);
        QString price = optreport::floatText(0);
        // The price defaults to a formatted 0 when no row matches. The match is case-insensitive
        // on the trimmed material code, so " mat1 " finds "MAT1".
        if (m_priceDataSet->locate(QStringLiteral("CODMAT"), data::Variant(QVariant(m_job.materialCode().trimmed())),
                                   int(data::LocateOption::CaseInsensitive)))
            price = optreport::priceText(area, m_priceDataSet->fieldByName(QStringLiteral("PREZZO")).asFloat());
        m_resultTexts.insert(QStringLiteral("PrezzoValQRLabPrint"), price);
    }
}

void TOttimizzaQR::RiepGroupBeforePrint(QObject *, bool &print)
{
    print = HasFlags(Options(), optSummary);
}

void TOttimizzaQR::RiepSubDetailNeedData(QObject *, bool &more)
{
    // The sheet list ends when the cursor's record is empty.
    more = bool(m_curSheet);
}

void TOttimizzaQR::RiepSubDetailBeforePrint(QObject *, bool &print)
{
    // With optUsedFormatsOnly, sheets with a used count of zero or less are skipped.
    print = HasFlags(Options(), optSummary) && !(HasFlags(Options(), optUsedFormatsOnly) && m_curSheet.used() <= 0);
    if (print)
        m_lineTexts = optreport::sheetLineTexts(m_curSheet);
}

void TOttimizzaQR::RiepSubDetailAfterPrint(QObject *, bool)
{
    m_curSheet = m_sheetWalk.advance(m_curSheet);
}

void TOttimizzaQR::RiepFooterAfterPrint(QObject *sender, bool printed)
{
    SectionAfterPrint(sender, printed);
    // Reset because later section headers pass m_curSheet to jobHeaderTexts.
    m_curSheet = m_sheetWalk.start(m_job.firstSheet());
}

// Pieces.

void TOttimizzaQR::PezziHeaderBeforePrint(QObject *sender, bool &print)
{
    Band &band = bandOf(sender);
    // sectionStarts is not used here, because it would overwrite the page break that
    // RiepHeaderBeforePrint may already have asked for. The flag is only ever turned on.
    print = !HasFlags(Options(), optCompact) && HasFlags(Options(), optPieces);
    if (print)
        band.setForceNewPage(band.forceNewPage() || m_sectionPrinted);
    // Placed pieces are recounted before the print order is built, so the used quantities shown
    // match the layouts.
    optreport::countPlacedPieces(m_job);
    // m_printPieces owns the print-ordered chain; reset frees any chain left from an earlier run
    // before taking the new one.
    m_printPieces.reset(OrdXPrintPZ(m_job.address()));
    m_curPiece = m_pieceWalk.start(PieceRec(m_printPieces.get()));
    m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
    m_piecesHeaderTexts = optreport::piecesHeaderTexts(m_job);
    QString sold;
    FormatAreaUM(GetDefaultUM(), sold, CalcSoldArea(m_job) / 1e8);
    m_piecesHeaderTexts.insert(QStringLiteral("PzSoldAreaPrint"), sold);
}

void TOttimizzaQR::PezziGroupBeforePrint(QObject *, bool &print)
{
    print = HasFlags(Options(), optPieces);
    showExtraColumns(*PezziGroup, *PezziSubDetail, *PezziGroupLine, HasFlags(Options(), optPieceExtras));
}

void TOttimizzaQR::PezziSubDetailNeedData(QObject *, bool &more)
{
    more = bool(m_curPiece);
}

void TOttimizzaQR::PezziSubDetailBeforePrint(QObject *sender, bool &print)
{
    // Pieces with a required quantity of zero or less are walked but not printed.
    print = HasFlags(Options(), optPieces) && m_curPiece && m_curPiece.required() > 0;
    bandOf(sender).setHeight(HasFlags(Options(), optPieceExtras) ? 12 : kCompactLineHeight);
    if (print)
        m_lineTexts = optreport::pieceLineTexts(m_curPiece);
}

void TOttimizzaQR::PezziSubDetailAfterPrint(QObject *, bool)
{
    m_curPiece = m_pieceWalk.advance(m_curPiece);
}

void TOttimizzaQR::PezziFooterAfterPrint(QObject *sender, bool printed)
{
    SectionAfterPrint(sender, printed);
    // The chain is released after the section, so m_curPiece is moved back onto the job's own
    // chain rather than left pointing into it.
    m_printPieces.reset();
    m_curPiece = m_job.firstPiece();
}

// Plans.

void TOttimizzaQR::PianiHeaderBeforePrint(QObject *sender, bool &print)
{
    print = sectionStarts(bandOf(sender), !HasFlags(Options(), optCompact) && HasFlags(Options(), optPlans));
    // The plan walk restarts at the first layout of the whole job, not of the printed range, with
    // position and block both counted from 1.
    m_walk.layout = m_planWalk.start(m_job.firstLayout());
    m_walk.layoutPos = 1;
    m_walk.layoutBlock = 1;
    m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
    // Refilled here because the plans header shows the material parameters from m_resultTexts,
    // which the summary may not have filled in compact mode.
    m_resultTexts = optreport::resultTexts(m_job);
}

void TOttimizzaQR::PianiGroupBeforePrint(QObject *, bool &print)
{
    print = HasFlags(Options(), optPlans);
}

void TOttimizzaQR::PianiSubDetailNeedData(QObject *, bool &more)
{
    more = bool(m_walk.layout);
}

void TOttimizzaQR::PianiSubDetailBeforePrint(QObject *, bool &print)
{
    print = HasFlags(Options(), optPlans);
    if (print)
        m_lineTexts = optreport::planLineTexts(m_walk.layout, m_walk.layoutPos, m_walk.layoutBlock);
}

void TOttimizzaQR::PianiSubDetailAfterPrint(QObject *, bool)
{
    // The position is increased and the block counted before the walk moves on, so the numbers
    // belong to the next layout by the time it prints.
    ++m_walk.layoutPos;
    m_walk.countBlock();
    m_walk.layout = m_planWalk.advance(m_walk.layout);
}

void TOttimizzaQR::PianiFooterAfterPrint(QObject *sender, bool printed)
{
    SectionAfterPrint(sender, printed);
    m_walk.layout = m_job.firstLayout();
}

// Layout sections: each walks the range from its own preparation band.

void TOttimizzaQR::PrepareLayoutsBeforePrint(QObject *, bool &print)
{
    // This band never prints; it only activates both drawing controls and positions the walk at
    // the start of the range.
    print = false;
    QRXOptimization->SetActive(true);
    QRXOptimization2->SetActive(true);
    // The counters hold what the layouts before the range cut, so that the prefix
    // and the remaining column of the first layout printed are right.
    m_walk.prepareCounters(m_job, m_firstLayout);
    // Items count from 0, so FirstLayout 1 selects item 0.
    Optimization->SetItem(m_firstLayout - 1);
    m_walk.layout = Optimization->Element();
    m_walk.layoutPos = 1;
    m_walk.layoutBlock = 1;
}

void TOttimizzaQR::MoreLayoutsNeedData(QObject *, bool &more)
{
    // Item() counts from 0 and m_lastLayout from 1, so with LastLayout 4 the loop continues while
    // Item is 0 to 3.
    more = !Optimization->PastEnd() && Optimization->Item() < m_lastLayout;
}

void TOttimizzaQR::LayoutListSubDetailBeforePrint(QObject *sender, bool &print)
{
    // The one-layout-per-band list is skipped when any several-per-band bit or the no-sections bit
    // is set; TwoSheetsSubDetail prints those layouts instead.
    print = sectionStarts(bandOf(sender), HasFlags(Options(), optLayouts) &&
                                              !(Options() & (optTwoPerBand | optNoLayoutSections | optFourPerBand |
                                                             optSixPerBand | optEightPerBand)));
    if (print) {
        m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
        m_layoutTexts = optreport::layoutBandTexts(m_walk.layout, m_walk.layoutPos, m_walk.layoutBlock);
    }
}

void TOttimizzaQR::LayoutListSubDetailAfterPrint(QObject *, bool)
{
    // Placements start only after the layout band has printed, so the piece lines under it walk
    // this layout.
    m_walk.startPlacements();
}

void TOttimizzaQR::LayoutGroupBeforePrint(QObject *, bool &print)
{
    print = layoutSectionsOn() && HasFlags(Options(), optLayoutPieces);
    showExtraColumns(*LayoutGroup, *LayoutSubDetail, *LayoutGroupLine, HasFlags(Options(), optLayoutPieceExtras));
}

void TOttimizzaQR::LayoutSubDetailNeedData(QObject *, bool &more)
{
    more = bool(m_walk.current);
}

void TOttimizzaQR::LayoutSubDetailBeforePrint(QObject *sender, bool &print)
{
    print = layoutSectionsOn() && HasFlags(Options(), optLayoutPieces);
    // nextGroup is called even when the band will not print, so the walk still passes over the
    // group.
    m_walk.nextGroup();
    if (m_walk.current)
        m_walk.piece = m_walk.current.piece();
    else
        print = false;
    // The band is 12 mm with the second row of extra columns and about 6.35 mm without it.
    bandOf(sender).setHeight(HasFlags(Options(), optLayoutPieceExtras) ? 12 : kCompactLineHeight);
    if (print)
        m_lineTexts = optreport::layoutPieceLineTexts(m_walk.piece, m_walk.groupCount, m_walk.placedOf(m_walk.piece));
}

void TOttimizzaQR::LayoutSubDetailAfterPrint(QObject *, bool)
{
    // Moves on to m_walk.next, the placement the walk holds after the group just handled.
    m_walk.current = m_walk.next;
}

void TOttimizzaQR::LayoutFooterAfterPrint(QObject *, bool)
{
    // The walk closes the layout through the optimisation component, which MoreLayoutsNeedData
    // then reads.
    m_walk.finishLayout(*Optimization);
}

void TOttimizzaQR::QRTraversiGroupBeforePrint(QObject *, bool &print)
{
    print = cutTableOn();
}

void TOttimizzaQR::QRTraversiSubDetailNeedData(QObject *, bool &more)
{
    more = m_cut.more();
}

void TOttimizzaQR::QRTraversiSubDetailBeforePrint(QObject *, bool &print)
{
    print = cutTableOn();
    // The row is loaded even when the table is off, so m_cut keeps step with the sub-detail.
    m_cut.takeRow();
}

void TOttimizzaQR::QRTraversiSubDetailAfterPrint(QObject *, bool)
{
    ++m_cut.row;
}

void TOttimizzaQR::TraversiFooterAfterPrint(QObject *, bool)
{
    // The table is rebuilt for the walk's current layout; when the walk has no layout, it stays
    // empty.
    m_cut.clear();
    if (m_walk.layout)
        m_cut.prepare(m_walk.layout);
}

void TOttimizzaQR::TwoSheetsSubDetailBeforePrint(QObject *sender, bool &print)
{
    const std::int32_t o = Options();
    // The bit tests below run in this order, so if several are set, the first one matches. Two per
    // band gives 2 × 1, four gives 2 × 2, six gives 3 × 2 and eight gives 4 × 2.
    print = HasFlags(o, optLayouts) && (o & (optTwoPerBand | optFourPerBand | optSixPerBand | optEightPerBand));
    if (HasFlags(o, optTwoPerBand)) {
        QRXOptimization2->SetRows(2);
        QRXOptimization2->SetColumns(1);
    } else if (HasFlags(o, optFourPerBand)) {
        QRXOptimization2->SetRows(2);
        QRXOptimization2->SetColumns(2);
    } else if (HasFlags(o, optSixPerBand)) {
        QRXOptimization2->SetRows(3);
        QRXOptimization2->SetColumns(2);
    } else if (HasFlags(o, optEightPerBand)) {
        QRXOptimization2->SetRows(4);
        QRXOptimization2->SetColumns(2);
    }
    // Only the page break matters here; print has already been decided.
    sectionStarts(bandOf(sender), print);
    if (print)
        m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
}

void TOttimizzaQR::TwoSheetsSubDetailAfterPrint(QObject *, bool)
{
    // Moves to the component's next layout and counts its position.
    m_walk.layout = Optimization->Next();
    ++m_walk.layoutPos;
}
