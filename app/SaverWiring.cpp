/*
 * Ties the screen savers and the animated pointer window to run-state changes. RunStarting sets
 * running_ and removes the pointer, and RunPaused and LayOut bring the pointer back when the
 * custom cursor is on. Releasing the ROM ends any saver. The constructor registers the GUI options
 * dialog, which toggles the pointer through SetPointer. running_ gates every pointer creation.
 */
#include "app/SaverWiring.h"

#include "controls/PictureStore.h"
#include "core/ConfigFile.h"
#include "core/SharedState.h"
#include "platform/Cursor.h"
#include "saver/GuiOptionsForm.h"
#include "toolwin/MouseForm.h"
#include "toolwin/ToolWindowHost.h"
#include "toolwin/ToolWindowRegistry.h"

#include <QWidget>

namespace quilo {

SaverWiring::SaverWiring(Links links)
    : links_(std::move(links)), savers_(
                                    links_.state, links_.area, links_.host.HostWidget(),
                                    [pictures = links_.pictures]() -> const Picture* {
                                        // The store is null until the pictures are loaded; after
                                        // that the savers get a pointer to the chicken images'
                                        // first element.
                                        const PictureStore* store = pictures();
                                        return store ? store->ChickenImages.data() : nullptr;
                                    },
                                    links_.background)
{
    links_.windows.Register(ToolWindowId::GuiOptions, [this] {
        return new GuiOptionsForm(links_.host, links_.state, links_.config, savers_,
                                  [this](bool on) { SetPointer(on); });
    });
}

SaverWiring::~SaverWiring() { delete pointer_; }

void SaverWiring::RunStarting()
{
    running_ = true;
    savers_.RunStarting();
    // Called after running_ is set, so this takes the delete branch even if the custom cursor is
    // on.
    SetPointer(false);
}

void SaverWiring::RunPaused()
{
    running_ = false;
    savers_.Paused();
    // The pointer is back at once, not at the next layout.
    if (links_.state.CustomCursorOn())
        SetPointer(true);
}

// Releasing the ROM ends any saver; the layout brings the logo back.
void SaverWiring::RunStateChanged(RunState state)
{
    if (state == RunState::None)
        savers_.Released();
}

void SaverWiring::ApplyGuiOptions()
{
    const GuiOptions o = settings::GuiOptions.Read(links_.config);
    links_.state.SetCustomCursorOn(o.mouseOn);
    savers_.ApplyGuiOptions(o);
}

void SaverWiring::LayOut()
{
    savers_.LayOut();
    if (links_.state.CustomCursorOn() && !running_)
        SetPointer(true);
}

void SaverWiring::SetPointer(bool on)
{
    // A request to turn on while running creates nothing; it falls through and deletes any
    // existing pointer.
    if (on && !running_) {
        if (!pointer_)
            pointer_ = new MouseForm(links_.host.HostWidget());
        // Both a new pointer and an existing one are moved, so repeated on calls reposition it.
        pointer_->MoveCursorWindow();
        return;
    }
    // Deleting null does nothing, so repeated off calls leave pointer_ null.
    delete pointer_;
    pointer_ = nullptr;
}

} // namespace quilo
