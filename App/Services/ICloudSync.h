#pragma once

#include "App/Services/ConfigBundleStore.h"
#include "App/Services/SerialWorker.h"
#include "core/Support/FileIdentity.h"
#include "platform/FolderWatcher.h"
#include "platform/OneShotTimers.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ondravell {

namespace platform {
class UserDefaults;
}

// Keeps the whole configuration in one file of the user's cloud-drive folder, so that the user's
// machines share it: local changes are written there 2 s after the last one, and a changed file is
// applied at once. The cloud client moves the file between machines. Used on the main thread only; every
// call on the cloud folder (a mount that can stop answering), the making of its watches too, runs on a
// worker thread of its own, one at a time and in order, and its answer comes back to the main thread.
class ICloudSync {
public:
    static constexpr const char* enabledKey = "iCloudSyncEnabled";
    // Seconds since 1970 of the last push that wrote the file or pull that applied it.
    static constexpr const char* lastAtKey = "iCloudSyncLastAt";
    // Seconds since 1970 of the latest local change not yet written to the sync file; 0 (or absent)
    // when the file holds every change. Kept across runs, so a change whose push failed is not lost to the
    // next start's pull.
    static constexpr const char* unpushedAtKey = "iCloudSyncUnpushedAt";
    static constexpr const char* syncFolderName = "Ondravell";
    static constexpr const char* syncFileName = "Ondravell-sync.json";
    static constexpr std::chrono::milliseconds pushDelay{2000};
    // After a failed push (or a sync file this machine cannot read), how long until it is tried again.
    // A failed push is tried again by this timer only, never by the folder events its own attempt makes.
    // While sync runs without a failure the same timer looks at the sync file at this interval, so that a
    // change whose folder event was missed is still applied.
    static constexpr std::chrono::milliseconds retryDelay{30000};
    // A call on the cloud folder that has not come back after this long shows as a failed sync; sync
    // goes on once it comes back.
    static constexpr std::chrono::milliseconds answerLimit{5000};
    // At quit, how long the last push may take before the program ends without it (the change stays
    // marked as not pushed, and goes at the next start).
    static constexpr std::chrono::milliseconds quitWait{300};

    struct Services {
        platform::UserDefaults* defaults = nullptr;
        platform::OneShotTimers* timers = nullptr;
        platform::FolderWatcher* watcher = nullptr;
        // Seconds since 1970.
        std::function<double()> now;
        std::function<void(const std::string& message, const std::string& symbol)> toast;
        // Where the configuration lives; nullopt: the shared container.
        std::optional<std::filesystem::path> container;
        // The cloud-drive folder; nullopt: `cloudDriveFolder()`.
        std::optional<std::filesystem::path> cloudFolder;
        // Writes the sync file as `writeFileAtomically` does, which it is when empty; `written` receives
        // the identity of the file written. Lets a test put another machine's write right behind ours.
        std::function<bool(const std::filesystem::path& file, std::string_view bytes, FileIdentity* written)>
            writeSyncFile;
        // Hands a task to the main thread's event loop; callable from any thread. Without it the calls
        // on the cloud folder run on the caller's thread, each before the call that made it returns.
        std::function<void(std::function<void()>)> runOnMain = {};
        // Runs before each call on the cloud folder, on the thread that makes it: lets a test hold the
        // folder as a mount that stops answering does.
        std::function<void()> enteringCloudFolder = {};
    };

    // What the settings page shows of the sync.
    struct State {
        bool failed = false;
        bool syncFileUnreadable = false;
        // A call on the cloud folder has not come back within `answerLimit`.
        bool notAnswering = false;
        bool cloudFolderAvailable = false;
        // "iCloudSyncLastAt".
        std::optional<double> lastAt;
        bool operator==(const State&) const = default;
    };
    using ObserverToken = std::uint64_t;

    explicit ICloudSync(Services services);
    ~ICloudSync();
    ICloudSync(const ICloudSync&) = delete;
    ICloudSync& operator=(const ICloudSync&) = delete;

    // The application's one instance. `setUpShared` runs once in the composition root, before `shared`.
    static void setUpShared(Services services);
    static ICloudSync& shared();

    // "$HOME/Library/Mobile Documents/com~apple~CloudDocs", where a user links the folder their cloud
    // client syncs; the environment variable ONDRAVELL_CLOUD_DIR names another.
    static std::filesystem::path cloudDriveFolder();
    // The cloud-drive folder exists. Asks the file system on the calling thread, which waits as long as
    // the folder does not answer: never on the main thread.
    static bool isAvailable();
    // The cloud-drive folder this instance syncs through.
    std::filesystem::path cloudFolder() const;
    // The cloud folder existed at the last look (`start` and `lookForCloudFolder` look), or it is there
    // but does not answer.
    bool available() const { return cloudFolderAvailable_ || notAnswering_; }
    // Looks whether the cloud folder exists; observers hear of a change.
    void lookForCloudFolder();

    // With sync switched on and the cloud folder present: pull, push, then watch both sides.
    void start();
    // Stops watching and drops a pending push and retry, and what waits for the cloud folder. A call on
    // the folder under way is not waited for; its answer is dropped.
    void stop();
    // At quit: a push still waiting for its delay (or its retry) runs now, as does one for a change not
    // seen yet, so the last change is not lost. Waits `quitWait` at most for the cloud folder.
    void pushPendingChange();

    // Applies the sync file when its configuration differs from ours and is the newer one: a local
    // change not yet pushed that is newer than the file's `updatedAt` wins over it.
    void pullIfNewer();
    void push();

    std::filesystem::path syncFileURL() const;
    bool isPushPending() const { return pushDebounce_.has_value(); }
    // The last push could not write the sync file, or the file there could not be applied; a retry is
    // scheduled.
    bool failed() const { return pushFailed_ || remoteUnapplied_ || notAnswering_; }
    // A call on the cloud folder has not come back within `answerLimit`: shown in place of other failures.
    bool notAnswering() const { return notAnswering_; }
    // Something is at the sync file's place that cannot be read as a sync file, and it was still so at a
    // look at least `retryDelay` after the first: not a write in progress, but a file that stays as it
    // is until someone mends or removes it. Nothing is written over it.
    bool syncFileUnreadable() const { return syncFileUnreadable_; }
    State state() const;

    // `onChange` runs (on the main thread) after every step that changed `state()`: a failure, a
    // recovery, a push that wrote or a pull that applied the file.
    ObserverToken observe(std::function<void()> onChange);
    void unobserve(ObserverToken token);

private:
    // What a call on the cloud folder found.
    struct CloudAnswer {
        // The sync file's bytes, when it is a regular file that could be read.
        std::optional<std::string> bytes;
        // Of the file read, or of whatever has the name.
        std::optional<FileIdentity> identity;
        // Something is at the path (or it could not be told).
        bool present = false;
        bool regularFile = false;
        bool written = false;
        // Watches made with the call, on the cloud folder and on the sync file. Whoever takes the answer
        // owns them.
        std::optional<platform::FolderWatcher::Token> folderWatch;
        std::optional<platform::FolderWatcher::Token> fileWatch;
    };
    using CloudCall = std::function<CloudAnswer()>;
    // Whether the cloud folder is there, asked on the worker.
    static CloudCall lookAt(std::filesystem::path folder);
    // Watches a path of the cloud folder from the worker; its events start `remoteChanged`.
    using CloudWatch =
        std::function<std::optional<platform::FolderWatcher::Token>(const std::filesystem::path&)>;
    using AnswerHandler = std::function<void(const CloudAnswer&)>;
    struct Mailbox;
    struct WatcherLink;
    struct PendingAnswer;
    using Done = std::function<void()>;
    // A piece of work that may ask the cloud folder and calls its `Done` once its answers are handled.
    using Step = std::function<void(Done)>;
    enum class StepKind { start, look, pull, push, remoteChange, tick };

    // Steps run one at a time, in the order queued; a step queued while one of its kind still waits is
    // that one.
    void runStep(StepKind kind, Step step);
    void runSteps();
    // Runs `call` on the worker; `then` runs on the main thread with its answer.
    void ask(CloudCall call, AnswerHandler then);
    void deliver(const std::shared_ptr<PendingAnswer>& pending);
    // Ends the watches of an answer nobody took: the sync stopped while the call ran.
    static void dropWatches(const std::shared_ptr<WatcherLink>& link,
                            const std::shared_ptr<PendingAnswer>& pending);
    static void endWatches(platform::FolderWatcher& watcher, const CloudAnswer& answer);
    CloudWatch cloudWatch();
    // Handles answers that came in meanwhile, for up to `limit`, while the event loop does not run.
    void waitForAnswers(std::chrono::milliseconds limit);
    void pullThen(Done next);
    void applyFound(const CloudAnswer& found);
    void pushThen(Done next);
    void pushed(const CloudAnswer& result, const std::string& hash, double now);
    bool enabled() const;
    void watchLocal();
    // Ends the local watches and drops a push waiting for its delay.
    void stopWatchingLocal();
    void watchRemote(Done next);
    void watchSyncFile(std::optional<platform::FolderWatcher::Token> token);
    void localChanged();
    void remoteChanged();
    // A failure: the next try comes `retryDelay` from now (one already due for a failure stays).
    void retryLater();
    // While started and nothing failed: the next look at the sync file, `retryDelay` from now.
    void keepLooking();
    void scheduleRetry(bool afterFailure);
    // Tells the observers when the state differs from what they were last told.
    void announceState();
    // Announces the state when the step that made it ends, whichever way it returns.
    struct AnnounceAtEnd {
        ICloudSync& sync;
        ~AnnounceAtEnd() { sync.announceState(); }
    };
    void syncFileCannotBeRead();
    std::optional<std::string> currentHash() const;
    // When the configuration last changed here without reaching the sync file; nullopt when it did.
    std::optional<double> unpushedChangeAt() const;
    bool hasUnpushedChange() const;
    void setSynced(double at);

    Services services_;
    ConfigBundleStore store_;
    std::vector<platform::FolderWatcher::Token> localWatchers_;
    std::optional<platform::FolderWatcher::Token> remoteWatcher_;
    std::optional<platform::FolderWatcher::Token> syncFileWatcher_;
    std::optional<platform::OneShotTimers::Token> pushDebounce_;
    std::optional<platform::OneShotTimers::Token> retry_;
    // `retry_` was scheduled by a failure (else it is the regular look at the sync file).
    bool retryAfterFailure_ = false;
    // Between `start` (with sync on and the folder there) and `stop`.
    bool started_ = false;
    bool pushFailed_ = false;
    // The sync file holds a configuration this machine could not apply, or cannot be read: it is never
    // written over.
    bool remoteUnapplied_ = false;
    // Since when (seconds since 1970) the sync file could not be read, while it cannot.
    std::optional<double> unreadableSince_;
    bool syncFileUnreadable_ = false;
    // The sync file as the last pull found it or the last push left it (nullopt: no regular file). A
    // folder event that finds it so is no change of the file: the temporaries of our own writes, say.
    std::optional<FileIdentity> seenSyncFile_;
    // The local configuration as last written to the sync file or as it stood after applying it; and
    // the sync file's bundle last written or applied. Neither is pushed or applied again.
    std::optional<std::string> lastAppliedHash_;
    std::optional<std::string> lastRemoteHash_;
    // Set when a push failed because something other than a file stood at the sync file's place: its
    // removal lets sync go on at once.
    bool pushBlocked_ = false;
    bool cloudFolderAvailable_ = false;
    bool notAnswering_ = false;
    std::optional<platform::OneShotTimers::Token> answerDeadline_;
    std::deque<std::pair<StepKind, Step>> steps_;
    bool stepRunning_ = false;
    bool runningSteps_ = false;
    // Counts `stop` calls: a step under way at one never finishes into the steps after it.
    std::uint64_t generation_ = 0;
    std::shared_ptr<PendingAnswer> awaited_;
    std::shared_ptr<Mailbox> mailbox_;
    std::shared_ptr<WatcherLink> watcherLink_;
    std::map<ObserverToken, std::function<void()>> observers_;
    ObserverToken nextObserver_ = 1;
    State announced_;
    // Last, so that it ends first: a call stuck on the cloud folder is let go.
    SerialWorker worker_;
};

} // namespace ondravell
