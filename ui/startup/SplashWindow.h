#pragma once

#include <QWidget>

namespace orvanta {

// The window shown on top while the program loads: the program's icon and "Loading". The
// main window frees it when it is first activated.
class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
};

}  // namespace orvanta
