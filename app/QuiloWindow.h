#pragma once
#include "core/BorderAnimation.h"
#include "core/ConfigFile.h"
#include "controls/PictureStore.h"
#include "core/FolderSettings.h"
#include "menu/MenuBar.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "core/LoadedRom.h"

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace quilo {

class CloseImage;
class MenuCommands;
class MessageForm;
class PictureBox;
class ToolWindow;

// Whether a ROM is loaded and running: "", "Running1", "Running" or "Paused".
enum class RunState { None, Running1, Running, Paused };

// Keep the keyboard poll out of a border tick, a drag and a saver tick.
struct BusyFlags {
    bool border = false;
    bool drag = false;
    bool saver = false;
    bool Any() const { return border || drag || saver; }
};

// The main window: borderless, drawing its own title bar, header, animated
// border and resize grip. It is the program's only top-level window.
class QuiloWindow : public QWidget {
    Q_OBJECT
public:
    explicit QuiloWindow(std::filesystem::path appPath);
    ~QuiloWindow() override;

    // Load handler: prepares everything that does not need the window on
    // screen. The start-up tick follows about 100 ms later.
    void Load();
    // Unload handler: frees the images, puts the arrow back and ends the process.
    void Unload();
    // How the process ends; tests replace it.
    static void SetProcessEnder(std::function<void()> ender);

    // Resize handler: lays the window out.
    void Layout();
    void PaintToolWindowBorders();
    // Moves a tool window inside the main window, below the header.
    void StayInside(QWidget* window);
    // Puts a window into or out of the always-on-top band, and shows it.
    static void SetAlwaysOnTop(QWidget* window, bool flag);
    // Draws the logo centred in the screen area.
    void DrawLogo();
    // Takes a new copy of the screen area below the header.
    void RemakeBackgroundCopy();
    // Puts the saved screen area back at row 33, if there is a copy.
    void RestoreBackgroundCopy();
    // Clears the whole drawing to black.
    void ClearDrawing();

    // Posts a message: shown on the message line for three seconds after the
    // latest one, and logged with the time of day. The empty text only clears
    // the line. Posting the text already shown counts as a new message.
    void SetMessage(const QString& text);
    // The message window, loaded (hidden) on first use and kept until exit.
    MessageForm& MessageWindow();
    // The numbered requests shared by menu items and keyboard shortcuts.
    void MenuShortcuted(int number);
    MenuBar& Menus() { return *menuBar_; }

    // Every loaded tool window, shown or hidden.
    std::vector<ToolWindow*> OpenToolWindows() const;
    // Paints the current border frame on a tool window's four strips.
    void PaintBorderStrips(Picture& top, Picture& bottom, Picture& left, Picture& right) const;

    const std::filesystem::path& AppPath() const { return appPath_; }
    ConfigFile& Config() { return config_; }
    const FolderSettings& Folders() const { return folders_; }
    RunState GetRunState() const { return runState_; }
    void SetRunState(RunState state) { runState_ = state; }
    int PauseTicks() const { return pauseTicks_; }
    const BusyFlags& Busy() const { return busy_; }
    const QString& CurrentSlotLabel() const { return currentSlotLabel_; }
    LoadedRom& Rom() { return rom_; }
    int FrameSkip() const { return frameSkip_; }
    void SetFrameSkip(int skip) { frameSkip_ = skip; }
    bool CustomCursorOn() const { return customCursorOn_; }
    // Whether this start created the configuration file.
    bool FirstStart() const { return firstStart_; }
    bool Dragging() const { return stayInsideQuilo_.Enabled(); }
    int BorderFrame() const { return border_.BorderFrame(); }
    const Picture& Drawing() const { return drawing_; }
    const std::optional<Picture>& BackgroundCopy() const { return backgroundCopy_; }
    const PictureStore* Pictures() const { return pictures_ ? &*pictures_ : nullptr; }
    QLabel* MessageLine() const { return messages_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class DragMode { None, Move };

    void BuildHeader();
    void StartUpTick();
    void BorderTick();
    void DragTick();
    void EndDrag();
    void BeginMove(QPointF grab);
    void BeginResize(QPointF gripOffset);
    void CaptureGripBackground();
    void ClearScreenArea();

    std::filesystem::path appPath_;
    ConfigFile config_;
    bool firstStart_ = false;
    FolderSettings folders_;
    RunState runState_ = RunState::None;
    int pauseTicks_ = 10;
    BusyFlags busy_;
    QString currentSlotLabel_;
    bool customCursorOn_ = false;
    LoadedRom rom_;
    int frameSkip_ = 0; // 0: automatic

    Picture drawing_;
    std::optional<PictureStore> pictures_;
    std::optional<Picture> backgroundCopy_;
    BorderAnimation border_;

    DragMode dragMode_ = DragMode::None;
    QPoint dragAnchor_;
    QPointF gripOffset_;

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
    MenuCommands* commands_ = nullptr;
    MessageForm* messageForm_ = nullptr;

    Timer startUp_;
    Timer changeBorders_;
    Timer stayInsideQuilo_;
    Timer guiButtons_;
    Timer messageAway_;
};

} // namespace quilo
