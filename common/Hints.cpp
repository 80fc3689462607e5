/*
 * Splits a hint string into a tooltip and a status tip and applies them to a widget or an action.
 * MakeHint builds the program's usual form: for "Save" it gives " Save |", which SplitHint turns
 * into the tooltip " Save " and an empty status tip. The CR handling differs by target: tooltip
 * lines break at "\n", status tips stay on one line.
 */
#include "common/Hints.h"

#include <QAction>
#include <QWidget>

#include <utility>

namespace orvanta {

namespace {

// {tooltip, status tip}
std::pair<QString, QString> SplitHint(const QString& hint) {
    // Only the first bar splits; any later bars stay in the status tip.
    const qsizetype bar = hint.indexOf(u'|');
    QString shortHint = bar < 0 ? hint : hint.left(bar);
    QString longHint = bar < 0 ? hint : hint.mid(bar + 1);
    // Table texts break lines with CR (some with CR LF); tooltips break them at "\n".
    shortHint.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // The status bar shows one line, so line breaks become spaces here.
    longHint.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ');
    return {shortHint, longHint};
}

}  // namespace

QString MakeHint(const QString& text) {
    return u' ' + text + QStringLiteral(" |");
}

void SetHint(QWidget* control, const QString& hint) {
    if (control == nullptr) {
        return;
    }
    // A null control or action is ignored before any splitting happens.
    auto [shortHint, longHint] = SplitHint(hint);
    control->setToolTip(shortHint);
    control->setStatusTip(longHint);
}

void SetHint(QAction* action, const QString& hint) {
    if (action == nullptr) {
        return;
    }
    auto [shortHint, longHint] = SplitHint(hint);
    action->setToolTip(shortHint);
    action->setStatusTip(longHint);
}

}  // namespace orvanta
