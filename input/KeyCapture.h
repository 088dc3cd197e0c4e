#pragma once
#include "core/KeyTables.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilo {

// The key boxes of a key dialog and their capture: a box is selected by a
// click, the key being pressed goes into it unless some binding holds it or
// the run loop keeps it, and ReservedKeys follows every change at once, so
// the other dialog sees a freed key straight away.
class KeyCapture {
public:
    KeyCapture(KeyTables& tables, int boxes);

    // A box's code from its field of a key list: the field's leading number;
    // a code outside 0 to 221 (none a restart would keep) or Esc gives 0, an
    // empty box.
    static int BoxCode(std::string_view field);
    // Fills the boxes from a key list's codes (read with BoxCode), or its text.
    void Load(const std::vector<int>& codes);
    void Load(std::string_view list);

    int Boxes() const { return static_cast<int>(codes_.size()); }
    int Selected() const { return selected_; }
    void Select(int box);
    std::uint8_t Code(int box) const { return codes_[static_cast<size_t>(box)]; }
    QString Name(int box) const;

    // Whether the selected box may take the key: not held by another
    // binding, not kept by the run loop, within the codes a restart keeps,
    // and, for Shift, Ctrl and Alt, neither the other form of the same key
    // held elsewhere (one key down would otherwise light two buttons).
    bool Accepts(int code) const;
    // One tick of the capture with the key scan's "<code>;<name>" (or the
    // empty text). Returns whether the selected box changed. Esc empties the
    // box and frees its old key.
    bool Capture(const QString& scan);

    std::vector<int> Codes() const;
    // "c0,c1,...," as the key list is stored.
    std::string ListText() const;

private:
    bool HeldElsewhere(int code) const;

    KeyTables& tables_;
    std::vector<std::uint8_t> codes_;
    int selected_ = 0;
};

} // namespace quilo
