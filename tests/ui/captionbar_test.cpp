// The frame of the program's windows: caption bar, system menu, moving and resizing.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QtTest>

#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/Placement.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "common/WindowFrame.h"
#include "texts/TextPair.h"

using namespace orvanta;

namespace {

// What a system menu holds: command numbers, 0 for a separator.
QList<int> Commands(const QMenu* menu) {
    // A non-separator action whose data is missing or not numeric also reads as 0, because
    // QVariant::toInt falls back to 0, so such an item is indistinguishable from a separator in
    // the returned list.
    QList<int> commands;
    for (const QAction* action : menu->actions()) {
        commands << (action->isSeparator() ? 0 : action->data().toInt());
    }
    return commands;
}

// Separators are skipped, so command 0 never matches them; the first matching action is returned,
// or nullptr when the menu lacks the command.
QAction* ActionFor(const QMenu* menu, int command) {
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}

// Builds the mouse event from a global point, so local and global positions always agree, and
// delivers it with sendEvent, which is synchronous, so callers can check geometry or cursor on the
// very next line. `button` is the button that changed and `buttons` is the state after the event:
// a press passes Left/Left, a move with the button held passes None/Left, and a release passes
// Left/None.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, local, QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A dialog with a frame and one label, the way the program's dialogs are built.
class FramedDialog : public QDialog {
public:
    // The layout has zero margins, so any offset of the body from the window's corner must come
    // from the frame; frameReservesBorderAndCaption checks exactly that. The geometry 100,100
    // 436x168 is the base that the tests compute their expected positions and sizes from.
    explicit FramedDialog(bool sizeable, CaptionBoxes boxes = CaptionBox::Close) {
        setWindowTitle(QStringLiteral("Settings options"));
        frame = new WindowFrame(this, sizeable, boxes);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        body = new QLabel(QStringLiteral("body"), this);
        layout->addWidget(body);
        setGeometry(100, 100, 436, 168);
    }
    WindowFrame* frame;
    QLabel* body;
};

// Counts the calls of the About hook for the life of a test.
class HookCounter {
public:
    // The lambda captures this, so the destructor must clear the hook with an empty function;
    // otherwise a later test's About command would call into a destroyed counter.
    HookCounter() {
        SetAboutHook([this] { ++calls; });
    }
    ~HookCounter() { SetAboutHook({}); }
    int calls = 0;
};

// The full menu of a fresh frame, in order, with 0 for the separator before Close; the rows of
// systemMenuContents_data append to it or replace it.
const QList<int> kStandard = {kCommandRestore,  kCommandMove,     kCommandSize,
                              kCommandMinimize, kCommandMaximize, 0,
                              kCommandClose};

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name reads with QFETCH.
class CaptionBarTest : public QObject {
    Q_OBJECT

private slots:
    void frameReservesBorderAndCaption();
    void captionFollowsTheTitle();
    void titleAlittleTooLongIsDrawnSmaller();
    void mainWindowWithMenuBar();

    void systemMenuContents_data();
    void systemMenuContents();
    void systemMenuTextsFollowTheLanguage();
    void systemMenuGreysWhatDoesNotApply();
    void aboutCommandCallsTheHook();
    void aboutWithoutHookDoesNothing();
    void systemMenuOpensFromKeysAndRightClick();

    void doubleClickCallsHookAndDoesNotMaximize();
    void closeBoxClosesTheDialog();
    void closingGivesTheKeyboardBack();
    void closingGivesTheKeyboardToAnOpenQuestion();

    void dragCaptionThenClamp();
    void resizeFromEdges_data();
    void resizeFromEdges();
    void fixedWindowDoesNotResize();
    void keyboardMoveAndSize();
};

void CaptionBarTest::frameReservesBorderAndCaption() {
    FramedDialog dialog(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The frame draws the caption and border itself, which needs the window to be frameless.
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(WindowFrame::Of(&dialog), dialog.frame);

    const int border = FrameBorderWidth();
    // The border is twice the edge height; with border b, the caption spans x from b to 436-b and
    // sits b below the top.
    QCOMPARE(border, 2 * EdgeHeight());
    CaptionBar* caption = dialog.frame->captionBar();
    QCOMPARE(caption->geometry(), QRect(border, border, 436 - 2 * border, CaptionHeight()));
    // The client area lies below the caption, inside the border.
    QCOMPARE(dialog.body->geometry(), QRect(border, border + CaptionHeight(), 436 - 2 * border,
                                            168 - 2 * border - CaptionHeight()));
    // Only the close box on a dialog.
    QVERIFY(caption->closeButton() != nullptr);
    QVERIFY(caption->minimizeButton() == nullptr);
    QVERIFY(caption->maximizeButton() == nullptr);

    // The caption bar keeps its place when the window is resized.
    dialog.resize(500, 200);
    QCOMPARE(caption->width(), 500 - 2 * border);
    // After resizing to 500, the close box must lie inside the caption and within its last 30
    // pixels, which shows that it follows the right edge rather than keeping its old x.
    QVERIFY(caption->closeButton()->geometry().right() < caption->width());
    QVERIFY(caption->closeButton()->x() > caption->width() - 30);
}

// A title a little too long for its bar is drawn smaller rather than cut; one far too long
// keeps the caption font and is cut.
void CaptionBarTest::titleAlittleTooLongIsDrawnSmaller() {
    // TitleFont takes the caption font, the title and the width available, and returns the font to
    // draw with. Three widths are tried: the exact full width keeps 19 px; 90% of it gives a
    // smaller size, from 14 to 18, at which the title fits; and a third of it keeps 19 px, so the
    // title is cut instead of shrunk.
    QFont caption(QStringLiteral("Times New Roman"));
    caption.setBold(true);
    caption.setPixelSize(19);
    const QString title = QStringLiteral("Восстановление преобразованных имен файлов");
    const int full = QFontMetrics(caption).horizontalAdvance(title);
    QCOMPARE(CaptionBar::TitleFont(caption, title, full).pixelSize(), 19);
    const QFont smaller = CaptionBar::TitleFont(caption, title, full * 9 / 10);
    QVERIFY(smaller.pixelSize() < 19);
    QVERIFY(smaller.pixelSize() >= 14);
    QVERIFY(QFontMetrics(smaller).horizontalAdvance(title) <= full * 9 / 10);
    QCOMPARE(CaptionBar::TitleFont(caption, title, full / 3).pixelSize(), 19);
}

// The caption colours are set before the window is shown, and the test waits for activation before
// the first grab, so both grabs are taken in the same state.
void CaptionBarTest::captionFollowsTheTitle() {
    FramedDialog dialog(false);
    dialog.frame->captionBar()->setTextColor(Qt::yellow);
    dialog.frame->captionBar()->setGradient(QColor(0, 255, 0));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    QTRY_VERIFY(dialog.isActiveWindow());

    CaptionBar* caption = dialog.frame->captionBar();
    auto render = [caption] { return caption->grab().toImage(); };
    const QImage before = render();
    // The gradient starts from the colour given at the left.
    QCOMPARE(before.pixelColor(1, caption->height() - 2).green(), 255);
    dialog.setWindowTitle(QStringLiteral("Настройка параметров"));
    // Repainting after a title change may be deferred, so the grab is retried until it differs
    // from the first one.
    QTRY_VERIFY(render() != before);
    // Yellow text is drawn somewhere in the caption.
    bool yellow = false;
    const QImage after = render();
    // Only columns from 24 up to half the width are searched; a pixel counts as yellow when red
    // and green are above 230 and blue is below 40.
    for (int x = 24; x < after.width() / 2 && !yellow; ++x) {
        for (int y = 0; y < after.height() && !yellow; ++y) {
            const QColor c = after.pixelColor(x, y);
            yellow = c.red() > 230 && c.green() > 230 && c.blue() < 40;
        }
    }
    QVERIFY(yellow);
}

void CaptionBarTest::mainWindowWithMenuBar() {
    QMainWindow window;
    auto* frame = new WindowFrame(&window, true,
                                  CaptionBox::Minimize | CaptionBox::Maximize | CaptionBox::Close);
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto* central = new QLabel(QStringLiteral("list"));
    window.setCentralWidget(central);
    window.setGeometry(50, 50, 666, 444);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const int border = FrameBorderWidth();
    QCOMPARE(window.menuBar()->geometry().topLeft(), QPoint(border, border + CaptionHeight()));
    // QRect::bottom is inclusive, so the central widget starts one pixel below the last row of the
    // menu bar.
    QCOMPARE(central->mapTo(&window, QPoint(0, 0)).y(), window.menuBar()->geometry().bottom() + 1);
    QCOMPARE(frame->captionBar()->maximizeButton()->objectName(),
             QStringLiteral("captionMaximize"));

    // Maximized: no border, the caption at the very top; the edges no longer resize.
    QTest::mouseClick(frame->captionBar()->maximizeButton(), Qt::LeftButton);
    QTRY_VERIFY(window.isMaximized());
    // When maximized the border is dropped: the caption starts at 0,0 and spans the whole window
    // width, and the menu bar starts right under it.
    QTRY_COMPARE(frame->captionBar()->geometry(), QRect(0, 0, window.width(), CaptionHeight()));
    QCOMPARE(window.menuBar()->geometry().top(), CaptionHeight());
    const QPoint edge = window.mapToGlobal(QPoint(window.width() - 1, 200));
    // A hover on the rightmost column, which would be a resize edge when not maximized, must leave
    // the arrow pointer.
    SendMouse(&window, QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);

    // The same button restores the window.
    QTest::mouseClick(frame->captionBar()->maximizeButton(), Qt::LeftButton);
    QTRY_VERIFY(!window.isMaximized());
    // Restoring brings the border back, so the caption returns to border,border.
    QTRY_COMPARE(frame->captionBar()->geometry().topLeft(), QPoint(border, border));
}

// "edit" is a comma-separated list of steps applied in order: "add" adds About, "own" adds an item
// with command 77, "trim-keep" trims but keeps Size, and any other word trims. Rows check that
// About appears once even when added twice, that trimming twice changes nothing, and that an item
// of the window's own stays after Close, before the separator.
void CaptionBarTest::systemMenuContents_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("standard") << QString() << kStandard;
    QTest::newRow("main window: About added")
        << QStringLiteral("add") << (kStandard + QList<int>{0, kCommandAbout});
    QTest::newRow("main window: added twice, still one")
        << QStringLiteral("add,add") << (kStandard + QList<int>{0, kCommandAbout});
    QTest::newRow("dialog") << QStringLiteral("trim")
                            << QList<int>{kCommandMove, kCommandClose, 0, kCommandAbout};
    QTest::newRow("dialog keeping its size")
        << QStringLiteral("trim-keep")
        << QList<int>{kCommandMove, kCommandSize, kCommandClose, 0, kCommandAbout};
    QTest::newRow("dialog with an item of its own")
        << QStringLiteral("own,trim")
        << QList<int>{kCommandMove, kCommandClose, 77, 0, kCommandAbout};
    QTest::newRow("dialog trimmed twice")
        << QStringLiteral("trim,trim") << QList<int>{kCommandMove, kCommandClose, 0, kCommandAbout};
}

void CaptionBarTest::systemMenuContents() {
    QFETCH(QString, edit);
    QFETCH(QList<int>, expected);
    // The dialog is sizeable, so an untrimmed menu still holds Size, Minimize and Maximize and
    // matches kStandard.
    FramedDialog dialog(true);
    for (const QString& step : edit.split(u',', Qt::SkipEmptyParts)) {
        if (step == QLatin1String("add")) {
            AddAboutToSystemMenu(&dialog);
        } else if (step == QLatin1String("own")) {
            dialog.frame->systemMenu()->addAction(QStringLiteral("Own"))->setData(77);
        } else {
            // Every step other than "add" and "own" goes here, so only the exact word "trim-keep"
            // keeps Size.
            TrimDialogSystemMenu(&dialog, step == QLatin1String("trim-keep"));
        }
    }
    QCOMPARE(Commands(dialog.frame->systemMenu()), expected);
    if (expected.contains(kCommandAbout)) {
        QCOMPARE(ActionFor(dialog.frame->systemMenu(), kCommandAbout)->text(),
                 QStringLiteral("&About..."));
    }
}

void CaptionBarTest::systemMenuTextsFollowTheLanguage() {
    FramedDialog dialog(false);
    TrimDialogSystemMenu(&dialog, false);
    QMenu* menu = dialog.frame->systemMenu();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The texts are read after showSystemMenu, so they are checked as the menu shows them in the
    // chosen language. The About text is the same under both indexes.
    SetLanguageIndex(1);
    dialog.frame->showSystemMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(ActionFor(menu, kCommandMove)->text(), QStringLiteral("&Переместить"));
    QVERIFY(ActionFor(menu, kCommandClose)->text().startsWith(QStringLiteral("&Закрыть")));
    QCOMPARE(ActionFor(menu, kCommandAbout)->text(), QStringLiteral("&About..."));
    menu->hide();

    // Index 0 is set back before the test ends, so the tests that follow read English texts; the
    // Close text carries its shortcut after a tab.
    SetLanguageIndex(0);
    dialog.frame->showSystemMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(ActionFor(menu, kCommandMove)->text(), QStringLiteral("&Move"));
    QCOMPARE(ActionFor(menu, kCommandClose)->text(), QStringLiteral("&Close\tAlt+F4"));
    menu->hide();
}

void CaptionBarTest::systemMenuGreysWhatDoesNotApply() {
    FramedDialog fixed(false);
    FramedDialog sizeable(true, CaptionBox::Minimize | CaptionBox::Maximize | CaptionBox::Close);
    for (FramedDialog* dialog : {&fixed, &sizeable}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QMenu* menu = dialog->frame->systemMenu();
        dialog->frame->showSystemMenu();
        QTRY_VERIFY(menu->isVisible());
        // Only the sizeable dialog may size, minimize or maximize. Restore is disabled in both
        // cases because neither window is maximized, while Move and Close always stay enabled.
        const bool canSize = dialog == &sizeable;
        QVERIFY(!ActionFor(menu, kCommandRestore)->isEnabled());
        QVERIFY(ActionFor(menu, kCommandMove)->isEnabled());
        QCOMPARE(ActionFor(menu, kCommandSize)->isEnabled(), canSize);
        QCOMPARE(ActionFor(menu, kCommandMinimize)->isEnabled(), canSize);
        QCOMPARE(ActionFor(menu, kCommandMaximize)->isEnabled(), canSize);
        QVERIFY(ActionFor(menu, kCommandClose)->isEnabled());
        // Close is the menu's default action.
        QCOMPARE(menu->defaultAction(), ActionFor(menu, kCommandClose));
        menu->hide();
    }
    QVERIFY(sizeable.frame->captionBar()->maximizeButton() != nullptr);
    QVERIFY(sizeable.frame->captionBar()->minimizeButton() != nullptr);
}

void CaptionBarTest::aboutCommandCallsTheHook() {
    HookCounter hook;
    FramedDialog dialog(false);
    TrimDialogSystemMenu(&dialog, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Triggering About must call the hook exactly once and must not close the dialog.
    ActionFor(dialog.frame->systemMenu(), kCommandAbout)->trigger();
    QCOMPARE(hook.calls, 1);
    QVERIFY(dialog.isVisible());

    // A command a window added itself is passed on, not taken for About.
    QSignalSpy passedOn(dialog.frame, &WindowFrame::systemCommand);
    QAction* own = dialog.frame->systemMenu()->addAction(QStringLiteral("Own"));
    own->setData(77);
    own->trigger();
    QCOMPARE(passedOn.count(), 1);
    QCOMPARE(passedOn.first().first().toInt(), 77);
    QCOMPARE(hook.calls, 1);
}

void CaptionBarTest::aboutWithoutHookDoesNothing() {
    // With the hook cleared, neither the About command nor a double-click on the caption may close
    // the dialog.
    SetAboutHook({});
    FramedDialog dialog(false);
    AddAboutToSystemMenu(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.frame->runSystemCommand(kCommandAbout);
    QTest::mouseDClick(dialog.frame->captionBar(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QVERIFY(dialog.isVisible());
}

void CaptionBarTest::systemMenuOpensFromKeysAndRightClick() {
    FramedDialog dialog(false);
    dialog.show();
    // Key clicks go to the active window, so this test waits for activation rather than mere
    // exposure.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QMenu* menu = dialog.frame->systemMenu();

    QTest::keyClick(&dialog, Qt::Key_Space, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();

    CaptionBar* caption = dialog.frame->captionBar();
    const QPoint at(120, 8);
    // A context-menu event at a caption point must open the menu with its top-left corner at that
    // point's global position.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, caption->mapToGlobal(at));
    QApplication::sendEvent(caption, &rightClick);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), caption->mapToGlobal(at));
    menu->hide();

    QTest::mouseClick(caption->systemMenuButton(), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

void CaptionBarTest::doubleClickCallsHookAndDoesNotMaximize() {
    HookCounter hook;
    FramedDialog dialog(true, CaptionBox::Minimize | CaptionBox::Maximize | CaptionBox::Close);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect before = dialog.geometry();

    // On a sizeable dialog that has a maximize box, a double-click on the caption calls the hook
    // once and leaves the state and geometry unchanged.
    QTest::mouseDClick(dialog.frame->captionBar(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QCOMPARE(hook.calls, 1);
    QCOMPARE(dialog.windowState(), Qt::WindowNoState);
    QCOMPARE(dialog.geometry(), before);
}

void CaptionBarTest::closeBoxClosesTheDialog() {
    FramedDialog dialog(false);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The close box goes through reject, so rejected is emitted exactly once and the dialog hides.
    QTest::mouseClick(dialog.frame->captionBar()->closeButton(), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog.isVisible());
}

// A dialog that closes gives the keyboard back to the window under it, as a window manager
// would; without one nothing else does. When no window was active as the dialog showed (it
// came up while another one was going), the program's window still shown gets it.
void CaptionBarTest::closingGivesTheKeyboardBack() {
    QWidget main;
    // The frame is parented to the main window; the test only needs it to exist, so the pointer is
    // not kept.
    new WindowFrame(&main, true);
    main.setGeometry(50, 50, 600, 400);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    FramedDialog dialog(false);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.reject();
    QTRY_COMPARE(QApplication::activeWindow(), &main);

    // Shown while nothing was active.
    FramedDialog second(false);
    // Clearing the active window before show means that no window was active when the second
    // dialog appeared; the main window must still get the keyboard back.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(QApplication::activeWindow() == nullptr);
    second.show();
    second.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    second.reject();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
}

// When the window active before is gone and a modal dialog is still open, the keyboard goes
// to that dialog: any other window of the program is blocked by it, and keys given to one
// would go nowhere.
void CaptionBarTest::closingGivesTheKeyboardToAnOpenQuestion() {
    // Made several times over: which window Qt lists first is not defined.
    for (int round = 0; round < 4; ++round) {
        QWidget main;
        new WindowFrame(&main, true);
        main.setGeometry(50, 50, 600, 400);
        FramedDialog question(false);
        question.setWindowModality(Qt::ApplicationModal);
        // Even rounds show the main window first and odd rounds show the question first, so both
        // listing orders are exercised twice.
        if (round % 2 == 0) {
            main.show();
            question.show();
        } else {
            question.show();
            main.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        // The notice is shown while nothing is active, so on closing the keyboard must go to the
        // open modal question rather than to the blocked main window.
        QApplication::setActiveWindow(nullptr);
        FramedDialog notice(false);
        notice.setWindowModality(Qt::ApplicationModal);
        notice.show();
        notice.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&notice));
        notice.reject();
        QTRY_COMPARE(QApplication::activeWindow(), &question);
    }
}

void CaptionBarTest::dragCaptionThenClamp() {
    const WorkArea area = CurrentWorkArea();
    FramedDialog dialog(false);
    QSignalSpy finished(dialog.frame, &WindowFrame::moveSizeFinished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CaptionBar* caption = dialog.frame->captionBar();

    const QPoint grab = caption->mapToGlobal(QPoint(80, 10));
    // Pressing at caption point 80,10 and moving by 40,30 moves the dialog from 100,100 to 140,130
    // during the move, before the release.
    SendMouse(caption, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    SendMouse(caption, QEvent::MouseMove, grab + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dialog.pos(), QPoint(140, 130));
    SendMouse(caption, QEvent::MouseButtonRelease, grab + QPoint(40, 30), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(dialog.pos(), QPoint(140, 130));  // inside: stays
    // moveSizeFinished fires once per drag, on release, even when nothing is corrected.
    QCOMPARE(finished.count(), 1);

    // Past the bottom-right corner of the work area: put back on release.
    const QPoint again = caption->mapToGlobal(QPoint(80, 10));
    // Dragging by the full work area size puts the window past its bottom-right corner; on release
    // it is put back so its right and bottom edges meet the area: x = area.width - 436, y =
    // area.height - 168.
    const QPoint far = again + QPoint(area.width, area.height);
    SendMouse(caption, QEvent::MouseButtonPress, again, Qt::LeftButton, Qt::LeftButton);
    SendMouse(caption, QEvent::MouseMove, far, Qt::NoButton, Qt::LeftButton);
    SendMouse(caption, QEvent::MouseButtonRelease, far, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(dialog.pos(), QPoint(area.width - 436, area.height - 168));
    QCOMPARE(finished.count(), 2);

    // The right button does not move the window.
    const QPoint third = caption->mapToGlobal(QPoint(80, 10));
    const QPoint before = dialog.pos();
    // A press and drag with the right button must leave the position unchanged.
    SendMouse(caption, QEvent::MouseButtonPress, third, Qt::RightButton, Qt::RightButton);
    SendMouse(caption, QEvent::MouseMove, third - QPoint(50, 50), Qt::NoButton, Qt::RightButton);
    SendMouse(caption, QEvent::MouseButtonRelease, third - QPoint(50, 50), Qt::RightButton,
              Qt::NoButton);
    QCOMPARE(dialog.pos(), before);
}

void CaptionBarTest::resizeFromEdges_data() {
    // A grip coordinate of -1 stands for the last column or row of the window, width-1 or
    // height-1.
    QTest::addColumn<QPoint>("grip");  // in the window, relative to its size (-1: far edge)
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<Qt::CursorShape>("shape");

    // The right edge dragged by +50 gives width 436+50 = 486. The bottom edge dragged by +30 gives
    // height 198. The left edge dragged by -40 gives x 60 and width 476. The top edge dragged by
    // -20 gives y 80 and height 188.
    QTest::newRow("right edge") << QPoint(-1, 80) << QPoint(50, 30) << QRect(100, 100, 486, 168)
                                << Qt::SizeHorCursor;
    QTest::newRow("bottom edge") << QPoint(200, -1) << QPoint(50, 30) << QRect(100, 100, 436, 198)
                                 << Qt::SizeVerCursor;
    QTest::newRow("left edge") << QPoint(1, 80) << QPoint(-40, 30) << QRect(60, 100, 476, 168)
                               << Qt::SizeHorCursor;
    QTest::newRow("top edge") << QPoint(200, 1) << QPoint(10, -20) << QRect(100, 80, 436, 188)
                              << Qt::SizeVerCursor;
    QTest::newRow("bottom-right corner")
        << QPoint(-1, -1) << QPoint(24, 12) << QRect(100, 100, 460, 180) << Qt::SizeFDiagCursor;
    // Five pixels from the top of the right edge counts as the top-right corner: the diagonal
    // pointer shows, x gains 10 giving width 446, and y drops by 10 to 90 giving height 178.
    QTest::newRow("near the corner on the right edge")
        << QPoint(-1, 5) << QPoint(10, -10) << QRect(100, 90, 446, 178) << Qt::SizeBDiagCursor;
    // Dragging the left edge by +300 would leave a width of 136, so it stops at the minimum of 300
    // and x becomes 536 - 300 = 236, which keeps the right edge in place.
    QTest::newRow("left edge stops at the minimum width")
        << QPoint(1, 80) << QPoint(300, 0) << QRect(236, 100, 300, 168) << Qt::SizeHorCursor;
}

void CaptionBarTest::resizeFromEdges() {
    QFETCH(QPoint, grip);
    QFETCH(QPoint, by);
    QFETCH(QRect, expected);
    QFETCH(Qt::CursorShape, shape);
    FramedDialog dialog(true);
    // The minimum size of 300x120 is what the clamped row and the keyboard sizing test rely on.
    dialog.setMinimumSize(300, 120);
    QSignalSpy finished(dialog.frame, &WindowFrame::moveSizeFinished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.geometry(), QRect(100, 100, 436, 168));

    // Maps the data's grip to a window point, turning -1 into the far column or row.
    const QPoint local(grip.x() < 0 ? dialog.width() - 1 : grip.x(),
                       grip.y() < 0 ? dialog.height() - 1 : grip.y());
    const QPoint global = dialog.mapToGlobal(local);
    SendMouse(&dialog, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
    // The pointer shape is checked on hover, before any button is pressed.
    QCOMPARE(dialog.cursor().shape(), shape);
    SendMouse(&dialog, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&dialog, QEvent::MouseMove, global + by, Qt::NoButton, Qt::LeftButton);
    SendMouse(&dialog, QEvent::MouseButtonRelease, global + by, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(dialog.geometry(), expected);
    QCOMPARE(finished.count(), 1);

    // Away from the edge the window's own pointer comes back.
    SendMouse(&dialog, QEvent::MouseMove, dialog.mapToGlobal(QPoint(100, 60)), Qt::NoButton,
              Qt::NoButton);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
}

void CaptionBarTest::fixedWindowDoesNotResize() {
    FramedDialog dialog(false);
    // The dialog sets its own pointer; a fixed window must keep it over its edge and must not
    // change size when dragged there.
    dialog.setCursor(Qt::CrossCursor);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint edge = dialog.mapToGlobal(QPoint(dialog.width() - 1, 80));
    SendMouse(&dialog, QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);
    QCOMPARE(dialog.cursor().shape(), Qt::CrossCursor);
    SendMouse(&dialog, QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&dialog, QEvent::MouseMove, edge + QPoint(50, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(&dialog, QEvent::MouseButtonRelease, edge + QPoint(50, 0), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(dialog.size(), QSize(436, 168));
}

void CaptionBarTest::keyboardMoveAndSize() {
    FramedDialog dialog(true);
    dialog.setMinimumSize(300, 120);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Move: arrows move by 8 pixels, Enter keeps the place.
    dialog.frame->runSystemCommand(kCommandMove);
    QVERIFY(dialog.frame->isKeyboardMoveOrSize());
    QTest::keyClick(&dialog, Qt::Key_Right);
    QTest::keyClick(&dialog, Qt::Key_Right);
    QTest::keyClick(&dialog, Qt::Key_Down);
    QCOMPARE(dialog.pos(), QPoint(116, 108));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(!dialog.frame->isKeyboardMoveOrSize());
    QCOMPARE(dialog.pos(), QPoint(116, 108));

    // Escape puts the window back.
    dialog.frame->runSystemCommand(kCommandMove);
    // Left moves the window to 108, and Escape puts it back where this move started, 116,108.
    QTest::keyClick(&dialog, Qt::Key_Left);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.pos(), QPoint(116, 108));

    // Size: arrows move the right and bottom edges, within the minimum size.
    dialog.frame->runSystemCommand(kCommandSize);
    // In sizing mode Right widens by 8 to 444 and Up shortens by 8 to 160. Ten more Ups would
    // reach 80, so the height stops at the minimum of 120. Enter ends the mode just as Return
    // does.
    QTest::keyClick(&dialog, Qt::Key_Right);
    QTest::keyClick(&dialog, Qt::Key_Up);
    QCOMPARE(dialog.size(), QSize(444, 160));
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(&dialog, Qt::Key_Up);
    }
    QCOMPARE(dialog.height(), 120);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QVERIFY(!dialog.frame->isKeyboardMoveOrSize());
    QCOMPARE(dialog.size(), QSize(444, 120));
}

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CaptionBarTest)
#include "captionbar_test.moc"
