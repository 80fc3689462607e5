#include "common/MenuBar.h"

#include <QAction>
#include <QMenuBar>
#include <QProxyStyle>

namespace orvanta {

namespace {

// A menu bar lays out the items after a separator at its right end only when its style asks
// for separators in menu bars.
class RightAlignedMenuBarStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DrawMenuBarSeparator) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void RightJustifyMenuItem(QMenuBar* bar, QAction* item) {
    if (bar == nullptr || item == nullptr || !bar->actions().contains(item)) {
        return;
    }
    if (dynamic_cast<RightAlignedMenuBarStyle*>(bar->style()) == nullptr) {
        auto* style = new RightAlignedMenuBarStyle;
        style->setParent(bar);
        bar->setStyle(style);
    }
    const QList<QAction*> actions = bar->actions();
    const qsizetype at = actions.indexOf(item);
    for (qsizetype i = 0; i < at; ++i) {
        if (actions[i]->isSeparator()) {
            return;  // the bar already has its right-hand group
        }
    }
    bar->insertSeparator(item);
}

}  // namespace orvanta
