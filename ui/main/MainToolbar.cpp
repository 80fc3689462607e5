/*
 * Builds the main window's toolbar: a 10-pixel grip margin, then a two-page stack with one page
 * per language (0 and 1). Each page holds Exit, Load and Go flat buttons whose widths come from
 * kWidths for that language. Button clicks are passed on as the toolbar's signals; Load also
 * passes the button that was pressed. setGoEnabled and setGoHints change both pages, so the hidden
 * page is already right when the language page switches.
 */
#include "ui/main/MainToolbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>

#include "common/Hints.h"
#include "common/NamedColors.h"
#include "common/QtText.h"
#include "texts/MainWindowTexts.h"
#include "ui/controls/ControlLook.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/main/MenuPictures.h"

namespace orvanta {

namespace {

// Each page row has 2-pixel top and bottom margins: 2 + 22 + 2 = 26.
constexpr int kHeight = 26;
constexpr int kButtonHeight = 22;
// Widths of Exit, Load and Go on the English and the Russian page.
constexpr int kWidths[2][3] = {{53, 63, 78}, {68, 93, 83}};

// Drawn after every button, at the button height.
QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Raised);
    line->setFixedSize(2, kButtonHeight);
    return line;
}

QToolButton* FlatButton(const QString& caption, const QColor& colour, int width, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFixedSize(width, kButtonHeight);
    button->setIconSize(QSize(16, 16));
    // The colour of an enabled button only: a disabled one (and every one while the window
    // is disabled during a pass) shows the greyed text of its picture.
    SetTextColor(*button, QPalette::ButtonText, colour);
    // Reached by the mouse and by the menus' keys, never by the focus: a Space meant for
    // another control must not press Exit.
    button->setFocusPolicy(Qt::NoFocus);
    // Hand cursor over each button.
    SetCursorSlot(button, CursorSlot::Hand);
    return button;
}

}  // namespace

MainToolbar::MainToolbar(QWidget* parent) : QWidget(parent), m_pages(new QStackedWidget(this)) {
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The grip margin at the left.
    auto* grip = new QWidget(this);
    // With 3-pixel side margins, the raised line sits in the middle of the 10-pixel grip.
    grip->setFixedWidth(10);
    auto* gripLayout = new QHBoxLayout(grip);
    gripLayout->setContentsMargins(3, 2, 3, 2);
    auto* gripLine = new QFrame(grip);
    gripLine->setFrameShape(QFrame::VLine);
    gripLine->setFrameShadow(QFrame::Raised);
    gripLayout->addWidget(gripLine);
    layout->addWidget(grip);

    // The order of adding sets the page indexes: English is 0 and Russian is 1, matching the
    // language index that showLanguagePage takes.
    m_pages->addWidget(BuildPage(0));
    m_pages->addWidget(BuildPage(1));
    layout->addWidget(m_pages, 1);
}

QWidget* MainToolbar::BuildPage(int language) {
    auto* page = new QWidget(m_pages);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(0);
    // For example, language 1 gives Exit 68, Load 93 and Go 83 pixels wide.
    const auto& w = kWidths[language];
    // Takes the page's own language from each text pair.
    auto caption = [language](const TextPair& text) { return FromUtf8(text[language]); };

    m_exit[language] = FlatButton(caption(texts::mainwin::ExitButton), Qt::red, w[0], page);
    m_exit[language]->setIcon(MenuPicture(0));
    SetHint(m_exit[language], FromUtf8(texts::mainwin::ExitButtonHint[language]));
    m_load[language] = FlatButton(caption(texts::mainwin::LoadButton), colors::Navy, w[1], page);
    m_load[language]->setIcon(MenuPicture(5));
    SetHint(m_load[language], FromUtf8(texts::mainwin::LoadButtonHint[language]));
    m_go[language] = FlatButton(caption(texts::mainwin::GoButton), colors::Green, w[2], page);
    m_go[language]->setIcon(GoButtonPicture());
    // Go starts disabled on both pages until setGoEnabled(true).
    m_go[language]->setEnabled(false);

    // A separator follows each button, and the trailing stretch keeps them at the left.
    for (QToolButton* button : {m_exit[language], m_load[language], m_go[language]}) {
        row->addWidget(button);
        row->addWidget(Separator(page));
    }
    row->addStretch(1);

    connect(m_exit[language], &QToolButton::clicked, this, &MainToolbar::exitClicked);
    QToolButton* load = m_load[language];
    // The lambda captures this page's Load button, so the signal names the button that was
    // clicked.
    connect(load, &QToolButton::clicked, this, [this, load] { emit loadClicked(load); });
    connect(m_go[language], &QToolButton::clicked, this, &MainToolbar::goClicked);
    return page;
}

void MainToolbar::showLanguagePage(int language) {
    // Any value other than 1, such as 0 or 7, shows page 0.
    m_pages->setCurrentIndex(language == 1 ? 1 : 0);
}

int MainToolbar::languagePage() const {
    return m_pages->currentIndex();
}

void MainToolbar::setGoEnabled(bool enabled) {
    // Both pages change together so a language switch shows the same state.
    m_go[0]->setEnabled(enabled);
    m_go[1]->setEnabled(enabled);
}

void MainToolbar::setGoHints(const QString& english, const QString& russian) {
    SetHint(m_go[0], english);
    SetHint(m_go[1], russian);
}

}  // namespace orvanta
