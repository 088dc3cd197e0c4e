#pragma once
#include "saver/GuiOptions.h"
#include "toolwin/ToolWindow.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace quilo {

class ConfigFile;
class Savers;
class SharedState;

// The GUI options dialog: the saver, its settings, the mask colour with a
// live preview, and the animated pointer. OK stores and applies the line;
// the close image puts the stored colour back and stores nothing.
class GuiOptionsForm : public ToolWindow {
    Q_OBJECT
public:
    // Switches the animated pointer on or off.
    using PointerSwitch = std::function<void(bool)>;
    GuiOptionsForm(ToolWindowHost& host, SharedState& state, ConfigFile& config, Savers& savers, PointerSwitch pointer);

    // What the controls hold, as OK would store it.
    GuiOptions Chosen() const;
    void Ok();

protected:
    void CloseClicked() override;

private:
    void LoadStored();
    void SetScrolls(const GuiOptions& options);
    void Preview();

    SharedState& state_;
    ConfigFile& config_;
    Savers& savers_;
    PointerSwitch pointer_;

    std::array<QRadioButton*, 4> kinds_{}; // None, Chicken, Puzzle, Mask
    QCheckBox* mouseState_ = nullptr;
    QLineEdit* chickens_ = nullptr;
    QCheckBox* backwards_ = nullptr;
    QLineEdit* pieces1_ = nullptr;
    QLineEdit* pieces2_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* swatch_ = nullptr;
    std::array<QScrollBar*, 3> scrolls_{};
};

} // namespace quilo
