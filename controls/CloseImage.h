#pragma once
#include <QLabel>

namespace quilo {

// The close image of a title bar: a click on it (press and release over
// it) is reported, and a press on it starts no drag of the bar beneath.
class CloseImage : public QLabel {
    Q_OBJECT
public:
    explicit CloseImage(QWidget* parent);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace quilo
