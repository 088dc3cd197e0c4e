#pragma once
#include "platform/Picture.h"

#include <QWidget>

namespace quilo {

// A picture box with persistent drawing: what is drawn into its picture
// stays until drawn over, and the picture grows and shrinks with the box.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, const char* name);

    // The drawing always has the box's size, also before the box was first shown.
    Picture& Drawing();
    const Picture& Drawing() const { return const_cast<PictureBox*>(this)->Drawing(); }
    // Someone listens to its presses: a control, not only a picture.
    bool TakesPresses() const;

signals:
    void MouseDown(QPointF pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Picture drawing_;
};

} // namespace quilo
