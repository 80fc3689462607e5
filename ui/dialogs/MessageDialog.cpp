#include "ui/dialogs/MessageDialog.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "common/ExceptionReport.h"
#include "common/QtText.h"
#include "texts/DialogTexts.h"
#include "ui/dialogs/TfrmVeskMsg.h"

namespace orvanta {

bool MessageDialogAt(const OwnerArea& owner, const QString& text, MessageKind kind) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    TfrmVeskMsg dialog(owner, text, kind);
    // Keeps the dialog above the window it answers, whatever the window manager does.
    if (const QWidget* active = QApplication::activeWindow();
        active != nullptr && active->windowHandle() != nullptr) {
        dialog.winId();
        dialog.windowHandle()->setTransientParent(active->windowHandle());
    }
    dialog.exec();
    return dialog.result();
}

bool MessageDialogAt(const OwnerArea& owner, std::string_view text, MessageKind kind) {
    return MessageDialogAt(owner, FromUtf8(text), kind);
}

bool MessageDialog(const QString& text, MessageKind kind) {
    return MessageDialogAt(OwnerArea{}, text, kind);
}

bool MessageDialog(std::string_view text, MessageKind kind) {
    return MessageDialogAt(OwnerArea{}, FromUtf8(text), kind);
}

bool ConfirmExit() {
    return MessageDialog(QTr(texts::dialogs::ExitQuestion), MessageKind::ExitQuestion);
}

void InstallMessageDialogForExceptions() {
    SetExceptionMessageHandler(
        [](const QString& message) { MessageDialog(message, MessageKind::Error); });
}

}  // namespace orvanta
