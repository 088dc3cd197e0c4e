#include "core/AppPath.h"
#include "app/QuiloWindow.h"
#include "platform/Fonts.h"
#include "platform/InputFilter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Our repaints are small and come often (a border frame, a flock of
    // chickens, a lit button): through shared memory each one that touches
    // the previous one waits for a round trip to the X server, which costs
    // more than sending those few pixels over the connection.
    const bool setHere = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (setHere)
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    // Read when the connection opens; programs started from here choose for themselves.
    if (setHere)
        qunsetenv("QT_XCB_NO_MITSHM");
    quilo::InputFilter::Install(&app);
    quilo::LoadDesignFace();
    quilo::QuiloWindow window(quilo::FindAppPath());
    window.Load();
    return app.exec();
}
