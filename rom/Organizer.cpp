#include "rom/Organizer.h"

#include "platform/Clock.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <array>

namespace quilo {

Organizer::Organizer(Prober probe, TickSource now) : probe_(std::move(probe)), now_(std::move(now)) { }

Organizer::~Organizer() = default;

std::uint32_t Organizer::Now() const { return now_ ? now_() : GetTickCount(); }

bool Organizer::Enter(const NativePath& folder, const Names& files)
{
    if (running_)
        return false;
    running_ = true;
    stopRequested_ = false;
    organizedFolder_ = folder + "/";
    if (!probe_)
        folder_ = std::make_unique<FolderHandle>(folder);
    files_ = files;
    next_ = 0;
    percent_ = 0;
    work_.clear();
    work_.reserve(files.size());
    gameNames_.clear();
    gameNameBytes_.clear();
    mapperEntries_.clear();
    lastYield_ = Now();
    return true;
}

bool Organizer::Pass()
{
    if (!running_ || stopRequested_ || next_ >= std::ssize(files_))
        return false;
    const QByteArray& name = files_[static_cast<size_t>(next_)];
    const RomProbe probe = probe_ ? probe_(organizedFolder_ + name) : ProbeRomHeaderIn(*folder_, name);
    if (probe.valid)
        work_.push_back({name, MapperNumber(probe.romControl), MirroringLetter(probe.romControl)});
    ++next_;
    percent_ = static_cast<double>(next_) / static_cast<double>(files_.size()) * 100;
    return true;
}

void Organizer::Exit(Order order)
{
    if (!running_)
        return;
    if (order == Order::ByMapper)
        std::stable_sort(work_.begin(), work_.end(),
                         [](const Entry& a, const Entry& b) { return a.mapper < b.mapper; });
    gameNames_.reserve(std::ssize(work_));
    gameNameBytes_.reserve(work_.size());
    mapperEntries_.reserve(std::ssize(work_));
    // A header holds one of 16 mappers and two mirrorings: each entry's text
    // is made once and shared.
    std::array<QString, 32> entryTexts;
    for (const Entry& entry : work_) {
        gameNames_.append(ShownName(entry.name));
        gameNameBytes_.push_back(entry.name);
        QString& text = entryTexts[static_cast<std::size_t>((entry.mapper & 15) * 2 + (entry.mirroring == 'V'))];
        if (text.isNull())
            text = MapperEntry(entry.mapper, entry.mirroring);
        mapperEntries_.append(text);
    }
    work_.clear();
    files_.clear();
    folder_.reset();
    percent_ = 0;
    running_ = false;
    stopRequested_ = false;
}

bool Organizer::TimeToYield() const { return Now() - lastYield_ >= YieldIntervalMs; }

void Organizer::Yielded() { lastYield_ = Now(); }

bool Organizer::Run(const NativePath& folder, const Names& files, const std::function<void(double)>& progress,
                    const std::function<void()>& letEventsRun, const std::function<Order()>& order)
{
    if (!Enter(folder, files))
        return false;
    while (Pass()) {
        progress(percent_);
        if (TimeToYield()) {
            letEventsRun();
            Yielded();
        }
    }
    Exit(order());
    return true;
}

} // namespace quilo
