#pragma once
#include <QByteArray>
#include <QString>

namespace quilo {

// The ROM in memory: a ROM counts as loaded exactly while its image holds bytes.
struct LoadedRom {
    QString CurrentRomPath;
    QByteArray RomImage;

    bool Loaded() const { return !RomImage.isEmpty(); }
    void Release()
    {
        RomImage = QByteArray();
        CurrentRomPath.clear();
    }
};

} // namespace quilo
