// The progress window: size, placement, count and gauge, the owner kept disabled while it is
// open, the cursors, dragging, keys, and the engine's progress display that drives it.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include "common/AboutHook.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "platform/NumberFormat.h"
#include "texts/TextPair.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/dialogs/BevelPanel.h"
#include "ui/dialogs/CountLabel.h"
#include "ui/dialogs/ProgressGauge.h"
#include "ui/dialogs/ProgressWindow.h"
#include "ui/dialogs/WindowProgressSink.h"

using namespace orvanta;

namespace {

// A main window with a control that holds the keyboard focus.
class MainWindow final : public QWidget {
public:
    // The line edit is the owner's focus widget, which ownerDisabledWhileOpen expects to get the
    // focus back once the progress window closes and the owner is enabled again.
    MainWindow() {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        setGeometry(100, 80, 800, 600);
    }
    QLineEdit* edit;
};

// Delivers the event at once through sendEvent, so its effect can be checked on the next line; the
// local position is mapped from the global point, and a release passes Qt::NoButton as the held
// buttons because none is down after it.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButtons held) {
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, local, QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the paints of a widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Returns false so that each paint still reaches the widget; the filter only counts paints.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Routes the About hook into a counter for as long as the object lives; the destructor sets an
// empty hook so that a later test cannot call into a destroyed counter.
class HookCounter {
public:
    HookCounter() {
        SetAboutHook([this] { ++calls; });
    }
    ~HookCounter() { SetAboutHook({}); }
    int calls = 0;
};

}  // namespace

// These declarations let QTest::addColumn and QFETCH carry the engine's types through data-driven
// rows.
Q_DECLARE_METATYPE(OwnerArea)
Q_DECLARE_METATYPE(ProgressTitleKind)
Q_DECLARE_METATYPE(Pass)

class ProgressTest final : public QObject {
    Q_OBJECT

private slots:
    // Fonts are registered once per run; a growth time of 0 makes each window open at full size at
    // once, and only growthEndsWithTheWholeWindowShown sets it to 40 for a single begin.
    void initTestCase() {
        RegisterProgramFonts();
        ProgressWindow::setGrowthMs(0);
    }
    // Runs after every test function and every data row, even a failed one: it closes any window
    // left open and resets the language and the screen cursor, so each test starts in English with
    // no window.
    void cleanup() {
        ProgressWindow::end();
        SetLanguageIndex(0);
        SetScreenCursor(CursorSlot::None);
        QVERIFY(ProgressWindow::current() == nullptr);
    }

    void sizeAndPlacement_data();
    void sizeAndPlacement();
    void totalZero();
    void countWithThousandsSeparator();
    void countAndGauge_data();
    void countAndGauge();
    void countIsPaintedWheneverEventsRun();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();

    void ownerDisabledWhileOpen();
    void reopeningClosesTheOpenWindowFirst();
    void waitCursorOverTheWholeWindow();
    void screenCursorComesBackAtClose();
    void dragByTheSurfaceNotByTheGauge();
    void keys();
    void stepsLetWaitingEventsRun();
    void growthEndsWithTheWholeWindowShown();
    void everyPartFitsTheWindow();
    void sinkDrivesTheWindow();
    void sinkKeepsOneWindowForATree_data();
    void sinkKeepsOneWindowForATree();

    void hundredThousandSteps();
};

// A window is centred on its owner only in the first row; a narrower or lower owner, or none at
// all (a default OwnerArea), makes the window centre itself in the work area instead.
void ProgressTest::sizeAndPlacement_data() {
    QTest::addColumn<OwnerArea>("owner");
    QTest::addColumn<bool>("overOwner");
    QTest::newRow("over the main window") << OwnerArea{100, 80, 600, 800} << true;
    // The main window's minimum width is below the progress window's.
    QTest::newRow("main window narrower") << OwnerArea{100, 80, 600, 353} << false;
    QTest::newRow("main window lower") << OwnerArea{100, 80, 121, 800} << false;
    QTest::newRow("no owner") << OwnerArea{} << false;
}

void ProgressTest::sizeAndPlacement() {
    QFETCH(OwnerArea, owner);
    QFETCH(bool, overOwner);
    ProgressWindow::begin(owner, nullptr, ProgressTitleKind::FixedLoading, 10);
    ProgressWindow* window = ProgressWindow::current();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    const QSize size = window->frameGeometry().size();
    const WorkArea area = CurrentWorkArea();
    // For example, an owner 800 wide at left 100 and a window 400 wide give x = 100 + (800 - 400)
    // / 2 = 300; frameGeometry is used because the window is frameless, so its frame and its
    // widget area match.
    const QPoint expected =
        overOwner ? QPoint(owner.left + (owner.width - size.width()) / 2,
                           owner.top + (owner.height - size.height()) / 2)
                  : QPoint((area.width - size.width()) / 2, (area.height - size.height()) / 2);
    QCOMPARE(window->frameGeometry().topLeft(), expected);
}

// A total of 0 must show "0" and "0%" rather than dividing by zero, and end must still give the
// owner back.
void ProgressTest::totalZero() {
    MainWindow main;
    main.show();
    ProgressWindow::begin(OwnerAreaOf(&main), &main, ProgressTitleKind::FixedLoading, 0);
    ProgressWindow* window = ProgressWindow::current();
    QVERIFY(window != nullptr);
    QCOMPARE(window->countLabel()->text(), QStringLiteral("0"));
    QCOMPARE(window->gauge()->text(), QStringLiteral("0%"));
    ProgressWindow::end();
    QVERIFY(ProgressWindow::current() == nullptr);
    QVERIFY(main.isEnabled());
}

void ProgressTest::countWithThousandsSeparator() {
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 1234);
    CountLabel* count = ProgressWindow::current()->countLabel();
    // By default the count follows the user's locale.
    QCOMPARE(count->text(), QString::fromStdString(FormatCount(1234)));
    // A locale with a comma as its thousands separator.
    count->setFormat([](std::int64_t value) { return FormatCountWith(value, ","); });
    QCOMPARE(count->text(), QStringLiteral("1,234"));
    ProgressWindow::advance();
    QCOMPARE(count->text(), QStringLiteral("1,233"));
}

// The gauge position is held between 0 and the total, and the percent is rounded down, while the
// count is total minus steps with no clamp. So 1 step of 3 gives 100 * 1 / 3 = 33%, 5 steps of 3
// give position 3 and count -2, and a total of -4 after 1 step gives 0% and -5.
void ProgressTest::countAndGauge_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("count");
    QTest::newRow("opened") << 3 << 0 << 0 << "0%"
                            << "3";
    QTest::newRow("one third, rounded down") << 3 << 1 << 1 << "33%"
                                             << "2";
    QTest::newRow("all steps") << 3 << 3 << 3 << "100%"
                               << "0";
    QTest::newRow("more steps than the total") << 3 << 5 << 3 << "100%"
                                               << "-2";
    QTest::newRow("half of a large total") << 1234 << 617 << 617 << "50%"
                                           << "617";
    QTest::newRow("total 0 stepped") << 0 << 2 << 0 << "0%"
                                     << "-2";
    QTest::newRow("negative total") << -4 << 1 << 0 << "0%"
                                    << "-5";
}

void ProgressTest::countAndGauge() {
    QFETCH(int, total);
    QFETCH(int, steps);
    QFETCH(int, position);
    QFETCH(QString, percent);
    QFETCH(QString, count);
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, total);
    ProgressWindow* window = ProgressWindow::current();
    for (int i = 0; i < steps; ++i) {
        ProgressWindow::advance();
    }
    QCOMPARE(window->gauge()->position(), position);
    QCOMPARE(window->gauge()->text(), percent);
    QCOMPARE(window->countLabel()->text(), count);
    // remaining is checked to be exactly total - steps in every row, including the negative ones.
    QCOMPARE(window->remaining(), total - steps);
}

// The count changes at every step but asks for a paint only once until it is painted; each
// time events run, the latest count is painted.
void ProgressTest::countIsPaintedWheneverEventsRun() {
    // Five digits throughout: the label keeps its size.
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 50000);
    ProgressWindow* window = ProgressWindow::current();
    // Waiting for exposure and then running events lets the first paints finish before the counter
    // is installed, so that they are not counted as rounds.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    PaintCounter counter(window->countLabel());
    for (int round = 1; round <= 3; ++round) {
        // A thousand changes between two event runs must cost one paint, not a thousand.
        for (int i = 0; i < 1000; ++i) {
            window->countEntry();
        }
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, round);
        // After round 2, for example, the count is 50000 - 2 * 1000 = 48000, and it still has five
        // digits.
        QCOMPARE(window->countLabel()->count(), 50000 - round * 1000);
    }
    // Nothing changed, nothing painted.
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 3);
}

// Language 0 is English and 1 is Russian. With FixedLoading the title argument is ignored, and
// with CallerTitle it is shown as given; the count title always follows the language.
void ProgressTest::textsFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<ProgressTitleKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("countTitle");
    QTest::newRow("English, loading")
        << 0 << ProgressTitleKind::FixedLoading << QString() << "Loading..."
        << "Remained for processing: ";
    QTest::newRow("Russian, loading")
        << 1 << ProgressTitleKind::FixedLoading << QString() << "Загрузка..."
        << "Осталось для обработки: ";
    QTest::newRow("Russian, caller's title")
        << 1 << ProgressTitleKind::CallerTitle << "Переименование..."
        << "Переименование..."
        << "Осталось для обработки: ";
    QTest::newRow("title is not markup") << 0 << ProgressTitleKind::CallerTitle << "<i>Rename</i>"
                                         << "<i>Rename</i>"
                                         << "Remained for processing: ";
}

void ProgressTest::textsFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(ProgressTitleKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(QString, countTitle);
    // The language is switched while no window is open; the next window shows the new one.
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 1);
    ProgressWindow::end();
    SetLanguageIndex(static_cast<std::uint8_t>(language));
    ProgressWindow::begin(OwnerArea{}, nullptr, kind, 7, title);
    ProgressWindow* window = ProgressWindow::current();
    QCOMPARE(window->titleLabel()->text(), shownTitle);
    // Plain text keeps the "<i>Rename</i>" row from being rendered as italic markup.
    QCOMPARE(window->titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(window->countTitleLabel()->text(), countTitle);
    QVERIFY(window->countLine()->isVisible());
    QVERIFY(window->gauge()->isVisible());
}

void ProgressTest::ownerDisabledWhileOpen() {
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.edit->setFocus();
    QCOMPARE(main.focusWidget(), main.edit);

    // Disabling the owner also disables its child edit; the loop checks that advancing through
    // every step does not enable it again before end.
    ProgressWindow::begin(OwnerAreaOf(&main), &main, ProgressTitleKind::FixedLoading, 5);
    QVERIFY(!main.isEnabled());
    QVERIFY(!main.edit->isEnabled());
    // Neither modal nor on top of everything: only the owner is kept from taking input.
    ProgressWindow* window = ProgressWindow::current();
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (int i = 0; i < 5; ++i) {
        ProgressWindow::advance();
        QVERIFY(!main.isEnabled());
    }

    ProgressWindow::end();
    QVERIFY(main.isEnabled());
    QVERIFY(main.edit->isEnabled());
    // The edit keeps the focus across the disable and enable, so the user comes back to where they
    // were.
    QCOMPARE(main.focusWidget(), main.edit);
}

void ProgressTest::reopeningClosesTheOpenWindowFirst() {
    MainWindow main;
    main.show();
    ProgressWindow::begin(OwnerAreaOf(&main), &main, ProgressTitleKind::FixedLoading, 5);
    // The QPointer becomes null once the first window is deleted, which shows that a second begin
    // destroys the open window rather than stacking a new one on top.
    QPointer<ProgressWindow> first = ProgressWindow::current();
    ProgressWindow::begin(OwnerAreaOf(&main), &main, ProgressTitleKind::FixedLoading, 6);
    QVERIFY(first.isNull());
    QCOMPARE(ProgressWindow::current()->remaining(), 6);
    ProgressWindow::end();
    // One close gives the owner back.
    QVERIFY(main.isEnabled());
    QVERIFY(ProgressWindow::current() == nullptr);
}

void ProgressTest::waitCursorOverTheWholeWindow() {
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 5);
    ProgressWindow* window = ProgressWindow::current();
    QCOMPARE(CursorSlotOf(window), CursorSlot::Wait);
    // Every part shows the wait cursor, the labels that of their panels.
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        QCOMPARE(part->cursor().shape(), Qt::WaitCursor);
    }
}

void ProgressTest::screenCursorComesBackAtClose() {
    // The hand cursor is set before begin so that end has a cursor other than Move to restore.
    SetScreenCursor(CursorSlot::Hand);
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 5);
    ShadowLabel* title = ProgressWindow::current()->titleLabel();
    // A drag is under way when the pass ends.
    SendMouse(title, QEvent::MouseButtonPress, title->mapToGlobal(QPoint(5, 5)), Qt::LeftButton);
    // Pressing on the title starts a drag, which switches the screen cursor to Move; end must put
    // back the cursor from before begin, not leave the drag's.
    QCOMPARE(ScreenCursor(), CursorSlot::Move);
    ProgressWindow::end();
    QCOMPARE(ScreenCursor(), CursorSlot::Hand);
}

void ProgressTest::dragByTheSurfaceNotByTheGauge() {
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 5);
    ProgressWindow* window = ProgressWindow::current();
    const QPoint start = window->pos();

    ProgressGauge* gauge = window->gauge();
    const QPoint onGauge = gauge->mapToGlobal(gauge->rect().center());
    // Pressing on the gauge and moving by 40, 30 must not move the window: the gauge is not a
    // handle for dragging.
    SendMouse(gauge, QEvent::MouseButtonPress, onGauge, Qt::LeftButton);
    SendMouse(gauge, QEvent::MouseMove, onGauge + QPoint(40, 30), Qt::LeftButton);
    SendMouse(gauge, QEvent::MouseButtonRelease, onGauge + QPoint(40, 30), Qt::NoButton);
    QCOMPARE(window->pos(), start);

    QWidget* surface = window->countTitleLabel();
    const QPoint onSurface = surface->mapToGlobal(QPoint(3, 3));
    SendMouse(surface, QEvent::MouseButtonPress, onSurface, Qt::LeftButton);
    SendMouse(surface, QEvent::MouseMove, onSurface + QPoint(40, 30), Qt::LeftButton);
    // Pressing on a label of the surface and moving by 40, 30 moves the window by exactly 40, 30.
    QCOMPARE(window->pos(), start + QPoint(40, 30));
    // Dropped half off the screen, it comes back inside the work area.
    const QPoint away = onSurface - start + QPoint(-100, -50);
    SendMouse(surface, QEvent::MouseMove, away, Qt::LeftButton);
    SendMouse(surface, QEvent::MouseButtonRelease, away, Qt::NoButton);
    const WorkArea area = CurrentWorkArea();
    QCOMPARE(window->pos(), QPoint(area.left, area.top));
}

void ProgressTest::keys() {
    HookCounter hook;
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 5);
    ProgressWindow* window = ProgressWindow::current();
    // Escape must neither close nor hide the window, and must not reach the About hook; only F1
    // calls it, once.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QCOMPARE(ProgressWindow::current(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(hook.calls, 0);
    QTest::keyClick(window->windowHandle(), Qt::Key_F1);
    QCOMPARE(hook.calls, 1);
}

void ProgressTest::stepsLetWaitingEventsRun() {
    // F1 pressed during a pass opens the About box from inside a step; the pass goes on.
    HookCounter hook;
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 1000000);
    ProgressWindow* window = ProgressWindow::current();
    // The key press is posted, not sent, so it is only delivered when some step runs the pending
    // events; the 5-second limit stops the loop if advance never does.
    QCoreApplication::postEvent(window,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    while (hook.calls == 0 && clock.elapsed() < 5000) {
        ProgressWindow::advance();
        ++steps;
    }
    QCOMPARE(hook.calls, 1);
    ProgressWindow::advance();
    // The step during which About ran still counted, so after the extra step the count is 1000000
    // - steps - 1.
    QCOMPARE(window->remaining(), 1000000 - steps - 1);
}

void ProgressTest::growthEndsWithTheWholeWindowShown() {
    // The growth time is put back to 0 right after begin, and the window is checked at once: begin
    // must return only after the growth has finished, leaving no mask and the window at its
    // minimum size.
    ProgressWindow::setGrowthMs(40);
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 5);
    ProgressWindow::setGrowthMs(0);
    ProgressWindow* window = ProgressWindow::current();
    QVERIFY(window->isVisible());
    QVERIFY(window->mask().isEmpty());
    QCOMPARE(window->size(), window->minimumSize());
}

// The title, the count line and the gauge are shown whole, one under the other.
void ProgressTest::everyPartFitsTheWindow() {
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 123456);
    ProgressWindow* window = ProgressWindow::current();
    // Maps each part's origin into the window's coordinates, so that parts nested in panels can be
    // compared with one another.
    const auto place = [window](const QWidget* part) {
        return QRect(part->mapTo(window, QPoint(0, 0)), part->size());
    };
    const QRect title = place(window->titleLabel());
    const QRect count = place(window->countLine());
    const QRect gauge = place(window->gauge());
    for (const QRect& part : {title, count, gauge}) {
        QVERIFY(!part.isEmpty());
        QVERIFY(window->rect().contains(part));
    }
    QVERIFY(title.bottom() < count.top());
    QVERIFY(count.bottom() < gauge.top());
    // The title must be at least one font line high, and the count label at least as wide as its
    // size hint, so that "123456" is not cut off.
    QVERIFY(QFontMetrics(window->titleLabel()->font()).height() <= title.height());
    const QRect counted = place(window->countLabel());
    QVERIFY(window->countLabel()->sizeHint().width() <= counted.width());
    QVERIFY(place(window->countTitleLabel()).right() < counted.left());
}

void ProgressTest::sinkDrivesTheWindow() {
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    WindowProgressSink sink(&main);
    // The language is switched back right after passStarted, yet the title stays Russian, which
    // shows that the texts are taken when the window opens.
    SetLanguageIndex(1);
    sink.passStarted(Pass::Conversion, 2);
    SetLanguageIndex(0);
    ProgressWindow* window = ProgressWindow::current();
    QVERIFY(window != nullptr);
    QCOMPARE(window->titleLabel()->text(), QStringLiteral("Переименование..."));
    QCOMPARE(window->frameGeometry().center().x(), main.frameGeometry().center().x());
    QVERIFY(!main.isEnabled());
    sink.entryStarted(0);
    // With a total of 2, one entry leaves 1 remaining and 100 * 1 / 2 = 50%.
    QCOMPARE(window->remaining(), 1);
    QCOMPARE(window->gauge()->text(), QStringLiteral("50%"));
    sink.passFinished(Pass::Conversion);
    QVERIFY(ProgressWindow::current() == nullptr);
    QVERIFY(main.isEnabled());
}

// For conversion, the total of 6 is the sum of the folders' entries 2, 1 and 3: after each folder
// the count is 6 - 2 = 4, then 3, then 0, and the gauge shows 2/6 = 33%, 3/6 = 50% and 100%. For
// restore and preview, the tree total is 0 and each pass counts its own entries, so every folder
// ends at 0 and 100%.
void ProgressTest::sinkKeepsOneWindowForATree_data() {
    QTest::addColumn<Pass>("pass");
    // The count and the gauge after each folder's pass.
    QTest::addColumn<QList<int>>("remaining");
    QTest::addColumn<QStringList>("gauge");
    // A conversion run knows every entry of the tree: one count from 6 down to 0.
    QTest::newRow("conversion: one gauge for the tree")
        << Pass::Conversion << QList<int>{4, 3, 0} << QStringList{"33%", "50%", "100%"};
    // Planning and restoring find them folder by folder: each pass counts its own.
    QTest::newRow("restore: each folder's own count")
        << Pass::Restore << QList<int>{0, 0, 0} << QStringList{"100%", "100%", "100%"};
    QTest::newRow("planning: each folder's own count")
        << Pass::Preview << QList<int>{0, 0, 0} << QStringList{"100%", "100%", "100%"};
}

// A tree of many folders keeps one window from its first folder to its last.
void ProgressTest::sinkKeepsOneWindowForATree() {
    QFETCH(Pass, pass);
    QFETCH(QList<int>, remaining);
    QFETCH(QStringList, gauge);
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    WindowProgressSink sink(&main);
    const std::vector<std::size_t> entries = {2, 1, 3};
    // Only a conversion tree gets a total up front; the other passes are given 0.
    sink.treeStarted(pass, entries.size(), pass == Pass::Conversion ? 6 : 0);
    const QPointer<ProgressWindow> window = ProgressWindow::current();
    QVERIFY(window != nullptr);
    for (std::size_t folder = 0; folder < entries.size(); ++folder) {
        sink.folderStarted(folder + 1, "f" + std::to_string(folder) + "/");
        sink.passStarted(pass, entries[folder]);
        // A pass started inside a tree must reuse the tree's window, not replace it.
        QCOMPARE(ProgressWindow::current(), window.data());
        for (std::size_t i = 0; i < entries[folder]; ++i) {
            sink.entryStarted(i);
        }
        sink.passFinished(pass);
        QCOMPARE(ProgressWindow::current(), window.data());
        QCOMPARE(window->remaining(), remaining[static_cast<int>(folder)]);
        QCOMPARE(window->gauge()->text(), gauge[static_cast<int>(folder)]);
        QVERIFY(!main.isEnabled());
    }
    sink.treeFinished(pass);
    QVERIFY(ProgressWindow::current() == nullptr);
    // The QPointer being null shows that treeFinished deleted the window, and did not merely stop
    // reporting it as current.
    QVERIFY(window.isNull());
    QVERIFY(main.isEnabled());
}

void ProgressTest::hundredThousandSteps() {
    // A benchmark, not a check: how long a pass's steps take with the window open.
    ProgressWindow::begin(OwnerArea{}, nullptr, ProgressTitleKind::FixedLoading, 100000);
    // QBENCHMARK_ONCE runs the loop once and reports its time; the check after it only makes sure
    // that all the steps were taken.
    QBENCHMARK_ONCE {
        for (int i = 0; i < 100000; ++i) {
            ProgressWindow::advance();
        }
    }
    QCOMPARE(ProgressWindow::current()->gauge()->text(), QStringLiteral("100%"));
}

// QTEST_MAIN creates a full QApplication, which the widgets in these tests need.
QTEST_MAIN(ProgressTest)
#include "progress_test.moc"
