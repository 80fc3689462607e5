#pragma once

// The About box: the program's name, version, rights notice and contact line, one line on
// the system and one on the processor, and a button that opens the desktop's system
// information viewer. It arrives by one of ten entrance animations (AboutMotion.h), chosen by
// the clock's second when it opens, and leaves by its exit animation when it is closed
// (Close, Escape, the close box, Alt+F4). The rights notice opens the home page and the
// contact line a new e-mail, through the box's shell.

#include <QDialog>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

#include "common/Shell.h"
#include "ui/about/AboutFacts.h"
#include "ui/about/AboutMotion.h"

class QLabel;
class QWidget;

namespace orvanta {

class HoverShadowLabel;

// What the box shows.
struct AboutContent {
    QString version;
    QString years;  // part of the rights notice
    bool beta = false;
    AboutFacts facts;
};

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    // Plays the About sound, reads the system's facts (measuring the processor's clock takes
    // about half a second), builds the box, shows it modally and destroys it when it has
    // left. The beta mark shows only with beta.
    static void run(const QString& version, const QString& years, bool beta, const Shell& shell);

    // The shell of the program's box: the given desktop services, with refusals shown in the
    // program's message dialog.
    static Shell programShell(ShellServices services = DesktopShellServices());

    // Makes the box the program's AboutHook (the Help menu, F1, a caption double click and
    // every "&About..." system-menu item), with the program's version and years, no beta
    // mark and programShell(). Call once when the main window is built.
    static void install();

    // Whether animations play frame by frame (the default) or jump to their last frame
    // (tests). Applies to boxes opened afterwards and to animations started afterwards.
    static void setAnimated(bool animated);
    static bool animated();

    // The box, placed where its entrance style starts it.
    AboutBox(const AboutContent& content, int entranceStyle, Shell shell = Shell(),
             QWidget* parent = nullptr);

    int entranceStyle() const { return m_motion.style; }
    const AboutMotion& motion() const { return m_motion; }
    // An entrance or exit animation is playing.
    bool isAnimating() const { return m_timer.isActive(); }
    bool isLeaving() const { return m_leaving; }

    // Plays the exit animation before the box closes with the result.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildWidgets(const AboutContent& content);
    // Centres the notice and plays the entrance from where the box is.
    void Enter();
    void OpenHomePage();
    void WriteMail();
    void StartSystemInfoViewer();

    void Play(std::vector<QRect> frames, int interval, std::function<void()> finished);
    void NextFrame();
    void ApplyFrame(const QRect& frame);

    Shell m_shell;
    AboutMotion m_motion;
    QTimer m_timer;
    std::vector<QRect> m_frames;
    std::size_t m_nextFrame = 0;
    std::function<void()> m_afterFrames;
    bool m_shown = false;
    bool m_leaving = false;

    QWidget* m_panel = nullptr;
    QWidget* m_noticePanel = nullptr;
    QLabel* m_noticeSpacer = nullptr;
    HoverShadowLabel* m_notice = nullptr;
    QLabel* m_noticeEnd = nullptr;
    HoverShadowLabel* m_contact = nullptr;
    QWidget* m_buttonPanel = nullptr;
};

}  // namespace orvanta
