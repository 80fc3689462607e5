#pragma once

// One of the buttons of a caption bar: minimize, maximize or restore, and close, drawn as
// raised three-dimensional boxes with their signs; and the system-menu button, which shows
// the window's icon and opens the system menu as soon as it is pressed.

#include <QAbstractButton>

namespace orvanta {

class CaptionButton final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { SystemMenu, Minimize, Maximize, Restore, Close };

    CaptionButton(Kind kind, QWidget* parent);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    QSize sizeHint() const override;

signals:
    // The system-menu button was pressed.
    void menuRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Kind m_kind;
};

}  // namespace orvanta
