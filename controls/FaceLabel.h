#pragma once
#include <QLabel>

namespace quilo {

// A plain-text label that draws a bold bitmap face by overstriking, since the
// face has no bold cut of its own; any other font is drawn as QLabel draws it.
class FaceLabel : public QLabel {
public:
    explicit FaceLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quilo
