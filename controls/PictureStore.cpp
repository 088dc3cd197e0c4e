/*
 * Loads each picture from the program's resources by name, in a fixed order, into one store that
 * is returned by value.
 */
#include "controls/PictureStore.h"

namespace quilo {

PictureStore PictureStore::Load()
{
    PictureStore store;
    auto load = [](const QString& name) { return Picture(QImage(Path(name))); };
    store.LogoImage = load("logo");
    // Slot 0 is never filled, so border frame numbers 1 to 5 index the array directly.
    for (int i = 1; i <= 5; ++i)
        store.BorderImages[i] = load(QStringLiteral("border%1").arg(i));
    for (int i = 0; i < 8; ++i)
        store.ChickenImages[i] = load(QStringLiteral("chicken%1").arg(i));
    for (int i = 0; i < 6; ++i)
        store.ButtonImages[i] = load(QStringLiteral("button%1").arg(i));
    store.Icon = load("icon");
    return store;
}

} // namespace quilo
