#pragma once
#include <QLabel>
#include <cstdint>

namespace quilo {

// A plain-text label that draws a bold bitmap face by overstriking, since the
// face has no bold cut of its own; any other font is drawn as QLabel draws it.
class FaceLabel : public QLabel {
public:
    explicit FaceLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A plain-text label in the design's face, bold or not, of the colour bgr
// (0x00BBGGRR), named, placed at a point and sized to its text: the labels of
// the main window and of the tool windows.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QPoint at, std::uint32_t bgr, bool bold = false);

} // namespace quilo
