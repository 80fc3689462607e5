#pragma once

// Every message, warning and yes/no question of the program: the kind's stock icon, the text
// in a blue serif font and one or two buttons in the current language.
//
// Each call of ask() or show() builds a new modal dialog in the language in force at the
// call and destroys it before it returns. ask() gives true only when the user pressed the
// left button ("Yes"): the right button, Escape, the close box and the system menu all give
// false, and so does every one-button kind. Only a click answers: Enter and Space do not.
// Input meant for what came before the dialog answers nothing (AnswerGuard): a click on a
// button within the desktop's double-click interval of the showing (the second click of a
// double click on the previous question's Yes), and the repeats of a key held through it.
//
// Text: UTF-8 or QString; CR (or CR LF) breaks its lines. It is shown as it is, never as
// markup. The dialog sizes itself to its text when it is first shown: every line of the text
// (lines break only at the text's own line breaks) makes it taller, a longer line wider, never
// below kMinimumWidth x kMinimumHeight. A line too long for the screen is broken so that the
// buttons stay reachable. It is centred over the owner area (OwnerAreaOf the calling window),
// or on the work area when there is no owner or the dialog does not fit inside it.

#include <QDialog>
#include <QString>

#include <functional>
#include <string_view>

#include "common/Placement.h"
#include "engine/Prompter.h"

class QLabel;

namespace orvanta {

class AnswerGuard;
class HoverButton;

class MessageDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 218;
    static constexpr int kMinimumHeight = 114;

    // Shows the text and waits for the answer; true only for the left button.
    static bool ask(const QString& text, MessageKind kind, const OwnerArea& owner = {});
    static bool ask(std::string_view text, MessageKind kind, const OwnerArea& owner = {});
    // Shows a message and waits until the user closes it.
    static void show(const QString& text, MessageKind kind, const OwnerArea& owner = {});
    // Asks whether to close the program and exit (purple bold text, Yes and Cancel).
    static bool confirmExit();
    // Failures reported through ReportException are shown from now on as Error dialogs on
    // the work area. The program calls it once at start.
    static void showReportedFailures();

    // The dialog now shown; nullptr when none is.
    static MessageDialog* current();

    // For tests, which must not wait in the modal loop: called once for every dialog, from
    // inside its modal loop right after it has been laid out and shown, so that the test can
    // look at it and answer it (click a button, press a key). An empty function removes it.
    using ShownHook = std::function<void(MessageDialog& dialog)>;
    static void setShownHook(ShownHook hook);

    // owner with height 0: no owner, the dialog goes to the middle of the work area.
    MessageDialog(const OwnerArea& owner, const QString& text, MessageKind kind);
    ~MessageDialog() override;

    // True only after the left button ("Yes") was pressed.
    bool answeredYes() const { return m_answeredYes; }
    MessageKind kind() const { return m_kind; }
    const OwnerArea& ownerArea() const { return m_owner; }
    // The sound played when the dialog was prepared: the desktop's sound event
    // ("dialog-warning", "dialog-information") or the program's own sound ("VESKINCORREC").
    QString preparedSound() const { return m_sound; }

    QWidget* panel() const { return m_panel; }
    QLabel* iconLabel() const { return m_iconLabel; }
    QLabel* textLabel() const { return m_textLabel; }
    QWidget* buttonPanel() const { return m_buttonPanel; }
    HoverButton* acceptButton() const { return m_acceptButton; }
    HoverButton* rejectButton() const { return m_rejectButton; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void SetCursors();
    void PrepareKind();
    void LayOutOnce();
    void PlaceButtonPanel();

    OwnerArea m_owner;
    MessageKind m_kind;
    bool m_answeredYes = false;
    bool m_laidOut = false;
    QString m_sound;
    MessageDialog* m_previous = nullptr;  // a dialog shown before this one and still open

    QWidget* m_panel = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QWidget* m_buttonPanel = nullptr;
    HoverButton* m_acceptButton = nullptr;
    HoverButton* m_rejectButton = nullptr;
    AnswerGuard* m_guard = nullptr;
};

}  // namespace orvanta
