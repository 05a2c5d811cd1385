/*
 * Keeps the extension's record of its own copy or cut as a JSON file in the app-group container.
 * Reads go through fileURL and readFrom, which caps the file's size and decodes each key on its
 * own. write and pasted take a StateLock on the lock file beside the state before touching the
 * data file. pasted rereads, checks the token and rewrites all under that one lock, so a cut
 * written meanwhile is never overwritten. Without a container, read gives the default state and
 * write and pasted return at once.
 */
#include "Extensions/FinderSync/ClipboardState.h"

#include "core/SharedConfig/OndravellIPC.h"
#include "core/Support/AtomicFile.h"
#include "core/Support/StrictJson.h"
#include "platform/AppGroupContainer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ondravell {

namespace {

// Holds an exclusive flock on the lock file beside the state for its lifetime. When the lock file cannot
// be opened the change goes on unguarded, as it would without a container's lock.
class StateLock {
public:
    explicit StateLock(const std::filesystem::path& stateFile) {
        const std::filesystem::path lockFile = stateFile.parent_path() / ClipboardState::lockFileName;
        // O_NOFOLLOW refuses a symbolic link at the lock's name, O_CLOEXEC keeps the descriptor
        // out of child processes, and mode 0600 applies only when the file is created here.
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        // flock is retried only when a signal interrupts it; any other failure leaves the lock
        // unheld and the change goes on without it.
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~StateLock() {
        // Closing the descriptor releases the lock.
        if (fd_ >= 0)
            ::close(fd_);
    }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    int fd_ = -1;
};

ClipboardState readFrom(const std::filesystem::path& url) {
    std::optional<std::string> bytes = readRegularFile(url, ClipboardState::maxFileBytes);
    // A file over maxFileBytes is taken as not ours and reads as the default state, as a missing
    // or unreadable one does.
    if (!bytes || bytes->size() > ClipboardState::maxFileBytes)
        return {};
    return ClipboardState::decode(*bytes);
}

} // namespace

std::optional<std::filesystem::path> ClipboardState::fileURL() {
    std::optional<std::filesystem::path> container = platform::appGroupContainerURL(OndravellIPC::appGroupID);
    if (!container)
        return std::nullopt;
    return *container / fileName;
}

std::optional<std::string> ClipboardState::encoded() const {
    // A copy or a cut with nothing moved yet is written with just these two keys.
    nlohmann::json value{{"cut", cut}, {"changeCount", changeCount}};
    if (!moved.empty())
        value["moved"] = moved;
    return StrictJson::dump(value);
}

ClipboardState ClipboardState::decode(std::string_view bytes) {
    ClipboardState state;
    std::optional<nlohmann::json> value = StrictJson::parse(bytes);
    if (!value)
        return state;
    // Each key stands alone: one of the wrong type leaves the other as it is.
    ObjectReader reader(*value);
    state.cut = reader.optionalBool("cut").value_or(false);
    // -1 when the key is missing or not an integer.
    state.changeCount = reader.optionalInt64("changeCount").value_or(-1);
    state.moved = reader.optionalStringArray("moved").value_or(std::vector<std::string>());
    return state;
}

ClipboardState ClipboardState::read() {
    std::optional<std::filesystem::path> url = fileURL();
    return url ? readFrom(*url) : ClipboardState{};
}

void ClipboardState::write() const {
    std::optional<std::filesystem::path> url = fileURL();
    std::optional<std::string> bytes = encoded();
    if (!url || !bytes)
        return;
    StateLock lock(*url);
    writeFileAtomically(*url, *bytes);
}

void ClipboardState::pasted(std::int64_t changeCount, bool stoppedShort,
                            const std::vector<std::string>& moved) {
    std::optional<std::filesystem::path> url = fileURL();
    // A paste that stopped short before moving anything has nothing to record, so the lock is not
    // even taken.
    if (!url || (stoppedShort && moved.empty()))
        return;
    StateLock lock(*url);
    ClipboardState state = readFrom(*url);
    // Checked under the lock: a copy written meanwhile has cut false, and a newer cut has another
    // token, so either is left alone.
    if (!state.cut || state.changeCount != changeCount)
        return;
    if (!stoppedShort) {
        std::error_code ignored;
        // A full paste removes the file, so the next read gives the default state and the cut is
        // forgotten; a failed removal is ignored.
        std::filesystem::remove(*url, ignored);
        return;
    }
    // Appended as given, with no check for paths already listed.
    state.moved.insert(state.moved.end(), moved.begin(), moved.end());
    if (std::optional<std::string> bytes = state.encoded())
        writeFileAtomically(*url, *bytes);
}

} // namespace ondravell
