#include "common/MenuBar.h"

#include <qdrawutil.h>
#include <QAction>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOption>

namespace orvanta {

namespace {

// A menu bar lays out the items after a separator at its right end only when its style asks
// for separators in menu bars, and Alt alone reaches it only when its style says so.
class MenuBarStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DrawMenuBarSeparator || hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // The menu under the keyboard (after Alt or F10, and under the pointer) stands out raised,
    // as an open one is drawn sunk; the base style marks only the open one.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_MenuBarItem && option->state.testFlag(State_Selected) &&
            !option->state.testFlag(State_Sunken) && option->state.testFlag(State_Enabled)) {
            qDrawShadeRect(painter, option->rect.adjusted(0, 0, 0, -1), option->palette,
                           /*sunken=*/false, 1);
        }
    }
};

void UseMenuBarStyle(QMenuBar* bar) {
    if (dynamic_cast<MenuBarStyle*>(bar->style()) == nullptr) {
        auto* style = new MenuBarStyle;
        style->setParent(bar);
        bar->setStyle(style);
    }
}

}  // namespace

void RightJustifyMenuItem(QMenuBar* bar, QAction* item) {
    if (bar == nullptr || item == nullptr || !bar->actions().contains(item)) {
        return;
    }
    UseMenuBarStyle(bar);
    const QList<QAction*> actions = bar->actions();
    const qsizetype at = actions.indexOf(item);
    for (qsizetype i = 0; i < at; ++i) {
        if (actions[i]->isSeparator()) {
            return;  // the bar already has its right-hand group
        }
    }
    bar->insertSeparator(item);
}

void InstallMenuBarKeys(QMenuBar* bar) {
    if (bar == nullptr || bar->window() == nullptr) {
        return;
    }
    UseMenuBarStyle(bar);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    f10->setObjectName(QStringLiteral("menuBarKey"));
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        for (QAction* item : bar->actions()) {
            if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                bar->setActiveAction(item);
                return;
            }
        }
    });
}

}  // namespace orvanta
