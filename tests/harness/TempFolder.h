#pragma once
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace quilo::test {

// A fresh folder that only its user may enter, removed with everything in it
// when the object goes: a test that made a folder inside read-only or
// unreadable leaves nothing behind either. Throws when no folder can be made,
// so a test never runs on a folder it does not own.
class TempFolder {
public:
    // Named <stem>-XXXXXX under the parent, the system's temporary folder unless given.
    explicit TempFolder(const std::string& stem = "quilo-test",
                        const std::filesystem::path& parent = std::filesystem::temp_directory_path())
    {
        const std::string pattern = (parent / stem).string() + "-XXXXXX";
        std::string made = pattern;
        if (::mkdtemp(made.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot make a folder " + pattern);
        path_ = made;
    }
    ~TempFolder()
    {
        if (!kept_)
            Remove(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Leaves the folder where it is, for a look at it after a failure.
    void Keep() { kept_ = true; }

private:
    // Links are removed, never followed; a folder gets its owner's rights back
    // first, since without them its entries could not be listed or removed.
    static void Remove(const std::filesystem::path& path) noexcept
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(path, ec))) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
            std::vector<fs::path> entries;
            for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
                entries.push_back(it->path());
            for (const fs::path& entry : entries)
                Remove(entry);
        }
        fs::remove(path, ec);
    }

    std::filesystem::path path_;
    bool kept_ = false;
};

} // namespace quilo::test
