#pragma once

// The program's message and question dialog: the kind's stock icon, the text in a blue serif
// font and one or two buttons in the current language. Shown modally by MessageDialog,
// MessageDialogAt and ConfirmExit (MessageDialog.h), which create one dialog per call.
//
// The dialog sizes itself to its text when it is first shown: every line of the text (lines
// break only at the text's own line breaks) makes it taller, a longer line wider, never below
// 218 x 114. A line too long for the screen is broken so that the buttons stay reachable.

#include <QDialog>
#include <QString>

#include <functional>

#include "common/Placement.h"
#include "engine/Prompter.h"

class QLabel;

namespace orvanta {

class TVeskBitBtn;

class TfrmVeskMsg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 218;
    static constexpr int kMinimumHeight = 114;

    // owner with height 0: no owner, the dialog goes to the middle of the work area.
    TfrmVeskMsg(const OwnerArea& owner, const QString& text, MessageKind kind);
    ~TfrmVeskMsg() override;

    // True only after the left button ("Yes") was pressed.
    bool result() const { return m_result; }
    MessageKind kind() const { return m_kind; }
    const OwnerArea& ownerArea() const { return m_owner; }
    // Whether the first-show layout has run.
    bool isLaidOut() const { return m_laidOut; }
    // The sound played when the dialog was prepared: the desktop's sound event
    // ("dialog-warning", "dialog-information") or the program's own sound ("VESKINCORREC").
    QString preparedSound() const { return m_sound; }

    QWidget* pnlGeneralPanel() const { return m_pnlGeneralPanel; }
    QLabel* imgIcon() const { return m_imgIcon; }
    QLabel* lblTitle() const { return m_lblTitle; }
    QWidget* pnlButton() const { return m_pnlButton; }
    TVeskBitBtn* btnOk() const { return m_btnOk; }
    TVeskBitBtn* btnClose() const { return m_btnClose; }

    // The dialog now shown; nullptr when none is.
    static TfrmVeskMsg* Current();

    // For tests, which must not wait in the modal loop: called once for every dialog, from
    // inside its modal loop right after it has been laid out and shown, so that the test can
    // look at it and answer it (click a button, press a key). An empty function removes it.
    using ShownHook = std::function<void(TfrmVeskMsg& dialog)>;
    static void SetShownHook(ShownHook hook);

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
    bool m_result = false;
    bool m_laidOut = false;
    QString m_sound;
    TfrmVeskMsg* m_previous = nullptr;  // a dialog shown before this one and still open

    QWidget* m_pnlGeneralPanel = nullptr;
    QLabel* m_imgIcon = nullptr;
    QLabel* m_lblTitle = nullptr;
    QWidget* m_pnlButton = nullptr;
    TVeskBitBtn* m_btnOk = nullptr;
    TVeskBitBtn* m_btnClose = nullptr;
};

}  // namespace orvanta
