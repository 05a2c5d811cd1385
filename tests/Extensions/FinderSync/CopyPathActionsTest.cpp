/*
 * Drives the copy-path submenu through the ExtensionTest fixture. Each test writes settings JSON,
 * selects items, builds the submenu and performs one of its items as the user would. It then
 * checks the pasteboard text, the pending toast file and the notification names posted. Some tests
 * build the menu and context before changing settings, to show that a template item keeps to its
 * own template rather than to its place in the list.
 */
#include "Extensions/FinderSync/CopyPathActions.h"

#include "core/SharedConfig/OndravellIPC.h"
#include "tests/Extensions/FinderSync/ExtensionTestSupport.h"

#include <nlohmann/json.hpp>

namespace ondravell::test {
namespace {

using Titles = std::vector<std::string>;

// Builds settings with copy.path enabled and `count` templates numbered from 1. Template i has id
// "ti", name "Ti" and text "{name}#i", so a.txt renders as "a.txt#2" under T2. A count of 0 gives
// an empty template array.
std::string templatesJSON(int count) {
    nlohmann::json templates = nlohmann::json::array();
    for (int i = 1; i <= count; ++i)
        templates.push_back({{"id", "t" + std::to_string(i)},
                             {"name", "T" + std::to_string(i)},
                             {"template", "{name}#" + std::to_string(i)}});
    return nlohmann::json{{"enabledActionIDs", {"copy.path"}}, {"customPathTemplates", templates}}.dump();
}

class CopyPath : public ExtensionTest {
protected:
    // The toast the application was asked to show, from the pending file.
    std::optional<std::string> toastMessage() const {
        // With no pending file, no toast was requested. A file without a "message" key makes
        // nlohmann's at() throw, which fails the test.
        std::optional<std::string> bytes = OndravellIPC::readPendingFile(OndravellIPC::pendingToastName);
        if (!bytes)
            return std::nullopt;
        return nlohmann::json::parse(*bytes).at("message").get<std::string>();
    }
    Menu copyPathSubmenu() {
        // The copy-path action is the first item of the contextual menu for items. An empty menu
        // records a failure and returns an empty submenu, so the test fails without calling at(0)
        // on nothing.
        Menu menu = extension().menu(MenuKind::contextualMenuForItems);
        EXPECT_FALSE(menu.empty());
        return menu.empty() ? Menu{} : *menu.items.at(0).submenu;
    }
    // Chooses the item titled `title` of the copy-path submenu, as the user would.
    void choose(const Menu& submenu, const std::string& title, const MenuContext& context) {
        // Only items that carry a command can match. The first match is performed with the given
        // context, which may be older than the current settings.
        for (const MenuItem& item : submenu.items)
            if (item.title == title && item.command) {
                extension().perform(*item.command, context);
                return;
            }
        ADD_FAILURE() << "no item " << title;
    }
};

// Seven built-in formats in this fixed order, and no "---" separator because there are no
// templates to set apart.
TEST_F(CopyPath, SubmenuShowsTheSevenFormatsAndNoSeparatorWithoutTemplates) {
    writeSettings(templatesJSON(0));
    select({makeFile("a.txt")});
    EXPECT_EQ(titles(copyPathSubmenu()), (Titles{"POSIX 路径", "相对路径", "file:// URL", "带引号路径",
                                                 "文件名", "文件名（无扩展名）", "父目录"}));
}

TEST_F(CopyPath, SubmenuOffersOnlyTheFirstEightOfTenTemplates) {
    writeSettings(templatesJSON(10));
    select({makeFile("a.txt")});
    Titles shown = titles(copyPathSubmenu());
    // 7 built-in formats, then one "---" separator, then 8 templates. T9 and T10 of the 10 in
    // settings are left out.
    ASSERT_EQ(shown.size(), 7u + 1u + 8u);
    EXPECT_EQ(shown[7], "---");
    EXPECT_EQ(shown[8], "T1");
    EXPECT_EQ(shown.back(), "T8");
}

TEST_F(CopyPath, RelativeFormatOfTwoFilesIsRelativeToTheFirstFilesFolder) {
    std::filesystem::path first = makeFile("docs/a.txt");
    std::filesystem::path second = makeFile("other/b.txt");
    select({first, second});
    choose(copyPathSubmenu(), "相对路径", extension().currentContext());
    // Paths are relative to docs/, the first file's folder: docs/a.txt gives "a.txt" and
    // other/b.txt gives "../other/b.txt", joined by a line feed.
    EXPECT_EQ(pasteboard.string(), "a.txt\n../other/b.txt");
    // Two paths get the counted message, and showToast is the only notification posted.
    EXPECT_EQ(toastMessage(), "已复制 2 个路径");
    EXPECT_EQ(notificationCenter.postedNames(),
              (std::vector<std::string>{std::string(OndravellIPC::showToast)}));
}

TEST_F(CopyPath, OneFileGivesTheSingularToast) {
    std::filesystem::path file = makeFile("a.txt");
    select({file});
    choose(copyPathSubmenu(), "POSIX 路径", extension().currentContext());
    EXPECT_EQ(pasteboard.string(), file.string());
    // A single path gets the plain message, not a count of 1.
    EXPECT_EQ(toastMessage(), "已复制路径");
}

TEST_F(CopyPath, TemplateCopyRendersEveryItemAndAlwaysUsesTheSingularToast) {
    writeSettings(templatesJSON(1));
    select({makeFile("a.txt"), makeFile("b.md"), makeFile("c")});
    choose(copyPathSubmenu(), "T1", extension().currentContext());
    // Each of the three items is rendered with "{name}#1" and the results are joined by line
    // feeds. Even with three results, the toast is the single-path one, unlike the built-in
    // formats.
    EXPECT_EQ(pasteboard.string(), "a.txt#1\nb.md#1\nc#1");
    EXPECT_EQ(toastMessage(), "已复制路径");
}

TEST_F(CopyPath, TemplateItemCopiesWithItsOwnTemplateAfterAnEarlierOneWasDeleted) {
    writeSettings(templatesJSON(2));
    select({makeFile("a.txt")});
    MenuContext context = extension().currentContext();
    Menu submenu = copyPathSubmenu();
    // The user deletes the first template while the menu is open.
    writeSettings(R"({"enabledActionIDs": ["copy.path"],
                      "customPathTemplates": [{"id": "t2", "name": "T2", "template": "{name}#2"}]})");
    // The submenu and context were taken before the settings changed. T2 moved from second to
    // first place, yet it still copies with "{name}#2".
    choose(submenu, "T2", context);
    EXPECT_EQ(pasteboard.string(), "a.txt#2");
}

TEST_F(CopyPath, TemplateItemDoesNothingWhenItsTemplateWasDeleted) {
    writeSettings(templatesJSON(2));
    select({makeFile("a.txt")});
    MenuContext context = extension().currentContext();
    Menu submenu = copyPathSubmenu();
    pasteboard.placeFromOutside("before");
    writeSettings(R"({"enabledActionIDs": ["copy.path"],
                      "customPathTemplates": [{"id": "t2", "name": "T2", "template": "{name}#2"}]})");
    // T1's template is gone, so choosing it leaves "before" on the pasteboard and writes no toast
    // file.
    choose(submenu, "T1", context);
    EXPECT_EQ(pasteboard.string(), "before");
    EXPECT_FALSE(toastMessage().has_value());
}

// A template that renders to an empty string counts as nothing to copy: the clipboard stays as it
// was and nothing is posted.
TEST_F(CopyPath, EmptyResultLeavesTheClipboardAndSendsNoToast) {
    writeSettings(R"({"enabledActionIDs": ["copy.path"],
                      "customPathTemplates": [{"id": "e", "name": "Empty", "template": ""}]})");
    select({makeFile("a.txt")});
    pasteboard.placeFromOutside("before");
    choose(copyPathSubmenu(), "Empty", extension().currentContext());
    EXPECT_EQ(pasteboard.string(), "before");
    EXPECT_TRUE(notificationCenter.postedNames().empty());
}

TEST_F(CopyPath, WithoutSelectedItemsNothingHappens) {
    // Clicking into a folder targets it without selecting any item, so copyPath, called directly
    // with the POSIX format, has nothing to copy.
    clickInto(makeFile("folder", true));
    CopyPathActions::copyPath(extension(), PathFormat::posix, extension().currentContext());
    EXPECT_FALSE(pasteboard.string().has_value());
}

TEST_F(CopyPath, UnknownFormatArgumentDoesNothing) {
    select({makeFile("a.txt")});
    // The command's argument names the format, and an argument naming no format is ignored.
    extension().perform({"copy.path", "bogus"}, extension().currentContext());
    EXPECT_FALSE(pasteboard.string().has_value());
}

// A name that is not UTF-8 would be rewritten on the clipboard into another file's name: every form
// that would carry its bytes is refused with a warning and leaves the clipboard as it was; the file URL,
// percent-encoded, copies exactly, also through a template.
TEST_F(CopyPath, ANameThatIsNotUTF8IsCopiedExactlyOrNotAtAll) {
    writeSettings(R"({"enabledActionIDs": ["copy.path"], "customPathTemplates": [
                      {"id": "n", "name": "Name", "template": "{name}"},
                      {"id": "u", "name": "URL", "template": "<{url}>"}]})");
    std::filesystem::path file = makeFile("caf\xe9/\xff\xfe-x.txt");
    select({file});
    // Each byte of the name that is not UTF-8 appears percent-encoded in the URL, which keeps it
    // copyable.
    const std::string url = "file://" + container.root.string() + "/caf%E9/%FF%FE-x.txt";
    const std::string refused = "文件名不是 UTF-8 文本，无法复制路径";
    struct Row {
        std::string item;
        std::optional<std::string> copied;
    };
    // The six built-in text forms and the "{name}" template would carry the raw bytes, so they are
    // refused. Only the file URL and the "<{url}>" template copy.
    const Row rows[] = {
        {"POSIX 路径", std::nullopt},
        {"相对路径", std::nullopt},
        {"带引号路径", std::nullopt},
        {"文件名", std::nullopt},
        {"文件名（无扩展名）", std::nullopt},
        {"父目录", std::nullopt},
        {"Name", std::nullopt},
        {"file:// URL", url},
        {"URL", "<" + url + ">"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        // Reset for each row, so a refused row is seen leaving "before" rather than the previous
        // row's result.
        pasteboard.placeFromOutside("before");
        choose(copyPathSubmenu(), row.item, extension().currentContext());
        EXPECT_EQ(pasteboard.string(), row.copied.value_or("before"));
        // A copy gets the single-path toast, and a refusal uses the warning text as its toast
        // message.
        EXPECT_EQ(toastMessage(), row.copied ? "已复制路径" : refused);
    }
}

} // namespace
} // namespace ondravell::test
