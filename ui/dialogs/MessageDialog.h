#pragma once

// Every message, warning and yes/no question of the program. Each call shows a new modal
// dialog (TfrmVeskMsg) in the language in force at the call and destroys it before it
// returns. The result is true only when the user pressed the left button ("Yes"): the right
// button, Escape, the close box and the system menu all give false, and so does every
// one-button kind.
//
// Text: UTF-8 or QString; CR (or CR LF) breaks its lines. It is shown as it is, never as
// markup.

#include <QString>

#include <string_view>

#include "common/Placement.h"
#include "engine/Prompter.h"

namespace orvanta {

// Centred on the work area.
bool MessageDialog(const QString& text, MessageKind kind);
bool MessageDialog(std::string_view text, MessageKind kind);

// Centred over the owner's outer area (OwnerAreaOf the calling window), or on the work area
// when the dialog does not fit inside it.
bool MessageDialogAt(const OwnerArea& owner, const QString& text, MessageKind kind);
bool MessageDialogAt(const OwnerArea& owner, std::string_view text, MessageKind kind);

// Asks whether to close the program and exit (purple bold text, Yes and Cancel).
bool ConfirmExit();

// Failures reported through ReportException are shown from now on as Error dialogs centred
// on the work area. The program calls it once at start.
void InstallMessageDialogForExceptions();

}  // namespace orvanta
