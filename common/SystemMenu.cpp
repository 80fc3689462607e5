#include "common/SystemMenu.h"

#include <QAction>
#include <QMenu>

#include "common/QtText.h"
#include "common/WindowFrame.h"
#include "texts/FrameTexts.h"

namespace orvanta {

namespace {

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
        const bool keep = command == kCommandMove || command == kCommandClose ||
                          (keepSize && command == kCommandSize) ||
                          (command == 0 && !action->isSeparator()) ||
                          (command > 0 && command != kCommandRestore && command != kCommandSize &&
                           command != kCommandMinimize && command != kCommandMaximize &&
                           command != kCommandAbout);
        if (!keep) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    AppendAbout(menu);
}

}  // namespace orvanta
