#pragma once

// The engine's progress display: the progress window over the main window.

#include <QPointer>
#include <QWidget>

#include "engine/RunEvents.h"
#include "engine/TreeEvents.h"

namespace orvanta {

// One window per pass; a folder tree's pass keeps one window open from its first folder to
// its last, however many folders it takes: its gauge covers the whole tree when the tree
// says how many entries it will go through (a conversion run), and each folder's pass
// otherwise.
class WindowProgressSink final : public RunEvents, public TreeEvents {
public:
    // mainWindow is disabled while a pass runs and the window is centred over it.
    explicit WindowProgressSink(QWidget* mainWindow);

    void passStarted(Pass pass, std::size_t total) override;
    void entryStarted(std::size_t index) override;
    void waiting() override;
    void passFinished(Pass pass) override;

    void treeStarted(Pass pass, std::size_t folders, std::size_t entries) override;
    void folderStarted(std::size_t number, const std::string& relative) override;
    void treeFinished(Pass pass) override;

private:
    void Begin(Pass pass, std::size_t total);

    QPointer<QWidget> m_mainWindow;
    bool m_inTree = false;
    bool m_treeTotal = false;  // the tree's gauge counts every entry of the tree
};

}  // namespace orvanta
