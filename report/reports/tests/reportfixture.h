#pragma once
// Settings folders, language files and jobs for the optimisation report tests.
#include "platform/corlith/jobdata.h"

#include <QString>
#include <QTemporaryDir>

namespace reporttest {

/// A settings folder with a "velmora.ini" naming the unit (GenGen/UMDef: "MM",
/// "INCH"...) and a language file of our own texts ("Italiano" or "English"), made
/// current for the support library and the language lookup for the fixture's life.
class SettingsFolder {
public:
    SettingsFolder(const QString &unit, const QString &language);
    ~SettingsFolder();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

/// A job with round figures: one sheet format of 3000 x 2000 mm (6 used of 8), pieces
/// of positions 1 to 3 (Required 10, 4 and 0), three layouts cut 2, 1 and 3 times (the
/// first with a cut tree of root, A { C }, B): position 1 is cut 4 + 0 + 6, position 2
/// 2 + 2 + 0.
corlith::JobData knownJob();

/// A job without sheet formats, pieces or layouts.
corlith::JobData emptyJob();

} // namespace reporttest
