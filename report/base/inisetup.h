#pragma once
// The settings folder and the global settings record read from "velmora.ini".
#include <QString>

#include <cstdint>

class TXelFileSetup;

/// The global settings record; field names are the keys that feed them.
struct IniSetupRec {
    QString Utente;
    QString Lingua;
    QString LinguaPath;
    QString ImportPath;
    QString ExportPath;
    QString LWOutPath;
    QString LabelOutFileName;
    int32_t LabelOutVersion = 0;
    int32_t DefaultExportShapeFormat = 0;
    QString CurrentPrinter;
    int32_t CurrentRack = 0;
    QString UMDef;
    uint32_t GenOrd = 0;
    uint32_t GenMat = 0;
    uint32_t GenMag = 0;
    uint32_t GenOtt = 0;
    uint32_t GenSys = 0;
    int32_t EdViewMode = 0;
    uint32_t GenCan = 0;
    QString ExternShapePostPPath;
    bool ShowParam = false;
    int32_t OrderDigits = 0;
    int32_t PedalPort = 0;
    bool AutoRefreshQuery = false;
    int32_t OptOrdElab = 0;
    int32_t RackType = 0;
    double ArrotMisure = 0;
    double TollAngleGradi = 0;
    QString X_MAX_EXIT_TRAV;
    QString Y_MAX_EXIT_TRAV;
    int32_t LoadSoftware = 0;
    int32_t LabelPrintUM = 0;
    int32_t LabelPrintMol = 0;
    int32_t FlagUMOrig = 0;
    int32_t HideNavBar = 0;
    int32_t HideMaskEdit = 0;
    int32_t DeliveryDays = 0;
};

/// The one settings record, filled at start-up.
extern IniSetupRec gIniSetup;
/// The configuration file name (GenGen/FileConfigurazione, "config.ini" when empty).
extern QString gFileConfigurazione;

/// The settings folder with a trailing separator; the host program's folder when unset.
QString GetSetupPath();
/// Sets the settings folder (a separator is added when missing).
void SetSetupPath(const QString &folder);

/// Reads the file into the record. Answers true when it stopped early because
/// GenGen/Utente, GenGen/Lingua or GenGen/UMDef is empty, else false. Never raises:
/// a malformed number keeps its default (logged) and the read goes on.
bool ReadIniSetup(const QString &fileName, IniSetupRec &record);
/// Reads section "EditorFlags" and hands the editor flags to the support library.
void ApplyEditorFlags(TXelFileSetup &file);
/// Writes GenGen/CurrentPrinter of the settings folder's "velmora.ini" and the record;
/// false (record unchanged) when that fails.
bool SetCurrentPrinter(const QString &name);
/// gIniSetup.CurrentPrinter.
QString GetCurrentPrinter();

/// Bits of the flag words, named after their keys.
namespace IniBits {
// GenOrd
constexpr uint32_t Shape = 1, MolX = 2, MolY = 4, Rotaz = 8, Etich = 16, Cliente = 32,
                   Ordine = 64, Cavall = 128, Note = 256, Exceed = 512, PriorOrd = 1024,
                   PreferOrd = 2048, PzStd = 4096, ImpExp = 8192, DistLis = 16384,
                   TesPie = 32768, Foro = 65536, IdPzLikeOrderLine = 131072,
                   BlockImportDupOrd = 262144, IgnoreImportDupOrd = 524288,
                   FixDescmatOnDuplicate = 524288, AutoContract = 1048576,
                   GrindRotation = 2097152;
// GenSys
constexpr uint32_t Enter = 1, Macro = 2, LabelFile = 4, CNCDaNote = 8,
                   PRESERVESHAPENAME = 16, EnableCalcToolpathOnExit = 64,
                   EnableDelPrimOnBox = 128, EnableAutoTrimShape = 256,
                   AutoIncrShapeName = 512, ElabLastTravLastElab = 2048;
// GenCan
constexpr uint32_t CanGenCom = 4;
} // namespace IniBits
