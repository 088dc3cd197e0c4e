#include "platform/MessageBox.h"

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
    box.exec();
}

void MessageBox::SetAnswerer(Answerer a) { answerer = std::move(a); }

} // namespace quilo
