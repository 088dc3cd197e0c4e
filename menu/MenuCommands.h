#pragma once
#include "menu/MenuBar.h"

#include <QObject>
#include <array>
#include <cstdint>

namespace quilo {

class QuiloWindow;

// What each menu item does, and the numbered requests that menu items and
// keyboard shortcuts share.
class MenuCommands : public QObject {
    Q_OBJECT
public:
    MenuCommands(QuiloWindow& main, MenuBar& menus);

    // Marks at start: both "Stop" items, all layers, "Custom Res",
    // "Auto Frame Skip", "English", "Enable Sound" and "Show FPS".
    void SetInitialMarks();
    void Run(MenuBar::Menu menu, int item);
    // Requests 1 to 14; the repeatable ones are taken at most once per 500 ms.
    void MenuShortcuted(int number);
    // The grip marks "Custom Res" alone among the resolutions.
    void MarkCustomRes();

private:
    void RunFile(int item);
    void RunEmulation(int item);
    void RunView(int item);
    // False when the command closed the menu itself.
    bool RunSettings(int item);
    bool ChangeWindowSize(int item);
    void FullScreen(int item);
    void MarkOnly(int first, int last, int item);
    void RenewScreenArea(bool clearFirst);
    bool RomLoaded() const;

    QuiloWindow& main_;
    MenuBar& menus_;
    std::array<std::uint32_t, 12> shortcutTimes_{}; // slots 1..11
};

} // namespace quilo
