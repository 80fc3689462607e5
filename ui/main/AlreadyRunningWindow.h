#pragma once

#include <QWidget>

namespace orvanta {

// The elliptic window a second copy of the program shows before it ends.
class AlreadyRunningWindow final : public QWidget {
    Q_OBJECT
public:
    explicit AlreadyRunningWindow(const QString& productName, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Shows the window until the user closes it.
void ShowAlreadyRunning(const QString& productName);

}  // namespace orvanta
