#pragma once
#include "core/ToolWindowId.h"

#include <QObject>
#include <functional>
#include <map>
#include <vector>

namespace quilo {

class ToolWindow;

// Finds or creates the tool windows. Asking twice for a window shows the
// live one; asking for one that has no factory is a programming error and
// throws.
class ToolWindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<ToolWindow*()>;

    void Register(ToolWindowId id, Factory factory);

    // The live window, or null.
    ToolWindow* Find(ToolWindowId id) const;
    // Creates the window hidden unless it is live.
    ToolWindow& Load(ToolWindowId id);
    // Loads, shows and raises the window.
    ToolWindow& Show(ToolWindowId id);
    void Hide(ToolWindowId id);
    void Unload(ToolWindowId id);

    // Every loaded window, shown or hidden, that is not on its way out.
    std::vector<ToolWindow*> LoadedWindows() const;

signals:
    void Shown(quilo::ToolWindow* window);

private:
    std::map<ToolWindowId, Factory> factories_;
    std::map<ToolWindowId, ToolWindow*> live_;
};

} // namespace quilo
