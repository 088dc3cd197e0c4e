/*
 * Holds the slot bar's selected cell, geometry and visibility, and emits Changed after each
 * change. The slide is a pass counter: SlideIn starts it, and each Step advances it.
 */
#include "run/SaveBarModel.h"

#include <algorithm>

namespace quilo {

void SaveBarModel::SetSelectedNumber(int number)
{
    selected_ = std::clamp(number, 0, Cells - 1);
    emit Changed();
}

void SaveBarModel::PlaceAlongBottom(QSize client)
{
    // One pixel narrower than the client area, with the bar's bottom edge on the client's bottom.
    geometry_ = QRect(0, client.height() - Height, client.width() - 1, Height);
    emit Changed();
}

void SaveBarModel::SlideIn(int number, int clientHeight)
{
    selected_ = std::clamp(number, 0, Cells - 1);
    visible_ = true;
    geometry_.moveTop(clientHeight);
    ticks_ = 1;
    emit Changed();
}

void SaveBarModel::Move(int dy)
{
    geometry_.translate(0, dy);
    emit Changed();
}

// Ticks 2 to 25 raise the bar 24 pixels. It rests until tick 3600. Ticks 3601 to 3625 lower it 25
// pixels. The pass after tick 3625 hides it and sets the count to 0.
void SaveBarModel::Step()
{
    if (ticks_ == 0)
        return;
    if (ticks_ >= GoneAt) {
        ticks_ = 0;
        visible_ = false;
        emit Changed();
        return;
    }
    ++ticks_;
    if (ticks_ <= RisenAt)
        Move(-1);
    else if (ticks_ > SinkFrom)
        Move(1);
}

} // namespace quilo
