// Quilo for the saver and pointer figures of bench/savers.sh: the real main
// window on the real clock in a temporary folder whose Quilo.ini holds the
// GuiOptions line of $QUILO_GUIOPTIONS. Unless $QUILO_NO_ROM is set, a small
// generated ROM runs after a second, as the ROM browser's Open runs it; the
// script pauses it with Esc. $QUILO_SIZE ("1024x768") resizes the window.
#include "app/QuiloWindow.h"
#include "platform/InputFilter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

using namespace quilo;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InputFilter::Install(&app);
    QTemporaryDir folder;
    const QByteArray options = qgetenv("QUILO_GUIOPTIONS");
    if (!options.isEmpty())
        std::ofstream(folder.filePath("Quilo.ini").toStdString()) << "GuiOptions=" << options.toStdString() << "\r\n";
    QuiloWindow window(folder.path().toStdString());
    window.Load();
    SharedState& state = window.State();

    QTimer::singleShot(1000, [&] {
        const QByteArray size = qgetenv("QUILO_SIZE");
        if (!size.isEmpty()) {
            const QList<QByteArray> wh = size.split('x');
            window.setGeometry(0, 0, wh.value(0).toInt(), wh.value(1).toInt());
        }
        if (qEnvironmentVariableIsSet("QUILO_NO_ROM"))
            return;
        QByteArray rom("NES\x1a\x01\x01\x00\x00", 8);
        rom.append(QByteArray(16 * 1024 + 8 * 1024, '\0'));
        state.SetRom({folder.filePath("Bench.nes"), rom});
        state.SetRunState(RunState::Running1);
        window.Commands().Run(Command::RunRom);
    });
    return app.exec();
}
