// The desktop program's load, preview and run of one folder, on the offscreen platform with
// the real progress window and message dialogs: orvanta-gui-bench FOLDER. Exits 0 when every
// file was renamed.
//
//   orvanta-gui-bench [--report] [--scroll N] [--empty] FOLDER
//     --report    prints on stderr how long the load (with its preview) and the run took, the
//                 longest time the program went without handling events, and the longest gap
//                 between two paints of the progress window
//     --scroll N  after the run, scrolls the list to N rows spread over it, painting each, and
//                 prints the time per scroll on stderr
//     --empty     builds and shows the window and ends without loading: the program's own
//                 cost, to set against a load

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "engine/WorkState.h"
#include "ui/dialogs/DialogPrompter.h"
#include "ui/dialogs/ProgressWindow.h"
#include "ui/dialogs/WindowProgressSink.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ResultListModel.h"
#include "ui/main/SourceChooser.h"

namespace {

// Hands the folder from the command line to the folder command.
class GivenFolder final : public orvanta::SourceChooser {
public:
    explicit GivenFolder(QString folder) : m_folder(std::move(folder)) {}
    bool chooseFiles(QWidget*, int, QStringList&) override { return false; }
    bool chooseFolder(QWidget*, const QString&, QString& folder) override {
        folder = m_folder;
        return true;
    }

private:
    QString m_folder;
};

// Watches how often the program handles events while it works: a short timer that only fires
// when events run, and the paints of the progress window.
class Responsiveness final : public QObject {
public:
    Responsiveness() {
        m_ticks.setInterval(2);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { Tick(); });
        m_ticks.start();
        qApp->installEventFilter(this);
    }
    void restart() {
        m_longestTick = m_longestPaint = m_longestTickEnd = 0;
        m_longGaps.clear();
        m_paints = 0;
        m_phase.start();
        m_sinceTick.start();
        m_sincePaint.invalidate();
        m_window = nullptr;
    }
    qint64 longestTick() const { return m_longestTick; }
    // When the longest time without events ended, from the start of the phase.
    qint64 longestTickEnd() const { return m_longestTickEnd; }
    // Every time without events of 100 ms or more, as "length@end" in ms.
    std::string longGaps() const { return m_longGaps.empty() ? "none" : m_longGaps; }
    qint64 longestPaint() const { return m_longestPaint; }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* window =
                qobject_cast<orvanta::ProgressWindow*>(static_cast<QWidget*>(watched)->window());
            if (window != nullptr) {
                // The gap from one paint of a pass's window to the next; a new window (a new
                // pass) starts afresh.
                if (window == m_window && m_sincePaint.isValid()) {
                    m_longestPaint = std::max(m_longestPaint, m_sincePaint.elapsed());
                }
                m_window = window;
                m_sincePaint.start();
                ++m_paints;
            }
        }
        return false;
    }

private:
    void Tick() {
        if (m_sinceTick.isValid() && m_sinceTick.elapsed() > m_longestTick) {
            m_longestTick = m_sinceTick.elapsed();
            m_longestTickEnd = m_phase.elapsed();
        }
        if (m_sinceTick.isValid() && m_sinceTick.elapsed() >= 100) {
            m_longGaps += (m_longGaps.empty() ? "" : " ") + std::to_string(m_sinceTick.elapsed()) +
                          "@" + std::to_string(m_phase.elapsed());
        }
        m_sinceTick.start();
    }

    QTimer m_ticks;
    QElapsedTimer m_phase;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sincePaint;
    const QWidget* m_window = nullptr;
    qint64 m_longestTick = 0;
    qint64 m_longestTickEnd = 0;
    std::string m_longGaps;
    qint64 m_longestPaint = 0;
    int m_paints = 0;
};

// Scrolls to rows spread evenly over the list, painting the list each time.
void ScrollBench(orvanta::MainWindow& window, int scrolls) {
    QListView* list = window.listView();
    const int rows = window.model()->rowCount();
    if (rows == 0 || scrolls <= 0) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    qint64 longest = 0;
    for (int i = 0; i < scrolls; ++i) {
        const qint64 before = clock.nsecsElapsed();
        const int row =
            static_cast<int>((static_cast<qint64>(rows - 1) * i) / std::max(1, scrolls - 1));
        list->scrollTo(window.model()->index(row), QAbstractItemView::PositionAtTop);
        list->viewport()->repaint();
        longest = std::max(longest, clock.nsecsElapsed() - before);
    }
    std::fprintf(stderr, "scroll: %d rows, %.3f ms per scroll and paint, longest %.3f ms\n", rows,
                 clock.nsecsElapsed() / 1e6 / scrolls, longest / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    bool report = false;
    bool empty = false;
    int scrolls = 0;
    const char* folderArg = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--report") == 0) {
            report = true;
        } else if (std::strcmp(argv[i], "--empty") == 0) {
            empty = true;
        } else if (std::strcmp(argv[i], "--scroll") == 0 && i + 1 < argc) {
            scrolls = std::atoi(argv[++i]);
        } else {
            folderArg = argv[i];
        }
    }
    if (folderArg == nullptr && !empty) {
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    orvanta::RegisterProgramFonts();
    orvanta::ProgressWindow::setGrowthMs(0);

    orvanta::WorkState state;
    state.options.clear = false;
    orvanta::DialogPrompter prompter(nullptr);
    orvanta::WindowProgressSink progress(nullptr);
    GivenFolder folder(QString::fromLocal8Bit(folderArg != nullptr ? folderArg : ""));
    orvanta::MainWindowServices services;
    services.prompter = &prompter;
    services.progress = &progress;
    services.sources = &folder;
    services.fadeOnClose = false;
    orvanta::MainWindow window(state, services);
    prompter = orvanta::DialogPrompter(&window);
    progress = orvanta::WindowProgressSink(&window);
    window.show();
    QCoreApplication::processEvents();
    if (empty) {
        return 0;
    }

    std::unique_ptr<Responsiveness> watch;
    if (report || scrolls > 0) {
        watch = std::make_unique<Responsiveness>();
        watch->restart();
    }
    const auto tell = [&watch](const char* phase, qint64 ms) {
        if (watch) {
            std::fprintf(stderr,
                         "%s: %lld ms; longest without events %lld ms (ending at %lld ms), "
                         "100 ms or more: %s; longest between progress paints %lld ms (%d "
                         "paints)\n",
                         phase, static_cast<long long>(ms),
                         static_cast<long long>(watch->longestTick()),
                         static_cast<long long>(watch->longestTickEnd()), watch->longGaps().c_str(),
                         static_cast<long long>(watch->longestPaint()), watch->paints());
            watch->restart();
        }
    };
    QElapsedTimer clock;
    clock.start();
    window.openFolder();
    QCoreApplication::processEvents();
    tell("load and preview", clock.restart());
    window.go();
    QCoreApplication::processEvents();
    tell("run", clock.restart());
    ScrollBench(window, scrolls);
    const auto counts = window.loaded().plan.counts();
    return counts.failed == 0 && counts.renamed > 0 && !state.listPending ? 0 : 1;
}
