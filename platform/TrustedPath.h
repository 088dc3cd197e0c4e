#pragma once
#include <filesystem>
#include <string>

namespace quilo {

// Opening what may choose the code the program runs (an engine, the settings
// that name it) so that no one but the running user and root could have
// chosen it. The path is walked from "/" one name at a time, each step opened
// without following a link and looked at on its descriptor, so what is
// judged is what is opened, whatever is renamed meanwhile:
// - every folder on the way belongs to the user or root, and no one else may
//   write to it unless it is sticky (as the temporary folder is);
// - a link is followed only when it belongs to the user or root (its folder
//   passed the rule above);
// - the file belongs to the user or root and no one else may write to it.

// The file opened for reading: its descriptor, or -1 with the reason in
// *reason ("not an absolute path", "no such file", ...).
int OpenTrustedFile(const std::filesystem::path& path, std::string* reason);

// Whether OpenTrustedFile would open the file now.
bool TrustedFile(const std::filesystem::path& path, std::string* reason = nullptr);

// A real folder of the user's (a link there is not followed) that only the
// user may enter: its descriptor, or -1. One this call made is closed to
// others whatever the umask left; one found open is not used.
int OpenPrivateFolder(const std::filesystem::path& folder);

// A folder for code that believes what it finds there: `wanted` when it is a
// real folder (a link there is never followed) that belongs to the user, with
// mode 0700, on a path others cannot change; made so when missing. Otherwise
// a fresh private folder beside it (or, when its folder is not safe either,
// in the temporary folder). Empty when none could be made.
std::filesystem::path PrivateFolder(const std::filesystem::path& wanted);

} // namespace quilo
