/*
 * Checks that a folder watcher reports changes to a folder or a single file when its watches are
 * made from another thread. Each row picks the watched path and a way to change it: creating a
 * file, writing it in place, or replacing it by rename. For each row, two watches on one path are
 * registered from a spawned thread, the first is ended, the change is made, and the event loop
 * runs until the kept watch quits it or a ten-second timer does.
 */
#include "platform/qt/QtFolderWatcher.h"

#include "tests/core/FileOps/TemporaryFolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using ondravell::platform::FolderWatcher;
using ondravell::platform::QtFolderWatcher;
using ondravell::testing::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const char* text) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text, out);
    std::fclose(out);
}

// Writes a sibling ".new" and renames it over the file, so the path ends up naming a different
// file rather than one rewritten in place.
void replaceByRename(const fs::path& file) {
    const fs::path temporary = file.parent_path() / ".new";
    write(temporary, "new");
    fs::rename(temporary, file);
}

struct Row {
    const char* name;
    // The watched path, in the folder `fs::path` names.
    std::function<fs::path(const fs::path&)> watched;
    std::function<void(const fs::path&)> change;
};

} // namespace

// Two watches on one path share the system's watch: the one that stays still hears of changes, on the
// watcher's thread, though both were made on another thread; the one ended hears nothing.
TEST(QtFolderWatcher, AWatchMadeOnAnotherThreadReportsChangesUntilItEnds) {
    // Static, because QCoreApplication keeps referring to argc for its whole life.
    static int argc = 0;
    static QCoreApplication app(argc, nullptr);
    const Row rows[] = {
        {"a file created in a folder", [](const fs::path& folder) { return folder; },
         [](const fs::path& folder) { write(folder / "file", "new"); }},
        {"a file replaced by rename in a folder", [](const fs::path& folder) { return folder; },
         [](const fs::path& folder) { replaceByRename(folder / "file"); }},
        {"a file written in place", [](const fs::path& folder) { return folder / "file"; },
         [](const fs::path& folder) { write(folder / "file", "new"); }},
        {"a file replaced by rename", [](const fs::path& folder) { return folder / "file"; },
         [](const fs::path& folder) { replaceByRename(folder / "file"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        write(folder / "file", "old");
        QtFolderWatcher watcher;
        QEventLoop loop;
        int ended = 0;
        int kept = 0;
        bool keptOnThisThread = false;
        const auto here = std::this_thread::get_id();
        std::optional<FolderWatcher::Token> first;
        std::optional<FolderWatcher::Token> second;
        // Joined at once, so both tokens are set, and the lambdas' references are still valid,
        // when they are checked below.
        std::thread([&] {
            first = watcher.watch(row.watched(folder.path), [&] { ++ended; });
            second = watcher.watch(row.watched(folder.path), [&] {
                ++kept;
                // Set on every report; loop.exec() runs on the test thread, so this checks that
                // reports come back there.
                keptOnThisThread = std::this_thread::get_id() == here;
                loop.quit();
            });
        }).join();
        ASSERT_TRUE(first && second);
        // Ended before the change, so a report through the first watch would make `ended` nonzero,
        // while the second watch still shares the same path.
        watcher.unwatch(*first);
        row.change(folder.path);
        // Bounds a watch that never reports, which would otherwise hold the test.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_GT(kept, 0);
        EXPECT_TRUE(keptOnThisThread);
        EXPECT_EQ(ended, 0);
        watcher.unwatch(*second);
    }
}
