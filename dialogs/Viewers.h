#pragma once
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "toolwin/ToolWindow.h"

#include <optional>

namespace quilo {

class PictureBox;

// View > Pattern Tables: a 16 x 16 grid of blue tiles stamped from a
// holder on the first tick after loading.
class PatternForm : public ToolWindow {
    Q_OBJECT
public:
    explicit PatternForm(ToolWindowHost& host);
    const Picture& Drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnUnload() override { showBlocks_.SetEnabled(false); }

private:
    void ShowBlocks();

    Picture drawing_;
    PictureBox* shapeHolder_ = nullptr;
    Timer showBlocks_;
};

// View > Palette: 32 fixed swatches in two rows.
class PaletteForm : public ToolWindow {
    Q_OBJECT
public:
    explicit PaletteForm(ToolWindowHost& host);
    // Swatch i's colour, 0x00BBGGRR, and its place in the window.
    static std::uint32_t SwatchColor(int i);
    static QRect SwatchRect(int i);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// View > Wave Output: one period of a wave is drawn, taken from the screen
// on the first tick and then scrolled left one pixel per tick.
class WaveForm : public ToolWindow {
    Q_OBJECT
public:
    explicit WaveForm(ToolWindowHost& host);
    int WaveOffset() const { return waveOffset_; }
    bool Captured() const { return wavePicture_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnUnload() override;

private:
    void Capture();
    void MoveWaves();

    Picture drawing_;
    std::optional<Picture> wavePicture_;
    bool showShapes_ = true;
    int waveOffset_ = 0;
    Timer startUp_;
    Timer moveWaves_;
};

} // namespace quilo
