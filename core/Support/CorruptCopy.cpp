#include "core/Support/CorruptCopy.h"

#include "core/Support/AtomicFile.h"
#include "core/Support/RestrictWarning.h"
#include "core/Support/UnicodeText.h"
#include "core/Support/Uuid.h"

#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ondravell {

namespace {

// The file itself becomes the copy, with its bytes and permissions as they were: a second name for it,
// made under a fresh name and renamed over the earlier copy. Needs no permission to read the file and
// copies nothing, however large it is.
bool linkCorruptCopy(const std::filesystem::path& file) {
    const std::filesystem::path copy = corruptCopyURL(file);
    std::filesystem::path fresh = copy;
    // A false overlap warning of GCC 12 (see RestrictWarning.h).
    ONDRAVELL_IGNORE_RESTRICT_BEGIN
    fresh += "." + makeUUIDString();
    ONDRAVELL_IGNORE_RESTRICT_END
    if (::link(file.c_str(), fresh.c_str()) != 0)
        return false;
    if (::rename(fresh.c_str(), copy.c_str()) == 0)
        return true;
    ::unlink(fresh.c_str());
    return false;
}

bool isRegularFile(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The bytes read from a file load: they were read whole and are blank or taken by `loads`.
bool loadsAsIs(const std::optional<std::string>& bytes, std::size_t maxBytes, const LoadCheck& loads) {
    return bytes && bytes->size() <= maxBytes &&
           (UnicodeText::trimmingWhitespaceAndNewlines(*bytes).empty() || loads(*bytes));
}

} // namespace

std::filesystem::path corruptCopyURL(const std::filesystem::path& file) {
    auto copy = file;
    copy += corruptCopySuffix;
    return copy;
}

bool isUnloadableFile(const std::filesystem::path& file, std::size_t maxBytes, const LoadCheck& loads) {
    return isRegularFile(file) && !loadsAsIs(readRegularFile(file, maxBytes), maxBytes, loads);
}

bool keepUnloadableFile(const std::filesystem::path& file, std::size_t maxBytes, const LoadCheck& loads) {
    if (!isRegularFile(file))
        return true;
    auto current = readRegularFile(file, maxBytes);
    if (loadsAsIs(current, maxBytes, loads))
        return true;
    return linkCorruptCopy(file) || (current && writeFileAtomically(corruptCopyURL(file), *current));
}

} // namespace ondravell
