#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace ondravell {

// A file of the user's that exists but does not load reads as if it held nothing, and the next save
// would replace it whole, losing everything in it: a hand edit gone wrong, a file from a newer version
// with values this one does not know, a file whose permissions were changed, or one grown past the read
// limit. Before that save the file goes to its ".corrupt" copy beside it, replacing an earlier copy. As
// that save leaves a readable file behind, each such file is kept once, and the copy holds the most
// recent contents that could not be read. Blank files hold nothing worth keeping and are not copied.

inline constexpr std::string_view corruptCopySuffix = ".corrupt";

// The file's name with ".corrupt" appended, beside it.
std::filesystem::path corruptCopyURL(const std::filesystem::path& file);

// Whether the bytes of a file take the form the reader expects.
using LoadCheck = std::function<bool(std::string_view bytes)>;

// A regular file is at `file` and does not load: it cannot be read, is larger than `maxBytes`, or its
// bytes are neither blank nor taken by `loads`.
bool isUnloadableFile(const std::filesystem::path& file, std::size_t maxBytes, const LoadCheck& loads);

// Before a save replaces `file`: keeps it at its ".corrupt" copy when it does not load. False when it had
// to be kept and could not be; the save must then not go on, as the user's older contents weigh more
// than this one change.
bool keepUnloadableFile(const std::filesystem::path& file, std::size_t maxBytes, const LoadCheck& loads);

} // namespace ondravell
