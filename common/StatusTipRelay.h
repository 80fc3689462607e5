#pragma once

// Passes the status tips of a popup menu that no menu bar opened (a button's popup) on to a
// window, whose status bar shows them as it shows its menu bar's. Qt sends such a menu's tips
// to the menu itself, a window of its own, where they end unseen.

#include <QObject>
#include <QPointer>

class QWidget;

namespace orvanta {

class StatusTipRelay final : public QObject {
    Q_OBJECT
public:
    // Watches the popup (and is its child) for as long as both live.
    StatusTipRelay(QWidget* popup, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};

}  // namespace orvanta
