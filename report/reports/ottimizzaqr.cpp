#include "report/reports/ottimizzaqrbands.h"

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
    return Translate(QStringLiteral("GLOBAL"), yes ? QStringLiteral("YES") : QStringLiteral("NO"));
}

void showAll(const QList<reporting::ReportControl *> &controls, bool enabled)
{
    for (reporting::ReportControl *control : controls)
        control->setEnabled(enabled);
}

// Heights of the compact column header and line, from the form's screen pixels.
constexpr double kCompactGroupHeight = 62 * 25.4 / 96.0;
constexpr double kCompactGroupLine = 58 * 25.4 / 96.0;
constexpr double kCompactLineHeight = 24 * 25.4 / 96.0;

} // namespace

TOttimizzaQR::TOttimizzaQR(QObject *parent) : TBaseQR(parent)
{
    buildForm();
    bindSections();
}

TOttimizzaQR::~TOttimizzaQR()
{
    // The pieces list of the support library this run still holds.
    if (m_printPieces)
        DelAllMEM(m_printPieces.address());
}

bool TOttimizzaQR::layoutSectionsOn() const
{
    return HasFlags(Options(), optLayouts) && !HasFlags(Options(), optNoLayoutSections);
}

bool TOttimizzaQR::sectionStarts(Band &band, bool print)
{
    // A section after a printed one begins on a new page.
    band.setForceNewPage(print && m_sectionPrinted);
    return print;
}

void TOttimizzaQR::BaseQRBeforePrint(reporting::Report &, bool &)
{
    SetLangFonts();
    Optimization->SetActive(true);
    if (isPreviewing())
        setPreviewPrintEnabled(false);
    m_job = Optimization->UseInMemory() && Optimization->Job() ? Optimization->Job() : mainRec().currentJob();
    m_savedCounters = optreport::SavedCounters(m_job);
    // The summary and the pieces list count what the layouts place.
    optreport::countPlacedPieces(m_job);
    m_curSheet = m_sheetWalk.start(m_job.firstSheet());
    m_curPiece = m_job.firstPiece();
    m_walk.layout = m_job.firstLayout();
    m_walk.current = m_walk.layout.firstPlacement();

    const LayoutRec first(GetElmMEM(m_job.firstLayout().address(), m_firstLayout - 1));
    m_cut.prepare(first);
    if (first && first.cutTree()) {
        m_bands->RifiloX->setCaption(optreport::trimCaption(first.sheet(), first.sheet().trimX1()));
        m_bands->RifiloY->setCaption(optreport::trimCaption(first.sheet(), first.sheet().trimY1()));
    }

    TXelVelmoraIniFile ini(AddBackslash(GetSetupPath()) + QStringLiteral("velmora.ini"));
    ApplyEditorFlags(ini);
    m_sectionPrinted = false;
}

void TOttimizzaQR::BaseQRAfterPriontOrPreview(reporting::Report &)
{
    m_savedCounters.restore();
    if (QRXOptimization)
        QRXOptimization->SetActive(false);
    if (QRXOptimization2)
        QRXOptimization2->SetActive(false);
    if (Optimization)
        Optimization->SetActive(false);
}

void TOttimizzaQR::bindSections()
{
    Bands &b = *m_bands;
    setBeforePrint([this](Report &sender, bool &print) { BaseQRBeforePrint(sender, print); });
    setAfterPrint([this](Report &sender) { BaseQRAfterPriontOrPreview(sender); });
    setAfterPreview([this](Report &sender) { BaseQRAfterPriontOrPreview(sender); });
    auto refuse = [](Band &, bool &print) { print = false; };
    auto sectionDone = [this](Band &, bool printed) {
        if (printed && !HasFlags(Options(), optCompact))
            m_sectionPrinted = true;
    };

    // Summary and sheet formats.
    b.RiepHeader->setBeforePrint([this](Band &sender, bool &print) {
        print = sectionStarts(sender, HasFlags(Options(), optSummary));
        Bands &bands = *m_bands;
        if (HasFlags(Options(), optBarcode) && m_barcodeDataSet) {
            BarCode1->setText(DashQuote(m_barcodeDataSet->fieldByName(QStringLiteral("CODCOM")).asString()));
            BarCode1->setEnabled(true);
        } else {
            BarCode1->setEnabled(false);
        }
        m_curSheet = m_sheetWalk.start(m_job.firstSheet());
        bands.PrezzoQRLab->setEnabled(m_priceDataSet);
        bands.PrezzoValQRLab->setEnabled(m_priceDataSet);
        bands.PezziHeader->setForceNewPage(HasFlags(Options(), optSummary));
        m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
        m_machineTexts.clear();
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
            m_machineTexts.insert(QStringLiteral("POSZEROLAS"),
                                  Translate(QStringLiteral("GLOBAL"), QStringLiteral("POS0LAS") + field("POSZEROLAS")));
            m_machineTexts.insert(QStringLiteral("CODSERVDAT"),
                                  yesNoText(cncIS_POST_TRAVERSI(field("CODSERVDAT").toInt()) != 0));
            m_machineTexts.insert(QStringLiteral("CODSERVDAT2"), yesNoText(m_machines->HasShape(park)));
        }
    });
    b.RiepHeaderChildBand->setBeforePrint([this](Band &, bool &print) {
        print = !HasFlags(Options(), optCompact) && HasFlags(Options(), optSummary);
        if (!print)
            return;
        m_resultTexts = optreport::resultTexts(m_job);
        QString sold;
        FormatAreaUM(GetDefaultUM(), sold, CalcSoldArea(m_job) / 1e8);
        m_resultTexts.insert(QStringLiteral("SoldAreaPrint"), sold);
        m_resultTexts.insert(QStringLiteral("TotLastrePrint"), QString::number(SumLayoutRepeats(m_job)));
        m_resultTexts.insert(QStringLiteral("ReleasePrint"), GetVersionInfoItem(QCoreApplication::applicationFilePath(), 2));
        if (m_priceDataSet) {
            double used = 0;
            forEachRec(m_job.firstSheet(), "price", [&](const SheetRec &s) { used += s.used() * s.area(); });
            QString area;
            CnvAreaFromSysUM2(1, GetDefaultUM(), 2, area, used / 1e8);
            QString price = optreport::floatText(0);
            if (m_priceDataSet->locate(QStringLiteral("CODMAT"), data::Variant(QVariant(m_job.materialCode().trimmed())),
                                       int(data::LocateOption::CaseInsensitive)))
                price = optreport::priceText(area, m_priceDataSet->fieldByName(QStringLiteral("PREZZO")).asFloat());
            m_resultTexts.insert(QStringLiteral("PrezzoValQRLabPrint"), price);
        }
    });
    b.RiepGroup->setBeforePrint([this](Band &, bool &print) { print = HasFlags(Options(), optSummary); });
    b.RiepSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) { more = bool(m_curSheet); });
    b.RiepSubDetail->setBeforePrint([this](Band &, bool &print) {
        print = HasFlags(Options(), optSummary) &&
                !(HasFlags(Options(), optUsedFormatsOnly) && m_curSheet.used() <= 0);
        if (print)
            m_lineTexts = optreport::sheetLineTexts(m_curSheet);
    });
    b.RiepSubDetail->setAfterPrint([this](Band &, bool) { m_curSheet = m_sheetWalk.advance(m_curSheet); });
    b.RiepFooter->setBeforePrint(refuse);
    b.RiepFooter->setAfterPrint([this, sectionDone](Band &sender, bool printed) {
        sectionDone(sender, printed);
        m_curSheet = m_sheetWalk.start(m_job.firstSheet());
    });

    // Pieces.
    b.PezziHeader->setBeforePrint([this](Band &sender, bool &print) {
        print = !HasFlags(Options(), optCompact) && HasFlags(Options(), optPieces);
        if (print)
            sender.setForceNewPage(sender.forceNewPage() || m_sectionPrinted);
        optreport::countPlacedPieces(m_job);
        if (m_printPieces)
            DelAllMEM(m_printPieces.address());
        m_printPieces = PieceRec(OrdXPrintPZ(m_job.address()));
        m_curPiece = m_pieceWalk.start(m_printPieces);
        m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
        m_piecesHeaderTexts = optreport::piecesHeaderTexts(m_job);
        QString sold;
        FormatAreaUM(GetDefaultUM(), sold, CalcSoldArea(m_job) / 1e8);
        m_piecesHeaderTexts.insert(QStringLiteral("PzSoldAreaPrint"), sold);
    });
    b.PezziGroup->setBeforePrint([this](Band &sender, bool &print) {
        print = HasFlags(Options(), optPieces);
        Bands &bands = *m_bands;
        const bool extras = HasFlags(Options(), optPieceExtras);
        showAll(bands.pieceExtras, extras);
        sender.setHeight(extras ? 22 : kCompactGroupHeight);
        bands.PezziGroupLine->setTop(extras ? 20 : kCompactGroupLine);
        if (extras) {
            if (HasFlags(int(gIniSetup.GenOrd), int(IniBits::MolY)))
                showAll(bands.pieceGrindTotal, false);
            else
                showAll(bands.pieceGrindSides, false);
        }
    });
    b.PezziGroup->setAfterPrint(sectionDone);
    b.PezziSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) { more = bool(m_curPiece); });
    b.PezziSubDetail->setBeforePrint([this](Band &sender, bool &print) {
        print = HasFlags(Options(), optPieces) && m_curPiece && m_curPiece.required() > 0;
        if (!HasFlags(Options(), optPieceExtras))
            sender.setHeight(kCompactLineHeight);
        else
            sender.setHeight(12);
        if (print)
            m_lineTexts = optreport::pieceLineTexts(m_curPiece);
    });
    b.PezziSubDetail->setAfterPrint([this](Band &, bool) { m_curPiece = m_pieceWalk.advance(m_curPiece); });
    b.PezziFooter->setBeforePrint(refuse);
    b.PezziFooter->setAfterPrint([this, sectionDone](Band &sender, bool printed) {
        sectionDone(sender, printed);
        if (m_printPieces)
            DelAllMEM(m_printPieces.address());
        m_printPieces = PieceRec();
        m_curPiece = m_job.firstPiece();
    });

    // Plans.
    b.PianiHeader->setBeforePrint([this](Band &sender, bool &print) {
        print = sectionStarts(sender, !HasFlags(Options(), optCompact) && HasFlags(Options(), optPlans));
        m_walk.layout = m_planWalk.start(m_job.firstLayout());
        m_walk.layoutPos = 1;
        m_walk.layoutBlock = 1;
        m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
        m_resultTexts = optreport::resultTexts(m_job);
    });
    b.PianiGroup->setBeforePrint([this](Band &, bool &print) { print = HasFlags(Options(), optPlans); });
    b.PianiSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) { more = bool(m_walk.layout); });
    b.PianiSubDetail->setBeforePrint([this](Band &, bool &print) {
        print = HasFlags(Options(), optPlans);
        if (print)
            m_lineTexts = optreport::planLineTexts(m_walk.layout, m_walk.layoutPos, m_walk.layoutBlock);
    });
    b.PianiSubDetail->setAfterPrint([this](Band &, bool) {
        ++m_walk.layoutPos;
        m_walk.countBlock();
        m_walk.layout = m_planWalk.advance(m_walk.layout);
    });
    b.PianiFooter->setBeforePrint(refuse);
    b.PianiFooter->setAfterPrint([this, sectionDone](Band &sender, bool printed) {
        sectionDone(sender, printed);
        m_walk.layout = m_job.firstLayout();
    });

    // Layout sections: each walks the range from its own preparation band.
    auto prepare = [this](Band &, bool &print) {
        print = false;
        QRXOptimization->SetActive(true);
        QRXOptimization2->SetActive(true);
        // The counters hold what the layouts before the range cut, so that the prefix
        // and the remaining column of the first layout printed are right.
        m_walk.prepareCounters(m_job, m_firstLayout);
        Optimization->SetItem(m_firstLayout - 1);
        m_walk.layout = Optimization->Element();
        m_walk.layoutPos = 1;
        m_walk.layoutBlock = 1;
    };
    b.PreLayoutListSubdetail->setBeforePrint(prepare);
    b.QRSubDetail1->setBeforePrint(prepare);
    auto moreLayouts = [this](reporting::SubDetail &, bool &more) {
        more = !Optimization->PastEnd() && Optimization->Item() < m_lastLayout;
    };
    b.LayoutListSubDetail->setNeedData(moreLayouts);
    b.TwoSheetsSubDetail->setNeedData(moreLayouts);

    b.LayoutListSubDetail->setBeforePrint([this](Band &sender, bool &print) {
        print = sectionStarts(sender, HasFlags(Options(), optLayouts) &&
                                          !(Options() & (optTwoPerBand | optNoLayoutSections | optFourPerBand |
                                                         optSixPerBand | optEightPerBand)));
        if (print) {
            m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
            m_layoutTexts = optreport::layoutBandTexts(m_walk.layout, m_walk.layoutPos, m_walk.layoutBlock);
        }
    });
    b.LayoutListSubDetail->setAfterPrint([this](Band &, bool) { m_walk.startPlacements(); });

    b.LayoutGroup->setBeforePrint([this](Band &sender, bool &print) {
        print = layoutSectionsOn() && HasFlags(Options(), optLayoutPieces);
        Bands &bands = *m_bands;
        const bool extras = HasFlags(Options(), optLayoutPieceExtras);
        showAll(bands.layoutExtras, extras);
        sender.setHeight(extras ? 22 : kCompactGroupHeight);
        bands.LayoutGroupLine->setTop(extras ? 20 : kCompactGroupLine);
        if (extras) {
            if (HasFlags(int(gIniSetup.GenOrd), int(IniBits::MolY)))
                showAll(bands.layoutGrindTotal, false);
            else
                showAll(bands.layoutGrindSides, false);
        }
    });
    b.LayoutSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) { more = bool(m_walk.current); });
    b.LayoutSubDetail->setBeforePrint([this](Band &sender, bool &print) {
        print = layoutSectionsOn() && HasFlags(Options(), optLayoutPieces);
        m_walk.nextGroup();
        if (m_walk.current)
            m_walk.piece = m_walk.current.piece();
        else
            print = false;
        sender.setHeight(HasFlags(Options(), optLayoutPieceExtras) ? 12 : kCompactLineHeight);
        if (print)
            m_lineTexts = optreport::layoutPieceLineTexts(m_walk.piece, m_walk.groupCount, m_walk.placedOf(m_walk.piece));
    });
    b.LayoutSubDetail->setAfterPrint([this](Band &, bool) { m_walk.current = m_walk.next; });
    b.LayoutFooter->setBeforePrint(refuse);
    b.LayoutFooter->setAfterPrint([this](Band &, bool) { m_walk.finishLayout(*Optimization); });

    auto cutTableOn = [this] { return layoutSectionsOn() && HasFlags(Options(), optCutTable); };
    b.QRTraversiGroup->setBeforePrint([cutTableOn](Band &, bool &print) { print = cutTableOn(); });
    b.QRTraversiSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) { more = m_cut.more(); });
    b.QRTraversiSubDetail->setBeforePrint([this, cutTableOn](Band &, bool &print) {
        print = cutTableOn();
        m_cut.takeRow();
    });
    b.QRTraversiSubDetail->setAfterPrint([this](Band &, bool) { ++m_cut.row; });
    b.TraversiFooter->setBeforePrint(refuse);
    b.TraversiFooter->setAfterPrint([this](Band &, bool) {
        m_cut.clear();
        if (m_walk.layout)
            m_cut.prepare(m_walk.layout);
    });

    b.TwoSheetsSubDetail->setBeforePrint([this](Band &sender, bool &print) {
        const std::int32_t o = Options();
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
        sectionStarts(sender, print);
        if (print)
            m_headerTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
    });
    b.TwoSheetsSubDetail->setAfterPrint([this](Band &, bool) {
        m_walk.layout = Optimization->Next();
        ++m_walk.layoutPos;
    });
}
