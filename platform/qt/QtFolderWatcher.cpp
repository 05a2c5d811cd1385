#include "platform/qt/QtFolderWatcher.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <sys/inotify.h>
#include <unistd.h>

namespace ondravell::platform {

namespace {

// A folder's entries created, removed, renamed or replaced; a file written, or replaced (its links
// change and it goes away).
constexpr std::uint32_t watchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                                        IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

// The system gives one watch descriptor per file per inotify descriptor: several tokens on one file share
// it, and it is removed with the last of them. Descriptors are handed out in a cycle, so a number whose
// watch ended does not come back soon; one that ended while an add was under way may be the number that
// add returned, and that add is made again.
struct QtFolderWatcher::Watches {
    struct Entry {
        // -1 once the system ended the watch (the file went away).
        int descriptor;
        std::function<void()> onChange;
    };

    Watches() : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~Watches() {
        if (fd >= 0)
            ::close(fd);
    }

    // Under `mutex`: the watch `descriptor` is over, and its tokens will hear nothing more.
    void ended(int descriptor) {
        auto it = tokensOf.find(descriptor);
        if (it == tokensOf.end())
            return;
        for (Token token : it->second)
            byToken.at(token).descriptor = -1;
        tokensOf.erase(it);
        ++sequence;
        if (!addsUnderWay.empty())
            endedAt[descriptor] = sequence;
    }
    // Under `mutex`: forgets ended descriptors that no add under way can have been handed.
    void forgetEnded() {
        if (addsUnderWay.empty()) {
            endedAt.clear();
            return;
        }
        const std::uint64_t oldest = *addsUnderWay.begin();
        std::erase_if(endedAt, [&](const auto& entry) { return entry.second <= oldest; });
    }

    const int fd;
    std::mutex mutex;
    Token nextToken = 1;
    std::map<Token, Entry> byToken;
    std::map<int, std::set<Token>> tokensOf;
    // Counts ends of watches; `endedAt` holds when each descriptor ended, while an add begun before
    // then is under way (`addsUnderWay` holds the count at each one's beginning).
    std::uint64_t sequence = 0;
    std::map<int, std::uint64_t> endedAt;
    std::multiset<std::uint64_t> addsUnderWay;
};

QtFolderWatcher::QtFolderWatcher() : watches_(std::make_shared<Watches>()) {
    if (watches_->fd < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(watches_->fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
}

QtFolderWatcher::~QtFolderWatcher() = default;

std::optional<FolderWatcher::Token> QtFolderWatcher::watch(const std::filesystem::path& path,
                                                           std::function<void()> onChange) {
    // The add looks the path up, which can wait on a file system that does not answer: it holds no lock,
    // and only what it owns.
    std::shared_ptr<Watches> watches = watches_;
    if (watches->fd < 0)
        return std::nullopt;
    for (;;) {
        std::unique_lock lock(watches->mutex);
        const std::uint64_t begun = watches->sequence;
        auto underWay = watches->addsUnderWay.insert(begun);
        lock.unlock();
        const int descriptor = ::inotify_add_watch(watches->fd, path.c_str(), watchedEvents);
        lock.lock();
        watches->addsUnderWay.erase(underWay);
        auto ended = watches->endedAt.find(descriptor);
        const bool endedMeanwhile = ended != watches->endedAt.end() && ended->second > begun;
        watches->forgetEnded();
        if (descriptor < 0)
            return std::nullopt;
        if (endedMeanwhile)
            continue;
        const Token token = watches->nextToken++;
        watches->byToken.emplace(token, Watches::Entry{descriptor, std::move(onChange)});
        watches->tokensOf[descriptor].insert(token);
        return token;
    }
}

void QtFolderWatcher::unwatch(Token token) {
    std::lock_guard lock(watches_->mutex);
    auto it = watches_->byToken.find(token);
    if (it == watches_->byToken.end())
        return;
    const int descriptor = it->second.descriptor;
    watches_->byToken.erase(it);
    if (descriptor < 0)
        return;
    auto& tokens = watches_->tokensOf[descriptor];
    tokens.erase(token);
    if (!tokens.empty())
        return;
    // Removing a watch looks no path up. Done under the lock, so that an add that gets this descriptor
    // back meanwhile is known to have ended with it.
    watches_->ended(descriptor);
    ::inotify_rm_watch(watches_->fd, descriptor);
}

void QtFolderWatcher::readEvents() {
    // Every event read now makes one call of each callback it concerns.
    std::set<Token> due;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t size = ::read(watches_->fd, buffer, sizeof buffer);
        if (size <= 0)
            break;
        std::lock_guard lock(watches_->mutex);
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: any watch may have missed one.
                for (const auto& entry : watches_->byToken)
                    due.insert(entry.first);
                continue;
            }
            if (auto it = watches_->tokensOf.find(event->wd); it != watches_->tokensOf.end())
                due.insert(it->second.begin(), it->second.end());
            // The system ended the watch: its file is gone, or its file system was unmounted.
            if (event->mask & IN_IGNORED)
                watches_->ended(event->wd);
        }
    }
    // A callback may unwatch another token: each one is looked up again just before it runs.
    for (Token token : due) {
        std::function<void()> onChange;
        {
            std::lock_guard lock(watches_->mutex);
            auto it = watches_->byToken.find(token);
            if (it == watches_->byToken.end())
                continue;
            onChange = it->second.onChange;
        }
        onChange();
    }
}

} // namespace ondravell::platform
