/*
 * Maps each ToolWindowId to a factory and to the window currently live for it. Load reuses a live
 * window or creates a new one. The destroyed signal removes its entry, and Find treats unloaded
 * windows as absent.
 */
#include "toolwin/ToolWindowRegistry.h"

#include "toolwin/ToolWindow.h"
#include "toolwin/ToolWindowTable.h"

#include <stdexcept>
#include <string>

namespace quilo {

void ToolWindowRegistry::Register(ToolWindowId id, Factory factory) { factories_[id] = std::move(factory); }

ToolWindow* ToolWindowRegistry::Find(ToolWindowId id) const
{
    const auto it = live_.find(id);
    // An unloaded window still in the map counts as absent, so Load creates a new one.
    return it != live_.end() && !it->second->Unloaded() ? it->second : nullptr;
}

ToolWindow& ToolWindowRegistry::Load(ToolWindowId id)
{
    if (ToolWindow* live = Find(id))
        return *live;
    const auto factory = factories_.find(id);
    if (factory == factories_.end())
        throw std::logic_error("tool window " + std::string(ToolWindowName(id)) + " has no factory");
    ToolWindow* window = factory->second();
    // Replaces any entry for a window that is unloaded but not yet destroyed.
    live_[id] = window;
    // The entry goes when the window does, whoever destroyed it.
    connect(window, &QObject::destroyed, this, [this, id, window] {
        const auto it = live_.find(id);
        // The pointer check keeps a newer window under the same id when the old one is destroyed
        // late.
        if (it != live_.end() && it->second == window)
            live_.erase(it);
    });
    return *window;
}

ToolWindow& ToolWindowRegistry::Show(ToolWindowId id)
{
    ToolWindow& window = Load(id);
    window.show();
    window.raise();
    // Emitted on every Show, including for a window that was already visible.
    emit Shown(&window);
    return window;
}

void ToolWindowRegistry::Hide(ToolWindowId id)
{
    if (ToolWindow* window = Find(id))
        window->hide();
}

void ToolWindowRegistry::Unload(ToolWindowId id)
{
    if (ToolWindow* window = Find(id))
        window->Unload();
}

std::vector<ToolWindow*> ToolWindowRegistry::LoadedWindows() const
{
    std::vector<ToolWindow*> loaded;
    for (const auto& [id, window] : live_)
        if (!window->Unloaded())
            loaded.push_back(window);
    return loaded;
}

} // namespace quilo
