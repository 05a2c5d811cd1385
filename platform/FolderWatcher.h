#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace ondravell::platform {

// Tells when a folder's entries change (a file created, removed, renamed or replaced in it) or, for a
// file, when it is written or replaced; a file's watch ends with that file (its folder's watch sees the
// one that replaces it). Callbacks run on the thread whose event loop the watcher belongs to. Both calls
// may come from any thread while the watcher lives: `watch` looks the path up, which waits as long as the
// file system does not answer; `unwatch` looks no path up.
class FolderWatcher {
public:
    using Token = std::uint64_t;

    virtual ~FolderWatcher() = default;

    // nullopt when the path cannot be watched (it does not exist, or the system refuses).
    virtual std::optional<Token> watch(const std::filesystem::path& path, std::function<void()> onChange) = 0;
    // Called on the watcher's thread, the callback never runs after it; unknown tokens are ignored.
    virtual void unwatch(Token token) = 0;
};

} // namespace ondravell::platform
