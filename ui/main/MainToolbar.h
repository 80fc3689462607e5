#pragma once

#include <QWidget>

class QAbstractButton;
class QStackedWidget;
class QToolButton;

namespace orvanta {

// The toolbar of the main window: a grip margin and one page of flat buttons per language
// (Exit, Load, Let's go), each page in its own language. The page shown follows the
// language in force.
class MainToolbar final : public QWidget {
    Q_OBJECT
public:
    explicit MainToolbar(QWidget* parent = nullptr);

    void showLanguagePage(int language);
    int languagePage() const;
    void setGoEnabled(bool enabled);
    // " " + the Go text of the mode + " |", for each page in its language.
    void setGoHints(const QString& english, const QString& russian);

    QToolButton* exitButton(int language) const { return m_exit[language]; }
    QToolButton* loadButton(int language) const { return m_load[language]; }
    QToolButton* goButton(int language) const { return m_go[language]; }

signals:
    void exitClicked();
    // The Load button that was pressed, so the popup opens under it.
    void loadClicked(QAbstractButton* button);
    void goClicked();

private:
    QWidget* BuildPage(int language);

    QStackedWidget* m_pages;
    QToolButton* m_exit[2] = {};
    QToolButton* m_load[2] = {};
    QToolButton* m_go[2] = {};
};

}  // namespace orvanta
