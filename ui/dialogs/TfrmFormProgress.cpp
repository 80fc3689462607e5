/*
 * Builds the borderless progress window and shows it. The layout is a system-coloured bevel, then
 * a black bevelled frame, then a tooltip-coloured area. That area holds a word-wrapped shadowed
 * title, a right-aligned count line and a gauge row. The panels carry the wait cursor, and every
 * surface but the gauge drags the window. setRemaining keeps m_remaining and the count label
 * equal, and step lowers both and steps the gauge. showGrowing reveals the already placed window
 * through a growing mask and returns only when its animation has finished. F1 opens the About box,
 * Escape is swallowed and other keys go to QWidget.
 */
#include "ui/dialogs/TfrmFormProgress.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QRegion>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/AboutHook.h"
#include "common/ProgramFonts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/controls/WindowDragger.h"
#include "ui/dialogs/BevelPanel.h"
#include "ui/dialogs/CountLabel.h"
#include "ui/dialogs/ProgressGauge.h"

namespace orvanta {

namespace {

// Text, shadow, bar and back colours as RGB values, shared by the title, the count line and the
// gauge.
const QColor kPurple(128, 0, 128);
const QColor kAqua(0, 255, 255);
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

// The information panel is 57 px high. Without the 7 px bottom margin that leaves 50 px for
// pnlInfo, which holds the 16 px count line and the 32 px gauge row (48 px). The stretch after the
// gauge row takes the last 2 px.
constexpr int kInformationHeight = 57;
constexpr int kInformationMargin = 7;
constexpr int kCountLineHeight = 16;
constexpr int kGaugeRowHeight = 32;

// A bare child widget given the object name, with no layout and no colours of its own; callers add
// both.
QWidget* PlainPanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

}  // namespace

// No parent and the Tool flag make this a top-level window without a frame.
TfrmFormProgress::TfrmFormProgress() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmFormProgress"));
    // Closing only hides the window; the object lives on until its holder deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));
    // The layouts below fill this design size; nothing is sized from the contents.
    resize(kDesignWidth, kDesignHeight);
    BuildPanels();
    // Both SetCursors and the dragger list use the panel pointers, so they must come after
    // BuildPanels; before it they are still nullptr.
    SetCursors();
    m_dragger = new WindowDragger(this);
    // Every surface drags the window except the gauge, which keeps its clicks.
    for (QWidget* surface :
         {static_cast<QWidget*>(m_pnlGeneralPanel), static_cast<QWidget*>(m_pnlWorkingPanel),
          m_pnlViewing, static_cast<QWidget*>(m_lblTitle), m_pnlInformation, m_pnlInfo, m_countLine,
          static_cast<QWidget*>(m_lblFileTitle), static_cast<QWidget*>(m_lblFile), m_pnlProgress}) {
        m_dragger->attach(surface);
    }
}

void TfrmFormProgress::BuildPanels() {
    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);

    // The outer bevel and face take the application palette, so they follow the platform theme;
    // the inner colours are fixed.
    const QPalette& system = QApplication::palette();
    m_pnlGeneralPanel = new BevelPanel(this);
    m_pnlGeneralPanel->setObjectName(QStringLiteral("pnlGeneralPanel"));
    m_pnlGeneralPanel->setBevel(1, system.color(QPalette::Dark), system.color(QPalette::Light));
    m_pnlGeneralPanel->setFace(system.color(QPalette::Window));
    formLayout->addWidget(m_pnlGeneralPanel);
    auto* generalLayout = new QVBoxLayout(m_pnlGeneralPanel);
    generalLayout->setContentsMargins(0, 0, 0, 0);

    // The black frame: a raised black bevel and a black border.
    m_pnlWorkingPanel = new BevelPanel(m_pnlGeneralPanel);
    m_pnlWorkingPanel->setObjectName(QStringLiteral("pnlWorkingPanel"));
    m_pnlWorkingPanel->setBevel(7, QColor(64, 64, 64), Qt::black);
    m_pnlWorkingPanel->setBorder(2, Qt::black);
    generalLayout->addWidget(m_pnlWorkingPanel);
    auto* workingLayout = new QVBoxLayout(m_pnlWorkingPanel);
    workingLayout->setContentsMargins(0, 0, 0, 0);

    m_pnlViewing = PlainPanel(m_pnlWorkingPanel, "pnlViewing");
    // Without autofill the palette's Window colour would not be painted behind the panel.
    m_pnlViewing->setAutoFillBackground(true);
    QPalette viewing = m_pnlViewing->palette();
    viewing.setColor(QPalette::Window, system.color(QPalette::ToolTipBase));
    m_pnlViewing->setPalette(viewing);
    workingLayout->addWidget(m_pnlViewing);
    auto* viewingLayout = new QVBoxLayout(m_pnlViewing);
    viewingLayout->setContentsMargins(0, 0, 0, 0);
    viewingLayout->setSpacing(0);

    m_lblTitle = new ShadowLabel(m_pnlViewing);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setTextFormat(Qt::PlainText);
    m_lblTitle->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_lblTitle->setWordWrap(true);
    m_lblTitle->setFont(PixelFont(QStringLiteral("Times New Roman"), 37, true));
    QPalette title = m_lblTitle->palette();
    title.setColor(QPalette::WindowText, kPurple);
    m_lblTitle->setPalette(title);
    m_lblTitle->setShadowColor(kAqua);
    // With Ignored in both directions a long wrapped title cannot grow the window. The stretch
    // factor 1 then gives the title all the height left above the information panel.
    m_lblTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    viewingLayout->addWidget(m_lblTitle, 1);

    m_pnlInformation = PlainPanel(m_pnlViewing, "pnlInformation");
    m_pnlInformation->setFixedHeight(kInformationHeight);
    viewingLayout->addWidget(m_pnlInformation);
    auto* informationLayout = new QVBoxLayout(m_pnlInformation);
    // The empty margins at the left, right and bottom.
    informationLayout->setContentsMargins(kInformationMargin, 0, kInformationMargin,
                                          kInformationMargin);

    m_pnlInfo = PlainPanel(m_pnlInformation, "pnlInfo");
    informationLayout->addWidget(m_pnlInfo);
    auto* infoLayout = new QVBoxLayout(m_pnlInfo);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(0);

    m_countLine = PlainPanel(m_pnlInfo, "pnlCountLine");
    m_countLine->setFixedHeight(kCountLineHeight);
    infoLayout->addWidget(m_countLine);
    auto* lineLayout = new QHBoxLayout(m_countLine);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(0);
    // The leading stretch pushes the file title and the count to the right edge.
    lineLayout->addStretch(1);

    m_lblFileTitle = new QLabel(m_countLine);
    m_lblFileTitle->setObjectName(QStringLiteral("lblFileTitle"));
    m_lblFileTitle->setTextFormat(Qt::PlainText);
    // Both labels align to the bottom of the 16 px line, so texts in different fonts end on one
    // edge.
    m_lblFileTitle->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_lblFileTitle->setFont(PixelFont(QStringLiteral("Times New Roman"), 11, false));
    QPalette fileTitle = m_lblFileTitle->palette();
    fileTitle.setColor(QPalette::WindowText, kMaroon);
    m_lblFileTitle->setPalette(fileTitle);
    lineLayout->addWidget(m_lblFileTitle);

    m_lblFile = new CountLabel(m_countLine);
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    m_lblFile->setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    m_lblFile->setTextColor(kNavy);
    m_lblFile->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lineLayout->addWidget(m_lblFile);

    m_pnlProgress = PlainPanel(m_pnlInfo, "pnlProgress");
    m_pnlProgress->setFixedHeight(kGaugeRowHeight);
    infoLayout->addWidget(m_pnlProgress);
    // This stretch below the gauge row absorbs the height the two fixed rows leave over.
    infoLayout->addStretch(1);
    auto* progressLayout = new QHBoxLayout(m_pnlProgress);
    progressLayout->setContentsMargins(0, 0, 0, 0);

    m_gauge = new ProgressGauge(m_pnlProgress);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setFont(PixelFont(QStringLiteral("Tahoma"), 29, true));
    m_gauge->setBarColor(kLime);
    m_gauge->setBackColor(kRed);
    QPalette gauge = m_gauge->palette();
    gauge.setColor(QPalette::WindowText, Qt::black);
    m_gauge->setPalette(gauge);
    progressLayout->addWidget(m_gauge);
}

// Only the listed widgets get the wait cursor. Children not listed show a parent's cursor, unless
// they set one of their own.
void TfrmFormProgress::SetCursors() {
    // The wait cursor over the whole window.
    for (QWidget* control :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(m_pnlGeneralPanel),
          static_cast<QWidget*>(m_pnlWorkingPanel), m_pnlViewing, m_pnlInformation, m_pnlInfo,
          m_pnlProgress, static_cast<QWidget*>(m_gauge)}) {
        SetCursorSlot(control, CursorSlot::Wait);
    }
}

// The field and the label always change together, so remaining() matches the number shown.
void TfrmFormProgress::setRemaining(std::int32_t remaining) {
    m_remaining = remaining;
    m_lblFile->setCount(remaining);
}

// The gauge steps even when the count is held at INT32_MIN.
void TfrmFormProgress::step() {
    // Below INT32_MIN the count would wrap; a pass never takes that many extra steps, but the
    // count must not turn into a large positive number if one did.
    if (m_remaining > INT32_MIN) {
        setRemaining(m_remaining - 1);
    }
    m_gauge->step();
}

void TfrmFormProgress::showGrowing(int milliseconds) {
    // Any value at or below 0, negatives included, shows the window at once with no mask.
    if (milliseconds <= 0) {
        show();
        return;
    }
    // The window stands at its place and size from the start; a mask growing from its
    // centre reveals it, so that its contents are not squeezed while it grows.
    const QRect full = rect();
    // The result is never empty because of the minimum of 1. For example, with a 436×121 window
    // and fraction 0.5, w is 218 and h is qRound(60.5) = 61. The centre is (217, 60), so the mask
    // is QRect(108, 30, 218, 61). Fraction 0 gives a single pixel at the centre.
    auto revealed = [full](qreal fraction) {
        const int w = std::max(1, qRound(full.width() * fraction));
        const int h = std::max(1, qRound(full.height() * fraction));
        return QRect(full.center().x() - w / 2, full.center().y() - h / 2, w, h);
    };
    // The mask is set before show(), so the first frame already shows only the centre pixel.
    setMask(QRegion(revealed(0)));
    show();

    // The animation and the loop live on this stack frame. Both stay alive until finished quits
    // the loop.
    QVariantAnimation growth;
    growth.setStartValue(0.0);
    growth.setEndValue(1.0);
    growth.setDuration(milliseconds);
    connect(
        &growth, &QVariantAnimation::valueChanged, this,
        [this, revealed](const QVariant& value) { setMask(QRegion(revealed(value.toReal()))); });
    QEventLoop loop;
    connect(&growth, &QVariantAnimation::finished, &loop, &QEventLoop::quit);
    growth.start();
    // A nested loop: timers and painting run so the animation advances, while clicks and keys are
    // held back until it returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Removing the mask lets the whole window paint and take input without a clip.
    clearMask();
}

// F1 and Escape are accepted so they go no further; other keys get QWidget's default handling.
void TfrmFormProgress::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
            AboutHook();
            event->accept();
            return;
        case Qt::Key_Escape:
            // A pass cannot be stopped.
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
}

}  // namespace orvanta
