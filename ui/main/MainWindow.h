#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/ResultView.h"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QAbstractButton;

namespace orvanta {

class MainStatusBar;
class MainToolbar;
class ResultListModel;
class RowDelegate;
class SourceChooser;

// What the main window uses to talk to the user and the disk. The program passes the real
// dialogs and file system; tests pass fakes that answer at once.
struct MainWindowServices {
    FileSystem* fileSystem = nullptr;
    Prompter* prompter = nullptr;
    ProgressSink* progress = nullptr;
    SourceChooser* sources = nullptr;
    std::function<bool()> confirmExit;     // Escape's question; closes only on true
    std::function<void()> showOptions;     // the options dialog
    std::function<void()> firstActivated;  // frees the splash window
    bool fadeOnClose = true;
};

// The program's working window: menus, toolbar, the prompt or the list of names, and the
// status bar. It gives the engine its list, figures and commands (ResultView) and wires the
// commands to the engine's passes; the passes themselves live in the engine.
class MainWindow final : public QWidget, public ResultView {
    Q_OBJECT
public:
    MainWindow(WorkState& state, MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Commands.
    void newList();
    void openFiles();
    void openFolder();
    void go();
    void switchMode();
    void chooseLanguage(int language);
    void openOptions();
    void applyLanguage();

    // ResultView.
    std::int32_t addRow(std::string_view caption, std::int32_t image, std::int32_t data) override;
    void setRowImage(std::int32_t row, std::int32_t image) override;
    void setRowNote(std::int32_t row, std::string_view note) override;
    void makeRowVisible(std::int32_t row) override;
    void relayoutList() override;
    void showList() override;
    void setTotalText(std::string_view text) override;
    void setPendingCount(std::int32_t count) override;
    void repaintNow() override;
    void setCommandsEnabled(bool enabled) override;
    void refreshPathLabel() override;
    std::int32_t systemIconIndex(std::string_view folder, std::string_view name) override;
    std::int32_t resultIcon(bool succeeded) override;
    bool clearList() override;

    // The parts, for the program's tests.
    ResultListModel* model() const { return m_model; }
    QListView* listView() const { return m_list; }
    MainStatusBar* statusBarWidget() const { return m_status; }
    MainToolbar* toolbar() const { return m_toolbar; }
    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* loadPopup() const { return m_popup; }
    QLabel* promptLabel() const { return m_prompt; }
    bool promptShown() const;
    bool activated() const { return m_activated; }
    QAction* action(const char* name) const;
    Engine& engine() { return *m_engine; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    void BuildBody(QWidget* body);
    void FirstActivation();
    void ShowLoadPopup(QAbstractButton* button);
    void ApplyModeTexts();
    void FlushView();
    void ScheduleFlush();
    bool BeginBusy();
    void EndBusy();
    QString Caption() const;

    WorkState& m_state;
    MainWindowServices m_services;
    std::unique_ptr<FileSystem> m_ownFileSystem;
    std::unique_ptr<SourceChooser> m_ownSources;
    std::unique_ptr<Engine> m_engine;

    QMenuBar* m_menuBar = nullptr;
    QMenu* m_languageMenu = nullptr;
    QMenu* m_popup = nullptr;
    MainToolbar* m_toolbar = nullptr;
    QStackedWidget* m_work = nullptr;
    QLabel* m_prompt = nullptr;
    QListView* m_list = nullptr;
    ResultListModel* m_model = nullptr;
    RowDelegate* m_delegate = nullptr;
    MainStatusBar* m_status = nullptr;

    std::int32_t m_resultIcons[2] = {-1, -1};
    std::unordered_map<std::string, std::int32_t> m_iconByExtension;
    QString m_totalText = QStringLiteral("0");
    std::int32_t m_pendingCount = 0;
    bool m_flushScheduled = false;
    bool m_activated = false;
    bool m_busy = false;
    bool m_closing = false;
    bool m_faded = false;
};

}  // namespace orvanta
