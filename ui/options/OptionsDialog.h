#pragma once

// The options dialog: one row per on/off option, each a state picture and a clickable text.
// A click on either flips the option's pending value, and so does Space on a row's text,
// which Tab, Shift+Tab and the arrow keys reach; OK (enabled only while some pending
// value differs from the option in force) writes all six to the settings file and puts them
// in force; Close, Escape and the close box drop them.
//
// Controls carry object names that tests find them by: the dialog "frmSet", the row pictures
// "imgBeep" ... "imgDelete", the row texts "lblBeep" ... "lblDelete", the buttons "btnOk" and
// "btnClose". Row k's picture and text have the dynamic property "tag" = k.

#include <QDialog>
#include <QIcon>

#include <array>
#include <functional>

#include "common/Placement.h"
#include "engine/Options.h"

class QKeyEvent;
class QLabel;

namespace orvanta {

class HoverButton;
class HoverLabel;

// The pictures a row shows for its state: the main list's error icon for off, its done icon
// for on. A null icon is replaced by the program's own button picture of that meaning.
struct OptionStatePictures {
    QIcon off;
    QIcon on;
};

class OptionsDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRowCount = 6;

    // Opens the dialog modally, centred over the owner area (on the work area when the owner
    // is not both taller and wider than the dialog), for the options in force. On OK the
    // pending values are written to the settings file and then copied into optionsInForce; a
    // refused write is reported through ReportException and the dialog stays open with the
    // user's choices, the options in force unchanged. Returns true when OK was pressed and
    // Line changed; repaintList, when given, is called first in exactly that case.
    static bool edit(const OwnerArea& ownerArea, Options& optionsInForce,
                     const OptionStatePictures& pictures,
                     const std::function<void()>& repaintList = {});

    // Builds the dialog for the options in force; they change only when OK succeeds.
    OptionsDialog(const OwnerArea& ownerArea, Options& optionsInForce,
                  const OptionStatePictures& pictures, QWidget* parent = nullptr);

    // OK was pressed, the options were saved, and Line changed with them.
    bool lineChanged() const { return m_lineChanged; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(const OwnerArea& ownerArea);
    // Space flips the row, Up and Down move to the row before or after it.
    bool HandleRowKey(int row, QKeyEvent* key);
    void ToggleRow(int row);
    void ShowRowState(int row, bool on);
    // OK: saves the pending options and puts them in force.
    void Save();

    Options& m_inForce;
    Options m_pending;
    QIcon m_offPicture;
    QIcon m_onPicture;
    bool m_lineChanged = false;

    std::array<QLabel*, kRowCount> m_pictures{};
    std::array<HoverLabel*, kRowCount> m_texts{};
    HoverButton* m_okButton = nullptr;
    // The row control that took the left button press, for the click on its release.
    QObject* m_pressed = nullptr;
};

}  // namespace orvanta
