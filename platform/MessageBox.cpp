#include "platform/MessageBox.h"

#include "platform/Cursor.h"
#include "platform/Fonts.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace quilo {
namespace {
MessageBox::Answerer answerer;
}

void MessageBox::Show(QWidget* parent, const QString& text, const QString& title)
{
    if (answerer) {
        answerer(text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    // A box is a window of its own and takes no font from its parent.
    box.setFont(MsSansSerif());
    // The hidden arrow is for Quilo's own window; a message box shows a normal one.
    const bool hidden = Cursor::ArrowIsInvisible();
    if (hidden)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (hidden)
        QGuiApplication::restoreOverrideCursor();
}

void MessageBox::SetAnswerer(Answerer a) { answerer = std::move(a); }

} // namespace quilo
