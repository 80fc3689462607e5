#pragma once

// The caption bar of a framed window (see WindowFrame): a horizontal colour gradient with the
// window's icon (the system-menu button), its title and the caption buttons. Dragging the bar
// with the left button moves the window; a right click opens the system menu; a double click
// calls AboutHook().
//
// Looks: the caption font (default Times New Roman, bold, 19 pixels), the text colour
// (default white) and the gradient, which runs from the start colour at the left to the end
// colour at the right. The default start colour is the system's active caption colour (the
// palette's highlight colour); the default end colour a light tint of the start colour. An
// inactive window's caption is drawn in greys.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace orvanta {

class CaptionButton;
class WindowFrame;

class CaptionBar final : public QWidget {
    Q_OBJECT
public:
    CaptionBar(WindowFrame* frame, QWidget* window);

    void setCaptionFont(const QFont& font);
    QFont captionFont() const { return m_font; }
    void setTextColor(const QColor& color);
    // An invalid colour stands for the default.
    void setGradient(const QColor& start, const QColor& end = QColor());
    QColor startColor() const;
    QColor endColor() const;

    // The caption buttons; nullptr for one the window does not have.
    QAbstractButton* closeButton() const;
    QAbstractButton* minimizeButton() const;
    QAbstractButton* maximizeButton() const;
    QWidget* systemMenuButton() const;

    // Follows the window's state (the maximize button turns into the restore button).
    void updateButtons();

    QSize sizeHint() const override;

    // The font a title is drawn in on a bar with room for width pixels of it: the caption
    // font, or, for a title a little too long, that font made smaller (down to three
    // quarters of its size) until the title fits; what still does not fit is cut.
    static QFont TitleFont(const QFont& captionFont, const QString& title, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void LayOutButtons();
    int TextRight() const;

    WindowFrame* m_frame;
    QWidget* m_window;
    QFont m_font;
    QColor m_textColor{Qt::white};
    QColor m_start;
    QColor m_end;
    CaptionButton* m_systemButton = nullptr;
    CaptionButton* m_minimize = nullptr;
    CaptionButton* m_maximize = nullptr;
    CaptionButton* m_close = nullptr;

    bool m_moving = false;
    QPoint m_pressAt;      // global
    QPoint m_windowStart;  // the window's position at the press
};

}  // namespace orvanta
