#include "toolwin/ToolWindowRegistry.h"

#include "toolwin/ToolWindow.h"
#include "toolwin/ToolWindowTable.h"

#include <stdexcept>

namespace quilo {

namespace {
void RequireRow(std::string_view name)
{
    if (!FindToolWindowRow(name))
        throw std::invalid_argument("no tool window named " + std::string(name));
}
} // namespace

void ToolWindowRegistry::Register(std::string_view name, Factory factory)
{
    RequireRow(name);
    factories_[std::string(name)] = std::move(factory);
}

ToolWindow* ToolWindowRegistry::Find(std::string_view name) const
{
    const auto it = live_.find(name);
    return it != live_.end() && !it->second->Unloaded() ? it->second : nullptr;
}

ToolWindow& ToolWindowRegistry::Load(std::string_view name)
{
    RequireRow(name);
    if (ToolWindow* live = Find(name))
        return *live;
    const auto factory = factories_.find(name);
    if (factory == factories_.end())
        throw std::logic_error("tool window " + std::string(name) + " has no factory");
    ToolWindow* window = factory->second();
    live_[std::string(name)] = window;
    // The entry goes when the window does, whoever destroyed it.
    connect(window, &QObject::destroyed, this, [this, key = std::string(name), window] {
        const auto it = live_.find(key);
        if (it != live_.end() && it->second == window)
            live_.erase(it);
    });
    return *window;
}

ToolWindow& ToolWindowRegistry::Show(std::string_view name)
{
    ToolWindow& window = Load(name);
    window.show();
    window.raise();
    emit Shown(&window);
    return window;
}

void ToolWindowRegistry::Hide(std::string_view name)
{
    if (ToolWindow* window = Find(name))
        window->hide();
}

void ToolWindowRegistry::Unload(std::string_view name)
{
    if (ToolWindow* window = Find(name))
        window->Unload();
}

std::vector<ToolWindow*> ToolWindowRegistry::LoadedWindows() const
{
    std::vector<ToolWindow*> loaded;
    for (const auto& [name, window] : live_)
        if (!window->Unloaded())
            loaded.push_back(window);
    return loaded;
}

} // namespace quilo
