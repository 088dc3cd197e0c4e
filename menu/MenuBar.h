#pragma once
#include <QObject>
#include <QPoint>
#include <array>

class QLabel;
class QWidget;

namespace quilo {

class CustomMenu;

// The five menus of the header. A menu opens as soon as the pointer moves
// over its caption and closes on a command, a click elsewhere, another
// opening or a resize.
class MenuBar : public QObject {
    Q_OBJECT
public:
    enum Menu { File, Emulation, View, Settings, Misc, MenuCount };
    // Pixels between an open caption's box and its text, left and right.
    static constexpr int CaptionBoxSpace = 1;

    MenuBar(QWidget* host, const std::array<QLabel*, MenuCount>& captions);

    CustomMenu& Get(Menu menu) const { return *menus_[menu]; }
    // Builds the five menus from their lists, in order.
    void StartUp();
    void Open(Menu menu);
    void Close(Menu menu);
    void CloseAll();
    bool IsOpen(Menu menu) const;
    // Captions are switched off while a key dialog captures keys.
    void SetCaptionsEnabled(bool enabled);

signals:
    void Clicked(quilo::MenuBar::Menu menu, int item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetCaptionBorder(Menu menu, bool single);

    std::array<QLabel*, MenuCount> captions_;
    std::array<QPoint, MenuCount> captionHome_;
    std::array<CustomMenu*, MenuCount> menus_{};
    // Set while a menu is being opened, so a nested pointer report opens no other.
    bool menuOpeningGuard_ = false;
};

} // namespace quilo
