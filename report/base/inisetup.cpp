/*
 * Loads the setup file into an IniSetupRec, stores the current printer back into that file, and
 * keeps the folder the setup is read from. ReadIniSetup loads one section at a time into a
 * WorkList, a private copy of its name=value lines. It turns keys into strings, integers, reals
 * and bits of the section words; malformed numbers keep a fallback and are logged. Defaults put
 * into a WorkList never reach the file. Editor flags go separately through ApplyEditorFlags into
 * global setters and gIniSetup. GetSetupPath falls back to the executable's folder when no folder
 * was set.
 */
#include "report/base/inisetup.h"
#include "report/base/logging.h"

#include "report/base/fileutils.h"
#include "report/base/xelsetup.h"
#include "report/base/xelstrutils.h"

#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>


// ApplyEditorFlags writes EdViewMode here directly, and SetCurrentPrinter writes the printer only
// after a successful save.
IniSetupRec gIniSetup;
// Holds GenGen/FileConfigurazione, or "config.ini" when that key is empty. It is set only when
// ReadIniSetup reaches that step.
QString gFileConfigurazione;

namespace {

// The folder set by SetSetupPath, or the one derived from the executable on first use. Blank means
// it is not yet known.
QString gSetupPath;

// A section loaded into a work list of "name=value" lines, as the reader sees it.
class WorkList {
public:
    // The section is read once, here. Later lookups and putDefault work only on this copy.
    WorkList(TXelSetup &file, const QString &section) : m_section(section)
    {
        file.ReadSection(section, m_lines);
    }

    /// The value of the first line of that name (ignoring case); empty when absent.
    QString value(const QString &name) const
    {
        const qsizetype i = indexOf(name);
        // The value is everything after the first "=", so "Key=a=b" gives "a=b".
        return i < 0 ? QString() : m_lines[i].mid(m_lines[i].indexOf(u'=') + 1);
    }
    // A key with an empty value counts as absent.
    bool present(const QString &name) const { return !value(name).isEmpty(); }
    /// Puts name=value into the list when name is absent (the file is not touched).
    void putDefault(const QString &name, const QString &v)
    {
        if (indexOf(name) < 0)
            m_lines.append(name + u'=' + v);
    }
    bool isTrue(const QString &name) const
    {
        return value(name).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    bool isFalse(const QString &name) const
    {
        return value(name).compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    }
    bool isUpperTrue(const QString &name) const { return value(name).toUpper() == QLatin1String("TRUE"); }

    /// The key's integer; a malformed one keeps fallback and is logged.
    int integer(const QString &name, int fallback) const
    {
        int n = fallback;
        const QString v = value(name);
        // StrToIntOK refuses blank text, so an absent key is also logged and gives fallback.
        // Callers avoid that warning with present() or putDefault.
        if (!StrToIntOK(v, n)) {
            qCWarning(lcBase).noquote()
                << QStringLiteral("%1/%2: \"%3\" is not an integer; %4 kept").arg(m_section, name, v).arg(fallback);
            return fallback;
        }
        return n;
    }
    /// As integer() for reals written with "," or ".".
    double real(const QString &name, double fallback) const
    {
        bool ok = true;
        // An absent key yields empty text, which StrToFloatAnySep reads as 0 with ok true. For a
        // missing key real() therefore returns 0, not fallback.
        const double d = StrToFloatAnySep(value(name), &ok);
        if (!ok) {
            qCWarning(lcBase).noquote()
                << QStringLiteral("%1/%2: \"%3\" is not a number; %4 kept").arg(m_section, name, value(name)).arg(fallback);
            return fallback;
        }
        return d;
    }

private:
    qsizetype indexOf(const QString &name) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const QString &line = m_lines[i];
            const qsizetype eq = line.indexOf(u'=');
            // The name part is compared untrimmed and a line without "=" never matches, so "
            // Key=1" is not found for "Key".
            if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QString m_section;
    QStringList m_lines;
};

struct KeyBit {
    const char *key;
    uint32_t bit;
};

// Bits are only ORed in and never cleared, so the word has to be zeroed beforehand; ReadIniSetup
// does that for every section word at its start.
void setBits(const WorkList &list, const KeyBit *rows, std::size_t count, uint32_t &word)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (list.isTrue(QLatin1String(rows[i].key)))
            word |= rows[i].bit;
    }
}

QString corlithFolder(int32_t (*getter)(char *, int32_t))
{
    return corlith::text([getter](char *b, int32_t n) { return getter(b, n); });
}

// Plain integer conversion of an editor flag; malformed or absent gives fallback.
int flagValue(TXelFileSetup &file, const char *key, int fallback)
{
    int n = fallback;
    const QString v = file.ReadString(QStringLiteral("EditorFlags"), QLatin1String(key), QString());
    return StrToIntOK(v, n) ? n : fallback;
}

} // namespace

QString GetSetupPath()
{
    if (gSetupPath.trimmed().isEmpty()) {
        // The executable's path comes from the /proc/self/exe link and is cut after its last
        // slash, so "/opt/app/bin/run" gives "/opt/app/bin/".
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        gSetupPath = exe.left(exe.lastIndexOf(u'/') + 1);
    }
    return AddBackslash(gSetupPath);
}

void SetSetupPath(const QString &folder)
{
    gSetupPath = AddBackslash(folder);
}

void ApplyEditorFlags(TXelFileSetup &file)
{
    // An absent or malformed flag defaults to 1 for FlagPzDesc and FlagTipoQuote, to the current
    // value for EdViewMode, and to 0 for the rest. FlagAsta is read as text: only "true", in any
    // case, gives 1.
    SetFlagPzDesc(flagValue(file, "FlagPzDesc", 1));
    SetFlagQuote(flagValue(file, "FlagQuote", 0));
    SetFlagTipoQuote(flagValue(file, "FlagTipoQuote", 1));
    SetFlagAsta(file.ReadString(QStringLiteral("EditorFlags"), QStringLiteral("FlagAsta"), QString())
                        .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    SetFlagDimensionePezzo(flagValue(file, "FlagDimensionePezzo", 0));
    gIniSetup.EdViewMode = flagValue(file, "EdViewMode", gIniSetup.EdViewMode);
    SetFlagResiduoType(flagValue(file, "FlagResiduoType", 0));
}

bool ReadIniSetup(const QString &fileName, IniSetupRec &r)
{
    TXelVelmoraIniFile file(fileName);
    // The bit words are cleared because every later step only sets bits. LoadSoftware starts at 1
    // for when its key is absent.
    r.GenOrd = r.GenMat = r.GenMag = r.GenOtt = r.GenSys = r.GenCan = 0;
    r.LoadSoftware = 1;

    {
        const WorkList gen(file, QStringLiteral("GenGen"));
        r.Utente = gen.value(QStringLiteral("Utente"));
        // Returning true stops early: an empty Utente, Lingua or UMDef leaves every later field as
        // it was. false is returned only after all sections are read.
        if (r.Utente.isEmpty())
            return true;
        r.Lingua = gen.value(QStringLiteral("Lingua"));
        if (r.Lingua.isEmpty())
            return true;
        r.LinguaPath = corlithFolder(GetLinguaPathFull);
        r.ImportPath = corlithFolder(GetImportPathFull);
        r.ExportPath = corlithFolder(GetExportPathFull);
        r.LWOutPath = corlithFolder(GetLWOutPathFull);
        r.LabelOutFileName = gen.value(QStringLiteral("LabelOutFileName"));
        // Guarding with present() makes an absent key give the default without a warning. A
        // malformed value that is present still falls back to 2 and is logged.
        r.LabelOutVersion = gen.present(QStringLiteral("LabelOutVersion"))
                                ? gen.integer(QStringLiteral("LabelOutVersion"), 2) : 2;
        r.ExternShapePostPPath = corlithFolder(GetExternShapePostPPathFull);
        if (gen.present(QStringLiteral("LoadSoftware")))
            r.LoadSoftware = gen.integer(QStringLiteral("LoadSoftware"), r.LoadSoftware);
        if (gen.present(QStringLiteral("LabelPrintUM")))
            r.LabelPrintUM = gen.integer(QStringLiteral("LabelPrintUM"), r.LabelPrintUM);
        if (gen.present(QStringLiteral("LabelPrintMol")))
            r.LabelPrintMol = gen.integer(QStringLiteral("LabelPrintMol"), r.LabelPrintMol);
        r.DefaultExportShapeFormat = 2;
        if (gen.present(QStringLiteral("DefaultExportShapeFormat")))
            r.DefaultExportShapeFormat = gen.integer(QStringLiteral("DefaultExportShapeFormat"), 2);
        r.ShowParam = gen.isTrue(QStringLiteral("ShowParam"));
        r.CurrentPrinter = gen.value(QStringLiteral("CurrentPrinter"));
        // CurrentRack stays -1 unless the key holds a valid integer, since StrToIntOK leaves it
        // untouched on failure. PedalPort likewise keeps its prior value, and neither is logged.
        r.CurrentRack = -1;
        StrToIntOK(gen.value(QStringLiteral("CurrentRack")), r.CurrentRack);
        r.UMDef = gen.value(QStringLiteral("UMDef"));
        if (r.UMDef.isEmpty())
            return true;
        StrToIntOK(gen.value(QStringLiteral("PedalPort")), r.PedalPort);
        gFileConfigurazione = gen.value(QStringLiteral("FileConfigurazione"));
        if (gFileConfigurazione.isEmpty())
            gFileConfigurazione = QStringLiteral("config.ini");
        r.TollAngleGradi = gen.present(QStringLiteral("TollAngleGradi"))
                               ? gen.real(QStringLiteral("TollAngleGradi"), 0) : 0;
        // This GenSys bit comes from GenGen, before the GenSys section adds its own bits.
        if (gen.isTrue(QStringLiteral("ElabLastTravLastElab")))
            r.GenSys |= IniBits::ElabLastTravLastElab;
    }
    {
        WorkList ord(file, QStringLiteral("GenOrd"));
        static constexpr KeyBit bits[] = {
            {"Shape", 1}, {"MolX", 2}, {"MolY", 4}, {"Rotaz", 8}, {"Exceed", 512},
            {"Cliente", 32}, {"Ordine", 64}, {"Cavall", 128}, {"Note", 256},
            {"PriorOrd", 1024}, {"PreferOrd", 2048}, {"DistLis", 16384}, {"TesPie", 32768},
            {"PzStd", 4096}, {"Etich", 16}, {"ImpExp", 8192}, {"Foro", 65536},
            {"IdPzLikeOrderLine", 131072}, {"BlockImportDupOrd", 262144},
            {"IgnoreImportDupOrd", 524288},
        };
        // Each listed key holding "true", in any case, ORs its value into GenOrd. The three keys
        // that follow are tested upper-cased and use named IniBits values.
        setBits(ord, bits, std::size(bits), r.GenOrd);
        if (ord.isUpperTrue(QStringLiteral("FixDescmatOnDuplicate")))
            r.GenOrd |= IniBits::FixDescmatOnDuplicate;
        if (ord.isUpperTrue(QStringLiteral("AutoContract")))
            r.GenOrd |= IniBits::AutoContract;
        if (ord.isUpperTrue(QStringLiteral("GrindRotation")))
            r.GenOrd |= IniBits::GrindRotation;
        r.OrderDigits = ord.present(QStringLiteral("OrderDigits")) ? ord.integer(QStringLiteral("OrderDigits"), 6) : 6;
        // putDefault makes an absent RackType read as "0", so integer() finds a value and logs
        // nothing. A malformed value still falls back to 0 with a warning.
        ord.putDefault(QStringLiteral("RackType"), QStringLiteral("0"));
        r.RackType = ord.integer(QStringLiteral("RackType"), 0);
        // The same step for ArrotMisure with 40; without it, real() would give 0 for an absent
        // key.
        ord.putDefault(QStringLiteral("ArrotMisure"), QStringLiteral("40"));
        r.ArrotMisure = ord.real(QStringLiteral("ArrotMisure"), 40);
        // AutoRefreshQuery is on only for the exact text "-1".
        r.AutoRefreshQuery = ord.value(QStringLiteral("AutoRefreshQuery")) == QLatin1String("-1");
        r.DeliveryDays = -1;
        const QString days = ord.value(QStringLiteral("DeliveryDays"));
        static const QRegularExpression numeric(
            QStringLiteral(R"(^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$)"));
        // Only text shaped like a number is converted. A real such as "3.5" passes the pattern,
        // then fails StrToIntOK, is logged and gives -1; any other text gives -1 silently.
        if (numeric.match(days).hasMatch())
            r.DeliveryDays = ord.integer(QStringLiteral("DeliveryDays"), -1);
    }
    {
        const WorkList mat(file, QStringLiteral("GenMat"));
        static constexpr KeyBit bits[] = {
            {"ClasMat", 1}, {"TipoMat", 2}, {"RackMagaz", 4}, {"PesoSpec", 8},
            {"Datacar", 16}, {"PriorMat", 32}, {"PreferMat", 64}, {"GestOff", 128},
        };
        setBits(mat, bits, std::size(bits), r.GenMat);
    }
    {
        const WorkList mag(file, QStringLiteral("GenMag"));
        static constexpr KeyBit bits[] = {
            {"GenCom", 1}, {"Carico", 2}, {"UnLoadOffCut", 4}, {"UnLoadPzStd", 8},
            {"UnLoadSheet", 16}, {"LoadOffCut", 32},
        };
        setBits(mag, bits, std::size(bits), r.GenMag);
    }
    {
        WorkList ott(file, QStringLiteral("GenOtt"));
        static constexpr KeyBit bits[] = {
            {"Compat", 1}, {"Utensil", 2}, {"Rack", 4}, {"CompatVC", 32},
            {"OrdinaCli", 64}, {"MaxFormati", 128}, {"OldCom", 256},
        };
        setBits(ott, bits, std::size(bits), r.GenOtt);
        // OptOrdElab gets "0" when absent, for the same reason as RackType.
        ott.putDefault(QStringLiteral("OptOrdElab"), QStringLiteral("0"));
        r.OptOrdElab = ott.integer(QStringLiteral("OptOrdElab"), 0);
    }
    {
        const WorkList opt(file, QStringLiteral("OPTIONDAT"));
        const QString fallback = QStringLiteral("200.0 mm");
        // Both limits stay texts with their unit. An absent or empty key gives "200.0 mm".
        r.X_MAX_EXIT_TRAV = opt.present(QStringLiteral("X_MAX_EXIT_TRAV")) ? opt.value(QStringLiteral("X_MAX_EXIT_TRAV")) : fallback;
        r.Y_MAX_EXIT_TRAV = opt.present(QStringLiteral("Y_MAX_EXIT_TRAV")) ? opt.value(QStringLiteral("Y_MAX_EXIT_TRAV")) : fallback;
    }
    {
        const WorkList ed(file, QStringLiteral("EditorFlags"));
        // Each of these three fields keeps its prior value when its key is absent.
        if (ed.present(QStringLiteral("FlagUMOrig")))
            r.FlagUMOrig = ed.integer(QStringLiteral("FlagUMOrig"), r.FlagUMOrig);
        if (ed.present(QStringLiteral("HideNavBar")))
            r.HideNavBar = ed.integer(QStringLiteral("HideNavBar"), r.HideNavBar);
        if (ed.present(QStringLiteral("HideMaskEdit")))
            r.HideMaskEdit = ed.integer(QStringLiteral("HideMaskEdit"), r.HideMaskEdit);
    }
    {
        const WorkList sys(file, QStringLiteral("GenSys"));
        static constexpr KeyBit bits[] = {
            {"Enter", 1}, {"Macro", 2}, {"LabelFile", 4}, {"CNCDaNote", 8},
            {"PRESERVESHAPENAME", 16}, {"AutoIncrShapeName", 512},
        };
        setBits(sys, bits, std::size(bits), r.GenSys);
        static constexpr KeyBit onByDefault[] = {
            {"EnableCalcToolpathOnExit", 64}, {"EnableDelPrimOnBox", 128}, {"EnableAutoTrimShape", 256},
        };
        // These bits are set unless the key says "false" in any case; an absent, empty or other
        // value sets them.
        for (const KeyBit &kb : onByDefault) {
            if (!sys.isFalse(QLatin1String(kb.key)))
                r.GenSys |= kb.bit;
        }
    }
    // ApplyEditorFlags reads EditorFlags straight from the file, not through a work list. It
    // writes global flags and gIniSetup instead of r.
    ApplyEditorFlags(file);
    {
        const WorkList can(file, QStringLiteral("GenCan"));
        if (can.isTrue(QStringLiteral("CanGenCom")))
            r.GenCan |= IniBits::CanGenCom;
    }
    return false;
}

bool SetCurrentPrinter(const QString &name)
{
    // velmora.ini is loaded fresh from the setup folder for this write. Any std::exception is
    // logged and gives false, and gIniSetup changes only after a successful save.
    try {
        TXelVelmoraIniFile file(GetSetupPath() + QStringLiteral("velmora.ini"));
        file.WriteString(QStringLiteral("GenGen"), QStringLiteral("CurrentPrinter"), name);
        // A failed save is a failure too, not a silent success.
        if (!file.Save())
            return false;
    } catch (const std::exception &e) {
        qCWarning(lcBase) << "current printer not stored:" << e.what();
        return false;
    }
    gIniSetup.CurrentPrinter = name;
    return true;
}

QString GetCurrentPrinter()
{
    return gIniSetup.CurrentPrinter;
}
