/*
 * Builds the main window's fixed-height status bar: a sunken frame around a two-page stack whose
 * page 0 shows the files title, the total and pending counts and the working folder, and whose
 * page 1 shows one centred italic hint. The main window fills the labels through the setters,
 * which only set label text or tooltips. refitPath fits the folder to the path label's current
 * width. showHint and showingHint rely on the info page being added to the stack before the hint
 * page.
 */
#include "ui/main/MainStatusBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>

#include "common/Hints.h"
#include "common/NamedColors.h"
#include "common/ProgramFonts.h"
#include "common/SizeGrip.h"
#include "common/TextMeasure.h"
#include "texts/MainWindowTexts.h"

namespace orvanta {

namespace {

constexpr int kHeight = 18;

// The font is set by pixel size through PixelFont, and the colour goes into the palette's
// WindowText role, so the label's text takes it.
QLabel* Label(const QString& text, const QString& family, int pixels, bool bold,
              const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(PixelFont(family, pixels, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A fixed 3-pixel spacer between the row's parts.
QWidget* Gap(QWidget* parent) {
    auto* gap = new QWidget(parent);
    gap->setFixedWidth(3);
    return gap;
}

}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QWidget(parent), m_pages(new QStackedWidget(this)) {
    setFixedHeight(kHeight);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(1, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addWidget(m_pages);
    outer->addWidget(frame);

    // Page "Info".
    auto* info = new QWidget(m_pages);
    auto* row = new QHBoxLayout(info);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The titles start empty until setTitles; both counts start at "0".
    m_filesTitle = Label({}, QStringLiteral("Tahoma"), 12, false, colors::Maroon, info);
    m_total = Label(QStringLiteral("0"), QStringLiteral("Tahoma"), 15, true, colors::Navy, info);
    m_pending = Label(QStringLiteral("0"), QStringLiteral("Tahoma"), 15, true, Qt::black, info);
    m_path = Label({}, QStringLiteral("MS Sans Serif"), 13, false, colors::Navy, info);
    // With a minimum of 1 and an ignored horizontal size policy, a long path never widens the row.
    // The label takes whatever width is left, and refitPath shortens the text to it.
    m_path->setMinimumWidth(1);
    m_path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* bevel = new QFrame(info);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Raised);
    bevel->setFixedWidth(3);

    row->addWidget(Gap(info));
    row->addWidget(m_filesTitle);
    row->addWidget(Label(QString::fromUtf8(texts::mainwin::StatusColon),
                         QStringLiteral("MS Sans Serif"), 16, true, Qt::black, info));
    row->addWidget(m_total);
    row->addWidget(Label(QString::fromUtf8(texts::mainwin::StatusDash),
                         QStringLiteral("MS Sans Serif"), 19, true, Qt::black, info));
    row->addWidget(m_pending);
    row->addWidget(Gap(info));
    row->addWidget(bevel);
    row->addWidget(Gap(info));
    // Stretch 1 gives the path every pixel the fixed-width parts leave over.
    row->addWidget(m_path, 1);
    row->addWidget(new SizeGrip(info));
    // Added first, so this is index 0, the page that showHint({}) brings back.
    m_pages->addWidget(info);

    // Page "Hint".
    m_hint = Label({}, QStringLiteral("Times New Roman"), 15, false, colors::Maroon, m_pages);
    QFont italic = m_hint->font();
    italic.setItalic(true);
    m_hint->setFont(italic);
    m_hint->setAlignment(Qt::AlignCenter);
    // Index 1: showingHint compares against this index.
    m_pages->addWidget(m_hint);
}

void MainStatusBar::setTitles(const QString& filesTitle, const QString& totalHint,
                              const QString& workHint) {
    m_filesTitle->setText(filesTitle);
    SetHint(m_total, totalHint);
    SetHint(m_pending, workHint);
}

void MainStatusBar::setTotal(const QString& text) {
    m_total->setText(text);
}

void MainStatusBar::setPending(const QString& text) {
    m_pending->setText(text);
}

QString MainStatusBar::total() const {
    return m_total->text();
}

QString MainStatusBar::pending() const {
    return m_pending->text();
}

// Uses the label's width at the moment of the call, so it must be called again after that width
// changes. When the whole folder fits, shown equals folder and the tooltip is cleared; otherwise
// it carries the full path.
void MainStatusBar::refitPath(const QString& folder) {
    const int width = m_path->width();
    const QString shown = ShortenPath(folder, m_path->font(), width);
    m_path->setText(shown);
    SetHint(m_path, shown != folder ? MakeHint(folder) : QString());
}

QString MainStatusBar::pathText() const {
    return m_path->text();
}

QString MainStatusBar::pathToolTip() const {
    return m_path->toolTip();
}

void MainStatusBar::showHint(const QString& hint) {
    // An empty hint only switches the page; the hint label keeps its last text.
    if (hint.isEmpty()) {
        m_pages->setCurrentIndex(0);
    } else {
        m_hint->setText(hint);
        m_pages->setCurrentIndex(1);
    }
}

bool MainStatusBar::showingHint() const {
    return m_pages->currentIndex() == 1;
}

}  // namespace orvanta
