#pragma once

// Turns a click on a control that has no click of its own (a label) into a call: a press of
// the left button followed by its release over the control. The filter is a child of the
// control.

#include <QObject>

#include <functional>

class QWidget;

namespace orvanta {

class LabelClick final : public QObject {
    Q_OBJECT
public:
    LabelClick(QWidget* control, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

}  // namespace orvanta
