/*
 * Prints one standard-error line with the key, the file and a reason when a setting write was
 * refused or failed; Written and NoLine return before anything is printed.
 */
#include "core/TypedSetting.h"

#include <iostream>

namespace quilo {

void ReportUnstoredWrite(const Setting& row, WriteResult result, const std::filesystem::path& file)
{
    const char* why = nullptr;
    switch (result) {
    case WriteResult::Written:
    case WriteResult::NoLine:
        return;
    case WriteResult::Refused:
        why = "the value holds a line break";
        break;
    case WriteResult::Failed:
        why = "the file could not be replaced";
        break;
    }
    std::cerr << "quilo: " << row.key << " not written to " << file.string() << ": " << why << std::endl;
}

} // namespace quilo
