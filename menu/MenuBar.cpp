#include "menu/MenuBar.h"

#include "menu/CustomMenu.h"
#include "menu/MenuLists.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

namespace quilo {

namespace {
struct Placement {
    const char* name;
    std::string_view items;
    QRect rect; // pixels on the main window
};
// Places and sizes as laid out in twips: 120, 540 and 3000 x 4575 for File, and so on.
const Placement placements[MenuBar::MenuCount] = {
    {"FileMenu", FileMenuItems, {8, 36, 200, 305}},   {"EmulationMenu", EmulationMenuItems, {40, 36, 248, 305}},
    {"ViewMenu", ViewMenuItems, {104, 36, 200, 305}}, {"SettingsMenu", SettingsMenuItems, {144, 36, 267, 305}},
    {"MiscMenu", MiscMenuItems, {184, 36, 200, 305}},
};
} // namespace

MenuBar::MenuBar(QWidget* host, const std::array<QLabel*, MenuCount>& captions) : QObject(host), captions_(captions)
{
    for (int m = 0; m < MenuCount; ++m) {
        const Placement& p = placements[m];
        auto* menu = new CustomMenu(host, p.name);
        menu->SetListItems(QString::fromLatin1(p.items.data(), p.items.size()));
        menu->setGeometry(p.rect);
        menu->setAccessibleName(captions[m]->text());
        menu->hide();
        menus_[m] = menu;
        const Menu which = static_cast<Menu>(m);
        connect(menu, &CustomMenu::ClickedMenu, this,
                [this, which] { emit Clicked(which, menus_[which]->ListIndex()); });
        connect(menu, &CustomMenu::MakeInvisible, this, [this, which] { Close(which); });
        // A frame would otherwise bring an indent of half an "x" that pushes
        // the text right and the box over the next caption.
        captions_[m]->setIndent(0);
        captionHome_[m] = captions_[m]->pos();
        captions_[m]->setMouseTracking(true);
        captions_[m]->installEventFilter(this);
    }
}

void MenuBar::StartUp()
{
    for (CustomMenu* menu : menus_) {
        menu->StartUp();
        // Our font is wider than the one the places were laid out for: the
        // control grows so that no panel is cut off.
        menu->resize(menu->size().expandedTo(menu->PanelsExtent()));
    }
}

bool MenuBar::IsOpen(Menu menu) const { return menus_[menu]->isVisible(); }

void MenuBar::Open(Menu menu)
{
    if (IsOpen(menu) || menuOpeningGuard_)
        return;
    menuOpeningGuard_ = true;
    for (int m = 0; m < MenuCount; ++m)
        if (m != menu)
            Close(static_cast<Menu>(m));
    CustomMenu* control = menus_[menu];
    QWidget* host = control->parentWidget();
    control->RefreshBackGround(host->x() + control->x(), host->y() + control->y());
    control->show();
    control->raise();
    SetCaptionBorder(menu, true);
    menuOpeningGuard_ = false;
}

void MenuBar::Close(Menu menu)
{
    menus_[menu]->hide();
    SetCaptionBorder(menu, false);
}

void MenuBar::CloseAll()
{
    for (int m = 0; m < MenuCount; ++m)
        Close(static_cast<Menu>(m));
}

void MenuBar::SetCaptionsEnabled(bool enabled)
{
    for (QLabel* caption : captions_)
        caption->setEnabled(enabled);
}

void MenuBar::SetCaptionBorder(Menu menu, bool single)
{
    QLabel* caption = captions_[menu];
    caption->setFrameStyle(single ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // The box lies at the caption's own place and the text moves inside it,
    // a pixel clear of the box on either side as in the design's boxes: the
    // indent gives the left one, the size hint counts only that, so the box
    // grows by the right one. (The frame owns the contents margins.)
    const int space = single ? CaptionBoxSpace : 0;
    caption->setIndent(space);
    caption->move(captionHome_[menu]);
    caption->adjustSize();
    caption->resize(caption->width() + space, caption->height());
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto it = std::find(captions_.begin(), captions_.end(), watched);
        if (it != captions_.end() && (*it)->isEnabled())
            Open(static_cast<Menu>(it - captions_.begin()));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quilo
