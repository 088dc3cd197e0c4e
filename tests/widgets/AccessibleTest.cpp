// What a screen reader finds in the main window: every control drawn by
// hand that takes clicks has a name and says what it is.
#include "controls/CloseImage.h"
#include "controls/PictureBox.h"
#include "harness/MenuDriver.h"

#include <QAccessible>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;

namespace {
// A drawn menu row has no object of its own; the other controls that take
// clicks are picture boxes someone listens to, close images and the menu
// captions, which open their menus.
bool TakesClicks(QAccessibleInterface* control)
{
    QObject* object = control->object();
    if (!object)
        return control->role() != QAccessible::Separator;
    if (auto* box = qobject_cast<PictureBox*>(object))
        return box->TakesPresses();
    return qobject_cast<CloseImage*>(object) || object->objectName().endsWith(QLatin1String("MenuOpen"));
}
} // namespace

TEST(Accessible, EveryClickableControlHasANameAndARole)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    w.Commands().Run(Command::About);
    h.Advance(20);
    m.HoverCaption(MenuBar::File);

    int clickable = 0, rows = 0;
    std::function<void(QAccessibleInterface*, const std::string&)> walk = [&](QAccessibleInterface* parent,
                                                                              const std::string& path) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* control = parent->child(i);
            ASSERT_NE(control, nullptr) << path << " child " << i;
            const std::string name = control->text(QAccessible::Name).toStdString();
            const std::string here =
                path + "/" + (control->object() ? control->object()->objectName().toStdString() : name);
            if (!control->state().invisible && TakesClicks(control)) {
                ++clickable;
                rows += control->object() == nullptr;
                EXPECT_FALSE(name.empty()) << here << " has no name";
                EXPECT_NE(control->role(), QAccessible::Client) << here;
                EXPECT_NE(control->role(), QAccessible::StaticText) << here;
            }
            walk(control, here);
        }
    };
    walk(QAccessible::queryAccessibleInterface(&w), "Quilo");
    // The title bar, its close image, the grip, five captions, the About
    // window's four strips and close image, and the File menu's rows.
    EXPECT_GE(clickable, 13 + rows);
    EXPECT_GE(rows, 10) << "the open menu's rows";
    // The slot bar takes no clicks but is named too: it shows the chosen slot.
    auto* bar = w.findChild<QWidget*>(QStringLiteral("SaveBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name), QStringLiteral("Save Slots"));
}
