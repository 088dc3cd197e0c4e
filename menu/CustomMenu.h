#pragma once

#include "menu/MenuModel.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <map>
#include <utility>

namespace quilo {

// One cascading drop-down menu drawn by hand: it renders a MenuModel and passes the
// pointer and clicks to it. Outside its panels the control draws nothing, so the
// host shows through. The model works in twips; the control converts at its edge.
class CustomMenu : public QWidget {
    Q_OBJECT

public:
    explicit CustomMenu(QWidget* parent, const char* objectName);

    void SetListItems(const QString& listItems) { listItems_ = listItems; }
    const QString& ListItems() const { return listItems_; }

    // Builds the menu from ListItems; a malformed list or a second call shows
    // the error message and leaves the menu as far as it was built.
    void StartUp();
    // Resets the open state for a new opening; the position is not needed.
    void RefreshBackGround(double theLeft, double theTop);
    void SetValue(int item, bool value);
    bool GetValue(int item) const;
    void ChangeNameOfMenu(int panel, int item, const QString& text);
    int ListIndex() const { return model_.ListIndex(); }
    int ListCount() const { return model_.ListCount(); }
    // Read-only view of the menu's state, in twips.
    const MenuModel& Model() const { return model_; }
    // A row's place on the control in pixels, and the row at a point (0: none).
    QRect RowRect(int item) const;
    int ItemAt(QPoint at) const;

    // Pixel size that holds every panel, bars included, in every open state, for a
    // host that sizes the control to its menu.
    QSize PanelsExtent() const;

signals:
    void ClickedMenu();
    void MakeInvisible();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool IsOnSurface(QPoint at) const;
    void ReportPointer(QPoint at);
    const QPixmap& Backdrop(QSize size);
    void RepaintIfChanged();

    MenuModel model_;
    QString listItems_;
    QPixmap backdropPicture_;
    std::map<std::pair<int, int>, QPixmap> stretchedBackdrops_;
    int paintedRevision_ = -1;
    int pressedItem_ = 0;
    bool pressedOnSurface_ = false;
};

} // namespace quilo
