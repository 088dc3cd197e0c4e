#pragma once
#include "menu/MenuBar.h"
#include "platform/Timer.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QWidget;

namespace quilo {

class BorderAnimation;
class CloseImage;
class Picture;
class PictureBox;
class PictureStore;

// The main window's frame: the header with the game name, the menu captions
// and the message line, the title bar with its close image, the resize grip,
// and the timers that run while the window is idle (the border animation,
// the keyboard poll and the drag). Its widgets are children of the window;
// the window and the wiring change them only through these operations.
class MainFrame {
public:
    // What the frame's own widgets and timers start in the window.
    struct Handlers {
        std::function<void()> borderTick;
        std::function<void()> dragTick;
        std::function<void()> close;
        std::function<void(QPointF)> beginMove;
        std::function<void(QPointF)> beginResize;
    };

    MainFrame(QWidget& window, Handlers handlers);
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    MenuBar& Menus() const { return *menuBar_; }
    QLabel* MessageLine() const { return messages_; }
    void SetGameName(const QString& text);

    // Start-up: the icon in the title bar, then the captions shown.
    void PaintIcon(const PictureStore& pictures);
    void ShowCaptions();
    // Fits the header, title bar and grip to the window's size.
    void LayOut(QSize size, const BorderAnimation& border, const PictureStore* pictures);
    // The title bar's band at the border animation's current frame.
    void PaintTitleBand(const BorderAnimation& border, const PictureStore& pictures);
    // The grip shows the screen area under it.
    void CaptureGripBackground(const Picture& drawing, QSize size);

    // Running mode: menus closed, title bar, captions and grip hidden, the
    // message line at the header's left edge; or all back.
    void SetRunning(bool running);
    // Full Screen (No GUI): the whole header hidden, or shown again.
    void SetNoGui(bool on);
    // The border animation and the keyboard poll; switching off also stops a drag.
    void SetIdleTimers(bool on);
    // A key dialog capturing: the keyboard poll and the menu captions off, or on.
    void SetShortcutsEnabled(bool on);

    // The keyboard poll's tick; it sleeps while no key is touched.
    void SetKeyboardPoll(std::function<void()> tick) { guiButtons_.SetHandler(std::move(tick)); }
    void SleepKeyboardPoll() { guiButtons_.Sleep(); }
    void WakeKeyboardPoll() { guiButtons_.Wake(); }
    bool KeyboardPollAsleep() const { return guiButtons_.Dormant(); }
    // The drag timer follows the pointer while the window moves or resizes.
    void SetDragging(bool on) { stayInsideQuilo_.SetEnabled(on); }
    bool Dragging() const { return stayInsideQuilo_.Enabled(); }

private:
    void Build(QWidget& window, const Handlers& handlers);

    PictureBox* holdItemsFrame_ = nullptr;
    QLabel* theGameName_ = nullptr;
    QWidget* menuSepLine_ = nullptr;
    std::array<QLabel*, MenuBar::MenuCount> menuCaptions_{};
    QLabel* messages_ = nullptr;
    PictureBox* titleBar_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    CloseImage* closeButton_ = nullptr;
    PictureBox* resizeWindow_ = nullptr;
    QLabel* resizePic_ = nullptr;
    MenuBar* menuBar_ = nullptr;

    Timer changeBorders_;
    Timer stayInsideQuilo_;
    Timer guiButtons_;
};

} // namespace quilo
