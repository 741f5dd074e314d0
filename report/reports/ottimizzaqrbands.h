#pragma once
// The bands and the controls of the full optimisation report that its handlers touch
// (private to ottimizzaqr*.cpp).
#include "report/reports/ottimizzaqr.h"

#include <QList>

struct TOttimizzaQR::Bands {
    reporting::SubDetail *RiepSubDetail = nullptr;
    reporting::Band *RiepHeader = nullptr;
    reporting::ChildBand *RiepHeaderChildBand = nullptr;
    reporting::GroupBand *RiepGroup = nullptr;
    reporting::Band *RiepFooter = nullptr;

    reporting::SubDetail *PezziSubDetail = nullptr;
    reporting::Band *PezziHeader = nullptr;
    reporting::GroupBand *PezziGroup = nullptr;
    reporting::Band *PezziFooter = nullptr;

    reporting::SubDetail *PianiSubDetail = nullptr;
    reporting::Band *PianiHeader = nullptr;
    reporting::GroupBand *PianiGroup = nullptr;
    reporting::Band *PianiFooter = nullptr;

    reporting::SubDetail *PreLayoutListSubdetail = nullptr;
    reporting::SubDetail *LayoutListSubDetail = nullptr;
    reporting::SubDetail *LayoutSubDetail = nullptr;
    reporting::GroupBand *LayoutGroup = nullptr;
    reporting::Band *LayoutFooter = nullptr;
    reporting::SubDetail *QRTraversiSubDetail = nullptr;
    reporting::GroupBand *QRTraversiGroup = nullptr;
    reporting::Band *TraversiFooter = nullptr;
    reporting::SubDetail *QRSubDetail1 = nullptr;
    reporting::SubDetail *TwoSheetsSubDetail = nullptr;

    reporting::Label *PrezzoQRLab = nullptr;
    reporting::Label *PrezzoValQRLab = nullptr;
    reporting::Label *RifiloX = nullptr;
    reporting::Label *RifiloY = nullptr;

    // Bottom lines of the column headers, moved when the extra columns are left out.
    reporting::Shape *PezziGroupLine = nullptr;
    reporting::Shape *LayoutGroupLine = nullptr;

    // Extra columns (captions and values) and the grinding ones that MolY chooses.
    QList<reporting::ReportControl *> pieceExtras;
    QList<reporting::ReportControl *> pieceGrindTotal;  ///< "MOLATURA" caption and value
    QList<reporting::ReportControl *> pieceGrindSides;  ///< "MX1" to "MY2" captions and values
    QList<reporting::ReportControl *> layoutExtras;
    QList<reporting::ReportControl *> layoutGrindTotal;
    QList<reporting::ReportControl *> layoutGrindSides;
};
