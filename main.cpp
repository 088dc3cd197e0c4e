#include "core/AppPath.h"
#include "app/QuiloWindow.h"
#include "platform/Fonts.h"
#include "platform/InputFilter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quilo::InputFilter::Install(&app);
    quilo::LoadDesignFace();
    quilo::QuiloWindow window(quilo::FindAppPath());
    window.Load();
    return app.exec();
}
