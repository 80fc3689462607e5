/*
 * Keeps the frame lists per slot, the controls given a slot and the screen-wide override in one
 * CursorTable, which the free functions at the end forward to. Install draws the frames and
 * creates the timer. Assign and SetScreen record a slot and show its current cursor. Each 80 ms
 * tick, Advance raises a shared counter and pushes the next frame to visible controls and to the
 * override. Restore empties the lists so that Current falls back to Qt's built-in shapes. After
 * each change, UpdateTimer keeps the timer running only while an animated slot is on show.
 */
#include "ui/controls/ProgramCursors.h"

#include <QApplication>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

#include "ui/controls/CursorPictures.h"

namespace orvanta {

namespace {

// Seven entries so that a slot's number is its index; entry 0 never gets frames.
constexpr int kSlotCount = 7;  // index 0 is None
constexpr int kFrameMs = 80;

int IndexOf(CursorSlot slot) {
    const int index = static_cast<int>(slot);
    // Values outside 1 to 6 map to 0, whose frame list is empty, so Current gives such a slot a
    // system pointer.
    return index > 0 && index < kSlotCount ? index : 0;
}

Qt::CursorShape SystemShape(CursorSlot slot) {
    switch (slot) {
        case CursorSlot::Hand:
            return Qt::PointingHandCursor;
        case CursorSlot::Wait:
            return Qt::WaitCursor;
        case CursorSlot::SizeVertical:
            return Qt::SizeVerCursor;
        case CursorSlot::SizeHorizontal:
            return Qt::SizeHorCursor;
        case CursorSlot::Move:
            return Qt::SizeAllCursor;
        // None and Arrow both fall through to the plain arrow.
        case CursorSlot::None:
        case CursorSlot::Arrow:
            break;
    }
    return Qt::ArrowCursor;
}

// The slots, the controls that show them, and the animation.
class CursorTable final {
public:
    static CursorTable& Instance() {
        // Built on first use; every free function below shares this one table.
        static CursorTable table;
        return table;
    }

    void Install() {
        // Pixmaps need a QApplication, so with none, or with only a core application, nothing is
        // drawn; a second call does nothing either.
        if (m_installed || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            return;
        }
        m_frames[IndexOf(CursorSlot::Arrow)] = {DrawArrowCursor()};
        m_frames[IndexOf(CursorSlot::Hand)] = {DrawHandCursor()};
        m_frames[IndexOf(CursorSlot::Wait)] = DrawWaitFrames();
        m_frames[IndexOf(CursorSlot::Move)] = DrawMoveFrames();
        m_frames[IndexOf(CursorSlot::SizeVertical)] = DrawSizeFrames(Qt::Vertical);
        m_frames[IndexOf(CursorSlot::SizeHorizontal)] = DrawSizeFrames(Qt::Horizontal);
        m_installed = true;
        // Restarting the counter makes every animation begin at its first frame.
        m_tick = 0;
        // The timer survives Restore and is reused by a later Install, so it is created once per
        // application.
        if (m_timer == nullptr) {
            // Owned by the application, so that it goes before the application does.
            m_timer = new QTimer(QCoreApplication::instance());
            m_timer->setInterval(kFrameMs);
            QObject::connect(m_timer, &QTimer::timeout, [this] { Advance(); });
            // The pointer is cleared when the application deletes the timer, so UpdateTimer and
            // Restore never touch it afterwards.
            QObject::connect(m_timer, &QObject::destroyed, [this] { m_timer = nullptr; });
        }
        // Controls that were assigned slots before installing switch to the drawn pointers here.
        ShowAll();
    }

    void Restore() {
        if (!m_installed) {
            return;
        }
        m_installed = false;
        for (auto& frames : m_frames) {
            // With empty lists, Current returns the system shape for every slot.
            frames.clear();
        }
        if (m_timer != nullptr) {
            m_timer->stop();
        }
        ShowAll();
    }

    bool Installed() const { return m_installed; }

    QCursor Current(CursorSlot slot) const {
        const auto& frames = m_frames[IndexOf(slot)];
        if (!m_installed || frames.empty() || slot == CursorSlot::None) {
            return QCursor(SystemShape(slot));
        }
        // All slots share one counter. At tick 13, the twelve wait frames show frame 1, the eight
        // size frames show frame 5, and a one-frame slot always shows frame 0.
        return frames[static_cast<std::size_t>(m_tick) % frames.size()];
    }

    void Assign(QWidget* control, CursorSlot slot) {
        if (control == nullptr) {
            return;
        }
        auto found = m_controls.find(control);
        if (slot == CursorSlot::None) {
            if (found != m_controls.end()) {
                // Disconnecting first means the control's later destruction no longer reaches the
                // table.
                QObject::disconnect(found->forget);
                m_controls.erase(found);
            }
            // Only slots other than None are recorded; None drops the entry and hands the control
            // back its default pointer.
            control->unsetCursor();
        } else {
            if (found == m_controls.end()) {
                Entry entry;
                // The entry removes itself when the control is destroyed, so the table never keeps
                // a dangling key. A later assignment to the same control only changes the slot and
                // keeps this connection.
                entry.forget = QObject::connect(control, &QObject::destroyed,
                                                [this, control] { m_controls.remove(control); });
                found = m_controls.insert(control, entry);
            }
            found->slot = slot;
            control->setCursor(Current(slot));
        }
        UpdateTimer();
    }

    CursorSlot SlotOf(const QWidget* control) const {
        // The hash's key type is a non-const pointer; the cast is used only for the lookup.
        const auto found = m_controls.constFind(const_cast<QWidget*>(control));
        return found == m_controls.cend() ? CursorSlot::None : found->slot;
    }

    CursorSlot Screen() const { return m_screen; }

    void SetScreen(CursorSlot slot) {
        // Qt keeps override cursors on a stack. Going from None pushes once, changing between
        // slots replaces the top, and going back to None pops once, so the table never holds more
        // than one stack entry. None after None pops nothing.
        if (slot == CursorSlot::None) {
            if (m_screen != CursorSlot::None) {
                QApplication::restoreOverrideCursor();
            }
        } else if (m_screen == CursorSlot::None) {
            QApplication::setOverrideCursor(Current(slot));
        } else {
            QApplication::changeOverrideCursor(Current(slot));
        }
        m_screen = slot;
        UpdateTimer();
    }

private:
    // Arrow and Hand have a single frame, so ticking them would change nothing.
    static bool Animated(CursorSlot slot) {
        return slot == CursorSlot::Wait || slot == CursorSlot::SizeVertical ||
               slot == CursorSlot::SizeHorizontal || slot == CursorSlot::Move;
    }

    bool AnythingAnimated() const {
        if (Animated(m_screen)) {
            return true;
        }
        for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
            if (Animated(it->slot)) {
                return true;
            }
        }
        return false;
    }

    // The timer runs only while an animated slot is on show.
    void UpdateTimer() {
        if (m_timer == nullptr) {
            return;
        }
        // After Restore the timer stops even if animated slots are still assigned, since every
        // slot then shows a still system pointer.
        const bool wanted = m_installed && AnythingAnimated();
        if (wanted && !m_timer->isActive()) {
            m_timer->start();
        } else if (!wanted && m_timer->isActive()) {
            m_timer->stop();
        }
    }

    void Advance() {
        ++m_tick;
        for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
            // Hidden controls skip the tick and show a later frame once they are visible again.
            if (Animated(it->slot) && it.key()->isVisible()) {
                it.key()->setCursor(Current(it->slot));
            }
        }
        if (Animated(m_screen)) {
            QApplication::changeOverrideCursor(Current(m_screen));
        }
    }

    void ShowAll() {
        // Unlike Advance, this reaches hidden controls too, since install and restore change every
        // slot's pointer.
        for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
            it.key()->setCursor(Current(it->slot));
        }
        if (m_screen != CursorSlot::None) {
            QApplication::changeOverrideCursor(Current(m_screen));
        }
        UpdateTimer();
    }

    bool m_installed = false;
    std::array<std::vector<QCursor>, kSlotCount> m_frames;
    int m_tick = 0;
    QTimer* m_timer = nullptr;
    struct Entry {
        CursorSlot slot = CursorSlot::None;
        QMetaObject::Connection forget;  // drops the entry when the control goes
    };
    QHash<QWidget*, Entry> m_controls;
    CursorSlot m_screen = CursorSlot::None;
};

}  // namespace

// Each free function below only forwards to the single table.
void InstallProgramCursors() {
    CursorTable::Instance().Install();
}

void RestoreProgramCursors() {
    CursorTable::Instance().Restore();
}

bool ProgramCursorsInstalled() {
    return CursorTable::Instance().Installed();
}

QCursor SlotCursor(CursorSlot slot) {
    return CursorTable::Instance().Current(slot);
}

void SetCursorSlot(QWidget* control, CursorSlot slot) {
    CursorTable::Instance().Assign(control, slot);
}

CursorSlot CursorSlotOf(const QWidget* control) {
    return CursorTable::Instance().SlotOf(control);
}

CursorSlot ScreenCursor() {
    return CursorTable::Instance().Screen();
}

void SetScreenCursor(CursorSlot slot) {
    CursorTable::Instance().SetScreen(slot);
}

}  // namespace orvanta
