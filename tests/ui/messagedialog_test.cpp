// The message dialog: kinds, captions in both languages, answers, sizing, placement, keys, and
// the glue that shows the engine's questions and the program's failures with it.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <optional>
#include <stdexcept>

#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/ExceptionReport.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/SystemMenu.h"
#include "common/WindowFrame.h"
#include "texts/DialogTexts.h"
#include "texts/TextPair.h"
#include "ui/controls/HoverButton.h"
#include "ui/dialogs/AnswerGuard.h"
#include "ui/dialogs/DialogPrompter.h"
#include "ui/dialogs/MessageDialog.h"

using namespace orvanta;

namespace {

// How a test answers the dialog.
enum class Answer { LeftButton, RightButton, Escape, CloseBox, AltF4 };

// The clock the dialogs' quiet time after showing is measured by, in milliseconds; the tests
// move it on their own.
qint64 g_now = 0;

// Stand-ins in tables for the double-click interval (plus what is added to it) and for one
// millisecond less than it.
constexpr int kInterval = 1'000'000;
// Both sentinels are turned into real times by the ms lambda in clicksInTheQuietTime. -1 becomes
// the interval minus one, and any value of kInterval or more has kInterval swapped for the actual
// interval. With an interval of 400, kInterval + 1000 becomes 1400.
constexpr int kJustBefore = -1;

// Moves the clock past a dialog's quiet time, so that a click answers it.
void PassQuietTime() {
    // Moving the clock by exactly the interval is enough, because the "when the quiet time ends"
    // row shows that a click at that very moment already answers.
    g_now += QApplication::doubleClickInterval();
}

// A click meant as an answer: past the quiet time.
void ClickAnswer(QAbstractButton* button) {
    PassQuietTime();
    // Press and release both come at the advanced clock value, so neither falls in the quiet time.
    QTest::mouseClick(button, Qt::LeftButton);
}

// A key event as the window system delivers it, with the flag of a held key's repeats.
void SendKey(MessageDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeat) {
    // The press and release go to the window handle with the auto-repeat flag set, so the dialog
    // can tell a held key's repeats from a fresh press.
    QTest::simulateEvent(dialog.windowHandle(), true, key, modifiers, QString(), repeat);
    QTest::simulateEvent(dialog.windowHandle(), false, key, modifiers, QString(), repeat);
}

// What a dialog looked like when it was shown, taken inside its modal loop.
struct Seen {
    bool shown = false;
    MessageKind kind = MessageKind::Information;
    // This is the owner the dialog was placed against; the tests read a height of 0 as "no owner".
    OwnerArea owner;
    QRect frame;  // outer geometry
    // The button panel and label are checked against this panel's width and height, so the tests
    // read their rects as positions inside the panel.
    QRect general;
    QRect buttonPanel;
    QRect label;
    QRect iconGeometry;
    QString text;
    bool okVisible = false;
    QString okText;
    QString closeText;
    QRect closeGeometry;
    QImage icon;
    QFont font;
    QColor textColour;
    QString sound;
    QString caption;
};

// Copies everything into plain values while the dialog is still open in its modal loop, so the
// checks can run after the dialog has been answered and has closed.
Seen Look(MessageDialog& dialog) {
    Seen seen;
    seen.shown = true;
    seen.kind = dialog.kind();
    seen.owner = dialog.ownerArea();
    seen.frame = dialog.frameGeometry();
    seen.general = dialog.panel()->geometry();
    seen.buttonPanel = dialog.buttonPanel()->geometry();
    seen.label = dialog.textLabel()->geometry();
    seen.iconGeometry = dialog.iconLabel()->geometry();
    seen.text = dialog.textLabel()->text();
    // isVisibleTo asks whether the button is hidden relative to the dialog, whatever the state of
    // the window itself.
    seen.okVisible = dialog.acceptButton()->isVisibleTo(&dialog);
    seen.okText = dialog.acceptButton()->text();
    seen.closeText = dialog.rejectButton()->text();
    seen.closeGeometry = dialog.rejectButton()->geometry();
    // The pixmap is turned into a QImage so kinds() can compare it pixel for pixel with StockIcon.
    seen.icon = dialog.iconLabel()->pixmap().toImage();
    seen.font = dialog.textLabel()->font();
    seen.textColour = dialog.textLabel()->palette().color(QPalette::WindowText);
    seen.sound = dialog.preparedSound();
    seen.caption = dialog.windowTitle();
    return seen;
}

// Only the two button answers advance the clock past the quiet time. Escape, the close box and
// Alt+F4 are sent at once, and kinds() expects each of them to end the dialog with false.
void Give(MessageDialog& dialog, Answer answer) {
    switch (answer) {
        case Answer::LeftButton:
            ClickAnswer(dialog.acceptButton());
            break;
        case Answer::RightButton:
            ClickAnswer(dialog.rejectButton());
            break;
        case Answer::Escape:
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
            break;
        case Answer::CloseBox:
            // click() presses the caption bar's close button directly, without going through any
            // mouse event.
            WindowFrame::Of(&dialog)->captionBar()->closeButton()->click();
            break;
        case Answer::AltF4:
            QTest::keyClick(dialog.windowHandle(), Qt::Key_F4, Qt::AltModifier);
            break;
    }
}

// Runs `show` (which opens a dialog and waits for it) and `inside` in the dialog's modal loop.
// A dialog still open after a few seconds is closed, so that a broken test fails instead of
// hanging.
bool RunDialog(const std::function<bool()>& show,
               const std::function<void(MessageDialog&)>& inside) {
    // The hook is static. It is set before showing and cleared afterwards, so a later dialog does
    // not run this test's code.
    MessageDialog::setShownHook(inside);
    // The timer lives on the stack and can only fire while an event loop runs, that is, inside the
    // dialog's modal loop. It is destroyed when this function returns.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (MessageDialog* open = MessageDialog::current()) {
            // The failure is recorded first, then reject() ends the modal loop, so show() returns
            // and the test goes on to report the failure instead of waiting forever.
            QTest::qFail("the dialog was not answered", __FILE__, __LINE__);
            open->reject();
        }
    });
    guard.start(10000);
    // show() blocks in the dialog's modal loop; inside runs from the shown hook during that time.
    const bool result = show();
    MessageDialog::setShownHook({});
    return result;
}

// Shows `text` of `kind` and answers it; returns what the dialog looked like and its result.
std::pair<Seen, bool> ShowAndAnswer(const OwnerArea& owner, const QString& text, MessageKind kind,
                                    Answer answer) {
    // seen is captured by reference and filled before Give, because Give may already close the
    // dialog.
    Seen seen;
    const bool result = RunDialog([&] { return MessageDialog::ask(text, kind, owner); },
                                  [&](MessageDialog& dialog) {
                                      seen = Look(dialog);
                                      Give(dialog, answer);
                                  });
    return {seen, result};
}

// The stock icon is taken at 32x32, so the comparison in kinds() only holds if the dialog shows
// its icon at that size.
QImage StockIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which).pixmap(32, 32).toImage();
}

// Installs an about hook that counts its calls for as long as the object lives. The destructor
// removes the hook again.
class HookCounter {
public:
    HookCounter() {
        SetAboutHook([this] { ++calls; });
    }
    ~HookCounter() { SetAboutHook({}); }
    int calls = 0;
};

// Sets the language index for one scope and goes back to 0 on exit. In the tables, 0 gives the
// English captions ("Close") and 1 the Russian ones ("Закрыть").
class LanguageScope {
public:
    explicit LanguageScope(int language) { SetLanguageIndex(static_cast<std::uint8_t>(language)); }
    ~LanguageScope() { SetLanguageIndex(0); }
};

}  // namespace

// These declarations let QTest::addColumn and QFETCH carry the enums and OwnerArea as column
// values.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(MessageKind)
Q_DECLARE_METATYPE(QStyle::StandardPixmap)
Q_DECLARE_METATYPE(OwnerArea)

class MessageDialogTest final : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. The application name set here is what kinds() expects as every
    // dialog's caption.
    void initTestCase() {
        RegisterProgramFonts();
        QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));
        // From here on, the quiet time is measured against g_now, which only the tests move.
        // Timing then depends on no real waiting.
        AnswerGuard::setClock([] { return g_now; });
    }
    // Gives AnswerGuard back an empty clock once all tests are done.
    void cleanupTestCase() { AnswerGuard::setClock({}); }
    // Runs after every test function. The final check fails the test if any dialog is still
    // registered as current.
    void cleanup() {
        SetLanguageIndex(0);
        MessageDialog::setShownHook({});
        QVERIFY(MessageDialog::current() == nullptr);
    }

    // Qt Test runs each function that has a matching _data function once per row of that table.
    void kinds_data();
    void kinds();
    void rightButtonKeepsItsPlace();
    void enterAndSpaceDoNotAnswer();
    void clicksInTheQuietTime_data();
    void clicksInTheQuietTime();
    void doubleClickAnswersOnlyTheFirstQuestion();
    void heldKeyDoesNotAnswer_data();
    void heldKeyDoesNotAnswer();
    void textLook_data();
    void textLook();
    void textShownAsItIs();

    void shortTextGetsTheMinimumSize();
    void growsWithLinesAndLongerLines();
    void lineWiderThanTheScreenIsBroken();
    void placement_data();
    void placement();

    void f1AndCaptionDoubleClickCallAboutHook();
    void withoutAboutHookNothingHappens();
    void systemMenuIsTrimmed();
    void movedOffTheScreenComesBack();

    void prompterCentresOverTheMainWindow_data();
    void prompterCentresOverTheMainWindow();
    void failuresAreShownAsErrors();
};

void MessageDialogTest::kinds_data() {
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<Answer>("answer");
    // An empty okText means the left button is hidden.
    QTest::addColumn<QString>("okText");  // empty: no left button
    QTest::addColumn<QString>("closeText");
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("result");

    // These are the standard style icons each kind must show, compared through StockIcon.
    const auto info = QStyle::SP_MessageBoxInformation;
    const auto error = QStyle::SP_MessageBoxCritical;
    const auto question = QStyle::SP_MessageBoxQuestion;
    const QString warning = QStringLiteral("dialog-warning");
    const QString information = QStringLiteral("dialog-information");
    // This sound name is expected for the exit question alone, while the other kinds use the
    // warning or information sound.
    const QString incorrect = QStringLiteral("VESKINCORREC");

    // Information and Error rows have an empty okText, so they expect no left button and the
    // warning sound. Question rows expect Yes/No and the information sound.
    QTest::newRow("information, close button")
        << MessageKind::Information << 0 << Answer::RightButton << QString() << "Close" << info
        << warning << false;
    QTest::newRow("information, Russian, Escape")
        << MessageKind::Information << 1 << Answer::Escape << QString() << "Закрыть" << info
        << warning << false;
    QTest::newRow("error, close box") << MessageKind::Error << 0 << Answer::CloseBox << QString()
                                      << "Close" << error << warning << false;
    QTest::newRow("error, Russian, close button")
        << MessageKind::Error << 1 << Answer::RightButton << QString() << "Закрыть" << error
        << warning << false;
    QTest::newRow("question, Yes") << MessageKind::Question << 0 << Answer::LeftButton << "Yes"
                                   << "No" << question << information << true;
    QTest::newRow("question, No") << MessageKind::Question << 0 << Answer::RightButton << "Yes"
                                  << "No" << question << information << false;
    QTest::newRow("question, Escape") << MessageKind::Question << 0 << Answer::Escape << "Yes"
                                      << "No" << question << information << false;
    QTest::newRow("question, close box") << MessageKind::Question << 0 << Answer::CloseBox << "Yes"
                                         << "No" << question << information << false;
    QTest::newRow("question, Alt+F4") << MessageKind::Question << 0 << Answer::AltF4 << "Yes"
                                      << "No" << question << information << false;
    QTest::newRow("question, Russian, Да")
        << MessageKind::Question << 1 << Answer::LeftButton << "Да"
        << "Нет" << question << information << true;
    // The exit question's right button reads Cancel instead of No.
    QTest::newRow("exit question, Yes")
        << MessageKind::ExitQuestion << 0 << Answer::LeftButton << "Yes"
        << "Cancel" << question << incorrect << true;
    QTest::newRow("exit question, Russian, Отменить")
        << MessageKind::ExitQuestion << 1 << Answer::RightButton << "Да"
        << "Отменить" << question << incorrect << false;
}

// Each row shows "Some text" with no owner, answers it as the row says, and checks result,
// buttons, icon, sound and caption.
void MessageDialogTest::kinds() {
    QFETCH(MessageKind, kind);
    QFETCH(int, language);
    QFETCH(Answer, answer);
    QFETCH(QString, okText);
    QFETCH(QString, closeText);
    QFETCH(QStyle::StandardPixmap, icon);
    QFETCH(QString, sound);
    QFETCH(bool, result);

    LanguageScope scope(language);
    const auto [seen, answered] =
        ShowAndAnswer(OwnerArea{}, QStringLiteral("Some text"), kind, answer);
    // shown is only true if the shown hook ran, so this proves the dialog really appeared.
    QVERIFY(seen.shown);
    QCOMPARE(answered, result);
    // The left button must be visible exactly when the row names its text.
    QCOMPARE(seen.okVisible, !okText.isEmpty());
    if (!okText.isEmpty()) {
        QCOMPARE(seen.okText, okText);
    }
    QCOMPARE(seen.closeText, closeText);
    QCOMPARE(seen.icon, StockIcon(icon));
    QCOMPARE(seen.sound, sound);
    // The caption is the application name set in initTestCase, in both languages.
    QCOMPARE(seen.caption, QStringLiteral("Orvanta"));
}

// Whether or not the left button is shown, the right one stands at the same place.
void MessageDialogTest::rightButtonKeepsItsPlace() {
    // Shows all four kinds in turn, each closed with Escape, and keeps the right button's geometry
    // from each.
    QList<QRect> places;
    for (const MessageKind kind : {MessageKind::Information, MessageKind::Error,
                                   MessageKind::Question, MessageKind::ExitQuestion}) {
        const Seen seen =
            ShowAndAnswer(OwnerArea{}, QStringLiteral("Some text"), kind, Answer::Escape).first;
        places << seen.closeGeometry;
    }
    // Every geometry must equal the first one, so hiding the left button does not shift the right
    // one.
    for (const QRect& place : places) {
        QCOMPARE(place, places.first());
    }
}

void MessageDialogTest::enterAndSpaceDoNotAnswer() {
    bool stillOpen = false;
    const bool result = RunDialog(
        [] { return MessageDialog::ask(QStringLiteral("Clear the list?"), MessageKind::Question); },
        [&](MessageDialog& dialog) {
            // The three keys are sent straight away, before the clock has moved at all.
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                QTest::keyClick(dialog.windowHandle(), key);
            }
            // The keys go to whatever holds the focus; none may be a button.
            QVERIFY(dialog.acceptButton()->focusPolicy() == Qt::NoFocus);
            QVERIFY(!dialog.acceptButton()->isDefault() && !dialog.rejectButton()->isDefault());
            // Lets any queued close or answer take effect before the dialog's state is read.
            QCoreApplication::processEvents();
            stillOpen = dialog.isVisible() && !dialog.answeredYes();
            // ClickAnswer passes the quiet time and clicks No, so the dialog closes and ask()
            // returns false.
            ClickAnswer(dialog.rejectButton());
        });
    QVERIFY(stillOpen);
    QVERIFY(!result);
}

// --- Input meant for what came before the dialog -------------------------------------------

void MessageDialogTest::clicksInTheQuietTime_data() {
    // Milliseconds after the showing; kInterval and kJustBefore stand for the double-click
    // interval and one millisecond less.
    QTest::addColumn<int>("pressAfter");
    // Each value is either plain milliseconds or one of the two sentinels; the ms lambda in
    // clicksInTheQuietTime resolves them.
    QTest::addColumn<int>("releaseAfter");
    QTest::addColumn<bool>("answers");

    // Pressing and releasing in the same moment as the showing must not answer.
    QTest::newRow("at once") << 0 << 0 << false;
    // 150 and 200 are taken as plain milliseconds, because neither is -1 nor reaches kInterval.
    QTest::newRow("a double click's second click") << 150 << 200 << false;
    // The press falls one millisecond before the quiet time ends. Even though the release comes
    // 1000 ms after it ends, the click must not answer.
    QTest::newRow("pressed in the quiet time, released after it")
        << kJustBefore << kInterval + 1000 << false;
    // A press and release exactly at the interval answer, so the quiet time ends at the interval
    // itself.
    QTest::newRow("when the quiet time ends") << kInterval << kInterval << true;
    QTest::newRow("much later") << kInterval + 5000 << kInterval + 5100 << true;
}

void MessageDialogTest::clicksInTheQuietTime() {
    QFETCH(int, pressAfter);
    QFETCH(int, releaseAfter);
    QFETCH(bool, answers);
    // For an interval of 400: kJustBefore becomes 399, kInterval becomes 400, kInterval + 1000
    // becomes 1400, and 150 stays 150.
    auto ms = [](int after) {
        const int interval = QApplication::doubleClickInterval();
        return after == kJustBefore ? interval - 1
               : after >= kInterval ? after - kInterval + interval
                                    : after;
    };
    pressAfter = ms(pressAfter);
    releaseAfter = ms(releaseAfter);
    bool answeredByTheClick = false;
    const bool result = RunDialog(
        [] { return MessageDialog::ask(QStringLiteral("Replace it?"), MessageKind::Question); },
        [&](MessageDialog& dialog) {
            // The clock value when the hook runs is taken as the moment of showing.
            const qint64 shown = g_now;
            // The clock is set before the press and again before the release, so the dialog sees
            // each event at its own time.
            g_now = shown + pressAfter;
            QTest::mousePress(dialog.acceptButton(), Qt::LeftButton);
            g_now = shown + releaseAfter;
            QTest::mouseRelease(dialog.acceptButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            answeredByTheClick = dialog.answeredYes();
            // A click that did not answer leaves the dialog open. It is closed with No past the
            // quiet time, which keeps result false for those rows.
            if (dialog.isVisible()) {
                ClickAnswer(dialog.rejectButton());
            }
        });
    QCOMPARE(answeredByTheClick, answers);
    QCOMPARE(result, answers);
}

// Two questions one after the other at the same place, as the report question and the
// database question come: a double click on the first Yes answers the first one only.
void MessageDialogTest::doubleClickAnswersOnlyTheFirstQuestion() {
    // This test uses its own hook and guard instead of RunDialog, because two dialogs are shown
    // one after the other. The counter tells them apart.
    int shown = 0;
    QPoint firstYes;
    QPoint secondYes;
    bool secondStillOpen = false;
    MessageDialog::setShownHook([&](MessageDialog& dialog) {
        ++shown;
        if (shown == 1) {
            // The Yes button's centre is taken in screen coordinates, so the two dialogs'
            // positions can be compared.
            firstYes = dialog.acceptButton()->mapToGlobal(dialog.acceptButton()->rect().center());
            // ClickAnswer moves the clock past the quiet time, so this click answers the first
            // question. The second dialog is then shown at that clock value.
            ClickAnswer(dialog.acceptButton());
            return;
        }
        secondYes = dialog.acceptButton()->mapToGlobal(dialog.acceptButton()->rect().center());
        // The double click's second click, 150 ms after its first, as the window system
        // delivers it: a press, the double click, a release.
        g_now += 150;
        QTest::mousePress(dialog.acceptButton(), Qt::LeftButton);
        // The press, double click and release all come 150 ms after the second showing, inside its
        // quiet time.
        QTest::mouseDClick(dialog.acceptButton(), Qt::LeftButton);
        QTest::mouseRelease(dialog.acceptButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        // The second dialog must still be open and unanswered after the whole double-click
        // sequence.
        secondStillOpen = dialog.isVisible() && !dialog.answeredYes();
        ClickAnswer(dialog.rejectButton());
    });
    // This guard only rejects a dialog left open, without calling qFail. The checks below then
    // fail on the results instead.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (MessageDialog* open = MessageDialog::current()) {
            open->reject();
        }
    });
    guard.start(10000);
    const bool first =
        MessageDialog::ask(QStringLiteral("Save the report?"), MessageKind::Question);
    const bool second =
        MessageDialog::ask(QStringLiteral("Replace the database?"), MessageKind::Question);
    MessageDialog::setShownHook({});
    // Both dialogs must have been shown, or the position comparison below would be meaningless.
    QCOMPARE(shown, 2);
    QCOMPARE(secondYes, firstYes);  // one place: the second Yes lies under the pointer
    QVERIFY(first);
    QVERIFY(secondStillOpen);
    QVERIFY(!second);
}

// The key and modifiers are stored as plain ints and cast back to Qt::Key and
// Qt::KeyboardModifiers in heldKeyDoesNotAnswer.
void MessageDialogTest::heldKeyDoesNotAnswer_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier);
}

// The key that brought the question up (Escape's exit question) is still held: its repeats
// answer nothing; the same key pressed anew does.
void MessageDialogTest::heldKeyDoesNotAnswer() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    bool openAfterRepeats = false;
    bool closedByNewPress = false;
    const bool result =
        RunDialog([] { return MessageDialog::confirmExit(); },
                  [&](MessageDialog& dialog) {
                      // The quiet time is passed first, so only the repeat flag can be what keeps
                      // the dialog open.
                      PassQuietTime();
                      for (int repeat = 0; repeat < 3; ++repeat) {
                          // Three press-and-release pairs are sent, each marked as auto-repeat.
                          SendKey(dialog, Qt::Key(key), Qt::KeyboardModifiers(modifiers), true);
                      }
                      QCoreApplication::processEvents();
                      openAfterRepeats = dialog.isVisible();
                      // The same key, now sent without the repeat flag, counts as a new press.
                      SendKey(dialog, Qt::Key(key), Qt::KeyboardModifiers(modifiers), false);
                      QCoreApplication::processEvents();
                      closedByNewPress = !dialog.isVisible();
                      // If the new press failed to close the dialog, it is rejected here so the
                      // modal loop ends.
                      if (dialog.isVisible()) {
                          dialog.reject();
                      }
                  });
    QVERIFY(openAfterRepeats);
    QVERIFY(closedByNewPress);
    // Escape and Alt+F4 both end the exit question with false.
    QVERIFY(!result);
}

void MessageDialogTest::textLook_data() {
    QTest::addColumn<bool>("exitQuestion");
    QTest::addColumn<int>("language");
    QTest::newRow("standard") << false << 0;
    QTest::newRow("exit question") << true << 0;
    QTest::newRow("exit question, Russian") << true << 1;
}

// Every row expects Times New Roman. After that, the exit question and a standard question are
// checked against different looks.
void MessageDialogTest::textLook() {
    QFETCH(bool, exitQuestion);
    QFETCH(int, language);
    LanguageScope scope(language);
    Seen seen;
    RunDialog(
        [&] {
            return exitQuestion ? MessageDialog::confirmExit()
                                : MessageDialog::ask(QStringLiteral("Text"), MessageKind::Question);
        },
        [&](MessageDialog& dialog) {
            seen = Look(dialog);
            dialog.reject();
        });
    QVERIFY(seen.shown);
    QCOMPARE(seen.font.family(), QStringLiteral("Times New Roman"));
    if (exitQuestion) {
        QCOMPARE(seen.kind, MessageKind::ExitQuestion);
        // The expected text goes through the same ForDisplay(QTr(...)) path, so it follows the
        // active language.
        QCOMPARE(seen.text, ForDisplay(QTr(texts::dialogs::ExitQuestion)));
        QCOMPARE(seen.textColour, QColor(128, 0, 128));
        // The exit question's size is set in points and its text is bold. A standard question's
        // size is set in pixels (16) and is not bold.
        QCOMPARE(seen.font.pointSize(), 14);
        QVERIFY(seen.font.bold());
        // confirmExit() is given no owner, so it reports a height of 0.
        QCOMPARE(seen.owner.height, 0);
    } else {
        QCOMPARE(seen.textColour, QColor(0, 0, 255));
        QCOMPARE(seen.font.pixelSize(), 16);
        QVERIFY(!seen.font.bold());
    }
}

void MessageDialogTest::textShownAsItIs() {
    // CR and CR LF break lines; what looks like markup stays text.
    const auto [seen, result] =
        ShowAndAnswer(OwnerArea{}, QStringLiteral("<b>name</b>.txt\rsecond\r\nthird"),
                      MessageKind::Information, Answer::RightButton);
    // A lone CR and a CR LF pair each become one \n. The tags reach the label's text unchanged.
    QCOMPARE(seen.text, QStringLiteral("<b>name</b>.txt\nsecond\nthird"));
    QVERIFY(!result);
}

void MessageDialogTest::shortTextGetsTheMinimumSize() {
    const auto [seen, result] = ShowAndAnswer(OwnerArea{}, QStringLiteral("OK"),
                                              MessageKind::Information, Answer::RightButton);
    // A two-letter text cannot push the dialog past its minimum size, so the frame is exactly the
    // minimum.
    QCOMPARE(seen.frame.size(), QSize(MessageDialog::kMinimumWidth, MessageDialog::kMinimumHeight));
    // The button panel stands in the bottom-right corner, the text right of the icon and above
    // the buttons.
    QCOMPARE(seen.buttonPanel.right(), seen.general.width() - 1);
    // QRect's right() and bottom() are inclusive, so width - 1 and height - 1 mean the panel
    // touches the right and bottom edges.
    QCOMPARE(seen.buttonPanel.bottom(), seen.general.height() - 1);
    QVERIFY(seen.label.left() > seen.iconGeometry.right());
    QVERIFY(seen.label.bottom() < seen.buttonPanel.top());
}

void MessageDialogTest::growsWithLinesAndLongerLines() {
    // Each text is shown as a Question and closed with Escape; only its Seen is kept.
    auto show = [](const QString& text) {
        return ShowAndAnswer(OwnerArea{}, text, MessageKind::Question, Answer::Escape).first;
    };
    const QString four = QStringLiteral("first line\rsecond line\rthird line\rfourth line");
    const Seen base = show(four);
    // Adds a fifth line to the same four.
    const Seen taller = show(four + QStringLiteral("\rfifth line"));
    // Makes the last line longer without adding a line.
    const Seen wider = show(four + QStringLiteral(" which is now a good deal longer"));

    // Above the minimum the size follows the text: every line of it is shown whole, above the
    // buttons, and each further line adds one line's height.
    QVERIFY(base.frame.height() > MessageDialog::kMinimumHeight);
    for (const Seen* seen : {&base, &taller, &wider}) {
        QVERIFY(seen->label.bottom() < seen->buttonPanel.top());
        QVERIFY(seen->label.right() < seen->general.width());
        // The label must be at least as tall as all its lines. Four lines give three \n, so 4 ×
        // lineSpacing.
        QVERIFY(seen->label.height() >=
                QFontMetrics(seen->font).lineSpacing() * (seen->text.count(QLatin1Char('\n')) + 1));
    }

    const int lineHeight = QFontMetrics(base.font).lineSpacing();
    // One extra line must add one line spacing to the height, give or take one pixel of rounding.
    QVERIFY(qAbs(taller.frame.height() - base.frame.height() - lineHeight) <= 1);
    QCOMPARE(taller.frame.width(), base.frame.width());

    QVERIFY(wider.frame.width() > base.frame.width());
    QCOMPARE(wider.frame.height(), base.frame.height());  // nothing was wrapped
    // The button panel still sits in the bottom-right corner after the dialog has grown wider.
    QCOMPARE(wider.buttonPanel.right(), wider.general.width() - 1);
    QCOMPARE(wider.buttonPanel.bottom(), wider.general.height() - 1);
}

void MessageDialogTest::lineWiderThanTheScreenIsBroken() {
    // The work area of the current screen bounds the dialog's size and position.
    const WorkArea area = CurrentWorkArea();
    QString path = QStringLiteral("/home/user/");
    // The path grows until it is three times as wide as the work area, a single line no dialog on
    // this screen could hold unbroken.
    while (QFontMetrics(QFont(QStringLiteral("Times New Roman"))).horizontalAdvance(path) <
           3 * area.width) {
        // Each segment carries the path's current length, so the pieces differ from one another.
        path += QStringLiteral("folder%1/").arg(path.size());
    }
    // A short first line, then the overlong path and " x" on a second line.
    const QString text = QStringLiteral("Cannot write") + QChar('\r') + path + QStringLiteral(" x");
    const auto [seen, result] =
        ShowAndAnswer(OwnerArea{}, text, MessageKind::Error, Answer::RightButton);
    QVERIFY(seen.frame.width() <= area.width);
    QVERIFY(seen.frame.left() >= 0);
    QVERIFY2(seen.frame.height() < area.height, "the broken text still fits the screen");
    // Every character is still there; only line breaks were added.
    QString shown = seen.text;
    // Removing \n from the shown text and \r from the original must give the same string. So
    // nothing was dropped, and the only new characters are line breaks.
    QCOMPARE(shown.remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\r')));
}

// Only the large owner has room for the dialog. The other rows shrink one of the owner's sides, or
// give no owner at all, and expect the dialog centred on the screen instead.
void MessageDialogTest::placement_data() {
    QTest::addColumn<OwnerArea>("owner");
    QTest::addColumn<bool>("overOwner");
    QTest::newRow("large owner") << OwnerArea{100, 80, 600, 800} << true;
    QTest::newRow("owner narrower than the dialog") << OwnerArea{100, 80, 600, 200} << false;
    QTest::newRow("owner lower than the dialog") << OwnerArea{100, 80, 100, 800} << false;
    QTest::newRow("no owner") << OwnerArea{} << false;
}

void MessageDialogTest::placement() {
    QFETCH(OwnerArea, owner);
    QFETCH(bool, overOwner);
    const auto [seen, result] =
        ShowAndAnswer(owner, QStringLiteral("Placed"), MessageKind::Information, Answer::Escape);
    const int w = seen.frame.width();
    const int h = seen.frame.height();
    const WorkArea area = CurrentWorkArea();
    // Centres with integer division. For an owner whose left edge is at 100 and 600 pixels wide, a
    // 400-pixel-wide dialog lands at x = 100 + (600 − 400) / 2 = 200.
    const QPoint expected =
        overOwner ? QPoint(owner.left + (owner.width - w) / 2, owner.top + (owner.height - h) / 2)
                  : QPoint((area.width - w) / 2, (area.height - h) / 2);
    QCOMPARE(seen.frame.topLeft(), expected);
}

void MessageDialogTest::f1AndCaptionDoubleClickCallAboutHook() {
    // The counter installs the about hook for this test and removes it when the test ends.
    HookCounter hook;
    int afterF1 = -1;
    int afterDoubleClick = -1;
    RunDialog([] { return MessageDialog::ask(QStringLiteral("Hello"), MessageKind::Question); },
              [&](MessageDialog& dialog) {
                  // F1 must call the hook exactly once.
                  QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
                  afterF1 = hook.calls;
                  CaptionBar* caption = WindowFrame::Of(&dialog)->captionBar();
                  // The double click lands a third of the way along the caption bar and must call
                  // the hook a second time.
                  QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier,
                                     QPoint(caption->width() / 3, caption->height() / 2));
                  afterDoubleClick = hook.calls;
                  // A double click on the caption must not maximize the dialog.
                  QVERIFY(!dialog.isMaximized());
                  dialog.reject();
              });
    QCOMPARE(afterF1, 1);
    QCOMPARE(afterDoubleClick, 2);
}

void MessageDialogTest::withoutAboutHookNothingHappens() {
    // Start-up failures are shown before the main window installs the hook.
    SetAboutHook({});
    bool open = false;
    RunDialog([] { return MessageDialog::ask(QStringLiteral("Failure"), MessageKind::Error); },
              [&](MessageDialog& dialog) {
                  // With no hook installed, F1 must leave the dialog open.
                  QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
                  QCoreApplication::processEvents();
                  open = dialog.isVisible();
                  dialog.reject();
              });
    QVERIFY(open);
}

void MessageDialogTest::systemMenuIsTrimmed() {
    QList<int> commands;
    RunDialog([] { return MessageDialog::ask(QStringLiteral("Menu"), MessageKind::Information); },
              [&](MessageDialog& dialog) {
                  // Reads the system menu's actions in order, recording each separator as 0 and
                  // each command by its data value.
                  for (const QAction* action : WindowFrame::Of(&dialog)->systemMenu()->actions()) {
                      commands << (action->isSeparator() ? 0 : action->data().toInt());
                  }
                  dialog.reject();
              });
    // Only Move and Close remain, followed by a separator and About.
    QCOMPARE(commands, (QList<int>{kCommandMove, kCommandClose, 0, kCommandAbout}));
}

void MessageDialogTest::movedOffTheScreenComesBack() {
    QPoint after;
    RunDialog(
        [] { return MessageDialog::ask(QStringLiteral("Move me"), MessageKind::Information); },
        [&](MessageDialog& dialog) {
            CaptionBar* caption = WindowFrame::Of(&dialog)->captionBar();
            // The grab point is 30 pixels into the caption bar, in screen coordinates.
            const QPoint grab = caption->mapToGlobal(QPoint(30, caption->height() / 2));
            // grab − dialog.pos() is the grab point's offset inside the window. Adding (−80, −60)
            // moves the pointer so the dragged window's top-left would land at (−80, −60), off the
            // screen's top-left corner.
            const QPoint away = grab - dialog.pos() + QPoint(-80, -60);
            // The events are built and sent directly to the caption bar, so the real cursor never
            // moves. The local and window positions are both mapped from the same global point.
            auto send = [&](QEvent::Type type, const QPoint& global, Qt::MouseButtons held) {
                const QPointF local = caption->mapFromGlobal(QPointF(global));
                QMouseEvent event(type, local, local, QPointF(global), Qt::LeftButton, held,
                                  Qt::NoModifier);
                QApplication::sendEvent(caption, &event);
            };
            // Press, move with the button held, then release with no buttons held, like a real
            // drag.
            send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
            send(QEvent::MouseMove, away, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, away, Qt::NoButton);
            after = dialog.frameGeometry().topLeft();
            dialog.reject();
        });
    const WorkArea area = CurrentWorkArea();
    // After the release, the dialog must sit at the work area's top-left corner instead of where
    // it was dropped.
    QCOMPARE(after, QPoint(area.left, area.top));
}

void MessageDialogTest::prompterCentresOverTheMainWindow_data() {
    QTest::addColumn<bool>("mainShown");
    QTest::newRow("main window shown") << true;
    QTest::newRow("main window hidden") << false;
}

void MessageDialogTest::prompterCentresOverTheMainWindow() {
    QFETCH(bool, mainShown);
    // This is the main window the prompter is built on; it is shown only in one row.
    QWidget main;
    main.setGeometry(120, 90, 700, 500);
    if (mainShown) {
        main.show();
        // Waiting until the window is exposed means its frame geometry is final before it is used
        // for placement.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    DialogPrompter prompter(&main);
    Seen seen;
    // The prompter's text uses a lone CR, which the dialog turns into \n.
    const bool result = RunDialog([&] { return prompter.ask("Файл\rуже есть"); },
                                  [&](MessageDialog& dialog) {
                                      seen = Look(dialog);
                                      // Clicking Yes past the quiet time makes the prompter's
                                      // ask() return true.
                                      ClickAnswer(dialog.acceptButton());
                                  });
    QVERIFY(result);
    QCOMPARE(seen.text, QStringLiteral("Файл\nуже есть"));
    if (mainShown) {
        // A shown main window gives the dialog an owner equal to the one OwnerAreaOf reports, and
        // centres the dialog horizontally over it.
        const OwnerArea expected = OwnerAreaOf(&main);
        QCOMPARE(seen.owner.left, expected.left);
        QCOMPARE(seen.owner.height, expected.height);
        QCOMPARE(seen.frame.center().x(), main.frameGeometry().center().x());
    } else {
        // A hidden main window gives no owner.
        QCOMPARE(seen.owner.height, 0);
    }
}

void MessageDialogTest::failuresAreShownAsErrors() {
    // The message handler this sets up is cleared with SetExceptionMessageHandler({}) after the
    // dialog is done, so later tests do not show failures.
    MessageDialog::showReportedFailures();
    Seen seen;
    RunDialog(
        [] {
            // The dialog opens during ReportException, so the shown hook runs from within this
            // call. The lambda itself asks nothing and returns false.
            ReportException(nullptr, std::make_exception_ptr(std::runtime_error("disk is full")));
            return false;
        },
        [&](MessageDialog& dialog) {
            seen = Look(dialog);
            dialog.reject();
        });
    SetExceptionMessageHandler({});
    QVERIFY(seen.shown);
    QCOMPARE(seen.kind, MessageKind::Error);
    // On failure the message prints the shown text, so a missing "disk is full" can be seen.
    QVERIFY2(seen.text.contains(QStringLiteral("disk is full")), qPrintable(seen.text));
    // A failure reported with no widget is shown without an owner.
    QCOMPARE(seen.owner.height, 0);
}

// QTEST_MAIN builds the QApplication the dialogs need and runs every private slot in order.
QTEST_MAIN(MessageDialogTest)
#include "messagedialog_test.moc"
