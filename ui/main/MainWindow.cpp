#include "ui/main/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <utility>

#include <unordered_map>

#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/ExceptionReport.h"
#include "common/Hints.h"
#include "common/MenuBar.h"
#include "common/Placement.h"
#include "common/QtText.h"
#include "common/QtTranslations.h"
#include "common/StatusTipRelay.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "common/TextMeasure.h"
#include "common/WindowFrame.h"
#include "engine/Conversion.h"
#include "engine/Restore.h"
#include "platform/CodePage.h"
#include "platform/NumberFormat.h"
#include "platform/PosixFileSystem.h"
#include "texts/MainWindowTexts.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/main/DesktopPaths.h"
#include "ui/main/FileIconList.h"
#include "ui/main/MainStatusBar.h"
#include "ui/main/MainToolbar.h"
#include "ui/main/MenuPictures.h"
#include "ui/main/MessageBatch.h"
#include "ui/main/ResultListModel.h"
#include "ui/main/ResultListView.h"
#include "ui/main/RowDelegate.h"
#include "ui/main/RowLook.h"
#include "ui/main/SourceChooser.h"
#include "ui/settings/Settings.h"

namespace orvanta {

namespace {

constexpr int kDesignWidth = 666;
constexpr int kDesignHeight = 444;
constexpr int kMinimumWidth = 353;
constexpr int kMinimumHeight = 131;
// The classic desktop's tooltip background, behind the prompt and the list.
const QColor kInfoBackground(255, 255, 225);
// How often a long folder listing lets the window repaint.
constexpr int kListingRepaintMs = 16;

// Lets the window paint now and then while a long listing runs (it calls back per entry).
std::function<void()> PaintNowAndThen() {
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [since] {
        if (since->elapsed() >= kListingRepaintMs) {
            QCoreApplication::processEvents();
            since->restart();
        }
    };
}

QString Padded(const TextPair& caption) {
    return QTr(caption) + QTr(texts::mainwin::CaptionPad);
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace

// Passes the engine's progress on to the progress window, and lets the list show each
// result as it comes.
class MainWindow::RunListener final : public RunEvents, public TreeEvents {
public:
    RunListener(MainWindow& window, RunEvents& progress, TreeEvents* treeProgress)
        : m_window(window), m_progress(progress), m_treeProgress(treeProgress) {}

    // The plan the coming runs go through, whose results the list shows as they come;
    // nullptr for a plan the window does not hold.
    void follow(const Plan* plan) { m_plan = plan; }
    // A tree conversion's folders: each folder's turn goes through the folder's plan.
    void followTree(const std::vector<TreeFolder>* folders) {
        m_byRelative.clear();
        m_plan = nullptr;
        if (folders != nullptr) {
            m_byRelative.reserve(folders->size());
            for (const TreeFolder& folder : *folders) {
                m_byRelative.emplace(folder.relative, &folder.loaded.plan);
            }
        }
    }

    void waiting() override { m_progress.waiting(); }
    void passStarted(Pass pass, std::size_t total) override {
        m_running = m_plan != nullptr && (pass == Pass::Conversion || pass == Pass::Restore);
        m_current = m_first = m_last = kNone;
        m_progress.passStarted(pass, total);
    }
    void entryStarted(std::size_t index) override {
        if (m_running) {
            // The entry before this one has its result now.
            Finished();
            m_current = index;
            if (!m_scheduled) {
                m_scheduled = true;
                QTimer::singleShot(0, &m_window, [this] { Show(); });
            }
        }
        m_progress.entryStarted(index);
    }
    void passFinished(Pass pass) override {
        if (m_running) {
            Finished();
            Show();
        }
        m_running = false;
        m_progress.passFinished(pass);
    }

    void treeStarted(Pass pass, std::size_t folders, std::size_t entries) override {
        if (m_treeProgress != nullptr) {
            m_treeProgress->treeStarted(pass, folders, entries);
        }
    }
    void folderStarted(std::size_t number, const std::string& relative) override {
        if (!m_byRelative.empty()) {
            const auto found = m_byRelative.find(relative);
            m_plan = found != m_byRelative.end() ? found->second : nullptr;
        }
        if (m_treeProgress != nullptr) {
            m_treeProgress->folderStarted(number, relative);
        }
    }
    void treeFinished(Pass pass) override {
        if (m_treeProgress != nullptr) {
            m_treeProgress->treeFinished(pass);
        }
    }

private:
    static constexpr std::size_t kNone = SIZE_MAX;

    void Finished() {
        if (m_current == kNone) {
            return;
        }
        const Result result = m_plan->entry(m_current).result;
        if (result == Result::Renamed || result == Result::AlreadyRestored) {
            --m_window.m_state.pendingCount;
        }
        m_first = m_first == kNone ? m_current : m_first;
        m_last = m_current;
        m_current = kNone;
    }
    void Show() {
        m_scheduled = false;
        if (m_first != kNone) {
            m_window.m_model->entriesChanged(m_plan, m_first, m_last);
            m_first = m_last = kNone;
        }
        m_window.ShowFigures();
    }

    MainWindow& m_window;
    RunEvents& m_progress;
    TreeEvents* m_treeProgress;
    const Plan* m_plan = nullptr;
    std::unordered_map<std::string, const Plan*> m_byRelative;
    bool m_running = false;
    bool m_scheduled = false;
    std::size_t m_current = kNone;
    std::size_t m_first = kNone;
    std::size_t m_last = kNone;
};

MainWindow::MainWindow(WorkState& state, MainWindowServices services, QWidget* parent)
    : QWidget(parent), m_state(state), m_services(std::move(services)) {
    if (m_services.fileSystem == nullptr) {
        m_ownFileSystem = std::make_unique<PosixFileSystem>();
        m_services.fileSystem = m_ownFileSystem.get();
    }
    if (m_services.sources == nullptr) {
        m_ownSources = std::make_unique<DialogSourceChooser>();
        m_services.sources = m_ownSources.get();
    }
    Q_ASSERT(m_services.prompter != nullptr && m_services.progress != nullptr);

    m_listener =
        std::make_unique<RunListener>(*this, *m_services.progress, m_services.treeProgress);
    EngineEnvironment environment;
    environment.pixelsPerInch = ScreenPixelsPerInch();
    environment.measure = [](std::string_view text) {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(13);
        return TextPixelWidth(FromUtf8(text), tahoma);
    };
    m_context = std::make_unique<RunContext>(
        RunContext{*m_services.prompter, *m_listener, environment, m_state.productName});

    setObjectName(QStringLiteral("frmOvt"));
    auto* frame = new WindowFrame(this, true,
                                  CaptionBox::Minimize | CaptionBox::Maximize | CaptionBox::Close);
    frame->captionBar()->setTextColor(Qt::white);
    QFont captionFont(QStringLiteral("Times New Roman"));
    captionFont.setPixelSize(19);
    captionFont.setBold(true);
    frame->captionBar()->setCaptionFont(captionFont);
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    // Tooltips of the whole program: navy Times New Roman on yellow.
    QFont tipFont(QStringLiteral("Times New Roman"));
    tipFont.setPointSize(10);
    QToolTip::setFont(tipFont);
    QPalette tipPalette = QToolTip::palette();
    tipPalette.setColor(QPalette::ToolTipBase, Qt::yellow);
    tipPalette.setColor(QPalette::ToolTipText, QColor(0, 0, 128));
    QToolTip::setPalette(tipPalette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildMenus();
    layout->setMenuBar(m_menuBar);
    auto* body = new QWidget(this);
    BuildBody(body);
    layout->addWidget(body);

    // Placement and limits; the title stays empty until the first activation.
    QPoint place;
    PlaceOnWorkArea(kDesignWidth, kDesignHeight, kPlaceCentre, kPlaceCentre, place);
    setGeometry(place.x(), place.y(), kDesignWidth, kDesignHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    FileIconList& icons = FileIconList::instance();
    m_model->setResultIcons(icons.addIcon(ErrorResultIcon()), icons.addIcon(DoneResultIcon()),
                            icons.addIcon(WarningResultIcon()));

    SetCommandsEnabled(false);
    SetCursorSlot(this, CursorSlot::Arrow);
    setAcceptDrops(true);

    applyLanguage();
    m_status->showHint({});
    AddAboutToSystemMenu(this);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (!m_busy && m_services.confirmExit && m_services.confirmExit()) {
            close();
        }
    });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { AboutHook(); });
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void MainWindow::BuildMenus() {
    m_menuBar = new QMenuBar(this);
    SetCursorSlot(m_menuBar, CursorSlot::Hand);
    auto item = [this](QMenu* menu, const char* name, int picture, const QKeySequence& keys,
                       auto handler) {
        auto* act = menu->addAction(MenuPicture(picture), QString());
        act->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            act->setShortcut(keys);
            act->setShortcutContext(Qt::WindowShortcut);
        }
        connect(act, &QAction::triggered, this, handler);
        return act;
    };
    auto menu = [this](const char* name) {
        auto* m = m_menuBar->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
        SetCursorSlot(m, CursorSlot::Hand);
        return m;
    };

    QMenu* file = menu("mnFile");
    item(file, "mnNew", 4, QKeySequence(Qt::CTRL | Qt::Key_N), [this] { newList(); });
    file->addSeparator();
    item(file, "mnOpenFile", 5, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openFiles(); });
    item(file, "mnOpenFolder", 6, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
         [this] { openFolder(); });
    file->addSeparator();
    item(file, "mnGo", 7, QKeySequence(Qt::CTRL | Qt::Key_G), [this] { go(); });
    file->addSeparator();
    // Alt+F4 is the window frame's own key; the menu only shows it.
    item(file, "mnExit", 0, QKeySequence(), [this] { close(); });

    m_languageMenu = menu("mnLanguage");
    item(m_languageMenu, "mnEnglish", 2, QKeySequence(), [this] { chooseLanguage(0); });
    item(m_languageMenu, "mnRussian", 3, QKeySequence(), [this] { chooseLanguage(1); });
    m_languageMenu->menuAction()->setVisible(CyrillicCodePage());

    QMenu* mode = menu("mnMode");
    item(mode, "mnModeConvert", 9, QKeySequence(), [this] { switchMode(); });
    item(mode, "mnModeRestore", 10, QKeySequence(), [this] { switchMode(); });
    action("mnModeConvert")->setEnabled(false);

    QMenu* tools = menu("mnTools");
    item(tools, "mnOptions", 8, QKeySequence(Qt::CTRL | Qt::Key_Space), [this] { openOptions(); });

    QMenu* help = menu("mnHelp");
    item(help, "mnAbout", 1, QKeySequence(), [] { AboutHook(); });
    RightJustifyMenuItem(m_menuBar, help->menuAction());
    InstallMenuBarKeys(m_menuBar);

    // The Load buttons' popup: the same two commands.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmOpen"));
    SetCursorSlot(m_popup, CursorSlot::Hand);
    auto* popupFile = m_popup->addAction(MenuPicture(5), QString(), this, [this] { openFiles(); });
    popupFile->setObjectName(QStringLiteral("pmOpenFile"));
    auto* popupFolder =
        m_popup->addAction(MenuPicture(6), QString(), this, [this] { openFolder(); });
    popupFolder->setObjectName(QStringLiteral("pmOpenFolder"));
    // Its items' hints show in the status bar like those of the menu bar.
    new StatusTipRelay(m_popup, this);
}

void MainWindow::BuildBody(QWidget* body) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* menuLine = new QFrame(body);
    menuLine->setFrameShape(QFrame::HLine);
    menuLine->setFrameShadow(QFrame::Raised);
    menuLine->setFixedHeight(1);
    column->addWidget(menuLine);

    m_toolbar = new MainToolbar(body);
    connect(m_toolbar, &MainToolbar::exitClicked, this, &QWidget::close);
    connect(m_toolbar, &MainToolbar::loadClicked, this, &MainWindow::ShowLoadPopup);
    connect(m_toolbar, &MainToolbar::goClicked, this, &MainWindow::go);
    column->addWidget(m_toolbar);

    auto* formLine = new QFrame(body);
    formLine->setFrameShape(QFrame::HLine);
    formLine->setFrameShadow(QFrame::Raised);
    formLine->setFixedHeight(2);
    column->addWidget(formLine);

    // The working area: the prompt until the first load, then the list.
    auto* working = new QWidget(body);
    auto* workingLayout = new QVBoxLayout(working);
    workingLayout->setContentsMargins(5, 5, 5, 5);
    m_work = new QStackedWidget(working);
    workingLayout->addWidget(m_work);
    column->addWidget(working, 1);

    auto* promptPanel = new QFrame(m_work);
    promptPanel->setFrameShape(QFrame::Panel);
    promptPanel->setFrameShadow(QFrame::Sunken);
    promptPanel->setLineWidth(2);
    promptPanel->setAutoFillBackground(true);
    QPalette promptPalette = promptPanel->palette();
    promptPalette.setColor(QPalette::Window, kInfoBackground);
    promptPanel->setPalette(promptPalette);
    auto* promptLayout = new QVBoxLayout(promptPanel);
    m_prompt = new QLabel(promptPanel);
    m_prompt->setObjectName(QStringLiteral("lblMessage"));
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignCenter);
    QFont promptFont(QStringLiteral("Times New Roman"));
    promptFont.setPixelSize(29);
    promptFont.setBold(true);
    promptFont.setItalic(true);
    m_prompt->setFont(promptFont);
    QPalette labelPalette = m_prompt->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    m_prompt->setPalette(labelPalette);
    promptLayout->addWidget(m_prompt);
    SetCursorSlot(promptPanel, CursorSlot::Wait);
    SetCursorSlot(m_prompt, CursorSlot::Wait);
    m_work->addWidget(promptPanel);

    m_list = new ResultListView(m_work);
    m_list->setObjectName(QStringLiteral("ListView"));
    m_model = new ResultListModel(FileIconList::instance(), this);
    m_delegate = new RowDelegate(this);
    m_delegate->setHighlightSources(m_state.options.line);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // Every row has the same height: the list lays out 100,000 rows at once.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setFont(ListFont());
    m_list->setIconSize(QSize(16, 16));
    QPalette listPalette = m_list->palette();
    listPalette.setColor(QPalette::Base, kInfoBackground);
    listPalette.setColor(QPalette::Text, Qt::black);
    m_list->setPalette(listPalette);
    SetCursorSlot(m_list->viewport(), CursorSlot::Arrow);
    m_work->addWidget(m_list);
    m_work->setCurrentWidget(promptPanel);

    m_status = new MainStatusBar(body);
    column->addWidget(m_status);
}

// --- Language and mode ----------------------------------------------------------------------

QString MainWindow::Caption() const {
    return QTr(texts::mainwin::ModeTitle, static_cast<int>(m_state.workMode));
}

void MainWindow::applyLanguage() {
    using namespace texts::mainwin;
    SetLanguageIndex(LanguageSetting() ? 1 : 0);
    UseQtTranslations(LanguageIndex());
    if (m_activated) {
        setWindowTitle(Caption());
    }
    auto set = [this](const char* name, const QString& caption, const QString& hint) {
        QAction* act = action(name);
        act->setText(caption);
        act->setStatusTip(hint);
    };
    auto setMenu = [this](const char* name, const TextPair& caption, const TextPair& hint) {
        QMenu* m = findChild<QMenu*>(QString::fromLatin1(name));
        m->setTitle(QTr(caption));
        m->menuAction()->setStatusTip(QTr(hint));
    };
    setMenu("mnFile", FileMenu, FileMenuHint);
    m_menuBar->findChild<QMenu*>(QStringLiteral("mnFile"))->setTitle(Padded(FileMenu));
    set("mnNew", Padded(New), QTr(NewHint));
    set("mnOpenFile", Padded(OpenFile), QTr(OpenFileHint));
    set("mnOpenFolder", Padded(OpenFolder), QTr(OpenFolderHint));
    set("mnGo", Padded(Go), QTr(GoText, static_cast<int>(m_state.workMode)));
    set("mnExit", Padded(Exit) + QStringLiteral("\tAlt+F4"), QTr(ExitHint));
    setMenu("mnLanguage", LanguageMenu, LanguageMenuHint);
    set("mnEnglish", QTr(English), QString());
    set("mnRussian", QTr(Russian), QString());
    setMenu("mnMode", ModeMenu, ModeMenuHint);
    set("mnModeConvert", QTr(ModeConvert), QTr(ModeConvertHint));
    set("mnModeRestore", QTr(ModeRestore), QTr(ModeRestoreHint));
    setMenu("mnTools", ToolsMenu, ToolsMenuHint);
    set("mnOptions", Padded(texts::mainwin::Options), QTr(OptionsHint));
    setMenu("mnHelp", HelpMenu, HelpMenuHint);
    set("mnAbout", FromUtf8(FormatText(Tr(About), {m_state.productName})), QTr(AboutHint));

    action("mnEnglish")->setEnabled(LanguageIndex() != 0);
    action("mnRussian")->setEnabled(LanguageIndex() != 1);

    set("pmOpenFile", QTr(PopupOpenFile), QTr(OpenFileHint));
    set("pmOpenFolder", QTr(PopupOpenFolder), QTr(OpenFolderHint));

    ApplyModeTexts();
    m_toolbar->showLanguagePage(LanguageIndex());
}

void MainWindow::ApplyModeTexts() {
    using namespace texts::mainwin;
    const int mode = static_cast<int>(m_state.workMode);
    if (promptShown()) {
        m_prompt->setText(QTr(Prompt, mode));
    }
    m_status->setTitles(QTr(FilesTitle), QTr(TotalHint),
                        FromUtf8(FormatText(Tr(WorkHint), {Tr(WorkNoun, mode)})));
    action("mnGo")->setStatusTip(QTr(GoText, mode));
    m_toolbar->setGoHints(MakeHint(FromUtf8(GoText[static_cast<std::size_t>(mode * 2)])),
                          MakeHint(FromUtf8(GoText[static_cast<std::size_t>(mode * 2 + 1)])));
}

void MainWindow::chooseLanguage(int language) {
    SetLanguageIndex(static_cast<std::uint8_t>(language));
    if (LanguageSetting() != (language == 1)) {
        SaveLanguageSetting(language == 1);
        applyLanguage();
    }
}

void MainWindow::switchMode() {
    if (m_busy || !clearList()) {
        return;
    }
    const bool restore = m_state.workMode == WorkMode::Conversion;
    m_state.workMode = restore ? WorkMode::Restore : WorkMode::Conversion;
    action("mnModeConvert")->setEnabled(restore);
    action("mnModeRestore")->setEnabled(!restore);
    action("mnOpenFolder")->setEnabled(!restore);
    action("pmOpenFolder")->setVisible(!restore);
    setWindowTitle(Caption());
    ApplyModeTexts();
}

void MainWindow::openOptions() {
    if (m_busy || !m_services.showOptions) {
        return;
    }
    const bool line = m_state.options.line;
    m_services.showOptions();
    if (m_state.options.line != line) {
        m_delegate->setHighlightSources(m_state.options.line);
        m_list->viewport()->update();
    }
}

// --- Loading and running --------------------------------------------------------------------

bool MainWindow::BeginBusy() {
    // A window fading out on its close starts nothing.
    if (m_busy || m_closing) {
        return false;
    }
    m_busy = true;
    return true;
}

void MainWindow::EndBusy() {
    m_busy = false;
    ShowFigures();
    // A refused drop is explained once the work is done: a message during a run would stop
    // the run until it was closed.
    if (std::exchange(m_tellBusyWhenDone, false)) {
        QTimer::singleShot(0, this, [this] { TellBusy(); });
    }
}

void MainWindow::newList() {
    if (!m_busy) {
        clearList();
    }
}

void MainWindow::ShowLoadPopup(QAbstractButton* button) {
    // Two pixels left of the button and two below its lower edge: the buttons stand 2 pixels
    // below the toolbar's top and are 22 high.
    m_popup->popup(button->mapToGlobal(QPoint(-2, button->y() + 22)));
}

void MainWindow::openFiles() {
    if (m_busy || !clearList()) {
        return;
    }
    QStringList files;
    if (!m_services.sources->chooseFiles(this, static_cast<int>(m_state.workMode), files)) {
        return;
    }
    if (m_state.workMode == WorkMode::Restore) {
        loadDatabase(files.front());
    } else {
        loadFiles(files);
    }
}

void MainWindow::openFolder() {
    if (m_busy || m_state.workMode != WorkMode::Conversion || !clearList()) {
        return;
    }
    QString chosen;
    const bool remembered = IncludeSubfoldersSetting();
    bool subfolders = remembered;
    if (!m_services.sources->chooseFolderWithSubfolders(this, FromUtf8(m_state.workingFolder),
                                                        chosen, subfolders)) {
        return;
    }
    if (subfolders != remembered) {
        try {
            SaveIncludeSubfoldersSetting(subfolders);
        } catch (...) {
            // Told; the choice still holds for this load and the rest of the run.
            ReportException(this, std::current_exception());
        }
    }
    if (subfolders) {
        loadTree(chosen);
    } else {
        loadFolder(chosen);
    }
}

void MainWindow::loadFolder(const QString& folder) {
    if (!BeginBusy()) {
        return;
    }
    const std::string path = ToUtf8(folder);
    if (LoadForConversion([&] {
            return LoadFolder(*m_services.fileSystem, path, m_loaded, PaintNowAndThen());
        })) {
        m_loadedFrom = path;
        ShowLoaded({});
    }
    EndBusy();
}

// The course of every conversion load: the list lets go of the names before they are
// replaced (it may paint while they load), and the window keeps painting during a long
// listing but takes no command until it ends. A problem is told; true when names loaded.
bool MainWindow::LoadForConversion(const std::function<LoadProblem()>& load) {
    m_model->clear();
    m_loaded.clear();
    ForgetTrees();
    setEnabled(false);
    const LoadProblem problem = load();
    setEnabled(true);
    if (problem) {
        m_services.prompter->tell(problem.message(), MessageKind::Error);
        return false;
    }
    return true;
}

void MainWindow::loadFiles(const QStringList& files) {
    if (!BeginBusy()) {
        return;
    }
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files.size()));
    for (const QString& file : files) {
        paths.push_back(ToUtf8(file));
    }
    if (LoadForConversion([&] { return LoadFiles(*m_services.fileSystem, paths, m_loaded); })) {
        m_loadedFrom = ToUtf8(FolderOf(files.front()));
        ShowLoaded({});
    }
    EndBusy();
}

void MainWindow::loadDatabase(const QString& path) {
    if (!BeginBusy()) {
        return;
    }
    m_state.databasePath = ToUtf8(path);
    m_loadedFrom = ToUtf8(FolderOf(path));
    // The path label shows the database's folder at once, whatever the load finds.
    m_state.workingFolder = m_loadedFrom + (m_loadedFrom.ends_with('/') ? "" : "/");
    RefreshPathLabel();
    m_model->clear();
    ForgetTrees();
    if (LoadDatabase(*m_services.fileSystem, m_state.databasePath, m_loaded, *m_context) ==
        DatabaseLoadStatus::Loaded) {
        // Databases further down are restored with it, each once the folders above have
        // their names back.
        m_restoreTree = SubfoldersHoldDatabases(*m_loaded.folder, m_context->databaseName());
        ShowLoaded(QStringLiteral("1"));
    } else {
        m_loaded.clear();
    }
    EndBusy();
}

void MainWindow::loadPaths(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    // A dialog open now (a question of an earlier load among them) is answered first.
    if (!acceptsPaths()) {
        TellBusy();
        return;
    }
    // A path that is not there is told, with why, before the pending list is given up for
    // it. A link is taken as it is: links are renamed themselves.
    for (const QString& path : paths) {
        const std::string local = ToUtf8(path);
        struct stat status {};
        if (::lstat(local.c_str(), &status) != 0) {
            const int error = errno;
            m_services.prompter->tell(
                FormatText(Tr(texts::NotFound), {local, SystemErrorText(error)}),
                MessageKind::Error);
            return;
        }
    }
    // Files that cannot be loaded together (a folder among them, files of two folders) are
    // refused before any question too. What is looked at here is thrown away: the load
    // after the question takes the files as they are then.
    if (paths.size() > 1) {
        std::vector<std::string> list;
        for (const QString& path : paths) {
            list.push_back(ToUtf8(path));
        }
        LoadedNames checked;
        if (const LoadProblem problem = LoadFiles(*m_services.fileSystem, list, checked)) {
            m_services.prompter->tell(problem.message(), MessageKind::Error);
            return;
        }
    }
    const bool database = paths.size() == 1 && IsNameDatabase(paths.front());
    const WorkMode mode = database ? WorkMode::Restore : WorkMode::Conversion;
    if (m_state.workMode != mode) {
        switchMode();
        if (m_state.workMode != mode) {
            return;
        }
    } else if (!clearList()) {
        return;
    }
    if (database) {
        loadDatabase(paths.front());
    } else {
        LoadConversionPaths(paths);
    }
}

// The engine tells a folder from files, as orvanta-cli does; the window loads either as
// Folder... and File(s)... do.
void MainWindow::LoadConversionPaths(const QStringList& paths) {
    if (paths.size() == 1 && IncludeSubfoldersSetting() && QFileInfo(paths.front()).isDir()) {
        loadTree(paths.front());
        return;
    }
    if (!BeginBusy()) {
        return;
    }
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        list.push_back(ToUtf8(path));
    }
    if (LoadForConversion(
            [&] { return LoadPaths(*m_services.fileSystem, list, m_loaded, PaintNowAndThen()); })) {
        m_loadedFrom = m_loaded.listed ? list.front() : ToUtf8(FolderOf(paths.front()));
        ShowLoaded({});
    }
    EndBusy();
}

bool MainWindow::acceptsPaths() const {
    return !m_busy && !m_closing && QApplication::activeModalWidget() == nullptr;
}

bool MainWindow::cancelClosing() {
    if (!m_closing || m_faded || !m_fade) {
        return false;
    }
    m_fade->stop();
    setWindowOpacity(1.0);
    m_closing = false;
    m_activated = true;
    setEnabled(true);
    return true;
}

void MainWindow::TellBusy() {
    m_services.prompter->tell(Tr(texts::mainwin::PathsRefusedBusy), MessageKind::Information);
}

// Shows what was loaded: a conversion's preview first works out every new name.
void MainWindow::ShowLoaded(const QString& total) {
    m_state.workingFolder = m_loaded.folder->path();
    RefreshPathLabel();
    if (promptShown()) {
        m_work->setCurrentWidget(m_list);
    }
    m_totalText = total.isEmpty()
                      ? FromUtf8(FormatCount(static_cast<std::int64_t>(m_loaded.plan.size())))
                      : total;
    m_status->showHint({});
    ShowFigures();
    m_status->repaint();
    if (m_loaded.plan.kind() == PlanKind::Conversion) {
        PreviewConversion(m_loaded, m_state.options.backup, *m_context);
    }
    if (m_restoreTree) {
        // A header over the top's names tells that the tree below comes with them.
        m_restoreTop = TreeFolder();
        m_treeTop = m_loaded.folder->path();
        m_model->setTree(m_treeTop, {});
        m_model->appendSection(&m_loaded.plan, m_restoreTop);
    } else {
        m_model->setPlan(&m_loaded.plan);
    }
    const Plan::Counts counts = m_loaded.plan.counts();
    m_state.pendingCount = static_cast<std::int32_t>(m_loaded.plan.kind() == PlanKind::Restore
                                                         ? m_loaded.plan.size()
                                                         : counts.toRename + counts.willFail);
    m_state.listPending = !m_loaded.plan.empty();
    SetCommandsEnabled(m_state.listPending);
    ShowFigures();
}

void MainWindow::go() {
    if (!m_state.listPending || (!m_loaded.folder && !m_tree.top) || !BeginBusy()) {
        return;
    }
    // The folder that runs is the folder that was loaded, or nothing runs.
    const Folder& folder = m_tree.top ? *m_tree.top : *m_loaded.folder;
    if (!folder.stillAt(m_loadedFrom)) {
        m_services.prompter->tell(FormatText(Tr(texts::FolderMoved), {m_loadedFrom}),
                                  MessageKind::Error);
        EndBusy();
        return;
    }
    if (m_tree.top) {
        ConvertTree();
        EndBusy();
        return;
    }
    if (m_restoreTree) {
        RestoreWholeTree();
        EndBusy();
        return;
    }
    m_listener->follow(&m_loaded.plan);
    const RunSummary summary = m_state.workMode == WorkMode::Restore
                                   ? RunRestore(m_loaded, m_state.options, *m_context)
                                   : RunConversion(m_loaded, m_state.options, *m_context);
    if (summary.status != RunStatus::Refused) {
        // A conversion that stopped has told why; every other failed name is counted here,
        // a restore's too: with the list cleared after the run, nothing else would show it.
        FinishRun(summary.status == RunStatus::Completed ? summary.failed : 0, nullptr);
    }
    EndBusy();
}

// The end of every run, of one folder or of a tree: the list is no longer pending, and the
// failures are told (failed > 0), the list first scrolled to the first of them while it
// still shows it. A tree's messages come before that.
void MainWindow::FinishRun(std::size_t failed, MessageBatch* messages) {
    m_state.listPending = false;
    SetCommandsEnabled(false);
    const int firstFailed = FirstFailedRow();
    ShowFigures();
    if (m_state.options.clear) {
        clearList();
    }
    if (messages != nullptr) {
        messages->flush();
    }
    if (failed > 0) {
        if (!m_state.options.clear && firstFailed >= 0) {
            m_list->scrollTo(m_model->index(firstFailed), QAbstractItemView::EnsureVisible);
        }
        m_services.prompter->tell(
            std::string(Tr(texts::RenameFailed)) + "   (" + std::to_string(failed) + ")",
            MessageKind::Information);
    }
}

// The row of the first name the list shows as failed; -1 when none failed.
int MainWindow::FirstFailedRow() const {
    for (std::size_t s = 0; s < m_model->sectionCount(); ++s) {
        const Plan* plan = m_model->sectionPlan(s);
        for (std::size_t i = 0; i < plan->size(); ++i) {
            if (plan->entry(i).result == Result::Failed) {
                return m_model->rowOfEntry(plan, i);
            }
        }
    }
    return -1;
}

// --- Folder trees ----------------------------------------------------------------------------

RunContext MainWindow::TreeContext(Prompter& messages) const {
    return RunContext{messages, *m_listener, m_context->environment, m_context->productName};
}

void MainWindow::ForgetTrees() {
    m_tree.clear();
    m_restoreTree = false;
    m_restored.clear();
    m_restoredDatabases = 0;
}

void MainWindow::loadTree(const QString& folder) {
    if (!BeginBusy()) {
        return;
    }
    MessageBatch messages(*m_services.prompter);
    RunContext context = TreeContext(messages);
    const std::string path = ToUtf8(folder);
    if (LoadForConversion([&] {
            return PlanTreeConversion(*m_services.fileSystem, path, m_state.options.backup, context,
                                      m_tree, m_listener.get());
        })) {
        m_loadedFrom = path;
        ShowTree();
    }
    // Why folders were left as they are, once the list shows them.
    messages.flush();
    EndBusy();
}

// Shows a planned tree: the total counts the names loaded in every folder, the pending count
// those the run will try.
void MainWindow::ShowTree() {
    m_treeTop = m_tree.top->path();
    m_state.workingFolder = m_treeTop;
    RefreshPathLabel();
    if (promptShown()) {
        m_work->setCurrentWidget(m_list);
    }
    std::size_t names = 0;
    std::size_t pending = 0;
    for (const TreeFolder& folder : m_tree.folders) {
        names += folder.loaded.plan.size();
        if (folder.state == TreeFolderState::Planned) {
            const Plan::Counts counts = folder.loaded.plan.counts();
            pending += counts.toRename + counts.willFail;
        }
    }
    m_totalText = FromUtf8(FormatCount(static_cast<std::int64_t>(names)));
    m_model->setTree(m_treeTop, m_tree.folders);
    m_state.pendingCount = static_cast<std::int32_t>(std::min<std::size_t>(pending, INT32_MAX));
    m_state.listPending = names > 0;
    SetCommandsEnabled(m_state.listPending);
    m_status->showHint({});
    ShowFigures();
}

void MainWindow::ConvertTree() {
    MessageBatch messages(*m_services.prompter);
    RunContext context = TreeContext(messages);
    m_listener->followTree(&m_tree.folders);
    const TreeTotals totals = RunTreeConversion(m_tree, m_state.options, context, m_listener.get());
    m_listener->followTree(nullptr);
    if (totals.status == RunStatus::Refused) {
        // Another run holds the tree: nothing changed, and the list stays to run again.
        messages.flush();
        return;
    }
    // A subfolder the run left as it is keeps its name: its line in its parent's names
    // becomes one greyed row. The list keeps its place.
    const int top = m_list->indexAt(QPoint(0, 0)).row();
    m_model->setTree(m_treeTop, m_tree.folders);
    if (top > 0 && top < m_model->rowCount()) {
        m_list->scrollTo(m_model->index(top), QAbstractItemView::PositionAtTop);
    }
    FinishRun(totals.failed, &messages);
}

void MainWindow::RestoreWholeTree() {
    MessageBatch messages(*m_services.prompter);
    RunContext context = TreeContext(messages);
    m_listener->follow(nullptr);
    // The restore takes the top's names over: the list lets go of them first, and shows each
    // folder once it is done.
    m_model->setTree(m_treeTop, {});
    m_restored.clear();
    m_restoredDatabases = 0;
    m_restoreTree = false;
    const TreeTotals totals = RestoreTree(
        m_loaded, m_state.options, context, [this](TreeFolder& folder) { AddRestored(folder); },
        m_listener.get());
    if (totals.status == RunStatus::Refused) {
        // Another run holds the tree: nothing changed, and the list stays to run again.
        m_restoreTree = true;
        m_model->setTree(m_treeTop, {});
        m_model->appendSection(&m_loaded.plan, m_restoreTop);
        messages.flush();
        return;
    }
    m_loaded.clear();
    // What a folder left shows on its rows and in the messages, and the names that did not
    // come back are counted, as after a single folder's restore.
    FinishRun(totals.failed, &messages);
}

// A folder of a tree restore is done: the list shows it at its end with its results, and the
// figures count its database and the names it left.
void MainWindow::AddRestored(TreeFolder& folder) {
    const auto clamp = [](std::size_t n) {
        return static_cast<std::int32_t>(std::min<std::size_t>(n, INT32_MAX));
    };
    if (folder.relative.empty()) {
        // The top's names were counted when its database was loaded.
        m_state.pendingCount -= clamp(folder.loaded.plan.size());
    }
    // What the list shows of the folder; the engine still needs its handle.
    TreeFolder kept;
    static_cast<TreeFolderFacts&>(kept) = folder;
    if (!ResultListModel::Shows(folder.loaded.plan, kept)) {
        return;
    }
    kept.loaded.plan = std::move(folder.loaded.plan);
    TreeFolder& shown = m_restored.emplace_back(std::move(kept));
    const Plan::Counts counts = shown.loaded.plan.counts();
    m_state.pendingCount +=
        clamp(shown.loaded.plan.size() - counts.renamed - counts.alreadyRestored);
    m_restoredDatabases += shown.database != TreeDatabase::None ? 1 : 0;
    m_totalText = FromUtf8(FormatCount(static_cast<std::int64_t>(m_restoredDatabases)));
    m_model->appendSection(&shown.loaded.plan, shown);
    ShowFigures();
}

// --- What the window shows of the engine's work ---------------------------------------------

void MainWindow::ShowFigures() {
    m_status->setTotal(m_totalText);
    m_status->setPending(FromUtf8(FormatCount(m_state.pendingCount)));
}

bool MainWindow::promptShown() const {
    return m_work->currentWidget() != m_list;
}

void MainWindow::SetCommandsEnabled(bool enabled) {
    action("mnNew")->setEnabled(enabled);
    action("mnGo")->setEnabled(enabled);
    m_toolbar->setGoEnabled(enabled);
}

void MainWindow::RefreshPathLabel() {
    m_status->refitPath(FromUtf8(m_state.workingFolder));
}

bool MainWindow::clearList() {
    if (m_state.listPending && !m_services.prompter->ask(Tr(texts::mainwin::ClearListQuestion))) {
        return false;
    }
    m_model->clear();
    m_loaded.clear();
    ForgetTrees();
    m_totalText = QStringLiteral("0");
    m_status->setTotal(m_totalText);
    m_status->setPending(m_totalText);
    m_state.pendingCount = 0;
    m_state.listPending = false;
    SetCommandsEnabled(false);
    return true;
}

// --- Window events --------------------------------------------------------------------------

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        m_status->showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_activated) {
        FirstActivation();
    }
}

void MainWindow::FirstActivation() {
    m_activated = true;
    RefreshPathLabel();
    if (m_services.firstActivated) {
        m_services.firstActivated();
    }
    setWindowTitle(CyrillicCodePage() ? Caption()
                                      : FromUtf8(texts::mainwin::ModeTitle[static_cast<std::size_t>(
                                            static_cast<int>(m_state.workMode) * 2)]));
    QCoreApplication::processEvents();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RefreshPathLabel();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    QStringList paths;
    if (DroppedPaths(event->mimeData(), paths)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    if (!DroppedPaths(event->mimeData(), paths)) {
        event->ignore();
        return;
    }
    if (m_busy) {
        event->ignore();
        m_tellBusyWhenDone = true;
        return;
    }
    const bool busy = !acceptsPaths();
    if (busy) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
    // After the drop has returned: the file manager waits for it to end, and a load may ask.
    QTimer::singleShot(0, this, [this, busy, paths] {
        if (busy) {
            TellBusy();
        } else {
            loadPaths(paths);
        }
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_busy) {
        event->ignore();
        return;
    }
    if (!m_closing) {
        if (m_state.listPending && !m_services.prompter->ask(Tr(texts::mainwin::CloseQuestion))) {
            event->ignore();
            return;
        }
        m_closing = true;
        m_activated = false;
        if (m_services.fadeOnClose) {
            event->ignore();
            // While it fades the window takes no command: it is going.
            setEnabled(false);
            m_fade = new QPropertyAnimation(this, "windowOpacity", this);
            m_fade->setDuration(500);
            m_fade->setStartValue(1.0);
            m_fade->setEndValue(0.0);
            connect(m_fade, &QPropertyAnimation::finished, this, [this] {
                m_faded = true;
                close();
            });
            m_fade->start(QAbstractAnimation::DeleteWhenStopped);
            return;
        }
    }
    if (m_services.fadeOnClose && !m_faded) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace orvanta
