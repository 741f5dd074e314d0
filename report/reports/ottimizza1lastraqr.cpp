/*
 * Drives the one-sheet report through its band handlers. BaseQRBeforePrint takes the root's
 * current job, saves the host's counters, activates the drawing cursor and places Optimization on
 * the first layout of the range. The detail band repeats while that cursor is active, not past the
 * end and below LastLayout. For each layout the volumes sub-detail walks placement groups through
 * m_walk, its footer hands the cursor to finishLayout, and the cut table is refilled from the
 * walk's layout. Value labels take their text from maps keyed by caption, and after the run the
 * counters are restored and both cursors closed.
 */
#include "report/reports/ottimizza1lastraqr.h"

#include "report/reports/ottimizzasummary.h"
#include "report/reports/positiongroups.h"

#include "report/base/enumtexts.h"
#include "report/base/fileutils.h"
#include "report/base/flags.h"
#include "report/base/inisetup.h"
#include "report/base/umlib.h"
#include "report/base/xelsetup.h"
#include "report/base/xelstrutils.h"

using reporting::Band;

namespace {

// Formats into a fresh string in the default unit.
QString weightText(double value)
{
    QString text;
    FormatWeightUM(GetDefaultUM(), text, value);
    return text;
}

} // namespace

TOttimizza1LastraQR::TOttimizza1LastraQR(QObject *parent) : TBaseQR(parent)
{
    loadOwnForm(staticMetaObject);
    Optimization = component<TOptimization>("Optimization");
    QRXOptimization = component<TQRXOptimization>("QRXOptimization");
    VolumiSubDetail = component<reporting::SubDetail>("VolumiSubDetail");
    VolumiGroup = component<reporting::GroupBand>("VolumiGroup");
    VolumiFooter = component<Band>("VolumiFooter");
    TagliSubDetail = component<reporting::SubDetail>("TagliSubDetail");
    TagliGroup = component<reporting::GroupBand>("TagliGroup");
    TagliFooter = component<Band>("TagliFooter");
}

namespace {

void printText(const optreport::TextMap &texts, QObject *sender, QString &value)
{
    // Only labels get a value, the map's entry under their caption; other senders leave value
    // unchanged.
    if (auto *label = qobject_cast<reporting::Label *>(sender))
        value = texts.value(label->caption());
}

} // namespace

void TOttimizza1LastraQR::DetailTextPrint(QObject *sender, QString &value) { printText(m_detailTexts, sender, value); }
void TOttimizza1LastraQR::LineTextPrint(QObject *sender, QString &value) { printText(m_lineTexts, sender, value); }

void TOttimizza1LastraQR::CutCellPrint(QObject *sender, QString &value)
{
    value = m_cut.cellOf(sender->objectName());
}

void TOttimizza1LastraQR::DetailBandBeforePrint(QObject *sender, bool &print)
{
    // The base decides printing first; the texts are rebuilt only when the band prints, for the
    // current job and sheet.
    TBaseQR::DetailBandBeforePrint(sender, print);
    if (print) {
        m_detailTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
        const int um = GetDefaultUM();
        // Lets the DataComPrint caption print the map's DatacomPrint text.
        m_detailTexts.insert(QStringLiteral("DataComPrint"), m_detailTexts.value(QStringLiteral("DatacomPrint")));
        m_detailTexts.insert(QStringLiteral("SpesMatPrint"), optreport::lengthText(um, m_job.thicknessFirst()));
        m_detailTexts.insert(QStringLiteral("SpesSecPrint"), optreport::lengthText(um, m_job.thicknessSecond()));
        m_detailTexts.insert(QStringLiteral("SpesPlasPrint"), optreport::lengthText(um, m_job.thicknessInterlayer()));
        // The specific weight is divided by 10 before formatting.
        m_detailTexts.insert(QStringLiteral("PesoComPrint"), weightText(m_job.specificWeight() / 10));
        m_detailTexts.insert(QStringLiteral("UMLinearPrint"), GetUMLinearText(um));
    }
}

void TOttimizza1LastraQR::VolumiGroupBeforePrint(QObject *, bool &print)
{
    print = piecesOn();
}

void TOttimizza1LastraQR::VolumiSubDetailNeedData(QObject *, bool &more)
{
    more = bool(m_walk.current);
}

void TOttimizza1LastraQR::VolumiSubDetailBeforePrint(QObject *, bool &print)
{
    // nextGroup runs and the piece is stored even when piece lines are hidden, so the walk
    // advances the same either way.
    print = piecesOn();
    m_walk.nextGroup();
    if (!m_walk.current) {
        print = false;
        return;
    }
    const PieceRec piece = m_walk.piece = m_walk.current.piece();
    if (print) {
        m_lineTexts = optreport::layoutPieceLineTexts(piece, m_walk.groupCount, m_walk.placedOf(piece));
        m_lineTexts.insert(QStringLiteral("DimXVolPrint"), optreport::lengthText(piece.unit(), piece.dimX()));
        m_lineTexts.insert(QStringLiteral("DimYVolPrint"), optreport::lengthText(piece.unit(), piece.dimY()));
        m_lineTexts.insert(QStringLiteral("RackVolPrint"), piece.rack());
    }
}

void TOttimizza1LastraQR::VolumiSubDetailAfterPrint(QObject *, bool)
{
    // The next NeedData stops once this moves to a null placement.
    m_walk.current = m_walk.next;
}

void TOttimizza1LastraQR::VolumiFooterBeforePrint(QObject *, bool &print)
{
    print = piecesOn();
}

void TOttimizza1LastraQR::VolumiFooterAfterPrint(QObject *, bool)
{
    // Once per layout, whether the piece lines printed or not.
    m_walk.finishLayout(*Optimization);
}

void TOttimizza1LastraQR::TagliGroupBeforePrint(QObject *, bool &print)
{
    print = cutsOn();
}

void TOttimizza1LastraQR::TagliSubDetailNeedData(QObject *, bool &more)
{
    more = m_cut.more();
}

void TOttimizza1LastraQR::TagliSubDetailBeforePrint(QObject *, bool &print)
{
    print = cutsOn();
    // The row is taken even when the table is hidden, and AfterPrint advances it.
    m_cut.takeRow();
}

void TOttimizza1LastraQR::TagliSubDetailAfterPrint(QObject *, bool)
{
    ++m_cut.row;
}

void TOttimizza1LastraQR::TagliFooterBeforePrint(QObject *, bool &print)
{
    print = cutsOn();
}

void TOttimizza1LastraQR::TagliFooterAfterPrint(QObject *, bool)
{
    // The cursor is emptied and refilled from the walk's layout; with none left it stays empty.
    m_cut.clear();
    if (m_walk.layout)
        m_cut.prepare(m_walk.layout);
}

void TOttimizza1LastraQR::BaseQRBeforePrint(QObject *, bool &)
{
    SetLangFonts();
    if (isPreviewing())
        setPreviewPrintEnabled(false);
    m_job = mainRec().currentJob();
    m_savedCounters = optreport::SavedCounters(m_job);
    // These starting positions are overwritten below once the range is applied.
    m_curSheet = m_job.firstSheet();
    m_walk.piece = m_job.firstPiece();
    m_walk.layout = m_job.firstLayout();
    m_walk.current = m_walk.layout.firstPlacement();
    TXelVelmoraIniFile ini(AddBackslash(GetSetupPath()) + QStringLiteral("velmora.ini"));
    ApplyEditorFlags(ini);
    m_sectionPrinted = false;

    QRXOptimization->SetActive(true);
    // The counters start from what the layouts before the range cut (see the full report).
    m_walk.prepareCounters(m_job, m_firstLayout);
    // FirstLayout counts from 1 and Item from 0: FirstLayout 3 gives Item 2.
    Optimization->SetItem(m_firstLayout - 1);
    m_walk.layout = Optimization->Element();
    // Piece lines start from the detail band's after-print.
    m_walk.current = PlacementRec();
    m_walk.layoutPos = 1;
    m_walk.layoutBlock = 1;
    m_cut.prepare(m_walk.layout);
}

void TOttimizza1LastraQR::QuickRepNeedData(QObject *, bool &more)
{
    // LastLayout 5 keeps the band going while Item is below 5, so index 4, the fifth layout, is
    // the last printed.
    more = Optimization->Active() && !Optimization->PastEnd() && Optimization->Item() < m_lastLayout;
}

void TOttimizza1LastraQR::DetailBandAfterPrint(QObject *, bool)
{
    m_walk.startPlacements();
}

void TOttimizza1LastraQR::BaseQRAfterPriontOrPreview(QObject *)
{
    // Deactivating Optimization with UseInMemory off also frees the root's current job (see
    // TOptimization::Clear).
    m_savedCounters.restore();
    if (QRXOptimization)
        QRXOptimization->SetActive(false);
    if (Optimization)
        Optimization->SetActive(false);
}
