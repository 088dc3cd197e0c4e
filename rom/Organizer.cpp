/*
 * Organizes a folder's ROM files one file at a time. Enter sets up a run over a shared name list.
 * Each Pass probes one file's header and keeps a valid file as a row holding its file index and
 * control byte. Exit sorts the rows by mapper when asked and ends the run. Run drives this loop:
 * it reports progress after each pass and lets events run once YieldIntervalMs has passed since
 * the last time. OrganizedList turns rows back into names and mapper texts.
 */
#include "rom/Organizer.h"

#include "platform/Clock.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <array>

namespace quilo {

const QByteArray& OrganizedList::NameBytes(qsizetype row) const { return (*files_)[At(row).file]; }

QString OrganizedList::GameName(qsizetype row) const { return ShownName(NameBytes(row)); }

QString OrganizedList::MapperText(qsizetype row) const
{
    // A header holds one of 16 mappers and two mirrorings: each text is made
    // once and shared by every row that shows it.
    static const std::array<QString, 32> texts = [] {
        std::array<QString, 32> made;
        for (int control = 0; control < 32; ++control) {
            // The table index keeps mirroring in bit 0 and the mapper nibble in bits 1 to 4. For
            // example, index 5 gives the control byte (2 << 4) | 1 = 0x21.
            const auto romControl = static_cast<std::uint8_t>((control >> 1) << 4 | (control & 1));
            made[static_cast<std::size_t>(control)] =
                MapperEntry(MapperNumber(romControl), MirroringLetter(romControl));
        }
        return made;
    }();
    const std::uint8_t romControl = At(row).romControl;
    // The lookup index uses the same layout as the table built above.
    return texts[static_cast<std::size_t>(MapperNumber(romControl) << 1 | VerticalMirroring(romControl))];
}

Organizer::Organizer(Prober probe, TickSource now) : probe_(std::move(probe)), now_(std::move(now)) { }

Organizer::~Organizer() = default;

// Uses the tick source given to the constructor, or else the system tick count.
std::uint32_t Organizer::Now() const { return now_ ? now_() : GetTickCount(); }

bool Organizer::Enter(const NativePath& folder, std::shared_ptr<const Names> files)
{
    // A run already in progress refuses a new one, so Run returns false.
    if (running_)
        return false;
    running_ = true;
    stopRequested_ = false;
    organizedFolder_ = folder + "/";
    // The folder handle is opened only when no probe is given, because Pass then reads headers
    // through it.
    if (!probe_)
        folder_ = std::make_unique<FolderHandle>(folder);
    // A null list is treated as an empty one, so the run ends at the first Pass.
    result_.files_ = files ? std::move(files) : std::make_shared<const Names>();
    result_.rows_.clear();
    result_.rows_.reserve(result_.files_->size());
    next_ = 0;
    percent_ = 0;
    lastYield_ = Now();
    return true;
}

bool Organizer::Pass()
{
    const Names& files = *result_.files_;
    if (!running_ || stopRequested_ || next_ >= std::ssize(files))
        return false;
    const QByteArray& name = files[static_cast<size_t>(next_)];
    // The next name's bytes are fetched from memory while this file's
    // system calls run, rather than stalling the next pass.
    if (next_ + 1 < std::ssize(files))
        __builtin_prefetch(files[static_cast<size_t>(next_ + 1)].constData());
    const RomProbe probe = probe_ ? probe_(organizedFolder_ + name) : ProbeRomHeaderIn(*folder_, name);
    // Invalid files are dropped. A row keeps the index into the shared list, not a copy of the
    // name.
    if (probe.valid)
        result_.rows_.push_back({static_cast<std::uint32_t>(next_), probe.romControl});
    ++next_;
    // Example: after 3 of 200 files, the progress is 1.5.
    percent_ = static_cast<double>(next_) / static_cast<double>(files.size()) * 100;
    return true;
}

void Organizer::Exit(Order order)
{
    if (!running_)
        return;
    // The stable sort keeps folder order within each mapper; ByName leaves rows in folder order.
    if (order == Order::ByMapper)
        std::stable_sort(result_.rows_.begin(), result_.rows_.end(),
                         [](const OrganizedList::Row& a, const OrganizedList::Row& b) {
                             return MapperNumber(a.romControl) < MapperNumber(b.romControl);
                         });
    folder_.reset();
    percent_ = 0;
    running_ = false;
    stopRequested_ = false;
}

// The unsigned 32-bit subtraction stays correct when the tick count wraps.
bool Organizer::TimeToYield() const { return Now() - lastYield_ >= YieldIntervalMs; }

void Organizer::Yielded() { lastYield_ = Now(); }

bool Organizer::Run(const NativePath& folder, std::shared_ptr<const Names> files,
                    const std::function<void(double)>& progress, const std::function<void()>& letEventsRun,
                    const std::function<Order()>& order)
{
    if (!Enter(folder, std::move(files)))
        return false;
    while (Pass()) {
        progress(percent_);
        if (TimeToYield()) {
            // Pass checks stopRequested_ before each file, so a stop set while events run ends the
            // loop.
            letEventsRun();
            Yielded();
        }
    }
    // The order is asked for only at the end, so a choice changed during the run still counts.
    Exit(order());
    return true;
}

} // namespace quilo
