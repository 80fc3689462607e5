#pragma once

#include <QWidget>

namespace orvanta {

// The elliptic window a second copy of the program shows before it ends. Its Close button and
// Escape close it; dragging its texts moves it.
class AlreadyRunningWindow final : public QWidget {
    Q_OBJECT
public:
    // Shows the window until the user closes it.
    static void showUntilClosed(const QString& productName);

    explicit AlreadyRunningWindow(const QString& productName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvanta
