#pragma once
#include "platform/Picture.h"

#include <QString>
#include <array>

namespace quilo {

// The program's pictures, compiled in, copied once into off-screen images
// that every later drawing block-copies from.
struct PictureStore {
    Picture LogoImage;
    std::array<Picture, 6> BorderImages; // 1..5 used
    std::array<Picture, 8> ChickenImages;
    std::array<Picture, 6> ButtonImages;
    Picture Icon;

    static PictureStore Load();
    static QString Path(const QString& name) { return QStringLiteral(":/images/%1.png").arg(name); }
};

} // namespace quilo
