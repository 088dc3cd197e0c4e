#include "app/SaverWiring.h"

#include "app/QuiloWindow.h"
#include "platform/Cursor.h"
#include "saver/GuiOptionsForm.h"
#include "toolwin/MouseForm.h"

namespace quilo {

SaverWiring::SaverWiring(QuiloWindow& window)
    : w_(window), savers_(
                      window.State(), window, &window,
                      [&window]() -> const Picture* {
                          const PictureStore* pictures = window.Pictures();
                          return pictures ? pictures->ChickenImages.data() : nullptr;
                      },
                      [&window]() -> const Picture* {
                          const std::optional<Picture>& copy = window.BackgroundCopy();
                          return copy ? &*copy : nullptr;
                      })
{
    SharedState& state = w_.State();
    w_.ToolWindows().Register("GuiOptions", [this] {
        return new GuiOptionsForm(w_, w_.State(), w_.Config(), savers_, [this](bool on) { SetPointer(on); });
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
        if (w_.State().CustomCursorOn)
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
    const GuiOptions o = settings::GuiOptions.Read(w_.Config());
    w_.State().CustomCursorOn = o.mouseOn;
    savers_.ApplyGuiOptions(o);
}

void SaverWiring::LayOut()
{
    savers_.LayOut();
    if (w_.State().CustomCursorOn && !running_)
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
