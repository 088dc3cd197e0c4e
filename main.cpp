#include "core/AppPath.h"
#include "app/QuiloWindow.h"
#include "platform/InputFilter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quilo::InputFilter::Install(&app);
    quilo::QuiloWindow window(quilo::FindAppPath());
    window.Load();
    return app.exec();
}
