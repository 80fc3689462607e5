#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace orvanta {

// The status bar of the main window. Page "Info": "Files", the total, the number of files
// still to process and the working folder (shortened to fit, with the whole path as its
// tooltip). Page "Hint": the long hint of the menu item under the mouse.
class MainStatusBar final : public QWidget {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    void setTitles(const QString& filesTitle, const QString& totalHint, const QString& workHint);
    void setTotal(const QString& text);
    void setPending(const QString& text);
    QString total() const;
    QString pending() const;

    // Shows the folder shortened to the path label's width; the whole path becomes the
    // label's tooltip when it had to be shortened.
    void refitPath(const QString& folder);
    QString pathText() const;
    QString pathToolTip() const;

    // An empty hint shows page "Info"; any other text shows it on page "Hint".
    void showHint(const QString& hint);
    bool showingHint() const;

private:
    QStackedWidget* m_pages;
    QLabel* m_filesTitle;
    QLabel* m_total;
    QLabel* m_pending;
    QLabel* m_path;
    QLabel* m_hint;
};

}  // namespace orvanta
