#include "platform/memory/MemoryFolderWatcher.h"

namespace ondravell::platform {

std::optional<FolderWatcher::Token> MemoryFolderWatcher::watch(const std::filesystem::path& path,
                                                               std::function<void()> onChange) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    std::lock_guard lock(mutex_);
    Token token = nextToken_++;
    watches_.emplace(token, std::make_pair(path, std::move(onChange)));
    return token;
}

void MemoryFolderWatcher::unwatch(Token token) {
    std::lock_guard lock(mutex_);
    watches_.erase(token);
}

void MemoryFolderWatcher::changed(const std::filesystem::path& path) {
    std::vector<Token> due;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [token, watch] : watches_)
            if (watch.first == path)
                due.push_back(token);
    }
    // A callback may unwatch: look each one up again, and run it off the lock.
    for (Token token : due) {
        std::function<void()> onChange;
        {
            std::lock_guard lock(mutex_);
            auto it = watches_.find(token);
            if (it == watches_.end())
                continue;
            onChange = it->second.second;
        }
        onChange();
    }
}

std::vector<std::filesystem::path> MemoryFolderWatcher::watchedPaths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::filesystem::path> paths;
    for (const auto& [token, watch] : watches_)
        paths.push_back(watch.first);
    return paths;
}

} // namespace ondravell::platform
