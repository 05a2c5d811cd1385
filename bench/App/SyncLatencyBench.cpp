// Time from a settings change on one machine to it being applied on another, through one cloud folder:
// the real folder watches and timers, two containers in one process. The goal is the 2 s push delay
// plus under 100 ms; the figure reported is the whole time.
//
// Also the CPU a push that keeps failing takes over 60 s: with a folder in the sync file's place, or,
// when ONDRAVELL_BENCH_FULL_DISK names a folder on a full file system (say a tmpfs of 16 KiB filled up,
// mounted in `unshare -m`), with that as the cloud folder. It is tried again every 30 s, so the goal is
// close to none.
//
// And the time from the user removing a sync file this machine could not read to the sync going on (its
// configuration written there again). The goal is a few seconds at most: it goes at the folder event.
//
// And a cloud folder that stops answering for 60 s (every call on it held, as on a network-backed mount
// whose network dropped) while a local change waits to be pushed and the folder's events come: the
// longest the main thread's event loop was held (goal under 50 ms), whether the sync showed the folder
// as not answering, the time the quit's part of the sync takes while the folder still does not answer
// (goal under 1 s), and how soon the change is pushed once the folder answers again.
#include "App/Services/ICloudSync.h"
#include "App/Services/SyncPayload.h"
#include "bench/BenchContainer.h"
#include "core/Support/AtomicFile.h"
#include "platform/memory/MemoryUserDefaults.h"
#include "platform/qt/QtFolderWatcher.h"
#include "platform/qt/QtOneShotTimers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/resource.h>

using namespace ondravell;

namespace {

struct Machine {
    platform::MemoryUserDefaults defaults;
    platform::QtOneShotTimers timers;
    platform::QtFolderWatcher watcher;
    ICloudSync sync;

    Machine(const std::filesystem::path& container, const std::filesystem::path& cloud,
            std::function<void()> enteringCloudFolder = nullptr)
        : sync({&defaults, &timers, &watcher, [] { return QDateTime::currentMSecsSinceEpoch() / 1000.0; },
                nullptr, container, cloud, nullptr,
                [](std::function<void()> task) {
                    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task),
                                              Qt::QueuedConnection);
                },
                std::move(enteringCloudFolder)}) {
        defaults.setBool(ICloudSync::enabledKey, true);
    }
};

// Runs the event loop, looking every millisecond, until `done` holds or 40 s passed.
void waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > 40'000)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

// The event loop, and a cloud folder beside the machines' containers.
struct CloudFolder {
    bench::BenchContainer root;
    std::filesystem::path cloud;

    CloudFolder() : cloud(root.root / "cloud") {
        static int argc = 0;
        static QCoreApplication app(argc, nullptr);
        std::filesystem::create_directories(cloud);
    }
    std::filesystem::path container(const char* name) const { return root.root / name; }
};

void BM_SyncSettingsChangeFromAToB(benchmark::State& state) {
    CloudFolder folder;
    Machine a(folder.container("a"), folder.cloud);
    Machine b(folder.container("b"), folder.cloud);
    // One after the other, as two machines that did not start in the same instant.
    a.sync.start();
    waitUntil([&] { return a.defaults.doubleForKey(ICloudSync::lastAtKey).has_value(); });
    b.sync.start();
    waitUntil([&] { return b.defaults.doubleForKey(ICloudSync::lastAtKey).has_value(); });
    ConfigBundleStore storeA(folder.container("a"));
    ConfigBundleStore storeB(folder.container("b"));

    std::int64_t size = 100;
    for (auto _ : state) {
        ConfigBundle bundle = storeA.current();
        bundle.settings.maxCopyFileSizeMB = ++size;
        QElapsedTimer clock;
        clock.start();
        storeA.apply(bundle);
        waitUntil([&] { return storeB.current().settings.maxCopyFileSizeMB == size; });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_SyncSettingsChangeFromAToB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SyncGoesOnAfterAnUnreadableFileIsRemoved(benchmark::State& state) {
    CloudFolder folder;
    Machine a(folder.container("a"), folder.cloud);
    a.sync.start();
    // The folders made at the start are a local change whose push waits its delay: let it pass.
    waitUntil([&] { return !a.sync.isPushPending(); });
    const auto file = a.sync.syncFileURL();
    for (auto _ : state) {
        // A file cut short, as a writer that died leaves it: seen, and never written over.
        std::FILE* cut = std::fopen(file.c_str(), "w");
        std::fputs(R"({"updatedAt":)", cut);
        std::fclose(cut);
        waitUntil([&] { return a.sync.failed(); });
        QElapsedTimer clock;
        clock.start();
        std::filesystem::remove(file);
        waitUntil([&] { return !a.sync.failed() && std::filesystem::exists(file); });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_SyncGoesOnAfterAnUnreadableFileIsRemoved)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_FailingPushCpuOver60s(benchmark::State& state) {
    int argc = 0;
    static QCoreApplication app(argc, nullptr);
    bench::BenchContainer root;
    const char* fullDisk = std::getenv("ONDRAVELL_BENCH_FULL_DISK");
    const std::filesystem::path cloud =
        fullDisk && *fullDisk ? std::filesystem::path(fullDisk) : root.root / "cloud";
    Machine a(root.root / "a", cloud);
    std::filesystem::create_directories(cloud / ICloudSync::syncFolderName);
    if (!fullDisk)
        std::filesystem::create_directories(a.sync.syncFileURL() / "in-the-way");
    a.sync.start();
    if (fullDisk) {
        // What room the first push left is taken.
        std::FILE* filler = std::fopen((cloud / "filler").c_str(), "w");
        static const char block[512] = {};
        while (filler && std::fwrite(block, 1, sizeof block, filler) == sizeof block &&
               std::fflush(filler) == 0)
            ;
        if (filler)
            std::fclose(filler);
    }
    ConfigBundleStore store(root.root / "a");
    for (auto _ : state) {
        ConfigBundle bundle = store.current();
        ++bundle.settings.maxCopyFileSizeMB;
        store.apply(bundle);
        const double before = cpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_s"] = cpuSeconds() - before;
        state.counters["failed"] = a.sync.failed();
        state.SetIterationTime(60);
    }
}
BENCHMARK(BM_FailingPushCpuOver60s)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// While closed, every call on the cloud folder waits.
struct FolderHold {
    std::mutex mutex;
    std::condition_variable opened;
    bool closed = false;

    void set(bool close) {
        {
            std::lock_guard lock(mutex);
            closed = close;
        }
        opened.notify_all();
    }
};

void BM_CloudFolderNotAnsweringFor60s(benchmark::State& state) {
    CloudFolder folder;
    auto hold = std::make_shared<FolderHold>();
    Machine a(folder.container("a"), folder.cloud, [hold] {
        std::unique_lock lock(hold->mutex);
        hold->opened.wait(lock, [&] { return !hold->closed; });
    });
    a.sync.start();
    waitUntil([&] { return a.defaults.doubleForKey(ICloudSync::lastAtKey).has_value(); });
    waitUntil([&] { return !a.sync.isPushPending(); });
    ConfigBundleStore store(folder.container("a"));
    const auto syncFolder = a.sync.syncFileURL().parent_path();
    for (auto _ : state) {
        hold->set(true);
        ConfigBundle bundle = store.current();
        const std::int64_t size = ++bundle.settings.maxCopyFileSizeMB;
        store.apply(bundle);
        // What another writer in the folder makes the folder watch report.
        std::filesystem::create_directories(syncFolder / "another-writer");

        // The event loop's longest gap between 1 ms ticks while the folder does not answer.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, longest = 0, longestAt = 0;
        bool notAnswering = false;
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 at = clock.elapsed();
            if (at - last > longest) {
                longest = at - last;
                longestAt = at;
            }
            last = at;
            notAnswering = notAnswering || a.sync.notAnswering();
            if (at >= 60'000)
                loop.quit();
        });
        tick.start(1);
        loop.exec();
        tick.stop();

        QElapsedTimer quit;
        quit.start();
        a.sync.pushPendingChange();
        a.sync.stop();
        const double quitMs = double(quit.nsecsElapsed()) / 1e6;

        hold->set(false);
        QElapsedTimer resumed;
        resumed.start();
        a.sync.start();
        waitUntil([&] {
            auto payload = SyncPayload::decode(readRegularFile(a.sync.syncFileURL()).value_or(""));
            return payload && payload->bundle.settings.maxCopyFileSizeMB == size && !a.sync.failed();
        });
        state.counters["longest_stall_ms"] = double(longest);
        state.counters["longest_stall_ended_at_ms"] = double(longestAt);
        state.counters["not_answering_shown"] = notAnswering;
        state.counters["quit_ms"] = quitMs;
        state.counters["pushed_after_answer_ms"] = double(resumed.nsecsElapsed()) / 1e6;
        std::filesystem::remove(syncFolder / "another-writer");
        state.SetIterationTime(60);
    }
}
BENCHMARK(BM_CloudFolderNotAnsweringFor60s)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
