// Hover controls, cursor slots and dragging of borderless windows.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

#include "common/Placement.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/HoverLabel.h"
#include "ui/controls/HoverShadowLabel.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/WindowDragger.h"

using namespace orvanta;

namespace {

// The three hover controls behind one face, so that each case runs for all of them.
struct HoverControl {
    std::unique_ptr<QWidget> widget;
    std::function<QColor()> color;
    std::function<void(const QColor&)> setColor;
    std::function<FontStyles()> style;
    std::function<void(FontStyles)> setStyle;
    std::function<void(const QColor&)> setColorMove;
    std::function<void(FontStyles)> setStyleMove;
    std::function<bool()> hovered;
};

// Builds one kind of hover control under the given parent and binds each accessor of the face to
// it. The lambdas hold the raw pointer, so they stay usable after the test releases `widget`, for
// as long as the parent keeps the control alive.
template <typename Control>
HoverControl Wrap(QWidget* parent) {
    // Every control gets the same caption, so cases differ only in the control's class.
    auto* control = new Control(QStringLiteral("Close"), parent);
    HoverControl face;
    face.widget.reset(control);
    face.color = [control] { return control->fontColor(); };
    face.setColor = [control](const QColor& c) { control->setFontColor(c); };
    face.style = [control] { return control->fontStyle(); };
    face.setStyle = [control](FontStyles s) { control->setFontStyle(s); };
    face.setColorMove = [control](const QColor& c) { control->setFontColorMove(c); };
    face.setStyleMove = [control](FontStyles s) { control->setFontStyleMove(s); };
    face.hovered = [control] { return control->isHovered(); };
    return face;
}

// Any kind other than the first two names falls through to HoverShadowLabel, so a misspelt row in
// addKinds would quietly test the shadow label.
HoverControl Make(const QString& kind, QWidget* parent) {
    if (kind == QLatin1String("HoverButton")) {
        return Wrap<HoverButton>(parent);
    }
    if (kind == QLatin1String("HoverLabel")) {
        return Wrap<HoverLabel>(parent);
    }
    return Wrap<HoverShadowLabel>(parent);
}

void Enter(QWidget* widget) {
    // Sends the enter directly instead of moving the real pointer, so hover state changes at once
    // and does not depend on where the screen's pointer is. The same point (2,2) is given as the
    // local and window position, and its screen position is mapped from it.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &event);
}

void Leave(QWidget* widget) {
    // A bare Leave event is enough to end the hover; no position is needed.
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// A mouse event at a point of the screen, delivered to the widget.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // The local point is computed from the screen point, so a caller can give one screen position
    // whether the event goes to the window or to a child label. The local point is also used as
    // the window position, and the screen point is carried through unchanged.
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, local, QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The test colours differ from each other and from the white and black defaults, so each
// comparison shows which value is in force.
const QColor kRed(255, 0, 0);
const QColor kTeal(0, 128, 128);
const QColor kFuchsia(255, 0, 255);
const QColor kNavy(0, 0, 128);

}  // namespace

// QtTest runs the private slots in the order they are declared. Each `x_data` slot fills the table
// of rows for the slot `x`, and QFETCH reads one row per run.
class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void hoverSavesAndRestores_data();
    void hoverSavesAndRestores();
    void lookSetWhileHoveredIsReplacedOnLeave_data();
    void lookSetWhileHoveredIsReplacedOnLeave();
    void hoverValueChangedWhileHoveredWaitsForNextEntry_data();
    void hoverValueChangedWhileHoveredWaitsForNextEntry();
    void leaveWithoutEnterChangesNothing();
    void shadowColourSwapsUnderThePointer();

    void slotsBeforeAndAfterInstallation();
    void animatedSlotCyclesOnControls();
    void screenCursorSetAndRestored();

    void dragMovesWindowWithAnyButton_data();
    void dragMovesWindowWithAnyButton();
    void dragPastTheEdgeIsClampedOnRelease();
    void detachedChildDoesNotDrag();
    void dragGivesBackTheScreenCursor();

private:
    // Gives one row per hover control class. The row strings must match the names compared in
    // Make.
    static void addKinds() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("HoverButton") << QStringLiteral("HoverButton");
        QTest::newRow("HoverLabel") << QStringLiteral("HoverLabel");
        QTest::newRow("HoverShadowLabel") << QStringLiteral("HoverShadowLabel");
    }
};

// --- Hover controls -------------------------------------------------------------------------

void ControlsTest::construction_data() {
    addKinds();
}

void ControlsTest::construction() {
    QFETCH(QString, kind);
    QWidget parent;
    // A bold italic font on the parent lets the test see that a control built in code takes its
    // hover style from the font it inherits.
    QFont boldItalic = parent.font();
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    parent.setFont(boldItalic);

    HoverControl control = Make(kind, &parent);
    QWidget* widget = control.widget.get();
    // Both "FontColorMove" and "FontStyleMove" are read through Qt's property system by name, so
    // these checks also cover the property declarations.
    QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(widget->property("FontColorMove").value<QColor>(), QColor(Qt::white));
    // The style in force when built: taken from the parent's font.
    QCOMPARE(widget->property("FontStyleMove").value<FontStyles>(),
             FontStyles(FontStyle::Bold | FontStyle::Italic));
    QVERIFY(!widget->autoFillBackground());

    // Built in code: hovers in white and keeps its style.
    Enter(widget);
    // With nothing set but the defaults, hovering gives the white hover colour and leaves the
    // inherited bold italic style unchanged.
    QCOMPARE(control.color(), QColor(Qt::white));
    QCOMPARE(control.style(), FontStyles(FontStyle::Bold | FontStyle::Italic));
    Leave(widget);
    control.widget.release();  // owned by the parent
}

void ControlsTest::hoverSavesAndRestores_data() {
    addKinds();
}

void ControlsTest::hoverSavesAndRestores() {
    QFETCH(QString, kind);
    QWidget parent;
    HoverControl control = Make(kind, &parent);
    QWidget* widget = control.widget.release();
    control.setColor(kRed);
    control.setStyle(FontStyle::Bold);
    control.setColorMove(kTeal);
    // The hover style here is a set of flags. A control is expected to apply the whole set on
    // entry, not to add it to the normal style.
    control.setStyleMove(FontStyle::Bold | FontStyle::Underline);

    // Writing the hover values does not change the look on show.
    QCOMPARE(control.color(), kRed);
    QCOMPARE(control.style(), FontStyles(FontStyle::Bold));

    // The pixel size is recorded before the hover so the test can show that the hover swaps only
    // style flags and keeps the font's size.
    const int pixelSize = widget->font().pixelSize();
    Enter(widget);
    QVERIFY(control.hovered());
    QCOMPARE(control.color(), kTeal);
    QCOMPARE(control.style(), FontStyles(FontStyle::Bold | FontStyle::Underline));
    QCOMPARE(widget->font().pixelSize(), pixelSize);  // only the style changes

    Enter(widget);  // a repeated entry must not save the hover look
    Leave(widget);
    QVERIFY(!control.hovered());
    // The values restored on leave are the ones set before entry: red and Bold. A second save
    // during the repeated Enter would have stored teal and Bold|Underline instead.
    QCOMPARE(control.color(), kRed);
    QCOMPARE(control.style(), FontStyles(FontStyle::Bold));
}

void ControlsTest::lookSetWhileHoveredIsReplacedOnLeave_data() {
    addKinds();
}

void ControlsTest::lookSetWhileHoveredIsReplacedOnLeave() {
    QFETCH(QString, kind);
    QWidget parent;
    HoverControl control = Make(kind, &parent);
    QWidget* widget = control.widget.release();
    // No normal style is set, so the saved style is the default. That default carries no flags,
    // because this parent's font is not bold or italic.
    control.setColor(kNavy);
    control.setColorMove(kTeal);
    control.setStyleMove(FontStyle::Italic);

    Enter(widget);
    // Colour and style written during the hover change only what is shown now. Leave puts back the
    // look saved at entry, navy and no style, and fuchsia and StrikeOut are lost.
    control.setColor(kFuchsia);
    control.setStyle(FontStyle::StrikeOut);
    Leave(widget);
    QCOMPARE(control.color(), kNavy);
    QCOMPARE(control.style(), FontStyles());
}

void ControlsTest::hoverValueChangedWhileHoveredWaitsForNextEntry_data() {
    addKinds();
}

void ControlsTest::hoverValueChangedWhileHoveredWaitsForNextEntry() {
    QFETCH(QString, kind);
    QWidget parent;
    HoverControl control = Make(kind, &parent);
    QWidget* widget = control.widget.release();
    control.setColor(kRed);
    control.setColorMove(kTeal);

    Enter(widget);
    // A changed hover colour does not repaint the current hover. The trace is: teal at entry, red
    // after leave, fuchsia at the next entry.
    control.setColorMove(kFuchsia);
    QCOMPARE(control.color(), kTeal);
    Leave(widget);
    QCOMPARE(control.color(), kRed);
    Enter(widget);
    QCOMPARE(control.color(), kFuchsia);
    Leave(widget);
}

void ControlsTest::leaveWithoutEnterChangesNothing() {
    HoverButton button(QStringLiteral("OK"));
    // Without an earlier entry there is no saved look, so Leave must keep red rather than restore
    // some default.
    button.setFontColor(kRed);
    Leave(&button);
    QCOMPARE(button.fontColor(), kRed);
}

void ControlsTest::shadowColourSwapsUnderThePointer() {
    HoverShadowLabel label(QStringLiteral("send eMail"));
    // The shadow label's defaults are a white shadow and a black shadow under the pointer. The
    // test swaps them so the entry can be seen.
    QCOMPARE(label.shadowColor(), QColor(Qt::white));
    QCOMPARE(label.property("ShadowColorMove").value<QColor>(), QColor(Qt::black));

    label.setShadowColorMove(Qt::white);
    label.setShadowColor(kNavy);
    Enter(&label);
    QCOMPARE(label.shadowColor(), QColor(Qt::white));
    label.setShadowColor(kRed);  // set while hovered: replaced on leaving
    Leave(&label);
    QCOMPARE(label.shadowColor(), kNavy);
}

// --- Cursors --------------------------------------------------------------------------------

void ControlsTest::slotsBeforeAndAfterInstallation() {
    QWidget panel;
    // Slots are assigned before the program's cursors exist, so installing the cursors must also
    // update controls that already carry a slot.
    SetCursorSlot(&panel, CursorSlot::Arrow);
    QPushButton button;
    SetCursorSlot(&button, CursorSlot::Hand);
    QCOMPARE(CursorSlotOf(&button), CursorSlot::Hand);

    // Before installation: the system's pointers.
    QVERIFY(!ProgramCursorsInstalled());
    QCOMPARE(SlotCursor(CursorSlot::Arrow).shape(), Qt::ArrowCursor);
    QCOMPARE(SlotCursor(CursorSlot::Move).shape(), Qt::SizeAllCursor);
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);

    {
        ProgramCursorsScope cursors;
        QVERIFY(ProgramCursorsInstalled());
        // The cast assumes that the values 1 through 6 are the picture slots of CursorSlot. Each
        // of them must become a bitmap cursor once the scope is active.
        for (int slot = 1; slot <= 6; ++slot) {
            const QCursor cursor = SlotCursor(static_cast<CursorSlot>(slot));
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            // A picture with its hot spot on it.
            QVERIFY(QRect(QPoint(0, 0), cursor.pixmap().size()).contains(cursor.hotSpot()));
        }
        // Controls that already had a slot show the program's pointer at once.
        QCOMPARE(panel.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(button.cursor().hotSpot(), SlotCursor(CursorSlot::Hand).hotSpot());
    }
    // Restored: the system's pointers again, on the controls too.
    QVERIFY(!ProgramCursorsInstalled());
    // When the scope ends, each slot maps back to a system shape: Arrow to ArrowCursor and Hand to
    // PointingHandCursor.
    QCOMPARE(panel.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);

    QWidget window;
    auto* child = new QPushButton(&window);
    SetCursorSlot(child, CursorSlot::Hand);
    // Setting the slot to None drops the widget's own cursor, WA_SetCursor included, so the child
    // shows its parent's pointer again.
    SetCursorSlot(child, CursorSlot::None);
    QCOMPARE(CursorSlotOf(child), CursorSlot::None);
    QVERIFY(!child->testAttribute(Qt::WA_SetCursor));
}

void ControlsTest::animatedSlotCyclesOnControls() {
    ProgramCursorsScope cursors;
    QWidget panel;
    panel.resize(50, 50);
    // The panel is shown and exposed before the slot is set, so the animation runs on a visible
    // window.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    SetCursorSlot(&panel, CursorSlot::Wait);
    const QImage first = panel.cursor().pixmap().toImage();
    // The test polls for up to 2000 ms until the cursor's picture differs from the first frame.
    // This proves the Wait slot moves on by itself while the slot stays Wait.
    QTRY_VERIFY_WITH_TIMEOUT(panel.cursor().pixmap().toImage() != first, 2000);
    QCOMPARE(CursorSlotOf(&panel), CursorSlot::Wait);
    // The slot is cleared before `cursors` leaves scope at the end of the function.
    SetCursorSlot(&panel, CursorSlot::None);
}

void ControlsTest::screenCursorSetAndRestored() {
    ProgramCursorsScope cursors;
    QCOMPARE(ScreenCursor(), CursorSlot::None);
    QVERIFY(QApplication::overrideCursor() == nullptr);

    SetScreenCursor(CursorSlot::Wait);
    QVERIFY(QApplication::overrideCursor() != nullptr);
    // Setting Move replaces the override instead of pushing a second one, so a single None below
    // is enough to leave no override cursor.
    SetScreenCursor(CursorSlot::Move);  // changed, not stacked
    QCOMPARE(ScreenCursor(), CursorSlot::Move);
    SetScreenCursor(CursorSlot::None);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// --- Dragging -------------------------------------------------------------------------------

void ControlsTest::dragMovesWindowWithAnyButton_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("onChild");
    QTest::newRow("left on the window") << Qt::LeftButton << false;
    QTest::newRow("right on the window") << Qt::RightButton << false;
    QTest::newRow("middle on a label") << Qt::MiddleButton << true;
    QTest::newRow("right on a label") << Qt::RightButton << true;
}

void ControlsTest::dragMovesWindowWithAnyButton() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, onChild);
    // A frameless window at (100,100) gives known positions. A drag moves it by the pointer's
    // offset from the press point.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 120);
    auto* label = new QLabel(QStringLiteral("Loading..."), &window);
    label->setGeometry(20, 20, 200, 30);
    auto* dragger = new WindowDragger(&window);
    // Attaching the label makes presses on it drag the window too. The "on a label" rows depend on
    // this.
    dragger->attach(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWidget* surface = onChild ? label : &window;
    const QPoint grab = surface->mapToGlobal(QPoint(5, 5));
    SendMouse(surface, QEvent::MouseButtonPress, grab, button, button);
    QVERIFY(dragger->isDragging());
    SendMouse(surface, QEvent::MouseMove, grab + QPoint(30, 20), Qt::NoButton, button);
    // The window is at its start (100,100) plus the offset (30,20), which gives (130,120).
    QCOMPARE(window.pos(), QPoint(130, 120));
    SendMouse(surface, QEvent::MouseMove, grab + QPoint(45, 25), Qt::NoButton, button);
    // The offset is measured from the press point, not from the previous move: (100,100) plus
    // (45,25) gives (145,125).
    QCOMPARE(window.pos(), QPoint(145, 125));
    SendMouse(surface, QEvent::MouseButtonRelease, grab + QPoint(45, 25), button, Qt::NoButton);
    QVERIFY(!dragger->isDragging());
    // The release lands inside the work area, so the release clamp does not move the window.
    QCOMPARE(window.pos(), QPoint(145, 125));

    // Moving without a button pressed does nothing.
    SendMouse(surface, QEvent::MouseMove, grab + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.pos(), QPoint(145, 125));
}

void ControlsTest::dragPastTheEdgeIsClampedOnRelease() {
    // The work area is read before the window is shown. The expected clamped positions below are
    // built from its fields.
    const WorkArea area = CurrentWorkArea();
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 120);
    auto* dragger = new WindowDragger(&window);
    QSignalSpy finished(dragger, &WindowDragger::dragFinished);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPoint grab = window.mapToGlobal(QPoint(10, 10));
    SendMouse(&window, QEvent::MouseButtonPress, grab, Qt::RightButton, Qt::RightButton);
    const QPoint far = grab + QPoint(area.width, area.height);
    SendMouse(&window, QEvent::MouseMove, far, Qt::NoButton, Qt::RightButton);
    // While the button is held, the window follows the pointer past the area's edge without being
    // clamped.
    QCOMPARE(window.pos(), QPoint(100 + area.width, 100 + area.height));  // off screen meanwhile
    SendMouse(&window, QEvent::MouseButtonRelease, far, Qt::RightButton, Qt::NoButton);
    // On release, the clamp pulls the 300×120 window back so its far corner is at the area's width
    // and height. For a 1920×1080 area that puts it at (1620,960).
    QCOMPARE(window.pos(), QPoint(area.width - 300, area.height - 120));
    // dragFinished is emitted once, for the one release. The second drag is not counted here.
    QCOMPARE(finished.count(), 1);

    // And back past the top-left corner.
    const QPoint again = window.mapToGlobal(QPoint(10, 10));
    SendMouse(&window, QEvent::MouseButtonPress, again, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&window, QEvent::MouseMove, again - QPoint(area.width, area.height), Qt::NoButton,
              Qt::LeftButton);
    SendMouse(&window, QEvent::MouseButtonRelease, again - QPoint(area.width, area.height),
              Qt::LeftButton, Qt::NoButton);
    // A drag past the top-left corner clamps to the area's own left and top, not to (0,0).
    QCOMPARE(window.pos(), QPoint(area.left, area.top));
}

void ControlsTest::detachedChildDoesNotDrag() {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 120);
    // The button is not passed to attach, so presses on it go to the button rather than starting a
    // drag.
    auto* close = new QPushButton(QStringLiteral("Close"), &window);
    close->setGeometry(180, 80, 100, 28);
    auto* dragger = new WindowDragger(&window);
    QSignalSpy clicked(close, &QPushButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!dragger->isDragging());
    QCOMPARE(window.pos(), QPoint(100, 100));
}

void ControlsTest::dragGivesBackTheScreenCursor() {
    ProgramCursorsScope cursors;
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 120);
    auto* dragger = new WindowDragger(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Before the drag the screen cursor is Wait. The checks below show the drag brings back that
    // value rather than clearing the cursor.
    SetScreenCursor(CursorSlot::Wait);  // as the progress window sets it
    const QPoint grab = window.mapToGlobal(QPoint(10, 10));
    SendMouse(&window, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    // Pressing to start a drag switches the screen cursor to Move.
    QCOMPARE(ScreenCursor(), CursorSlot::Move);
    // A second button pressed and released mid-drag does not end the drag.
    SendMouse(&window, QEvent::MouseButtonPress, grab, Qt::RightButton,
              Qt::LeftButton | Qt::RightButton);
    SendMouse(&window, QEvent::MouseButtonRelease, grab, Qt::RightButton, Qt::LeftButton);
    QVERIFY(dragger->isDragging());
    // Only releasing the button that started the drag ends it, and the Wait cursor from before the
    // drag returns.
    SendMouse(&window, QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(ScreenCursor(), CursorSlot::Wait);

    // reset() ends a drag without a release, as the progress window does when it closes.
    SendMouse(&window, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    // reset ends the drag without a release event and still puts back the Wait cursor.
    dragger->reset();
    QVERIFY(!dragger->isDragging());
    QCOMPARE(ScreenCursor(), CursorSlot::Wait);
    // The override is cleared before `cursors` leaves scope.
    SetScreenCursor(CursorSlot::None);
}

// QTEST_MAIN creates the QApplication that these widgets and cursors need, then runs every test
// slot. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
