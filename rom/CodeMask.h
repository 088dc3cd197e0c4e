#pragma once
#include <QChar>
#include <QString>

namespace quilo {

// The code box's typing rule: digits overwrite the code "0000-0000-0000-0000"
// in place and step over its dashes. Every other key is left to the box,
// which keeps the text at most 19 characters long.
class CodeMask {
public:
    static constexpr int MaxLength = 19;

    CodeMask(QString text, int caret);

    // Applies a typed key; true when the mask took it, so the box must not
    // insert it as well.
    bool Type(QChar key);

    const QString& Text() const { return text_; }
    int Caret() const { return caret_; }

private:
    static bool IsDashPosition(int at) { return at == 4 || at == 9 || at == 14; }

    QString text_;
    int caret_;
};

} // namespace quilo
