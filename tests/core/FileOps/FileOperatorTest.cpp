/*
 * Checks pasting files and folders into a destination by copy or move, and undoing the operations
 * such pastes and other actions record. The local paste helper calls FileOperator::paste with a
 * fixed time and the id "OP-1" and keeps every progress call as a (done, total) pair next to the
 * PasteOutcome, which carries the recorded FileOperation, the succeeded and failed counts, the
 * rollback flag and the stop flag. Undo runs against platform::MemoryTrash, which records what it
 * was asked to trash, leaves the files in place, and can be told to refuse chosen paths or call
 * them unsupported. Tests on the AcrossFileSystems fixture use its memory and disk folders to
 * cover moves between two file systems.
 */
#include "core/FileOps/FileOperator.h"

#include "platform/memory/MemoryTrash.h"
#include "tests/core/FileOps/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ondravell;
using ondravell::testing::readText;
using ondravell::testing::TemporaryFolder;
using ondravell::testing::writeText;
namespace fs = std::filesystem;
using FileOperatorPasteAcrossFileSystems = ondravell::testing::AcrossFileSystems;
using FileOperatorUndoAcrossFileSystems = ondravell::testing::AcrossFileSystems;
using Calls = std::vector<std::pair<std::size_t, std::size_t>>;

namespace {

// A fixed time lets recorded operations be compared with literal FileOperation values.
const auto fixedNow = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));

struct PasteRun {
    PasteOutcome outcome;
    Calls progress;
};

// The progress lambda captures run by reference, so by the time run is returned it holds every
// call paste made.
PasteRun paste(const std::vector<fs::path>& sources, const fs::path& destination, bool move) {
    PasteRun run;
    run.outcome = FileOperator::paste(
        sources, destination, move, fixedNow, "OP-1",
        [&](std::size_t done, std::size_t total) { run.progress.emplace_back(done, total); });
    return run;
}

// Undo with a trash that takes everything and leaves the files where they are.
bool undo(const FileOperation& operation) {
    platform::MemoryTrash trash;
    // Only UndoResult::undone counts as success; incomplete, trashUnsupported and any other result
    // all give false.
    return FileOperator::undo(operation, trash) == UndoResult::undone;
}

FileOperation operationOf(FileOperation::Kind kind, std::vector<FileOperationItem> items) {
    // Builds an operation record directly, without a paste, so undo can be checked for kinds such
    // as newFile, symlink or delete_ that pasting never records.
    return FileOperation{"OP-2", kind, fixedNow, std::move(items), false};
}

// Three files a.txt, b.txt, c.txt in `folder`.
std::vector<fs::path> threeFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        // Each file holds its own name as content, so readText later shows which source ended up
        // under which name.
        writeText(folder / name, name);
        files.push_back(folder / name);
    }
    return files;
}

} // namespace

// "a.txt" and "a 2.txt" are both taken, so the copy gets "a 3.txt": the number goes before the
// extension, and the file already there is left unchanged. The recorded item pairs the source with
// the name actually used.
TEST(FileOperatorPaste, CopyTakesTheNextFreeName) {
    TemporaryFolder source, destination;
    writeText(source / "a.txt", "new");
    writeText(destination / "a.txt", "1");
    writeText(destination / "a 2.txt", "2");
    auto run = paste({source / "a.txt"}, destination.path, false);
    EXPECT_EQ(readText(destination / "a 3.txt"), "new");
    EXPECT_EQ(readText(destination / "a.txt"), "1");
    ASSERT_TRUE(run.outcome.operation);
    EXPECT_EQ(*run.outcome.operation,
              (FileOperation{"OP-1",
                             FileOperation::Kind::copy,
                             fixedNow,
                             {{(source / "a.txt").native(), (destination / "a 3.txt").native()}},
                             false}));
}

// Both sources are named a.txt; the first in source order keeps the plain name and the second gets
// " 2".
TEST(FileOperatorPaste, GivesSourcesOfOneNameFreeNamesInSourceOrder) {
    TemporaryFolder first, second, destination;
    writeText(first / "a.txt", "first");
    writeText(second / "a.txt", "second");
    auto run = paste({first / "a.txt", second / "a.txt"}, destination.path, false);
    EXPECT_EQ(run.outcome.succeeded, 2u);
    EXPECT_EQ(readText(destination / "a.txt"), "first");
    EXPECT_EQ(readText(destination / "a 2.txt"), "second");
}

// How often a folder itself was opened (listed) while `work` ran.
template <class Work> int openingsOf(const fs::path& folder, Work work) {
    // Non-blocking, so once the queue is empty read returns -1 and the loop below ends instead of
    // waiting.
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // With IN_OPEN on a directory, opening the directory itself gives an event with no name (len
    // 0) and IN_ISDIR set, while opening an entry inside it gives an event that carries the
    // entry's name.
    EXPECT_GE(::inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);
    work();
    int openings = 0;
    // Aligned so that the start of the buffer can be read as an inotify_event header.
    alignas(inotify_event) char buffer[65536];
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            openings += event->len == 0 && (event->mask & IN_ISDIR) ? 1 : 0;
            // Each event is a fixed header followed by len bytes of name, so the next event starts
            // after both.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return openings;
}

// Sources alternate first and second for a.txt, b, "a 2.txt" and .hidden. Tracing the expected
// names: the two a.txt become "a.txt" and "a 2.txt"; b is already taken, so the two b become "b 2"
// and "b 3"; "a 2.txt" was just given out, so the suffix goes after the whole stem to give "a 2
// 2.txt" and "a 2 3.txt"; .hidden has no extension, so the second becomes ".hidden 2". Exactly one
// opening of the destination means these names come from a single listing plus the names paste has
// handed out itself.
TEST(FileOperatorPaste, ListsTheDestinationOnceAndKeepsItsNamesUpToDate) {
    TemporaryFolder first, second, destination;
    std::vector<fs::path> sources;
    for (const char* name : {"a.txt", "b", "a 2.txt", ".hidden"}) {
        writeText(first / name, std::string("first ") + name);
        writeText(second / name, std::string("second ") + name);
        sources.push_back(first / name);
        sources.push_back(second / name);
    }
    writeText(destination / "b", "kept");
    PasteRun run;
    EXPECT_EQ(openingsOf(destination.path, [&] { run = paste(sources, destination.path, false); }), 1);
    ASSERT_TRUE(run.outcome.operation);
    std::vector<std::string> names;
    for (const auto& item : run.outcome.operation->items)
        names.push_back(fs::path(*item.to).filename());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "a 2.txt", "b 2", "b 3", "a 2 2.txt", "a 2 3.txt",
                                               ".hidden", ".hidden 2"}));
    EXPECT_EQ(readText(destination / "b"), "kept");
    EXPECT_EQ(readText(destination / "a 2 3.txt"), "second a 2.txt");
}

// Moving a.txt into the folder it is already in renames it to "a 2.txt". Its old name is then
// free, so the a.txt from the other folder takes it.
TEST(FileOperatorPaste, MovingIntoItsOwnFolderRenamesItAndFreesItsName) {
    TemporaryFolder folder, other;
    writeText(folder / "a.txt", "x");
    writeText(other / "a.txt", "y");
    auto run = paste({folder / "a.txt", other / "a.txt"}, folder.path, true);
    EXPECT_EQ(run.outcome.succeeded, 2u);
    EXPECT_EQ(readText(folder / "a 2.txt"), "x");
    // The first item's old name is free again for the next one.
    EXPECT_EQ(readText(folder / "a.txt"), "y");
}

// c.txt is removed first, so the third move fails. The outcome then expects no recorded operation
// and the rollback flag set, the first two files are back in place, and progress still reports all
// three items.
TEST(FileOperatorPaste, RollsBackEarlierMovesWhenOneFails) {
    TemporaryFolder source, destination;
    auto sources = threeFiles(source.path);
    fs::remove(sources[2]);
    auto run = paste(sources, destination.path, true);
    EXPECT_EQ(run.outcome, (PasteOutcome{std::nullopt, 0, 3, true}));
    EXPECT_EQ(run.progress, (Calls{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(readText(sources[0]), "a.txt");
    EXPECT_EQ(readText(sources[1]), "b.txt");
    EXPECT_TRUE(fs::is_empty(destination.path));
}

// The first source is a folder with a nested file, so undoing its move across file systems must
// bring back the whole tree with its content.
TEST_F(FileOperatorPasteAcrossFileSystems, RollsBackEarlierMovesWhenOneFails) {
    fs::create_directories(memory / "folder" / "inner");
    writeText(memory / "folder" / "inner" / "x", "deep");
    auto sources = threeFiles(memory.path);
    sources[0] = memory / "folder";
    fs::remove(sources[2]);
    auto run = paste(sources, disk.path, true);
    EXPECT_TRUE(run.outcome.rolledBack);
    EXPECT_EQ(readText(memory / "folder" / "inner" / "x"), "deep");
    EXPECT_EQ(readText(memory / "b.txt"), "b.txt");
    EXPECT_TRUE(fs::is_empty(disk.path));
}

TEST_F(FileOperatorPasteAcrossFileSystems, MovesEveryItem) {
    auto sources = threeFiles(memory.path);
    auto run = paste(sources, disk.path, true);
    EXPECT_EQ(run.outcome.succeeded, 3u);
    EXPECT_TRUE(fs::is_empty(memory.path));
    EXPECT_EQ(readText(disk / "c.txt"), "c.txt");
}

// The names are picked from the listing before any item lands, so names taken later by another
// program must be noticed when each item is placed, for a copy as well as for both kinds of move.
TEST_F(FileOperatorPasteAcrossFileSystems, TakesTheNextFreeNameWhenANameIsTakenAfterTheListing) {
    // A copy, a move within one file system and one across two.
    const struct {
        const TemporaryFolder& from;
        bool move;
    } pastes[] = {{disk, false}, {disk, true}, {memory, true}};
    for (const auto& how : pastes) {
        SCOPED_TRACE(::testing::Message() << how.from.path << (how.move ? " move" : " copy"));
        // A new destination inside disk is used for each kind of paste, so earlier iterations
        // leave no names behind.
        TemporaryFolder destination(disk.path);
        auto sources = threeFiles(how.from.path);
        // Another program takes the names of the second and third items once the first has landed.
        auto run = FileOperator::paste(sources, destination.path, how.move, fixedNow, "OP-1",
                                       [&](std::size_t done, std::size_t) {
                                           if (done == 1) {
                                               writeText(destination / "b.txt", "other");
                                               // c.txt is taken by a folder rather than a file, so
                                               // a folder in the way is handled like a file.
                                               fs::create_directory(destination / "c.txt");
                                           }
                                       });
        EXPECT_EQ(run.succeeded, 3u);
        EXPECT_EQ(run.failed, 0u);
        EXPECT_EQ(readText(destination / "b.txt"), "other");
        EXPECT_EQ(readText(destination / "b 2.txt"), "b.txt");
        EXPECT_EQ(readText(destination / "c 2.txt"), "c.txt");
        ASSERT_TRUE(run.operation);
        // The record must hold the name actually used, not the one first chosen.
        EXPECT_EQ(run.operation->items.back().to, (destination / "c 2.txt").native());
        for (const fs::path& file : sources)
            fs::remove(file);
    }
}

// The missing b.txt counts as one failure, copying goes on to c.txt, and nothing is rolled back.
// The operation records only the two items that landed, while progress still counts all three.
TEST(FileOperatorPaste, CountsAFailedCopyAndGoesOn) {
    TemporaryFolder source, destination;
    auto sources = threeFiles(source.path);
    fs::remove(sources[1]);
    auto run = paste(sources, destination.path, false);
    ASSERT_TRUE(run.outcome.operation);
    EXPECT_EQ(run.outcome.operation->items.size(), 2u);
    EXPECT_EQ(run.outcome.succeeded, 2u);
    EXPECT_EQ(run.outcome.failed, 1u);
    EXPECT_FALSE(run.outcome.rolledBack);
    EXPECT_EQ(run.progress, (Calls{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(readText(destination / "c.txt"), "c.txt");
}

// Copying tree into tree/inner fails and leaves inner empty. Pasting tree into tree itself also
// counts as a failure.
TEST(FileOperatorPaste, CountsAFolderCopiedIntoItselfAsFailed) {
    TemporaryFolder folder;
    fs::create_directories(folder / "tree" / "inner");
    writeText(folder / "tree" / "a", "a");
    auto run = paste({folder / "tree"}, folder / "tree" / "inner", false);
    EXPECT_EQ(run.outcome, (PasteOutcome{std::nullopt, 0, 1, false}));
    EXPECT_TRUE(fs::is_empty(folder / "tree" / "inner"));
    run = paste({folder / "tree"}, folder / "tree", false);
    EXPECT_EQ(run.outcome.failed, 1u);
}

// stop is asked between items and says yes once two are done, so the third item is never touched,
// progress stops at (2, 3), and a move has taken the first source away while a copy has left it.
TEST(FileOperatorPaste, StopsBetweenItemsAndKeepsWhatItDid) {
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        TemporaryFolder source, destination;
        auto sources = threeFiles(source.path);
        std::size_t handled = 0;
        FileOperator::Steps steps;
        steps.done = [&](const FileOperationItem&) { ++handled; };
        steps.stop = [&] { return handled == 2; };
        Calls progress;
        PasteOutcome outcome = FileOperator::paste(
            sources, destination.path, move, fixedNow, "OP-1",
            [&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); }, steps);
        ASSERT_TRUE(outcome.operation);
        EXPECT_EQ(outcome.operation->items.size(), 2u);
        EXPECT_EQ(outcome.succeeded, 2u);
        EXPECT_EQ(outcome.failed, 0u);
        EXPECT_FALSE(outcome.rolledBack);
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(progress, (Calls{{1, 3}, {2, 3}}));
        EXPECT_EQ(readText(destination / "b.txt"), "b.txt");
        EXPECT_EQ(fs::exists(sources[0]), !move);
        EXPECT_EQ(readText(sources[2]), "c.txt");
        EXPECT_FALSE(fs::exists(destination / "c.txt"));
    }
}

TEST_F(FileOperatorPasteAcrossFileSystems, StopsWithinALargeItemAndLeavesItAsItWas) {
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        TemporaryFolder destination(disk.path);
        auto sources = threeFiles(memory.path);
        // 40 << 20 bytes is 41943040, large enough that the copy takes more than one chunk.
        const std::string large(std::size_t{40} << 20, 'x');
        writeText(sources[1], large);
        // Asked before the large item, before its first chunk, then after that chunk.
        std::size_t done = 0;
        std::size_t asksSinceFirst = 0;
        FileOperator::Steps steps;
        steps.done = [&](const FileOperationItem&) { ++done; };
        // Because of the short-circuit, asksSinceFirst grows only once the first item is done, so
        // the third ask after that returns true, within the large item.
        steps.stop = [&] { return done == 1 && ++asksSinceFirst >= 3; };
        PasteOutcome outcome =
            FileOperator::paste(sources, destination.path, move, fixedNow, "OP-1", {}, steps);
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(outcome.succeeded, 1u);
        EXPECT_EQ(outcome.failed, 0u);
        EXPECT_FALSE(outcome.rolledBack);
        ASSERT_TRUE(outcome.operation);
        EXPECT_EQ(outcome.operation->items.size(), 1u);
        // Even for a move, the large source is expected to be left whole and its partial copy gone
        // from the destination, which then holds only a.txt.
        EXPECT_EQ(readText(sources[1]), large);
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(destination.path), fs::directory_iterator()),
                  std::vector<fs::path>{destination / "a.txt"});
        for (const fs::path& file : sources)
            fs::remove(file);
    }
}

// With no sources, the progress callback is expected never to be called, not even as (0, 0).
TEST(FileOperatorPaste, OfNoSourcesDoesNothingAndReportsNoProgress) {
    TemporaryFolder destination;
    auto run = paste({}, destination.path, true);
    EXPECT_EQ(run.outcome, (PasteOutcome{std::nullopt, 0, 0, false}));
    EXPECT_TRUE(run.progress.empty());
}

TEST(FileOperatorUndo, PutsMovedItemsBack) {
    TemporaryFolder source, destination;
    auto sources = threeFiles(source.path);
    auto run = paste(sources, destination.path, true);
    ASSERT_TRUE(run.outcome.operation);
    EXPECT_TRUE(undo(*run.outcome.operation));
    EXPECT_EQ(readText(sources[0]), "a.txt");
    EXPECT_TRUE(fs::is_empty(destination.path));
    // Undoing again finds every item in place already.
    EXPECT_TRUE(undo(*run.outcome.operation));
}

TEST_F(FileOperatorUndoAcrossFileSystems, PutsMovedItemsBack) {
    auto run = paste(threeFiles(memory.path), disk.path, true);
    ASSERT_TRUE(run.outcome.operation);
    EXPECT_TRUE(undo(*run.outcome.operation));
    EXPECT_EQ(readText(memory / "a.txt"), "a.txt");
    EXPECT_TRUE(fs::is_empty(disk.path));
}

// sources[1] has been taken again by a new file, so undo must not overwrite it. That item stays at
// the destination and undo reports failure, while the other items are still moved back.
TEST(FileOperatorUndo, ReportsAMoveWhoseSourcePathWasTakenAndLeavesTheItem) {
    TemporaryFolder source, destination;
    auto sources = threeFiles(source.path);
    auto run = paste(sources, destination.path, true);
    ASSERT_TRUE(run.outcome.operation);
    writeText(sources[1], "newcomer");
    EXPECT_FALSE(undo(*run.outcome.operation));
    EXPECT_EQ(readText(sources[1]), "newcomer");
    EXPECT_EQ(readText(destination / "b.txt"), "b.txt");
    EXPECT_EQ(readText(sources[0]), "a.txt");
}

// MemoryTrash only records what it is given, so files stay on disk and the checks at the end can
// read them. The copied tree is trashed whole even though the user has since added a file inside
// it.
TEST(FileOperatorUndo, TrashesCopiesAndCreatedFilesAndLeavesWhatCannotBeTrashed) {
    TemporaryFolder source, destination;
    fs::create_directories(source / "tree" / "inner");
    auto run = paste({source / "tree"}, destination.path, false);
    ASSERT_TRUE(run.outcome.operation);
    // Work the user did in the copy since.
    writeText(destination / "tree" / "inner" / "notes.txt", "mine");
    writeText(destination / "新建文件.txt", "");
    writeText(destination / "clip.txt", "");
    platform::MemoryTrash trash;
    trash.refused = {destination / "clip.txt"};
    auto undoneBy = [&](FileOperation::Kind kind, const fs::path& item) {
        // Builds a one-item operation with no source and the given path as the item.
        return FileOperator::undo(operationOf(kind, {{std::nullopt, item.native()}}), trash);
    };
    EXPECT_EQ(FileOperator::undo(*run.outcome.operation, trash), UndoResult::undone);
    EXPECT_EQ(undoneBy(FileOperation::Kind::newFile, destination / "新建文件.txt"), UndoResult::undone);
    // A refusal from the trash leaves the item in place and makes the undo incomplete.
    EXPECT_EQ(undoneBy(FileOperation::Kind::clipboardToFile, destination / "clip.txt"),
              UndoResult::incomplete);
    // Where the file system has no trash, the item stays and the undo says why.
    trash.refused.clear();
    trash.unsupported = {destination / "clip.txt"};
    EXPECT_EQ(undoneBy(FileOperation::Kind::clipboardToFile, destination / "clip.txt"),
              UndoResult::trashUnsupported);
    // The refused and unsupported clip.txt is never recorded as trashed.
    EXPECT_EQ(trash.trashed(), (std::vector<fs::path>{destination / "tree", destination / "新建文件.txt"}));
    // Nothing was removed for good.
    EXPECT_EQ(readText(destination / "tree" / "inner" / "notes.txt"), "mine");
    EXPECT_TRUE(fs::exists(destination / "clip.txt"));
}

// A link whose target is gone is removed directly, so the trash records nothing and the folder
// ends up empty.
TEST(FileOperatorUndo, RemovesALinkWhoseTargetIsGone) {
    TemporaryFolder folder;
    fs::create_symlink(folder / "gone", folder / "link");
    platform::MemoryTrash trash;
    EXPECT_EQ(FileOperator::undo(operationOf(FileOperation::Kind::symlink,
                                             {{(folder / "gone").native(), (folder / "link").native()}}),
                                 trash),
              UndoResult::undone);
    EXPECT_TRUE(fs::is_empty(folder.path));
    EXPECT_TRUE(trash.trashed().empty());
}

// A delete has no recorded result to take back, so its undo reports failure and the file stays as
// it is.
TEST(FileOperatorUndo, OfADeleteFailsAndChangesNothing) {
    TemporaryFolder folder;
    writeText(folder / "a", "a");
    EXPECT_FALSE(undo(operationOf(FileOperation::Kind::delete_, {{(folder / "a").native(), std::nullopt}})));
    EXPECT_EQ(readText(folder / "a"), "a");
}

// HOME is pointed at the temporary folder and undoing a copy whose result is HOME itself must be
// refused. HOME is set back before the checks run; when HOME was unset at the start, it is
// restored as an empty string.
TEST(FileOperatorUndo, NeverRemovesAProtectedPathAndSaysSo) {
    TemporaryFolder home;
    writeText(home / "a", "a");
    const char* previous = std::getenv("HOME");
    std::string saved = previous ? previous : "";
    ::setenv("HOME", home.path.c_str(), 1);
    bool undone = undo(operationOf(FileOperation::Kind::copy, {{std::nullopt, home.path.native()}}));
    ::setenv("HOME", saved.c_str(), 1);
    EXPECT_FALSE(undone);
    EXPECT_EQ(readText(home / "a"), "a");
}

TEST(FileOperatorUndo, CountsAnItemAlreadyGoneAsUndone) {
    TemporaryFolder folder;
    // The first item's result no longer exists and the second has no result at all, and both count
    // as undone.
    EXPECT_TRUE(undo(
        operationOf(FileOperation::Kind::copy, {{"/x", (folder / "gone").native()}, {"/y", std::nullopt}})));
}

TEST(FileOperatorUndo, LeavesAlonePathsThatHoldANul) {
    TemporaryFolder folder;
    fs::create_directory(folder / "kept");
    writeText(folder / "kept" / "a", "a");
    // The system would act on "kept", the part before the NUL, not on the recorded item.
    std::string cut = (folder / "kept").native() + std::string(1, '\0') + "/copy";
    // Both trashing a copy and moving a move back are expected to be refused, so neither kept nor
    // elsewhere changes.
    EXPECT_FALSE(undo(operationOf(FileOperation::Kind::copy, {{std::nullopt, cut}})));
    EXPECT_FALSE(undo(operationOf(FileOperation::Kind::move, {{(folder / "elsewhere").native(), cut}})));
    EXPECT_EQ(readText(folder / "kept" / "a"), "a");
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

// A source holding a NUL counts as one failed move with the rollback flag set, and nothing is
// taken from the folder before the NUL.
TEST(FileOperatorPaste, FailsForASourceHoldingANul) {
    TemporaryFolder source, destination;
    fs::create_directory(source / "whole");
    writeText(source / "whole" / "a", "a");
    fs::path cut = (source / "whole").native() + std::string(1, '\0') + "/a";
    auto run = paste({cut}, destination.path, true);
    EXPECT_EQ(run.outcome, (PasteOutcome{std::nullopt, 0, 1, true}));
    EXPECT_EQ(readText(source / "whole" / "a"), "a");
    EXPECT_TRUE(fs::is_empty(destination.path));
}
