#include "app/SaverWiring.h"

#include "app/QuiloWindow.h"
#include "platform/Cursor.h"
#include "saver/GuiOptionsForm.h"
#include "toolwin/MouseForm.h"

namespace quilo {

SaverWiring::SaverWiring(QuiloWindow& window)
    : w_(window),
      savers_(window.state_, window, &window,
              [&window]() -> const Picture* { return window.pictures_ ? window.pictures_->ChickenImages.data() : nullptr; },
              [&window]() -> const Picture* { return window.backgroundCopy_ ? &*window.backgroundCopy_ : nullptr; })
{
    SharedState& state = w_.state_;
    w_.registry_.Register("GuiOptions", [this] {
        return new GuiOptionsForm(w_, w_.state_, w_.config_, savers_, [this](bool on) { SetPointer(on); });
    });

    QObject::connect(&state, &SharedState::RunStarting, &w_, [this] {
        running_ = true;
        savers_.RunStarting();
        SetPointer(false);
    });
    QObject::connect(&state, &SharedState::RunPaused, &w_, [this] {
        running_ = false;
        savers_.Paused();
        // The pointer is back at once, not at the next layout.
        if (w_.state_.CustomCursorOn)
            SetPointer(true);
    });
    // Releasing the ROM ends any saver; the layout brings the logo back.
    QObject::connect(&state, &SharedState::RunStateChanged, &w_, [this](RunState s) {
        if (s == RunState::None)
            savers_.Released();
    });
}

SaverWiring::~SaverWiring() { delete pointer_; }

void SaverWiring::ApplyGuiOptions()
{
    const GuiOptions o = GuiOptions::Parse(w_.config_.ReadSetting("GuiOptions"));
    w_.state_.CustomCursorOn = o.mouseOn;
    savers_.ApplyGuiOptions(o);
}

void SaverWiring::LayOut()
{
    savers_.LayOut();
    if (w_.state_.CustomCursorOn && !running_)
        SetPointer(true);
}

void SaverWiring::SetPointer(bool on)
{
    if (on && !running_) {
        if (!pointer_)
            pointer_ = new MouseForm(&w_);
        pointer_->MoveCursorWindow();
        return;
    }
    delete pointer_;
    pointer_ = nullptr;
}

} // namespace quilo
