#pragma once
#include "platform/Timer.h"
#include "saver/Flock.h"
#include "saver/GuiOptions.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace quilo {

class Picture;
class ScreenArea;
class SharedState;

// InGuiShape: the mask tint, laid over the screen area below the header.
// It ORs the colour into what lies beneath as it is painted, so the tint
// is never part of the drawing or of the background copy.
class MaskShape : public QWidget {
public:
    explicit MaskShape(QWidget* host);
    void SetColor(std::uint32_t bgr);
    std::uint32_t Color() const { return bgr_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t bgr_ = 0x000000FF;
};

// The screen savers on the main window: the saver state, the chicken timer
// RunScreenSaver and the mask shape, and when each plays.
class Savers {
public:
    // The eight chicken pictures, and the background copy; null while missing.
    using Sprites = std::function<const Picture*()>;
    using Background = std::function<const Picture*()>;
    Savers(SharedState& state, ScreenArea& area, QWidget* host, Sprites sprites, Background background);
    ~Savers();

    // ApplyGuiOptions at start-up: sets the state the stored line names;
    // nothing plays yet.
    void ApplyGuiOptions(const GuiOptions& options);
    // OK of the options dialog: the choice takes effect at once.
    void ApplyChoice(const GuiOptions& options);
    // The live preview of the mask colour.
    void SetMaskColor(std::uint32_t bgr);
    std::uint32_t MaskColor() const { return shape_->Color(); }

    void ReDoChickens();
    // Running mode starts, the run pauses, the ROM is released.
    void RunStarting();
    void Paused();
    void Released();
    // The main window's layout keeps the shape over the screen area.
    void LayOut();

    SaverKind Kind() const { return kind_; }
    const std::string& ChickenCount() const { return chickenCount_; }
    bool Backwards() const { return backwards_; }
    const Flock& Chickens() const { return flock_; }
    Flock& Chickens() { return flock_; }
    bool TimerOn() const { return timer_.Enabled(); }
    bool TintShown() const;
    void Tick();

private:
    bool IsPaused() const;

    SharedState& state_;
    ScreenArea& area_;
    QWidget* host_;
    Sprites sprites_;
    Background background_;
    MaskShape* shape_;
    Timer timer_;
    Flock flock_;
    SaverKind kind_ = SaverKind::None;
    std::string chickenCount_;
    bool backwards_ = false;
    std::string puzzle1_, puzzle2_;
    // The next tick puts the whole background back, not only the chickens.
    bool fullRestore_ = true;
    std::vector<QRect> dirty_;
};

} // namespace quilo
