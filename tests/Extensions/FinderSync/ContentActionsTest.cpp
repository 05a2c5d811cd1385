/*
 * Tests the extension's content actions: copying a file's text, its Base64 or its metadata onto
 * the clipboard, and saving the clipboard's image or text as a new file in a folder. The `Content`
 * fixture installs the actions with content-type, image-size and clipboard-image readers whose
 * answers each test sets by hand, then puts "before" on the clipboard so a test can tell whether
 * an action touched it. A test selects files, runs an action by its ID, then checks the clipboard,
 * the toast, the request handed to the application, the posted notifications and the history.
 */
#include "Extensions/FinderSync/ContentActions.h"

#include "core/SharedConfig/ProxyActionRequest.h"
#include "platform/memory/FixedContentTypeReader.h"
#include "platform/memory/FixedImageSizeReader.h"
#include "platform/memory/MemoryPasteboardImageReader.h"
#include "tests/Extensions/FinderSync/FileActionTestSupport.h"

#include <sys/stat.h>

namespace ondravell::test {
namespace {

// The settings limit is given in MB and compared against this many bytes, so a limit of 1 admits
// exactly 1,048,576 bytes.
constexpr std::size_t mebibyte = 1'048'576;

class Content : public FileActionTest {
protected:
    platform::FixedContentTypeReader contentTypes;
    platform::FixedImageSizeReader imageSizes;
    platform::MemoryPasteboardImageReader pasteboardImage;

    // The clipboard is seeded after the actions are installed, so every test starts from the same
    // "before" text.
    void SetUp() override {
        ContentActions::install(extension(), {contentTypes, imageSizes, pasteboardImage});
        pasteboard.placeFromOutside("before");
    }
    // The request the application was last asked to carry out.
    std::optional<ProxyActionRequest> proxyRequest() const {
        std::optional<std::string> bytes =
            OndravellIPC::readPendingFile(OndravellIPC::pendingProxyActionName);
        return bytes ? ProxyActionRequest::fromJSON(nlohmann::json::parse(*bytes)) : std::nullopt;
    }
    std::filesystem::path fileWith(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = makeFile(name);
        writeFile(path, bytes);
        return path;
    }
};

TEST_F(Content, TextFileGoesOntoTheClipboard) {
    select({fileWith("a.txt", "你好\n")});
    run(ContentActions::copyContentActionID);
    EXPECT_EQ(pasteboard.string(), "你好\n");
    EXPECT_EQ(toastMessage(), "已复制文件内容");
}

TEST_F(Content, Base64OfTheBytesGoesOntoTheClipboard) {
    select({fileWith("a.bin", std::string("hel\xfflo", 6))});
    run(ContentActions::copyBase64ActionID);
    // The 0xff byte becomes the "/2" in "/2xv", which shows the raw bytes are encoded and not
    // decoded as text first.
    EXPECT_EQ(pasteboard.string(), "aGVs/2xv");
    EXPECT_EQ(toastMessage(), "已复制为 Base64");
}

TEST_F(Content, ZeroMegabyteLimitMeansOneMebibyteAndTheWarningShowsZero) {
    writeSettings(R"({"maxCopyFileSizeMB": 0})");
    // At 2 MiB the file is over even the one-mebibyte floor a zero limit is raised to, yet the
    // toast still quotes the configured 0.
    select({fileWith("big.txt", std::string(2 * mebibyte, 'a'))});
    run(ContentActions::copyContentActionID);
    EXPECT_EQ(pasteboard.string(), "before");
    EXPECT_EQ(toastMessage(), "文件超过 0 MB，已跳过「复制内容」（可在设置调整上限）");
}

TEST_F(Content, FileOfExactlyTheLimitPassesAndOneByteMoreIsRefused) {
    writeSettings(R"({"maxCopyFileSizeMB": 1})");
    std::filesystem::path fits = fileWith("fits.txt", std::string(mebibyte, 'a'));
    // Exactly 1 MiB passes the size check, so only the next file, one byte larger, gets the
    // refusal toast.
    select({fits});
    run(ContentActions::copyBase64ActionID);
    // Too long for the file manager to serve: the application is asked to copy it.
    EXPECT_EQ(proxyRequest(), (ProxyActionRequest{"copyBase64", {fits.string()}, {}, {}}));
    select({fileWith("over.txt", std::string(mebibyte + 1, 'a'))});
    run(ContentActions::copyBase64ActionID);
    EXPECT_EQ(toastMessage(), "文件超过 1 MB，已跳过「复制为 Base64」（可在设置调整上限）");
}

// The file manager's toolkit locks up serving a long clipboard text under X11: a text up to the length
// it serves itself goes onto its clipboard, a longer one is handed to the application, and the file
// manager's clipboard is left as it was.
TEST_F(Content, TextTooLongForTheFileManagerToServeIsHandedToTheApplication) {
    constexpr std::size_t longest = ContentActions::longestServedText;
    select({fileWith("served.txt", std::string(longest, 'a'))});
    run(ContentActions::copyContentActionID);
    EXPECT_EQ(pasteboard.string()->size(), longest);
    EXPECT_FALSE(proxyRequest());

    // Reset so the next check shows that the longer text left the clipboard as it was.
    pasteboard.placeFromOutside("before");
    std::filesystem::path text = fileWith("handed.txt", std::string(longest + 1, 'a'));
    select({text});
    run(ContentActions::copyContentActionID);
    EXPECT_EQ(pasteboard.string(), "before");
    EXPECT_EQ(proxyRequest(), (ProxyActionRequest{"copyContent", {text.string()}, {}, {}}));
    EXPECT_EQ(posted().back(), OndravellIPC::proxyAction);
}

TEST_F(Content, FolderIsNotATextFile) {
    select({folder("dir")});
    run(ContentActions::copyContentActionID);
    EXPECT_EQ(pasteboard.string(), "before");
    EXPECT_EQ(toastMessage(), "不是文本文件，无法复制内容");
}

TEST_F(Content, FIFOIsRefusedWithoutWaitingForAWriter) {
    std::filesystem::path fifo = container.root / "pipe";
    // A FIFO is used because opening it for reading would block until a writer came; the test
    // finishes only if both actions refuse it without opening it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    controller.setSelection({{fifo, false}}, container.root);
    run(ContentActions::copyContentActionID);
    run(ContentActions::copyBase64ActionID);
    EXPECT_EQ(pasteboard.string(), "before");
    EXPECT_EQ(toastMessage(), "不是文本文件，无法复制内容");
}

TEST_F(Content, BytesThatAreNotUTF8OrHoldANulAreNotCopiedAsText) {
    // A NUL is valid UTF-8, but the clipboard's text would end at it.
    for (const std::string& bytes : {std::string("\xc3\x28"), std::string("head\0tail", 9)}) {
        // Removed each round so the toast checked is the one this round writes, not the previous
        // round's.
        std::filesystem::remove(*OndravellIPC::pendingToastURL());
        select({fileWith("a.bin", bytes)});
        run(ContentActions::copyContentActionID);
        EXPECT_EQ(pasteboard.string(), "before");
        EXPECT_EQ(toastMessage(), "不是文本文件，无法复制内容");
    }
}

TEST_F(Content, EmptyFileChangesNothingAndShowsNothing) {
    select({fileWith("empty.txt", "")});
    run(ContentActions::copyContentActionID);
    run(ContentActions::copyBase64ActionID);
    EXPECT_EQ(pasteboard.string(), "before");
    EXPECT_TRUE(posted().empty());
}

TEST_F(Content, MetadataOfAnImageNamesItsTypeAndPixelSize) {
    // The bytes are not a real image: the type and pixel size come only from the fixed readers'
    // entries for this path.
    std::filesystem::path image = fileWith("a.png", "12345");
    contentTypes.types[image] = "image/png";
    imageSizes.sizes[image] = {640, 480};
    select({image});
    run(ContentActions::copyMetadataActionID);
    std::string text = pasteboard.string().value_or("");
    // Only the start is matched because the size line that follows depends on the file's byte
    // count.
    EXPECT_EQ(text.rfind("名称: a.png\n类型: image/png\n大小: ", 0), 0u) << text;
    EXPECT_NE(text.find("尺寸: 640 × 480"), std::string::npos);
    EXPECT_EQ(toastMessage(), "已复制元数据");
}

TEST_F(Content, MetadataOfATextFileHasNoPixelSize) {
    std::filesystem::path file = fileWith("a.txt", "x");
    // No pixel size is set for this path, and the text type alone must keep the dimensions line
    // out.
    contentTypes.types[file] = "text/plain";
    select({file});
    run(ContentActions::copyMetadataActionID);
    EXPECT_EQ(pasteboard.string()->find("尺寸"), std::string::npos);
}

TEST_F(Content, ClipboardImageWinsOverTextAndIsRecorded) {
    std::filesystem::path target = folder("target");
    pasteboardImage.png = "\x89PNG-bytes";
    pasteboard.placeFromOutside("text too");
    clickInto(target);
    run(ContentActions::clipboardToFileActionID);
    EXPECT_EQ(readFile(target / "clipboard.png"), "\x89PNG-bytes");
    EXPECT_EQ(toastMessage(), "剪贴板图片已存为 clipboard.png");
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0].kind, FileOperation::Kind::clipboardToFile);
    // Saving from the clipboard has no source, so the one history item carries only the new file's
    // path.
    EXPECT_EQ(history()[0].items,
              (std::vector<FileOperationItem>{{std::nullopt, (target / "clipboard.png").string()}}));
}

TEST_F(Content, SecondTextSaveTakesTheNextFreeName) {
    std::filesystem::path target = folder("target");
    pasteboard.placeFromOutside("hello");
    clickInto(target);
    run(ContentActions::clipboardToFileActionID);
    run(ContentActions::clipboardToFileActionID);
    EXPECT_EQ(readFile(target / "clipboard.txt"), "hello");
    EXPECT_EQ(readFile(target / "clipboard 2.txt"), "hello");
    EXPECT_EQ(toastMessage(), "剪贴板文本已存为 clipboard 2.txt");
}

TEST_F(Content, ClipboardFileNeverWritesThroughALinkHoldingTheName) {
    std::filesystem::path target = folder("target");
    std::filesystem::path victim = fileWith("victim.txt", "keep");
    std::filesystem::create_symlink(victim, target / "clipboard.txt");
    // A link already holding the name counts as taken, so the save moves on to the next free name
    // and the link's target keeps its bytes.
    EXPECT_EQ(ContentActions::saveNewFile(target, "txt", "new"), target / "clipboard 2.txt");
    EXPECT_EQ(readFile(victim), "keep");
}

TEST_F(Content, SelectedFolderReceivesTheFileButASelectedFileNamesNoDestination) {
    std::filesystem::path file = makeFile("a.txt");
    std::filesystem::path dir = folder("dir");
    select({file, dir});
    // With a file and a folder selected, the folder is the destination.
    EXPECT_EQ(ContentActions::clipboardDestination(extension().currentContext()), dir);
    select({file});
    pasteboard.placeFromOutside("hello");
    run(ContentActions::clipboardToFileActionID);
    // With only a file selected there is no destination, so the action posts nothing, not even a
    // toast.
    EXPECT_TRUE(posted().empty());
}

TEST_F(Content, EmptyClipboardIsReportedAndNothingIsSaved) {
    std::filesystem::path target = folder("target");
    pasteboard.clear();
    clickInto(target);
    run(ContentActions::clipboardToFileActionID);
    // The folder stays empty and no history entry is added when there is neither an image nor text
    // to save.
    EXPECT_TRUE(std::filesystem::is_empty(target));
    EXPECT_EQ(toastMessage(), "剪贴板没有可保存的图片或文本");
    EXPECT_TRUE(history().empty());
}

} // namespace
} // namespace ondravell::test
