#pragma once
#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quilo {

class ToolWindow;

// Finds or creates the tool windows by name. Asking twice for a window shows
// the live one; a name without a row in the tool-window table is a
// programming error and throws.
class ToolWindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<ToolWindow*()>;

    void Register(std::string_view name, Factory factory);

    // The live window, or null.
    ToolWindow* Find(std::string_view name) const;
    // Creates the window hidden unless it is live.
    ToolWindow& Load(std::string_view name);
    // Loads, shows and raises the window.
    ToolWindow& Show(std::string_view name);
    void Hide(std::string_view name);
    void Unload(std::string_view name);

    // Every loaded window, shown or hidden, that is not on its way out.
    std::vector<ToolWindow*> LoadedWindows() const;

signals:
    void Shown(quilo::ToolWindow* window);

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, ToolWindow*, std::less<>> live_;
};

} // namespace quilo
