/*
 * An event filter that drops early presses on a dialog's answer buttons and repeats of keys held
 * down before the dialog showed. Presses are judged by the time since arm(), read from the steady
 * clock or a test clock. Keys are judged by the set of keys whose fresh press reached the dialog.
 */
#include "ui/dialogs/AnswerGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>
#include <utility>

namespace orvanta {

namespace {

// Shared by every guard, so a test clock set once applies to all of them.
AnswerGuard::Clock g_clock;

qint64 Now() {
    if (g_clock) {
        return g_clock();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AnswerGuard::AnswerGuard(QWidget* dialog, std::initializer_list<QWidget*> answers)
    : QObject(dialog), m_dialog(dialog) {
    setObjectName(QStringLiteral("answerGuard"));
    dialog->installEventFilter(this);
    for (QWidget* answer : answers) {
        m_answers.insert(answer);
        answer->installEventFilter(this);
    }
}

void AnswerGuard::setClock(Clock clock) {
    g_clock = std::move(clock);
}

void AnswerGuard::arm() {
    m_shownAt = Now();
    m_armed = true;
}

bool AnswerGuard::takesClicks() const {
    // Before arm() no press is taken, whatever the time. Example: shown at 1000 ms with an
    // interval of 400 ms, a press at 1399 is dropped and one at 1400 is taken.
    return m_armed && Now() - m_shownAt >= QApplication::doubleClickInterval();
}

bool AnswerGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_answers.contains(watched) && !takesClicks()) {
                return true;
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (watched == m_dialog && FilterKey(event)) {
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool AnswerGuard::FilterKey(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    // Only a real release forgets the key; a release from auto-repeat keeps it, so the key's
    // repeats still pass.
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) {
            m_keysSeen.remove(code);
        }
        return false;
    }
    // A fresh press marks the key as seen; its ShortcutOverride passes as well but is not
    // recorded.
    if (!key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress) {
            m_keysSeen.insert(code);
        }
        return false;
    }
    // A repeat of a key pressed before the dialog showed: held through, not meant for it.
    if (m_keysSeen.contains(code)) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, so that no shortcut (Alt+F4) fires; the key press that follows is
        // dropped below.
        event->accept();
    }
    return true;
}

}  // namespace orvanta
