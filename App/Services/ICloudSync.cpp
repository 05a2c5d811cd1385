#include "App/Services/ICloudSync.h"

#include "App/HotKeys/HotKeyManager.h"
#include "App/Services/SyncPayload.h"
#include "core/Support/AtomicFile.h"
#include "platform/UserDefaults.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace ondravell {

namespace {

ICloudSync*& sharedInstance() {
    static ICloudSync* instance = nullptr;
    return instance;
}

bool isCloudFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::exists(folder, error);
}

ConfigBundleStore storeFor(const std::optional<std::filesystem::path>& container) {
    return container ? ConfigBundleStore(*container) : ConfigBundleStore();
}

} // namespace

// Where the worker's answers go: the main thread, until the sync stops or ends. Closed on the main
// thread; posted to from the worker.
struct ICloudSync::Mailbox {
    explicit Mailbox(std::function<void(std::function<void()>)> runOnMain)
        : runOnMain_(std::move(runOnMain)) {}

    // False once closed: the task is not run.
    bool post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        if (!runOnMain_)
            return false;
        runOnMain_(std::move(task));
        return true;
    }
    void close() {
        open = false;
        std::lock_guard lock(mutex_);
        runOnMain_ = nullptr;
    }
    // Set on the main thread only; read on the worker too.
    std::atomic<bool> open = true;

private:
    std::mutex mutex_;
    std::function<void(std::function<void()>)> runOnMain_;
};

// One call on the cloud folder: its answer once the worker has it, and what handles it on the main
// thread, which happens once.
struct ICloudSync::PendingAnswer {
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<CloudAnswer> answer;
    // The answer (and the watches it holds) was handled or dropped: neither happens twice.
    bool taken = false;
    // Main thread only.
    AnswerHandler then;
};

// The folder watcher as the worker reaches it: until this instance ends, for the watches of an answer
// that was dropped. Ending a watch never waits on a file system, so it is done under the lock, and the
// end of this instance waits for it.
struct ICloudSync::WatcherLink {
    explicit WatcherLink(platform::FolderWatcher* watcher) : watcher_(watcher) {}

    void unwatch(const CloudAnswer& answer) {
        std::lock_guard lock(mutex_);
        if (watcher_)
            endWatches(*watcher_, answer);
    }
    void end() {
        std::lock_guard lock(mutex_);
        watcher_ = nullptr;
    }

private:
    std::mutex mutex_;
    platform::FolderWatcher* watcher_;
};

ICloudSync::ICloudSync(Services services)
    : services_(std::move(services)),
      store_(storeFor(services_.container)),
      mailbox_(std::make_shared<Mailbox>(services_.runOnMain)),
      watcherLink_(std::make_shared<WatcherLink>(services_.watcher)),
      announced_(state()) {}

ICloudSync::~ICloudSync() {
    stop();
    mailbox_->close();
    watcherLink_->end();
}

void ICloudSync::setUpShared(Services services) {
    if (!sharedInstance())
        sharedInstance() = new ICloudSync(std::move(services));
}

ICloudSync& ICloudSync::shared() {
    // Without set-up (a tool or test) there are no defaults: sync counts as switched off.
    if (!sharedInstance())
        sharedInstance() = new ICloudSync(Services{});
    return *sharedInstance();
}

std::filesystem::path ICloudSync::cloudDriveFolder() {
    if (const char* override = std::getenv("ONDRAVELL_CLOUD_DIR"); override && *override)
        return override;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "") / "Library/Mobile Documents/com~apple~CloudDocs";
}

bool ICloudSync::isAvailable() {
    return isCloudFolder(cloudDriveFolder());
}

void ICloudSync::lookForCloudFolder() {
    runStep(StepKind::look, [this](Done done) {
        ask(lookAt(cloudFolder()), [this, done](const CloudAnswer& found) {
            cloudFolderAvailable_ = found.present;
            announceState();
            done();
        });
    });
}

ICloudSync::CloudCall ICloudSync::lookAt(std::filesystem::path folder) {
    return [folder = std::move(folder)] {
        CloudAnswer found;
        found.present = isCloudFolder(folder);
        return found;
    };
}

std::filesystem::path ICloudSync::cloudFolder() const {
    return services_.cloudFolder.value_or(cloudDriveFolder());
}

std::filesystem::path ICloudSync::syncFileURL() const {
    return cloudFolder() / syncFolderName / syncFileName;
}

bool ICloudSync::enabled() const {
    return services_.defaults && services_.defaults->boolForKey(enabledKey).value_or(false);
}

void ICloudSync::start() {
    if (!enabled())
        return;
    // Watched at once, before the first push writes the sync file: an edit made right after the start,
    // or right after that write (which saves the defaults too and can take a while), is seen.
    watchLocal();
    runStep(StepKind::start, [this](Done done) {
        ask(lookAt(cloudFolder()), [this, done](const CloudAnswer& found) {
            {
                AnnounceAtEnd announce{*this};
                cloudFolderAvailable_ = found.present;
                if (!found.present || !enabled()) {
                    if (!started_)
                        stopWatchingLocal();
                    return done();
                }
                started_ = true;
            }
            pullThen([this, done] { pushThen([this, done] { watchRemote(done); }); });
        });
    });
}

void ICloudSync::runStep(StepKind kind, Step step) {
    for (const auto& waiting : steps_)
        if (waiting.first == kind)
            return;
    steps_.emplace_back(kind, std::move(step));
    runSteps();
}

void ICloudSync::runSteps() {
    // A step that finishes at once calls back into here: the loop below goes on with the next.
    if (runningSteps_)
        return;
    runningSteps_ = true;
    while (!stepRunning_ && !steps_.empty()) {
        Step step = std::move(steps_.front().second);
        steps_.pop_front();
        stepRunning_ = true;
        step([this, generation = generation_] {
            if (generation != generation_)
                return;
            stepRunning_ = false;
            runSteps();
        });
    }
    runningSteps_ = false;
}

void ICloudSync::ask(CloudCall call, AnswerHandler then) {
    if (!services_.runOnMain) {
        if (services_.enteringCloudFolder)
            services_.enteringCloudFolder();
        then(call());
        return;
    }
    auto pending = std::make_shared<PendingAnswer>();
    pending->then = std::move(then);
    awaited_ = pending;
    if (services_.timers && !answerDeadline_)
        answerDeadline_ = services_.timers->schedule(answerLimit, [this] {
            answerDeadline_.reset();
            notAnswering_ = true;
            announceState();
        });
    // The worker holds only what it owns: it may come back after this instance ended.
    worker_.run([call = std::move(call), gate = services_.enteringCloudFolder, pending, mailbox = mailbox_,
                 link = watcherLink_, this] {
        if (gate)
            gate();
        CloudAnswer answer = call();
        {
            std::lock_guard lock(pending->mutex);
            pending->answer = std::move(answer);
        }
        pending->arrived.notify_all();
        // `this` is used on the main thread only, and only while the mailbox is open there.
        const bool posted = mailbox->post([this, pending, mailbox, link] {
            if (mailbox->open)
                deliver(pending);
            else
                dropWatches(link, pending);
        });
        if (!posted)
            dropWatches(link, pending);
    });
}

void ICloudSync::deliver(const std::shared_ptr<PendingAnswer>& pending) {
    std::optional<CloudAnswer> answer;
    {
        std::lock_guard lock(pending->mutex);
        if (pending->taken)
            return;
        pending->taken = true;
        answer = std::move(pending->answer);
    }
    if (awaited_ == pending)
        awaited_.reset();
    if (answerDeadline_ && services_.timers)
        services_.timers->cancel(*answerDeadline_);
    answerDeadline_.reset();
    if (notAnswering_) {
        notAnswering_ = false;
        announceState();
    }
    AnswerHandler then = std::move(pending->then);
    then(*answer);
}

void ICloudSync::dropWatches(const std::shared_ptr<WatcherLink>& link,
                             const std::shared_ptr<PendingAnswer>& pending) {
    std::optional<CloudAnswer> answer;
    {
        std::lock_guard lock(pending->mutex);
        if (pending->taken)
            return;
        pending->taken = true;
        answer = std::move(pending->answer);
    }
    if (answer)
        link->unwatch(*answer);
}

void ICloudSync::endWatches(platform::FolderWatcher& watcher, const CloudAnswer& answer) {
    for (const auto& token : {answer.folderWatch, answer.fileWatch})
        if (token)
            watcher.unwatch(*token);
}

// A watch looks its path up, which waits as long as the cloud folder does not answer: the watches on it
// are made by the calls on the worker. None is made once the sync stopped, and the events of one made
// while it stopped do nothing (its answer, dropped, ends it).
ICloudSync::CloudWatch ICloudSync::cloudWatch() {
    return [watcher = services_.watcher, mailbox = mailbox_,
            this](const std::filesystem::path& path) -> std::optional<platform::FolderWatcher::Token> {
        if (!watcher || !mailbox->open)
            return std::nullopt;
        // Runs on the watcher's thread, the main one, where the mailbox closes.
        return watcher->watch(path, [mailbox, this] {
            if (mailbox->open)
                remoteChanged();
        });
    };
}

void ICloudSync::waitForAnswers(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (auto pending = awaited_) {
        std::unique_lock lock(pending->mutex);
        if (!pending->arrived.wait_until(lock, until, [&] { return pending->answer.has_value(); }))
            return;
        lock.unlock();
        deliver(pending);
    }
}

void ICloudSync::stop() {
    AnnounceAtEnd announce{*this};
    // What waits for the cloud folder is dropped, and the answer of a call under way with it; later
    // calls queue behind that one on the worker.
    steps_.clear();
    stepRunning_ = false;
    ++generation_;
    awaited_.reset();
    notAnswering_ = false;
    mailbox_->close();
    mailbox_ = std::make_shared<Mailbox>(services_.runOnMain);
    stopWatchingLocal();
    if (services_.watcher)
        for (auto* token : {&remoteWatcher_, &syncFileWatcher_})
            if (*token)
                services_.watcher->unwatch(**token);
    started_ = false;
    remoteWatcher_.reset();
    syncFileWatcher_.reset();
    for (auto* timer : {&retry_, &answerDeadline_}) {
        if (*timer && services_.timers)
            services_.timers->cancel(**timer);
        timer->reset();
    }
}

void ICloudSync::stopWatchingLocal() {
    if (services_.watcher)
        for (auto token : localWatchers_)
            services_.watcher->unwatch(token);
    localWatchers_.clear();
    if (pushDebounce_ && services_.timers)
        services_.timers->cancel(*pushDebounce_);
    pushDebounce_.reset();
}

void ICloudSync::pushPendingChange() {
    // An edit whose watch event has not come yet when the quit begins has no push waiting, but it
    // differs from what was last written.
    if (!pushDebounce_ && !pushFailed_ && !(started_ && currentHash() != lastAppliedHash_))
        return;
    if (pushDebounce_ && services_.timers)
        services_.timers->cancel(*pushDebounce_);
    pushDebounce_.reset();
    push();
    // The event loop no longer runs at quit.
    if (services_.runOnMain)
        waitForAnswers(quitWait);
}

ICloudSync::State ICloudSync::state() const {
    return {failed(), syncFileUnreadable_, notAnswering_, available(),
            services_.defaults ? services_.defaults->doubleForKey(lastAtKey) : std::nullopt};
}

ICloudSync::ObserverToken ICloudSync::observe(std::function<void()> onChange) {
    observers_.emplace(nextObserver_, std::move(onChange));
    return nextObserver_++;
}

void ICloudSync::unobserve(ObserverToken token) {
    observers_.erase(token);
}

void ICloudSync::announceState() {
    State now = state();
    if (now == announced_)
        return;
    announced_ = now;
    // An observer may stop observing: look each one up again.
    std::vector<ObserverToken> tokens;
    for (const auto& entry : observers_)
        tokens.push_back(entry.first);
    for (ObserverToken token : tokens)
        if (auto it = observers_.find(token); it != observers_.end())
            it->second();
}

std::optional<std::string> ICloudSync::currentHash() const {
    return store_.current().hash();
}

std::optional<double> ICloudSync::unpushedChangeAt() const {
    if (!services_.defaults)
        return std::nullopt;
    if (auto at = services_.defaults->doubleForKey(unpushedAtKey); at && *at > 0)
        return at;
    // Changes made while nothing watched (sync switched off, or on a machine that never synced) show
    // only in the files' times.
    auto changed = store_.lastChange();
    auto synced = services_.defaults->doubleForKey(lastAtKey);
    if (changed && (!synced || *changed > *synced))
        return changed;
    return std::nullopt;
}

bool ICloudSync::hasUnpushedChange() const {
    auto at = services_.defaults ? services_.defaults->doubleForKey(unpushedAtKey) : std::nullopt;
    return at && *at > 0;
}

void ICloudSync::setSynced(double at) {
    services_.defaults->setDouble(lastAtKey, at);
    services_.defaults->setDouble(unpushedAtKey, 0);
}

void ICloudSync::retryLater() {
    if (!(retry_ && retryAfterFailure_))
        scheduleRetry(true);
}

void ICloudSync::keepLooking() {
    if (started_ && !retry_)
        scheduleRetry(false);
}

void ICloudSync::scheduleRetry(bool afterFailure) {
    if (!services_.timers)
        return;
    if (retry_)
        services_.timers->cancel(*retry_);
    retryAfterFailure_ = afterFailure;
    retry_ = services_.timers->schedule(retryDelay, [this] {
        retry_.reset();
        // A pull compares the file with what was last applied or written, and applies it when it
        // differs: what a missed folder event would have done. While the folder does not answer, the
        // next look is scheduled only once this one came back.
        runStep(StepKind::tick, [this](Done done) {
            pullThen([this, done] {
                pushThen([this, done] {
                    keepLooking();
                    done();
                });
            });
        });
    });
}

void ICloudSync::syncFileCannotBeRead() {
    remoteUnapplied_ = true;
    const double now = services_.now ? services_.now() : 0;
    if (!unreadableSince_)
        unreadableSince_ = now;
    else if (now - *unreadableSince_ >= std::chrono::duration<double>(retryDelay).count())
        syncFileUnreadable_ = true;
    retryLater();
}

void ICloudSync::pullIfNewer() {
    runStep(StepKind::pull, [this](Done done) { pullThen(done); });
}

void ICloudSync::pullThen(Done next) {
    if (!enabled())
        return next();
    ask(
        [file = syncFileURL()] {
            CloudAnswer found;
            FileIdentity identity;
            found.bytes = readRegularFile(file, ConfigBundle::maxFileBytes, &identity);
            if (found.bytes) {
                found.identity = identity;
                found.present = found.regularFile = true;
            } else {
                found.identity = FileIdentity::of(file);
                std::error_code error;
                found.present = std::filesystem::exists(file, error) || error;
            }
            return found;
        },
        [this, next](const CloudAnswer& found) {
            applyFound(found);
            next();
        });
}

void ICloudSync::applyFound(const CloudAnswer& found) {
    AnnounceAtEnd announce{*this};
    const std::optional<std::string>& bytes = found.bytes;
    seenSyncFile_ = found.identity;
    // A push that something other than a file at the sync file's place made fail goes as soon as that
    // is gone, not at its retry.
    if (pushBlocked_ && !found.present)
        pushBlocked_ = pushFailed_ = false;
    // A file that another machine is still writing does not decode; its last write brings another event.
    // Until then, or when it is no file of ours at all (or cannot be read), it is not written over. One
    // that stays so past a retry is reported, and still looked at on every retry.
    auto payload = bytes ? SyncPayload::decode(*bytes) : std::nullopt;
    if (!payload && found.present) {
        syncFileCannotBeRead();
        return;
    }
    // Once what could not be read is removed, this configuration goes to the file again.
    if (unreadableSince_ && !bytes)
        lastAppliedHash_.reset();
    remoteUnapplied_ = syncFileUnreadable_ = false;
    unreadableSince_.reset();
    if (!payload)
        return;
    auto remoteHash = payload->bundle.hash();
    if (!remoteHash || remoteHash == lastRemoteHash_ || remoteHash == lastAppliedHash_)
        return;
    if (currentHash() == remoteHash) {
        lastAppliedHash_ = lastRemoteHash_ = remoteHash;
        return;
    }
    // The newer side wins: a local change the file does not hold yet and that came after it is pushed.
    auto localAt = unpushedChangeAt();
    if (localAt && *localAt > payload->updatedAt + SyncPayload::referenceDateOffset) {
        lastRemoteHash_ = remoteHash;
        return;
    }
    if (!store_.apply(payload->bundle).complete) {
        // Nothing was changed here; what stands here is not a change to push over the file.
        remoteUnapplied_ = true;
        lastAppliedHash_ = currentHash();
        retryLater();
        return;
    }
    lastRemoteHash_ = remoteHash;
    // The configuration as it now stands can differ from the file's (icons no template names are not
    // part of it): remember that, or the writes just made would be pushed back as a change of ours.
    lastAppliedHash_ = currentHash();
    setSynced(services_.now ? services_.now() : 0);
    HotKeyManager::shared().reload();
    if (services_.toast)
        services_.toast("已从云盘同步配置", "icloud.and.arrow.down");
}

void ICloudSync::push() {
    runStep(StepKind::push, [this](Done done) { pushThen(done); });
}

void ICloudSync::pushThen(Done next) {
    if (!enabled())
        return next();
    AnnounceAtEnd announce{*this};
    ConfigBundle bundle = store_.current();
    auto hash = bundle.hash();
    if (!hash)
        return next();
    if (hash == lastAppliedHash_) {
        // Changed and changed back: nothing is left to push.
        pushFailed_ = pushBlocked_ = false;
        if (!remoteUnapplied_ && hasUnpushedChange())
            services_.defaults->setDouble(unpushedAtKey, 0);
        return next();
    }
    double now = services_.now ? services_.now() : 0;
    // Until it is pushed, the change is remembered, so that neither a restart nor an older sync file
    // takes it away.
    if (!hasUnpushedChange())
        services_.defaults->setDouble(unpushedAtKey, unpushedChangeAt().value_or(now));
    if (remoteUnapplied_) {
        retryLater();
        return next();
    }
    auto bytes = SyncPayload{now - SyncPayload::referenceDateOffset, std::move(bundle)}.encode();
    if (!bytes)
        return next();
    ask(
        [file = syncFileURL(), bytes = std::move(*bytes), write = services_.writeSyncFile] {
            CloudAnswer result;
            std::error_code error;
            std::filesystem::create_directories(file.parent_path(), error);
            FileIdentity written;
            result.written =
                write ? write(file, bytes, &written) : writeFileAtomically(file, bytes, true, &written);
            if (result.written) {
                result.identity = written;
            } else {
                const std::filesystem::file_status status = std::filesystem::status(file, error);
                result.present = std::filesystem::exists(status);
                result.regularFile = std::filesystem::is_regular_file(status);
            }
            return result;
        },
        [this, next, pushedHash = *hash, now](const CloudAnswer& result) {
            pushed(result, pushedHash, now);
            next();
        });
}

void ICloudSync::pushed(const CloudAnswer& result, const std::string& hash, double now) {
    AnnounceAtEnd announce{*this};
    // Only a write that happened counts as synced: a failed one is tried again.
    pushFailed_ = !result.written;
    if (pushFailed_) {
        pushBlocked_ = result.present && !result.regularFile;
        retryLater();
        return;
    }
    pushBlocked_ = false;
    // The file we wrote, not whatever has the name by now: another machine's file renamed over ours
    // a moment later must count as a change.
    seenSyncFile_ = result.identity;
    lastAppliedHash_ = lastRemoteHash_ = hash;
    if (retry_ && retryAfterFailure_ && services_.timers) {
        services_.timers->cancel(*retry_);
        retry_.reset();
    }
    keepLooking();
    setSynced(now);
}

void ICloudSync::watchLocal() {
    if (!localWatchers_.empty() || !services_.watcher)
        return;
    // The settings, the template list and the icons are replaced by rename in these folders.
    for (const std::filesystem::path& folder : store_.watchedFolders()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (auto token = services_.watcher->watch(folder, [this] { localChanged(); }))
            localWatchers_.push_back(*token);
    }
}

void ICloudSync::localChanged() {
    if (!services_.timers)
        return;
    // The moment of the change, kept until a push writes it: a quit or a failed write does not lose it.
    if (enabled() && services_.now && currentHash() != lastAppliedHash_)
        services_.defaults->setDouble(unpushedAtKey, services_.now());
    if (pushDebounce_)
        services_.timers->cancel(*pushDebounce_);
    pushDebounce_ = services_.timers->schedule(pushDelay, [this] {
        pushDebounce_.reset();
        push();
    });
}

void ICloudSync::watchRemote(Done next) {
    if (remoteWatcher_ || !services_.watcher) {
        keepLooking();
        return next();
    }
    ask(
        [file = syncFileURL(), watch = cloudWatch()] {
            CloudAnswer found;
            std::error_code error;
            std::filesystem::create_directories(file.parent_path(), error);
            // Watched before it is looked at: what changes after the look is reported.
            found.folderWatch = watch(file.parent_path());
            found.regularFile = std::filesystem::is_regular_file(file, error);
            if (found.folderWatch && found.regularFile)
                found.fileWatch = watch(file);
            return found;
        },
        [this, next](const CloudAnswer& found) {
            if (started_ && !remoteWatcher_) {
                remoteWatcher_ = found.folderWatch;
                watchSyncFile(found.fileWatch);
            } else {
                endWatches(*services_.watcher, found);
            }
            keepLooking();
            next();
        });
}

// A cloud client may rewrite the file in place, which changes no entry of the folder. The system ends
// a file's watch when the file is removed or replaced, so the watch is made again at every change of
// the folder, on whatever file then has the name: `token`, made by the call that looked. The old watch
// ends after the new one began, which can be on the same file.
void ICloudSync::watchSyncFile(std::optional<platform::FolderWatcher::Token> token) {
    if (syncFileWatcher_)
        services_.watcher->unwatch(*syncFileWatcher_);
    syncFileWatcher_.reset();
    if (remoteWatcher_)
        syncFileWatcher_ = token;
    else if (token)
        services_.watcher->unwatch(*token);
}

void ICloudSync::remoteChanged() {
    // Our own writes, failed or not, make and remove temporaries in the folder: the sync file is then
    // as it was, and nothing changed on the other side. Something at its place that could not be read
    // is looked at again at every event: a folder there has no identity, and its removal none either.
    runStep(StepKind::remoteChange, [this](Done done) {
        ask(
            [file = syncFileURL(), watch = cloudWatch()] {
                CloudAnswer found;
                std::error_code error;
                found.regularFile = std::filesystem::is_regular_file(file, error);
                if (found.regularFile)
                    found.fileWatch = watch(file);
                // After the watch began: a write that comes later is reported.
                found.identity = FileIdentity::of(file);
                return found;
            },
            [this, done](const CloudAnswer& found) {
                watchSyncFile(found.fileWatch);
                if (found.identity == seenSyncFile_ && !unreadableSince_)
                    return done();
                // What the file could not take goes now: a change newer than the file, or the whole
                // configuration once a file that could not be read is mended or removed. Not while its
                // delay still runs, and not after a push that failed, which waits for its retry: a push
                // answered by the events of its own attempt would spin.
                pullThen([this, done] {
                    if (!pushDebounce_ && !pushFailed_)
                        pushThen(done);
                    else
                        done();
                });
            });
    });
}

} // namespace ondravell
