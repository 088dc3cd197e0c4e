#include "core/AppPath.h"
#include "app/QuiloWindow.h"
#include "platform/Fonts.h"
#include "platform/InputFilter.h"
#include "platform/PlatformArguments.h"
#include "play/EngineSetting.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv)
{
    const std::filesystem::path appPath = quilo::FindAppPath();
    // Our repaints are small and come often (a border frame, a flock of
    // chickens, a lit button): through shared memory each one that touches
    // the previous one waits for a round trip to the X server, which costs
    // more than sending those few pixels over the connection. A game's
    // picture is the opposite, a large repaint every frame, so with real play
    // switched on shared memory serves.
    const bool setHere = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM") &&
        !quilo::ReadEngineChoice(quilo::ConfigFile(appPath)).switchedOn;
    if (setHere)
        qputenv("QT_XCB_NO_MITSHM", "1");
    // The design is pixels: a screen scaled by 1.5 draws it at 1x, by 1.75 at 2x.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    quilo::ArgumentVector args(quilo::PlatformArguments(std::vector<std::string>(argv, argv + argc),
                                                        std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY")));
    QApplication app(args.Count(), args.Values());
    // Read when the connection opens; programs started from here choose for themselves.
    if (setHere)
        qunsetenv("QT_XCB_NO_MITSHM");
    quilo::InputFilter::Install(&app);
    quilo::LoadDesignFace();
    quilo::QuiloWindow window(appPath);
    window.Load();
    return app.exec();
}
