#pragma once
#include "rom/RomHeader.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quilo {

class FolderHandle;

// What an Organize run found: the valid files by row, each with its mapper
// and mirroring. It holds the run's file list and one small entry per row;
// the texts are made when a row is asked for, so a long list costs what is
// shown of it.
class OrganizedList {
public:
    using Names = std::vector<QByteArray>;

    qsizetype Size() const { return std::ssize(rows_); }
    // Row i's name as the folder holds it, as shown, and its "mapper,
    // mirroring" text.
    const QByteArray& NameBytes(qsizetype row) const;
    QString GameName(qsizetype row) const;
    QString MapperText(qsizetype row) const;

private:
    friend class Organizer;
    struct Row {
        std::uint32_t file; // in the run's file list
        std::uint8_t romControl;
    };
    const Row& At(qsizetype row) const { return rows_[static_cast<std::size_t>(row)]; }

    std::shared_ptr<const Names> files_;
    std::vector<Row> rows_;
};

// Organize: probes every file of a folder's file list and lists the valid
// ones by name or by mapper, with the progress after every file. A long
// loop in the program's usual shape: Enter, one Pass per file, Exit, and a
// guard that ignores a second start while a run is going on (a click on
// Organize can arrive while events run between files).
class Organizer {
public:
    enum class Order { ByName, ByMapper };
    using Prober = std::function<RomProbe(const NativePath& path)>;
    using Names = std::vector<QByteArray>;
    using TickSource = std::function<std::uint32_t()>;

    // Events are let run this often rather than after every file, which
    // would spend more time in the event loop than in the files.
    static constexpr std::uint32_t YieldIntervalMs = 8;

    // Without a prober, the files themselves are probed, each opened by name
    // in the folder held open for the run.
    explicit Organizer(Prober probe = nullptr, TickSource now = nullptr);
    ~Organizer();

    // Starts a run over the folder and its file list, held for the run, so
    // moving to another folder meanwhile changes nothing. Clears the lists.
    // False, and nothing changes, while a run is going on.
    bool Enter(const NativePath& folder, std::shared_ptr<const Names> files);
    static std::shared_ptr<const Names> Share(Names files) { return std::make_shared<const Names>(std::move(files)); }
    // Probes the next file and updates the progress; false when there was
    // nothing to do (every file probed, a stop asked for, or no run).
    bool Pass();
    // Ends the run: the valid files in the visible lists, by name (the file
    // list's order) or by mapper (a stable sort, so files of one mapper keep
    // that order), and the progress back to 0. After a stop, the files
    // probed so far.
    void Exit(Order order);
    // Ends the run at the next pass; for a window closed mid-run.
    void RequestStop() { stopRequested_ = running_; }

    // True once YieldIntervalMs have passed since events last ran.
    bool TimeToYield() const;
    void Yielded();

    // A whole run: Enter, then passes with the progress after each and
    // events let run whenever TimeToYield says so, then Exit with the order
    // chosen by then. False when a run was already going on.
    bool Run(const NativePath& folder, std::shared_ptr<const Names> files,
             const std::function<void(double percent)>& progress, const std::function<void()>& letEventsRun,
             const std::function<Order()>& order);

    bool Running() const { return running_; }
    bool StopRequested() const { return stopRequested_; }
    // (files probed) / (files in the list) x 100; every file counts, valid or not.
    double Percent() const { return percent_; }
    // The organised folder with a separator added; Open takes organised
    // entries from it.
    const NativePath& OrganizedFolder() const { return organizedFolder_; }
    // The last run's valid files, in the visible lists' order.
    const OrganizedList& Result() const { return result_; }

private:
    std::uint32_t Now() const;

    Prober probe_;
    TickSource now_;
    std::unique_ptr<FolderHandle> folder_;
    bool running_ = false;
    bool stopRequested_ = false;
    NativePath organizedFolder_;
    qsizetype next_ = 0;
    double percent_ = 0;
    // Grows during the run, sorted at its end.
    OrganizedList result_;
    std::uint32_t lastYield_ = 0;
};

} // namespace quilo
