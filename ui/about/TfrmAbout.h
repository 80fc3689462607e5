#pragma once

// The About box: the program's name, version, rights notice and contact line, one line on
// the system and one on the processor, and a button that opens the desktop's system
// information viewer. It arrives by one of ten entrance animations (AboutMotion.h) and
// leaves by its exit animation when it is closed (Close, Escape, the close box, Alt+F4).
// Built by ShowAboutBox (AboutBox.h), which shows it modally.

#include <QDialog>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

#include "ui/about/AboutFacts.h"
#include "ui/about/AboutMotion.h"

class QFrame;
class QLabel;
class QWidget;

namespace orvanta {

class ShadowLabel;
class TVeskBitBtn;
class TVeskRxLabel;

// What the box shows.
struct AboutContent {
    QString version;
    QString years;  // part of the rights notice
    bool beta = false;
    AboutFacts facts;
};

class TfrmAbout final : public QDialog {
    Q_OBJECT
public:
    // The box, placed where its entrance style starts it.
    TfrmAbout(const AboutContent& content, int entranceStyle, QWidget* parent = nullptr);

    int entranceStyle() const { return m_motion.style; }
    const AboutMotion& motion() const { return m_motion; }
    // An entrance or exit animation is playing.
    bool isAnimating() const { return m_timer.isActive(); }
    bool isLeaving() const { return m_leaving; }

    // Whether animations play frame by frame (the default) or jump to their last frame
    // (tests). Applies to boxes opened afterwards and to animations started afterwards.
    static void SetAnimated(bool animated);
    static bool Animated();

    // The designed client area.
    static constexpr int kClientWidth = 476;
    static constexpr int kClientHeight = 179;

    // Plays the exit animation before the box closes with the result.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildWidgets(const AboutContent& content);
    void FormActivate();
    void lblNoticeClick();
    void lblTelephoneClick();
    void btnSysInfoClick();

    void Play(std::vector<QRect> frames, int interval, std::function<void()> finished);
    void NextFrame();
    void ApplyFrame(const QRect& frame);

    AboutMotion m_motion;
    QTimer m_timer;
    std::vector<QRect> m_frames;
    std::size_t m_nextFrame = 0;
    std::function<void()> m_afterFrames;
    bool m_shown = false;
    bool m_leaving = false;

    QFrame* m_pnlGeneralPanel = nullptr;
    QWidget* m_pnlGeneralWork = nullptr;
    QWidget* m_pnlNotice = nullptr;
    QLabel* m_lblDisp = nullptr;
    TVeskRxLabel* m_lblNotice = nullptr;
    QLabel* m_lblEnd = nullptr;
    TVeskRxLabel* m_lblTelephone = nullptr;
    QWidget* m_pnlButton = nullptr;
    TVeskBitBtn* m_btnSysInfo = nullptr;
    TVeskBitBtn* m_btnClose = nullptr;
};

}  // namespace orvanta
