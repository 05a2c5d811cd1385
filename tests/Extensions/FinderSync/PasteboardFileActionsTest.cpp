/*
 * Checks the copy, cut and paste file actions through the TransferActionTest fixture. A copy or
 * cut offers files on the fake pasteboard with a token, and the clipboard state file remembers the
 * cut flag and that token. A paste moves only when the pasteboard's token and the state agree on a
 * cut; otherwise it copies. A finished move removes the state file, while copies keep it. The
 * tests check files on disk, toasts, progress reports and recorded operations, and a parameterized
 * pair restarts the extension on the same services after a paste stopped by a quit.
 */
#include "Extensions/FinderSync/PasteboardFileActions.h"

#include "tests/Extensions/FinderSync/TransferTestSupport.h"

#include <algorithm>

namespace ondravell::test {
namespace {

namespace fs = std::filesystem;

class FilesOnTheClipboard : public TransferActionTest {
protected:
    // Makes files src/f0.txt, src/f1.txt and so on, each holding its own index, so a file's
    // content shows which source it came from.
    std::vector<fs::path> makeFiles(std::size_t count) const {
        std::vector<fs::path> files;
        for (std::size_t i = 0; i < count; ++i)
            files.push_back(makeFileWith("src/f" + std::to_string(i) + ".txt", std::to_string(i)));
        return files;
    }
    // Performs with no arguments, in a context read fresh from the current selection or click.
    void perform(std::string_view actionID) {
        extension().perform(MenuCommand{std::string(actionID), {}}, extension().currentContext());
    }
    void pasteInto(const fs::path& folder) {
        // Clicking into the folder makes it the paste target of the context.
        clickInto(folder);
        perform(PasteboardFileActions::pasteActionID);
    }
    // Dereferences fileURL, so the container must be available.
    static bool stateFileExists() { return fs::exists(*ClipboardState::fileURL()); }
};

TEST_F(FilesOnTheClipboard, CopyOffersTheFilesWithATokenThatTheStateFileRemembers) {
    std::vector<fs::path> files = makeFiles(2);
    select(files);
    perform(PasteboardFileActions::copyActionID);
    std::optional<platform::PasteboardFiles> offered = pasteboard.files();
    ASSERT_TRUE(offered && offered->token);
    EXPECT_EQ(offered->paths, files);
    EXPECT_FALSE(offered->cut);
    // The state records a copy, not a cut, together with the pasteboard's token value.
    EXPECT_EQ(ClipboardState::read(), (ClipboardState{false, offered->token->value}));
    EXPECT_EQ(toasts.at(0), (ToastPayload{"已复制 2 个文件", "checkmark.circle.fill"}));
}

TEST_F(FilesOnTheClipboard, CutThenPasteMovesTheFilesAndForgetsTheCut) {
    std::vector<fs::path> files = makeFiles(3);
    fs::path target = makeFile("target", true);
    select(files);
    perform(PasteboardFileActions::cutActionID);
    EXPECT_TRUE(pasteboard.files()->cut);
    pasteInto(target);
    for (const fs::path& file : files) {
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(fs::exists(target / file.filename()));
    }
    EXPECT_FALSE(stateFileExists());
    EXPECT_EQ(toastMessages(), (std::vector<std::string>{"已剪切 3 个文件", "已移动 3 个文件"}));
    // The last progress report carries the first report's id, 3 of 3 done, and the finished flag.
    EXPECT_EQ(progress.back(), (ProgressPayload{progress.front().id, "正在移动…", 3, 3, true}));
    ASSERT_EQ(recordedOperations().size(), 1u);
    // The whole paste is recorded as one move operation.
    EXPECT_EQ(recordedOperations()[0].kind, FileOperation::Kind::move);
}

// A cut whose paste the quit stopped after its first file; in the file manager started again, with the
// clipboard kept, the same paste once more.
struct AfterAStoppedPaste {
    // Becomes the instance's name suffix through the generator at INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // Another program removes the last file, which no paste moved, before the second paste.
    bool lastFileGone;
};

class CutStoppedByAQuit : public FilesOnTheClipboard,
                          public ::testing::WithParamInterface<AfterAStoppedPaste> {};

TEST_P(CutStoppedByAQuit, KeepsWhatMovedAndTheNextPasteMovesTheRestOrFailsWhole) {
    std::vector<fs::path> files = makeFiles(3);
    fs::path target = makeFile("target", true);
    const auto moved = [&](std::size_t i) { return target / files[i].filename(); };
    select(files);
    perform(PasteboardFileActions::cutActionID);
    // Asks the shared quit source to stop at the first progress update. The checks below show that
    // only files[0] has moved by then.
    auto stopper = notificationCenter.addObserver(std::string(OndravellIPC::progressUpdate),
                                                  [this] { quit.request_stop(); });
    pasteInto(target);
    // Removed before the second paste, so the restarted extension is not stopped by it.
    notificationCenter.removeObserver(stopper);
    EXPECT_FALSE(fs::exists(files[0]));
    EXPECT_TRUE(fs::exists(moved(0)));
    EXPECT_TRUE(fs::exists(files[1]) && fs::exists(files[2]));
    // A stopped paste keeps the state file, so the files still on the clipboard still count as
    // cut.
    EXPECT_TRUE(stateFileExists());
    ASSERT_EQ(recordedOperations().size(), 1u);
    // Only the file that actually moved is recorded.
    EXPECT_EQ(recordedOperations()[0].items,
              (std::vector<FileOperationItem>{{files[0].native(), moved(0).native()}}));

    if (GetParam().lastFileGone)
        fs::remove(files[2]);
    std::stop_source again;
    // The first stop source has already been asked to stop, so the restarted extension gets a
    // fresh one. It shares the same pasteboard, notification center and other services with the
    // first.
    FinderSyncExtension restarted(FinderSyncExtension::Services{controller, pasteboard, notificationCenter,
                                                                appearance, volumes, queue, timers, nullptr,
                                                                again.get_token()});
    clickInto(target);
    restarted.perform(MenuCommand{std::string(PasteboardFileActions::pasteActionID), {}},
                      restarted.currentContext());

    std::vector<fs::path> inTarget{fs::directory_iterator(target), fs::directory_iterator()};
    // Sorted, so the comparison does not depend on directory order.
    std::ranges::sort(inTarget);
    if (GetParam().lastFileGone) {
        // With files[2] gone, the second paste fails as a whole. files[1] still exists at its
        // source, the target holds only the first paste's file, no operation is added and the
        // state file remains.
        EXPECT_EQ(toastMessages().back(), "移动失败，已回滚（未丢失任何文件）");
        EXPECT_TRUE(fs::exists(files[1]));
        EXPECT_EQ(inTarget, std::vector<fs::path>{moved(0)});
        EXPECT_EQ(recordedOperations().size(), 1u);
        EXPECT_TRUE(stateFileExists());
        return;
    }
    // Otherwise the two remaining files move. They are recorded as a second operation of just
    // those two, and the state file is removed.
    EXPECT_EQ(toastMessages().back(), "已移动 2 个文件");
    EXPECT_FALSE(fs::exists(files[1]) || fs::exists(files[2]));
    EXPECT_EQ(inTarget, (std::vector<fs::path>{moved(0), moved(1), moved(2)}));
    EXPECT_EQ(contentsOf(moved(2)), "2");
    ASSERT_EQ(recordedOperations().size(), 2u);
    EXPECT_EQ(recordedOperations()[1].items,
              (std::vector<FileOperationItem>{{files[1].native(), moved(1).native()},
                                              {files[2].native(), moved(2).native()}}));
    EXPECT_FALSE(stateFileExists());
}

// The lambda names each instance by its row, so the instances end in /RestMoves and
// /SourceGoneForAnotherReason.
INSTANTIATE_TEST_SUITE_P(Rows, CutStoppedByAQuit,
                         ::testing::Values(AfterAStoppedPaste{"RestMoves", false},
                                           AfterAStoppedPaste{"SourceGoneForAnotherReason", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesOnTheClipboard, CutThenFilesFromAnotherProgramAreCopied) {
    std::vector<fs::path> files = makeFiles(2);
    fs::path target = makeFile("target", true);
    select(files);
    perform(PasteboardFileActions::cutActionID);
    // Another program cuts the same files: its cut carries no token of ours.
    pasteboard.writeFiles(files, true, std::nullopt);
    pasteInto(target);
    EXPECT_TRUE(fs::exists(files[0]) && fs::exists(files[1]));
    EXPECT_EQ(contentsOf(target / "f1.txt"), "1");
    EXPECT_TRUE(stateFileExists());
    EXPECT_EQ(toastMessages().back(), "已粘贴 2 个文件");
}

TEST_F(FilesOnTheClipboard, CutThenTextOnTheClipboardPastesNothing) {
    select(makeFiles(1));
    perform(PasteboardFileActions::cutActionID);
    pasteboard.placeFromOutside("just text");
    pasteInto(makeFile("target", true));
    // Text in place of files leaves nothing to paste: the target stays empty and the only toast is
    // the cut's.
    EXPECT_TRUE(fs::is_empty(container.root / "target"));
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(FilesOnTheClipboard, CopyThenTwoPastesMakeTwoCopiesUnderFreeNames) {
    std::vector<fs::path> files = makeFiles(1);
    fs::path target = makeFile("target", true);
    select(files);
    perform(PasteboardFileActions::copyActionID);
    pasteInto(target);
    pasteInto(target);
    EXPECT_TRUE(fs::exists(target / "f0.txt"));
    // The second paste finds f0.txt taken and uses "f0 2.txt". The copy keeps the state file, so
    // the same clipboard can be pasted again.
    EXPECT_TRUE(fs::exists(target / "f0 2.txt"));
    EXPECT_TRUE(fs::exists(files[0]));
    EXPECT_TRUE(stateFileExists());
    EXPECT_EQ(recordedOperations().size(), 2u);
}

TEST_F(FilesOnTheClipboard, StateWithACutThatIsNotABooleanCopies) {
    std::vector<fs::path> files = makeFiles(1);
    select(files);
    perform(PasteboardFileActions::cutActionID);
    std::int64_t token = pasteboard.files()->token->value;
    fs::path target = makeFile("target", true);
    // The token matches, but cut is the string "true". decode reads a cut that is not a boolean as
    // false, so the paste copies and the source stays.
    std::ofstream(*ClipboardState::fileURL(), std::ios::trunc)
        << R"({"cut": "true", "changeCount": )" << token << "}";
    pasteInto(target);
    EXPECT_TRUE(fs::exists(files[0]));
    EXPECT_TRUE(fs::exists(target / "f0.txt"));
}

TEST_F(FilesOnTheClipboard, OnlyLocalFilesArePasted) {
    std::vector<fs::path> files = makeFiles(1);
    fs::path target = makeFile("target", true);
    // Of a relative path, a URL and a local absolute path, only the last is pasted, hence the
    // count of 1.
    pasteboard.writeFiles({"relative/f0.txt", "https://example.com/x", files[0]}, false, std::nullopt);
    pasteInto(target);
    EXPECT_EQ(toastMessages(), (std::vector<std::string>{"已粘贴 1 个文件"}));
    EXPECT_FALSE(fs::exists(target / "x"));
}

TEST_F(FilesOnTheClipboard, PasteWithOnlyAFileSelectedDoesNothing) {
    std::vector<fs::path> files = makeFiles(1);
    pasteboard.writeFiles(files, false, std::nullopt);
    select(files);
    // With only a file selected there is no destination folder, so nothing is pasted and nothing
    // posted.
    perform(PasteboardFileActions::pasteActionID);
    EXPECT_TRUE(notificationCenter.postedNames().empty());
}

TEST_F(FilesOnTheClipboard, TargetedFolderWinsOverASelectedFolder) {
    fs::path targeted = makeFile("targeted", true);
    fs::path selected = makeFile("selected", true);
    // A targeted folder comes first. Without one, the selected folder is used and the selected
    // file a.txt is passed over.
    EXPECT_EQ(PasteboardFileActions::pasteDestination(MenuContext({SelectedItem(selected, true)}, targeted)),
              targeted);
    EXPECT_EQ(PasteboardFileActions::pasteDestination(MenuContext(
                  {SelectedItem(makeFile("a.txt"), false), SelectedItem(selected, true)}, std::nullopt)),
              selected);
}

TEST_F(FilesOnTheClipboard, CopyWithoutSelectedItemsLeavesTheClipboard) {
    clickInto(makeFile("folder", true));
    pasteboard.placeFromOutside("before");
    // With nothing selected, copy leaves the text on the clipboard and posts nothing.
    perform(PasteboardFileActions::copyActionID);
    EXPECT_EQ(pasteboard.string(), "before");
    EXPECT_TRUE(notificationCenter.postedNames().empty());
}

TEST(ClipboardStateFile, ReadsEachKeyOnItsOwnAndAnythingElseAsNothing) {
    // Each key decodes on its own. A changeCount that is not a number becomes -1 while cut stays
    // true, and a cut that is not a boolean becomes false while changeCount stays 7. A non-object
    // or unparsable text gives the default state.
    EXPECT_EQ(ClipboardState::decode(R"({"cut": true, "changeCount": 7})"), (ClipboardState{true, 7}));
    EXPECT_EQ(ClipboardState::decode(R"({"cut": true, "changeCount": "7"})"), (ClipboardState{true, -1}));
    EXPECT_EQ(ClipboardState::decode(R"({"cut": 1, "changeCount": 7})"), (ClipboardState{false, 7}));
    EXPECT_EQ(ClipboardState::decode("[true, 7]"), ClipboardState{});
    EXPECT_EQ(ClipboardState::decode("not json"), ClipboardState{});
}

TEST(ClipboardStateFile, WithoutAContainerNothingIsWrittenOrRemembered) {
    TempContainer container;
    container.makeUnavailable();
    // With the container unavailable, write stores nothing and read returns the default state.
    ClipboardState{true, 5}.write();
    EXPECT_EQ(ClipboardState::read(), ClipboardState{});
}

} // namespace
} // namespace ondravell::test
