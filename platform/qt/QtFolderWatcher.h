#pragma once

#include "platform/FolderWatcher.h"

#include <QSocketNotifier>
#include <memory>

namespace ondravell::platform {

// One inotify descriptor for every watch, read on the thread that made the watcher through its event
// loop. `watch` can be called from any thread; callbacks run on the watcher's thread. A file's watch
// ends when the file is removed or replaced; its folder's watch sees the new one.
class QtFolderWatcher final : public FolderWatcher {
public:
    QtFolderWatcher();
    ~QtFolderWatcher() override;
    QtFolderWatcher(const QtFolderWatcher&) = delete;
    QtFolderWatcher& operator=(const QtFolderWatcher&) = delete;

    std::optional<Token> watch(const std::filesystem::path& path, std::function<void()> onChange) override;
    void unwatch(Token token) override;

private:
    struct Watches;
    void readEvents();

    // Shared with a `watch` under way on another thread, which may come back after this watcher ended.
    std::shared_ptr<Watches> watches_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace ondravell::platform
