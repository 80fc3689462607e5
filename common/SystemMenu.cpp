/*
 * Edits a framed window's system menu, found through WindowFrame::Of, by reading each action's
 * command number from its data. One function appends the About item once. The other cuts a
 * dialog's menu down to a few commands and appends About again at the end.
 */
#include "common/SystemMenu.h"

#include <QAction>
#include <QMenu>

#include "common/QtText.h"
#include "common/WindowFrame.h"
#include "texts/FrameTexts.h"

namespace orvanta {

namespace {

// Data that is missing or not a number, as on a separator, gives 0, which matches no command.
int CommandOf(const QAction* action) {
    bool ok = false;
    const int command = action->data().toInt(&ok);
    return ok ? command : 0;
}

void AppendAbout(QMenu* menu) {
    menu->addSeparator();
    QAction* about = menu->addAction(QTr(texts::SystemMenuAbout));
    about->setData(static_cast<int>(kCommandAbout));
}

}  // namespace

void AddAboutToSystemMenu(QWidget* window) {
    WindowFrame* frame = WindowFrame::Of(window);
    if (frame == nullptr) {
        return;
    }
    QMenu* menu = frame->systemMenu();
    // An About item already in the menu ends the function, so a second call adds nothing.
    for (const QAction* action : menu->actions()) {
        if (CommandOf(action) == kCommandAbout) {
            return;
        }
    }
    AppendAbout(menu);
}

void TrimDialogSystemMenu(QWidget* window, bool keepSize) {
    WindowFrame* frame = WindowFrame::Of(window);
    if (frame == nullptr) {
        return;
    }
    QMenu* menu = frame->systemMenu();
    for (QAction* action : menu->actions()) {
        const int command = CommandOf(action);
        bool keep = false;
        switch (command) {
            case kCommandMove:
            case kCommandClose:
                keep = true;
                break;
            case kCommandSize:
                keep = keepSize;
                break;
            case kCommandRestore:
            case kCommandMinimize:
            case kCommandMaximize:
            case kCommandAbout:  // appended again below, after its separator
                break;
            default:
                keep = !action->isSeparator();  // an item the window added itself
                break;
        }
        if (!keep) {
            // The loop walks the list that actions() returned before any removal, and deleteLater
            // leaves the deletion to the event loop.
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    // Every separator and the old About item were removed above, so the menu ends with exactly one
    // separator and About. That is why a second call leaves the menu as it was.
    AppendAbout(menu);
}

}  // namespace orvanta
