#pragma once

// The engine's questions and messages, shown with the message dialog over the main window.

#include <QPointer>
#include <QWidget>

#include "engine/Prompter.h"

namespace orvanta {

class DialogPrompter final : public Prompter {
public:
    // The dialog is centred over mainWindow while it is shown, otherwise on the work area.
    explicit DialogPrompter(QWidget* mainWindow);

    bool ask(std::string_view text) override;
    void tell(std::string_view text, MessageKind kind) override;

private:
    bool Show(std::string_view text, MessageKind kind);

    QPointer<QWidget> m_mainWindow;
};

}  // namespace orvanta
