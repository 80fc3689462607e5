#pragma once

// The progress window of a pass over the files: a borderless window with a large title, the
// number of entries still to process and a gauge with the percentage done. The window is
// driven by ProgressOpen, ProgressStep, ProgressUpdate and ProgressClose (ProgressWindow.h);
// it offers no way to stop a pass. Dragging its surface (not the gauge) moves it; F1 opens
// the About box; Escape does nothing.

#include <QWidget>

#include <cstdint>

class QLabel;

namespace orvanta {

class BevelPanel;
class CountLabel;
class ProgressGauge;
class ShadowLabel;
class WindowDragger;

class TfrmFormProgress final : public QWidget {
    Q_OBJECT
public:
    // The client size at 96 pixels per inch.
    static constexpr int kDesignWidth = 436;
    static constexpr int kDesignHeight = 121;

    TfrmFormProgress();

    // The number of entries still to process; falls below 0 when a pass steps more often
    // than it said it would.
    std::int32_t remaining() const { return m_remaining; }
    void setRemaining(std::int32_t remaining);
    // One entry: the count falls by one and the gauge rises by one, up to its maximum.
    void step();

    // Shows the window growing from its centre to its full size over `milliseconds` and
    // returns when it is fully shown; user input waits until then. 0 shows it at once.
    void showGrowing(int milliseconds);

    BevelPanel* pnlGeneralPanel() const { return m_pnlGeneralPanel; }
    BevelPanel* pnlWorkingPanel() const { return m_pnlWorkingPanel; }
    QWidget* pnlViewing() const { return m_pnlViewing; }
    ShadowLabel* lblTitle() const { return m_lblTitle; }
    QWidget* pnlInformation() const { return m_pnlInformation; }
    QWidget* countLine() const { return m_countLine; }
    QLabel* lblFileTitle() const { return m_lblFileTitle; }
    CountLabel* lblFile() const { return m_lblFile; }
    QWidget* pnlProgress() const { return m_pnlProgress; }
    ProgressGauge* gauge() const { return m_gauge; }
    WindowDragger* dragger() const { return m_dragger; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildPanels();
    void SetCursors();

    std::int32_t m_remaining = 0;

    BevelPanel* m_pnlGeneralPanel = nullptr;
    BevelPanel* m_pnlWorkingPanel = nullptr;
    QWidget* m_pnlViewing = nullptr;
    ShadowLabel* m_lblTitle = nullptr;
    QWidget* m_pnlInformation = nullptr;
    QWidget* m_pnlInfo = nullptr;
    QWidget* m_countLine = nullptr;
    QLabel* m_lblFileTitle = nullptr;
    CountLabel* m_lblFile = nullptr;
    QWidget* m_pnlProgress = nullptr;
    ProgressGauge* m_gauge = nullptr;
    WindowDragger* m_dragger = nullptr;
};

}  // namespace orvanta
