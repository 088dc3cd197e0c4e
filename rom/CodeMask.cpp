#include "rom/CodeMask.h"

#include <algorithm>

namespace quilo {

CodeMask::CodeMask(QString text, int caret)
    : text_(std::move(text)), caret_(std::clamp(caret, 0, static_cast<int>(text_.size())))
{
}

bool CodeMask::Type(QChar key)
{
    if (key < QLatin1Char('0') || key > QLatin1Char('9'))
        return false;
    if (caret_ >= MaxLength)
        return false;
    int at = caret_;
    // Like the box's own caret, the step over a dash stops at the end of the
    // text, so a digit is never written past it.
    if (IsDashPosition(at))
        at = std::min(at + 1, static_cast<int>(text_.size()));
    if (at == text_.size()) {
        if (text_.size() >= MaxLength)
            return false;
        text_.append(key);
    } else {
        text_[at] = key;
    }
    caret_ = at + 1;
    return true;
}

} // namespace quilo
