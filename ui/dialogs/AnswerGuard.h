#pragma once

// Keeps a dialog from being answered by input meant for what came before it. Questions often
// follow one another at the same place (the report question, then the database question,
// both centred over the main window): the second click of a double click on the first Yes
// would land on the second Yes before the user has seen it. So, once armed when the dialog
// shows:
//   - a mouse press on an answer button is ignored until the desktop's double-click interval
//     (QApplication::doubleClickInterval) has passed since the showing, and so is every press
//     before the dialog showed; a button that saw no press gives no click on the release;
//   - a key that was already held down when the dialog showed answers nothing while it
//     repeats: only a key pressed anew reaches the dialog (an Escape or Alt+F4 held through
//     the question that it brought up).
// Every input that is let through behaves as before.

#include <QObject>
#include <QSet>

#include <functional>
#include <initializer_list>

class QWidget;

namespace orvanta {

class AnswerGuard final : public QObject {
    Q_OBJECT
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;

    // Watches the dialog's keys and its answer buttons; a child of the dialog. Install it
    // after the dialog's own key handling, so that it sees the keys first.
    AnswerGuard(QWidget* dialog, std::initializer_list<QWidget*> answers);

    // The dialog shows now: the quiet time starts.
    void arm();
    // Whether a press on an answer button would be taken now.
    bool takesClicks() const;

    // For tests: the clock the quiet time is measured by; an empty function puts the steady
    // clock back.
    static void setClock(Clock clock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterKey(QEvent* event);

    QWidget* m_dialog;
    QSet<QObject*> m_answers;
    qint64 m_shownAt = 0;
    bool m_armed = false;
    QSet<int> m_keysSeen;  // keys whose first press reached the dialog and are still down
};

}  // namespace orvanta
