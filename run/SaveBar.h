#pragma once
#include <QWidget>

namespace quilo {

class SaveBarModel;

// The slot bar on the main window: paints its model and follows its place
// and visibility.
class SaveBar : public QWidget {
    Q_OBJECT
public:
    SaveBar(QWidget* parent, const SaveBarModel& model);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow();

    const SaveBarModel& model_;
};

} // namespace quilo
