// frmEXC: controls, menus, start-up, texts of the current language, recent workbooks.
#include "importer/window/frmexc.h"

#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/texttable.h"
#include "importer/window/logging.h"
#include "importer/window/programsettings.h"
#include "platform/system/prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gridwell {

namespace {
// Hands back the same pointer it was given, so each control can be created, given its object name
// and stored in its member in one statement.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

frmEXC::frmEXC(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmEXC"));
    // The order matters: connectCommands finds the menu actions by object name, so buildMenus must
    // have run first. Form_Load fills the recent-file entries through m_lastFile and m_exitAction
    // and sets texts through ApplyTexts, so it needs both the controls and the menus in place.
    buildControls();
    buildMenus();
    connectCommands();
    Form_Load();
}

// Every control, menu and recent-file action has this window as an ancestor in Qt's object tree
// and is deleted with it; m_lastFile and the other pointer members only refer to them.
frmEXC::~frmEXC() = default;

void frmEXC::buildControls()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    // The three frames share one vertical splitter, so the user can trade height between the
    // sheet, the field grid and the export list.
    auto *splitter = new QSplitter(Qt::Vertical, central);
    layout->addWidget(splitter);

    frameExcel = named(new QGroupBox(splitter), "frameExcel");
    auto *excelLayout = new QGridLayout(frameExcel);
    lstViewExcel = named(new QTreeWidget(frameExcel), "lstViewExcel");
    lstViewExcel->setRootIsDecorated(false);
    lstViewExcel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstViewExcel->setUniformRowHeights(true);
    // Starts with no columns; ApplyTexts labels only the header sections that already exist,
    // checking each index against the header's column count.
    lstViewExcel->setColumnCount(0);
    // Without sorting a header ignores clicks unless told otherwise; column 1's header
    // reverses the ticks of the selected rows.
    lstViewExcel->header()->setSectionsClickable(true);
    cmdLoadExcel = named(new QPushButton(frameExcel), "cmdLoadExcel");
    lbl_R1 = named(new QLabel(frameExcel), "lbl_R1");
    lblR = named(new QLabel(frameExcel), "lblR");
    lbl_C1 = named(new QLabel(frameExcel), "lbl_C1");
    lblC = named(new QLabel(frameExcel), "lblC");
    // The list spans all six grid columns of row 0, and the load button and four labels sit
    // beneath it in row 1.
    excelLayout->addWidget(lstViewExcel, 0, 0, 1, 6);
    excelLayout->addWidget(cmdLoadExcel, 1, 0);
    excelLayout->addWidget(lbl_R1, 1, 1);
    excelLayout->addWidget(lblR, 1, 2);
    excelLayout->addWidget(lbl_C1, 1, 3);
    excelLayout->addWidget(lblC, 1, 4);

    frameFields = named(new QGroupBox(splitter), "frameFields");
    auto *fieldsLayout = new QGridLayout(frameFields);
    lstViewFields = named(new QTreeWidget(frameFields), "lstViewFields");
    lstViewFields->setRootIsDecorated(false);
    lstViewFields->setColumnCount(6);
    // Mouse tracking lets MouseMove reach eventFilter with no button held, which keeps
    // m_gridMouseX current; ShowColumnEditor uses it to tell which column was double-clicked.
    lstViewFields->viewport()->setMouseTracking(true);
    lstViewFields->viewport()->installEventFilter(this);
    // Twips of the designed widths at 15 twips a pixel.
    const int widths[] = {2470, 3000, 3353, 4322, 3440, 706};
    // Integer division truncates: 2470 / 15 gives 164 pixels for column 0, and 706 / 15 gives 47
    // for the last column.
    for (int c = 0; c < 6; ++c)
        lstViewFields->setColumnWidth(c, widths[c] / 15);
    QPalette gridPalette = lstViewFields->palette();
    gridPalette.setColor(QPalette::Base, QColor(64, 64, 64));
    gridPalette.setColor(QPalette::Text, QColor(192, 192, 192));
    lstViewFields->setPalette(gridPalette);
    // CmbEdit is a child of the grid's viewport, so its geometry uses the same viewport
    // coordinates that ShowColumnEditor takes from sectionViewportPosition and visualItemRect; it
    // stays hidden until a double-click on column 0 opens it.
    CmbEdit = named(new QComboBox(lstViewFields->viewport()), "CmbEdit");
    CmbEdit->hide();
    CmbEdit->move(0, 0);
    // Through the filter, Enter commits, Escape cancels and a loss of focus closes the editor.
    CmbEdit->installEventFilter(this);
    fieldsLayout->addWidget(lstViewFields, 0, 0, 8, 1);

    auto *panel = new QWidget(frameFields);
    auto *side = new QGridLayout(panel);
    lblFld = named(new QLabel(panel), "lblFld");
    // The "tag" property holds the number of the field shown in the side panel, as a string, and
    // "0" means none. ShowField(0), stepField, ApplyListColumn and ApplyFixedValue read it back
    // with toInt.
    lblFld->setProperty("tag", QStringLiteral("0"));
    lstCol = named(new QListWidget(panel), "lstCol");
    txtCol = named(new QLineEdit(panel), "txtCol");
    // Through the filter, Enter in txtCol applies the column just as cmdCol does.
    txtCol->installEventFilter(this);
    cmdCol = named(new QPushButton(panel), "cmdCol");
    chkJoin = named(new QCheckBox(panel), "chkJoin");
    lblChkJoin = named(new QLabel(panel), "lblChkJoin");
    // Visible only while join mode is on; ApplyJoinMode switches it.
    lblAdd = named(new QLabel(QStringLiteral("[ + ]"), panel), "lblAdd");
    cmbSepa = named(new QComboBox(panel), "cmbSepa");
    lblSepa = named(new QLabel(panel), "lblSepa");
    cmbVal = named(new QComboBox(panel), "cmbVal");
    cmbVal->setEditable(true);
    // Editable so a value can be typed, but NoInsert keeps typed values out of the list;
    // ApplyFixedValue reads currentText instead.
    cmbVal->setInsertPolicy(QComboBox::NoInsert);
    // Keys reach the box itself, which hands them to its line edit past any filter on
    // it; double-clicks land on the line edit under the mouse.
    cmbVal->installEventFilter(this);
    cmbVal->lineEdit()->installEventFilter(this);
    cmdVal = named(new QPushButton(panel), "cmdVal");
    cmdBack = named(new QPushButton(QStringLiteral("<"), panel), "cmdBack");
    cmdNext = named(new QPushButton(QStringLiteral(">"), panel), "cmdNext");
    cmdResetSchema = named(new QPushButton(panel), "cmdResetSchema");
    side->addWidget(cmdBack, 0, 0);
    side->addWidget(lblFld, 0, 1, 1, 2);
    side->addWidget(cmdNext, 0, 3);
    side->addWidget(lstCol, 1, 0, 1, 4);
    side->addWidget(txtCol, 2, 0, 1, 3);
    side->addWidget(cmdCol, 2, 3);
    side->addWidget(chkJoin, 3, 0);
    side->addWidget(lblChkJoin, 3, 1);
    side->addWidget(lblAdd, 3, 2);
    side->addWidget(lblSepa, 4, 0);
    side->addWidget(cmbSepa, 4, 1, 1, 3);
    side->addWidget(cmbVal, 5, 0, 1, 3);
    side->addWidget(cmdVal, 5, 3);
    side->addWidget(cmdResetSchema, 6, 0, 1, 4);
    fieldsLayout->addWidget(panel, 0, 1, 8, 1);

    frameExport = named(new QGroupBox(splitter), "frameExport");
    auto *exportLayout = new QGridLayout(frameExport);
    lstViewExport = named(new QTreeWidget(frameExport), "lstViewExport");
    lstViewExport->setRootIsDecorated(false);
    lstViewExport->setColumnCount(0);
    lblDescrImp = named(new QLabel(frameExport), "lblDescrImp");
    LblSavedOnFile = named(new QLabel(frameExport), "LblSavedOnFile");
    txtDescr = named(new QLineEdit(frameExport), "txtDescr");
    txtOnFileImport = named(new QLineEdit(frameExport), "txtOnFileImport");
    cmdClearImport = named(new QPushButton(frameExport), "cmdClearImport");
    cmdImportExcel = named(new QPushButton(frameExport), "cmdImportExcel");
    cmdSaveExport = named(new QPushButton(frameExport), "cmdSaveExport");
    cmdSaveExportWith = named(new QPushButton(frameExport), "cmdSaveExportWith");
    lbl_R2 = named(new QLabel(frameExport), "lbl_R2");
    lblFR = named(new QLabel(frameExport), "lblFR");
    lbl_C2 = named(new QLabel(frameExport), "lbl_C2");
    lblFC = named(new QLabel(frameExport), "lblFC");
    // Row 0 holds the two captions and row 1 their edit fields; row 2 holds the export list across
    // all eight columns; row 3 holds the four command buttons and four labels.
    exportLayout->addWidget(lblDescrImp, 0, 0, 1, 4);
    exportLayout->addWidget(LblSavedOnFile, 0, 4, 1, 4);
    exportLayout->addWidget(txtDescr, 1, 0, 1, 4);
    exportLayout->addWidget(txtOnFileImport, 1, 4, 1, 4);
    exportLayout->addWidget(lstViewExport, 2, 0, 1, 8);
    exportLayout->addWidget(cmdClearImport, 3, 0);
    exportLayout->addWidget(cmdImportExcel, 3, 1);
    exportLayout->addWidget(cmdSaveExport, 3, 2);
    exportLayout->addWidget(cmdSaveExportWith, 3, 3);
    exportLayout->addWidget(lbl_R2, 3, 4);
    exportLayout->addWidget(lblFR, 3, 5);
    exportLayout->addWidget(lbl_C2, 3, 6);
    exportLayout->addWidget(lblFC, 3, 7);
    setCentralWidget(central);
    resize(1100, 800);

    connect(lstViewExcel->header(), &QHeaderView::sectionClicked, this, &frmEXC::lstViewExcel_ColumnClick);
    // itemChanged fires for every change to an item, including those made while the sheet is
    // filled. Only column 0 changes made outside m_fillingSheet recolour the row.
    connect(lstViewExcel, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (column == 0 && !m_fillingSheet)
            recolourSheetRow(item);
    });
    // Field numbers start at 1, so the item's index is shifted up by one; keepSelection is true
    // because the click has already selected the row.
    connect(lstViewFields, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (lstViewFields->topLevelItemCount() > 0)
            ShowField(lstViewFields->indexOfTopLevelItem(item) + 1, true);
    });
    // A row of -1, as after the list is cleared, empties txtCol instead of reading a missing item.
    connect(lstCol, &QListWidget::currentRowChanged, this, [this](int row) {
        txtCol->setText(row >= 0 && lstCol->item(row) ? lstCol->item(row)->text() : QString());
    });
    // A double-click, the button and Enter in txtCol all end in ApplyListColumn.
    connect(lstCol, &QListWidget::itemDoubleClicked, this, [this] { ApplyListColumn(); });
    connect(cmdCol, &QPushButton::clicked, this, [this] { ApplyListColumn(); });
    connect(cmdVal, &QPushButton::clicked, this, [this] { ApplyFixedValue(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { stepField(-1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { stepField(1); });
    connect(chkJoin, &QCheckBox::toggled, this, [this] { chkJoin_Click(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so the selection
    // FillSeparatorList makes never writes the setting back through cmbSepa_Click.
    connect(cmbSepa, &QComboBox::activated, this, [this] { cmbSepa_Click(); });
    connect(cmdResetSchema, &QPushButton::clicked, this, [this] { cmdResetSchema_Click(); });
    connect(cmdLoadExcel, &QPushButton::clicked, this, [this] { MMLoadExcel_Click(); });
}

void frmEXC::buildMenus()
{
    // Each action starts without text; ApplyTexts later sets the text of most of them in the
    // current language, finding each one by the object name given here.
    auto action = [this](QMenu *menu, const char *name) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // ApplyTexts gives translated titles only to MConfig and MLang; this menu and the help menu
    // keep the titles set here.
    m_fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    m_fileMenu->setObjectName(QStringLiteral("Mfile"));
    connect(action(m_fileMenu, "MMLoadExcel"), &QAction::triggered, this, [this] { MMLoadExcel_Click(); });
    m_fileMenu->addSeparator()->setObjectName(QStringLiteral("MMSepa01"));
    // These four, like MMLoadConfig, MMEditCreateConfig, MMAbout and MMSeparators, are connected
    // by object name in connectCommands.
    action(m_fileMenu, "MMEmptyImport");
    action(m_fileMenu, "MMImportExcel");
    action(m_fileMenu, "MMSaveImport");
    action(m_fileMenu, "MMSaveImportAs");
    m_fileMenu->addSeparator()->setObjectName(QStringLiteral("MMSepa02"));
    // Entry 0 of the recent-file list stays in the menu, hidden with the placeholder "----" until
    // RebuildRecentFilesMenu fills it. Later entries are inserted before Exit, so the list stays
    // between MMSepa02 and Exit.
    QAction *first = action(m_fileMenu, "MMLastFile");
    first->setText(QStringLiteral("----"));
    first->setVisible(false);
    connect(first, &QAction::triggered, this, [this] { MMLastFile_Click(0); });
    m_lastFile.push_back(first);
    // Kept as the anchor before which RebuildRecentFilesMenu inserts new entries.
    m_exitAction = action(m_fileMenu, "MMExit");
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    QMenu *config = menuBar()->addMenu(QString());
    config->setObjectName(QStringLiteral("MConfig"));
    action(config, "MMLoadConfig");
    action(config, "MMEditCreateConfig");

    QMenu *lang = menuBar()->addMenu(QString());
    lang->setObjectName(QStringLiteral("MLang"));
    QAction *pc = action(lang, "MPCLang");
    pc->setText(QStringLiteral("PC"));
    lang->addSeparator()->setObjectName(QStringLiteral("MMSepa03"));
    const std::pair<const char *, QString> languages[] = {
        {"MMItalian", kItalian}, {"MMEnglish", kEnglish}, {"MMEspanol", kSpanish}};
    // The PC entry hands SetLanguage an empty name. Every language entry re-applies the texts
    // right after the switch.
    connect(pc, &QAction::triggered, this, [this] {
        SetLanguage(QString());
        ApplyTexts();
    });
    for (const auto &[name, language] : languages) {
        // The language is captured by value: the structured binding refers into the local array,
        // which is gone once buildMenus returns, long before a menu entry fires.
        connect(action(lang, name), &QAction::triggered, this, [this, language = language] {
            SetLanguage(language);
            ApplyTexts();
        });
    }
    QMenu *help = menuBar()->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("MHelp"));
    action(help, "MMAbout");
    action(help, "MMSeparators");
}

void frmEXC::Form_Load()
{
    // The remembered mapping and the sheet key are cleared before any configuration is loaded, so
    // nothing from an earlier sheet is applied.
    m_state.RememberedMapping.clear();
    EnsureCriteriaIni();
    m_state.SheetKey.clear();
    m_lastFileCounter = 0;
    // With the counter at 0, the rebuild starts again from entry 0 and fills it from the stored
    // recent-file slots.
    RebuildRecentFilesMenu();
    // The sheet list, lblR and lblC share one background; autoFillBackground is needed for the
    // labels to paint the Window colour at all.
    const QColor sheetBack(0, 120, 150);
    for (QWidget *w : std::initializer_list<QWidget *>{lstViewExcel, lblR, lblC}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, sheetBack);
        palette.setColor(QPalette::Window, sheetBack);
        palette.setColor(QPalette::Text, QColor(192, 192, 192));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
    m_state.ClearSheet();
    // An empty name loads the configuration named on the command line; if that fails while no
    // configuration was named, ReloadConfiguration only logs it.
    ReloadConfiguration(QString());
    // ApplyJoinMode first copies the unchecked box into the state. setChecked(true) then emits
    // toggled, and chkJoin_Click applies join mode again and stores "1". Any saved value other
    // than "0", an empty one included, turns join mode on.
    ApplyJoinMode();
    if (ColumnMode() != QLatin1String("0"))
        chkJoin->setChecked(true);
}

void frmEXC::closeEvent(QCloseEvent *event)
{
    // Before the normal close handling, every recent-file entry after entry 0 is removed and
    // deleted, and the counter is reset.
    ClearRecentFilesMenu();
    QMainWindow::closeEvent(event);
}

bool frmEXC::ReloadConfiguration(const QString &file)
{
    // Everything from the previous configuration is emptied first, and lblFld's tag goes back to
    // "0", so ShowField(0) finds no current field if the load fails.
    lstViewFields->clear();
    lstViewExport->clear();
    lstViewExport->setColumnCount(0);
    cmbVal->clear();
    lblFld->setText(QString());
    lblFld->setProperty("tag", QStringLiteral("0"));
    const auto loaded = m_state.LoadConfiguration(file);
    const bool ok = loaded.ok();
    const QString reason = ok ? QString() : loaded.error().toString();
    // A configuration the user named, by the dialog or the command line, says why it failed.
    if (!ok && !reason.isEmpty() && (!file.isEmpty() || !SwitchValue(kIniSwitch, CommandLine()).isEmpty()))
        showMessage(reason);
    // Texts are applied on both paths and after the clearing, so with no configuration loaded the
    // window gets its default title.
    ApplyTexts();
    if (ok) {
        // The state builds its field rows first; FillFieldGridView then makes one item per row
        // from them.
        m_state.FillFieldGrid();
        FillFieldGridView();
    } else {
        qCInfo(lcWindow) << "configuration not loaded:" << file << reason;
        // The counts of an earlier configuration describe nothing on view any more.
        lblFR->clear();
        lblFC->clear();
    }
    return ok;
}

void frmEXC::ApplyTexts()
{
    // With a configuration loaded, the title is left alone, since FillFieldGridView set it from
    // the configuration's export title.
    if (!m_state.Config.ConfigLoaded)
        setWindowTitle(GetUIText(41));
    // Reset on every call, which drops the "[ file ]" suffix that ChooseConfiguration appends
    // after a successful load.
    frameFields->setTitle(GetUIText(42) + QLatin1Char(' '));
    // The name SetLanguage returns for kNoChangeMarker is compared with the one applied last. The
    // same non-empty name skips everything below, while an empty name always redoes it.
    const QString name = SetLanguage(kNoChangeMarker);
    if (name == m_lastLanguage && !name.isEmpty())
        return;
    m_lastLanguage = name;
    // Each pair links an action's object name to the id of its text; an action that findChild does
    // not find is skipped.
    const std::pair<const char *, int> menuTexts[] = {
        {"MMLoadExcel", 1}, {"MMEmptyImport", 2}, {"MMImportExcel", 3}, {"MMSaveImport", 4}, {"MMSaveImportAs", 5},
        {"MMExit", 6},      {"MMLoadConfig", 8},  {"MMEditCreateConfig", 1039}, {"MMItalian", 10},    {"MMEnglish", 11},   {"MMEspanol", 12},
        {"MMAbout", 13},    {"MMSeparators", 14}};
    for (const auto &[action, id] : menuTexts)
        if (auto *a = findChild<QAction *>(QString::fromLatin1(action)))
            a->setText(GetUIText(id));
    if (auto *menu = findChild<QMenu *>(QStringLiteral("MConfig")))
        menu->setTitle(GetUIText(7));
    if (auto *menu = findChild<QMenu *>(QStringLiteral("MLang")))
        menu->setTitle(GetUIText(9));
    lstViewFields->setHeaderLabels(
        {GetUIText(31), GetUIText(32), GetUIText(33), GetUIText(34), GetUIText(35), QStringLiteral("N.")});
    cmdVal->setText(GetUIText(43));
    cmdCol->setText(GetUIText(44));
    // A sheet frame title that begins with '[' is kept; only a plain title is replaced with the
    // text of the new language.
    if (!frameExcel->title().startsWith(QLatin1Char('[')))
        frameExcel->setTitle(GetUIText(45) + QLatin1Char(' '));
    cmdLoadExcel->setText(GetUIText(46));
    lbl_R1->setText(GetUIText(47));
    lbl_C1->setText(GetUIText(48));
    frameExport->setTitle(GetUIText(49) + QLatin1Char(' '));
    lblDescrImp->setText(GetUIText(50) + QLatin1Char(' '));
    LblSavedOnFile->setText(GetUIText(51) + QLatin1Char(' '));
    cmdClearImport->setText(GetUIText(52));
    cmdImportExcel->setText(GetUIText(53));
    cmdSaveExport->setText(GetUIText(54));
    cmdSaveExportWith->setText(GetUIText(55));
    lbl_R2->setText(GetUIText(47));
    lbl_C2->setText(GetUIText(48));
    // Sheet column c sits at header index c - SheetColLow. With SheetColLow 3 and SheetColHigh 5,
    // indexes 0 to 2 get text 56 followed by ColumnLabel(3), (4) and (5); an index past the
    // header's column count is skipped.
    for (int c = m_state.SheetColLow; c <= m_state.SheetColHigh; ++c)
        if (QTreeWidgetItem *header = lstViewExcel->headerItem(); header && c - m_state.SheetColLow < header->columnCount())
            header->setText(c - m_state.SheetColLow, GetUIText(56) + QLatin1Char(' ') + WindowState::ColumnLabel(c));
    // Entry 0 of the column editor, of the column list and of the state's ColumnList carries text
    // 1018, and all three are relabelled; txtCol is rewritten only while it still shows the old
    // entry 0.
    if (CmbEdit->count() > 0)
        CmbEdit->setItemText(0, GetUIText(1018));
    if (lstCol->count() > 0) {
        if (txtCol->text() == lstCol->item(0)->text())
            txtCol->setText(GetUIText(1018));
        lstCol->item(0)->setText(GetUIText(1018));
    }
    if (!m_state.ColumnList.isEmpty())
        m_state.ColumnList[0] = GetUIText(1018);
    lblChkJoin->setText(GetUIText(1025));
    // The tooltip depends on join mode, as in ApplyJoinMode.
    cmdCol->setToolTip(GetUIText(chkJoin->isChecked() ? 37 : 36));
    lblSepa->setText(GetUIText(1026));
    // The separator entries carry translated descriptions, so the list is rebuilt.
    FillSeparatorList();
    cmdResetSchema->setText(GetUIText(1033));
}

void frmEXC::ClearRecentFilesMenu()
{
    // Removes and deletes the entries after entry 0, last first. Entry 0, made in buildMenus, is
    // never deleted, so m_lastFile is never empty here.
    while (m_lastFile.size() > 1) {
        QAction *a = m_lastFile.back();
        m_fileMenu->removeAction(a);
        delete a;
        m_lastFile.pop_back();
    }
    // Entry 0 stays in the menu: back to its hidden blank state, or it keeps naming a
    // file that is no longer remembered.
    QAction *first = m_lastFile.front();
    first->setSeparator(false);
    first->setText(QStringLiteral("----"));
    first->setVisible(false);
    // The counter counts the filled entries; 0 makes RebuildRecentFilesMenu start again at entry
    // 0.
    m_lastFileCounter = 0;
}

void frmEXC::RebuildRecentFilesMenu()
{
    ClearRecentFilesMenu();
    int k = 0;
    // Each non-empty slot fills the entry at m_lastFileCounter and appends a fresh entry before
    // Exit, and the last fresh entry becomes the separator below. Slots {"a.xls", "", "b.xls"}
    // give "1 a.xls" at entry 0, "2 b.xls" at entry 1 and a separator at entry 2; k skips empty
    // slots, so the numbers have no gaps.
    for (const QString &value : RecentFileSlots()) {
        if (value.isEmpty())
            continue;
        ++k;
        QAction *entry = m_lastFile[std::size_t(m_lastFileCounter)];
        entry->setSeparator(false);
        entry->setText(QString::number(k) + QLatin1Char(' ') + value);
        entry->setVisible(true);
        ++m_lastFileCounter;
        auto *next = new QAction(this);
        next->setObjectName(QStringLiteral("MMLastFile"));
        // The index is the new entry's position in m_lastFile, from which MMLastFile_Click reads
        // its caption.
        const int index = m_lastFileCounter;
        connect(next, &QAction::triggered, this, [this, index] { MMLastFile_Click(index); });
        m_fileMenu->insertAction(m_exitAction, next);
        m_lastFile.push_back(next);
    }
    // With no file, the last entry is entry 0, which stays hidden as ClearRecentFilesMenu left it.
    if (m_lastFileCounter >= 1) {
        QAction *separator = m_lastFile[std::size_t(m_lastFileCounter)];
        separator->setText(QStringLiteral("-"));
        separator->setSeparator(true);
        separator->setVisible(true);
    }
}

void frmEXC::MMLastFile_Click(int index)
{
    if (index < 0 || std::size_t(index) >= m_lastFile.size())
        return;
    // Captions read "number path", and the path starts after the first blank, so blanks inside it
    // survive: "2 C:/data/my book.xls" gives "C:/data/my book.xls". The placeholder "----" and the
    // separator "-" have no blank and end here.
    const QString caption = m_lastFile[std::size_t(index)]->text().trimmed();
    const qsizetype blank = caption.indexOf(QLatin1Char(' '));
    if (blank < 1)
        return;
    const QString file = caption.mid(blank + 1).trimmed();
    if (FileExists(file)) {
        GetExcel(file);
        return;
    }
    // A file that is no longer present is reported with the exclamation icon and passed to
    // UpdateRecentFiles with false, and the menu is rebuilt from the stored slots.
    showMessage(file + QStringLiteral("  [ ") + GetUIText(1017) + QStringLiteral(" ]"), true);
    UpdateRecentFiles(file, false);
    RebuildRecentFilesMenu();
}

void frmEXC::showMessage(const QString &text, bool exclamation)
{
    // Every box carries the title "Gridwell".
    sys::showMessage(exclamation ? sys::PromptKind::Warning : sys::PromptKind::Plain, QStringLiteral("Gridwell"), text);
}

} // namespace gridwell
