#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace quilo {

// Every message box of the program goes through here: one OK button, modal.
// Tests install an answerer so that no test waits on a dialog.
class MessageBox {
public:
    using Answerer = std::function<void(const QString& text, const QString& title)>;
    static void Show(QWidget* parent, const QString& text, const QString& title);
    static void SetAnswerer(Answerer answerer);
};

} // namespace quilo
