/*
 * Checks that the icon store keeps template icons as files in one folder under the shared
 * container's Application Support. The folder appears only on the first save, saving a name again
 * replaces its bytes, and removing an absent icon is harmless. Each test makes a TempContainer
 * first so the store resolves its folder inside it. Names that are empty or could point elsewhere
 * get no URL and are ignored by save and remove, and the store has no folder when the container is
 * unavailable.
 */
#include "core/FileOps/TemplateIconStore.h"

#include "core/FileOps/TemplateStore.h"
#include "tests/core/FileOps/TemporaryFolder.h"
#include "tests/core/SharedConfig/TempContainer.h"

#include <gtest/gtest.h>
#include <set>

using namespace ondravell;
using ondravell::test::TempContainer;
using ondravell::testing::readText;
using ondravell::testing::writeText;
namespace fs = std::filesystem;

TEST(TemplateIconStore, CreatesTheFolderOnFirstSaveAndReplacesIcons) {
    TempContainer container;
    TemplateIconStore icons(TemplateStore::appGroupID);
    ASSERT_EQ(icons.directory, container.path / "Library/Application Support/template-icons");
    // The constructor alone must not create the folder; only the first save does.
    EXPECT_FALSE(fs::exists(*icons.directory));
    icons.save("png-1", "A.png");
    icons.save("png-2", "A.png");
    EXPECT_EQ(readText(*icons.directory / "A.png"), "png-2");
    EXPECT_EQ(icons.iconURL("A.png"), *icons.directory / "A.png");
    icons.remove("A.png");
    EXPECT_FALSE(fs::exists(*icons.directory / "A.png"));
    // A second remove of the now absent file must pass without failing.
    icons.remove("A.png");
}

TEST(TemplateIconStore, GivesAURLForAMissingFileButNoneForAnEmptyName) {
    TempContainer container;
    TemplateIconStore icons(TemplateStore::appGroupID);
    EXPECT_TRUE(icons.iconURL("missing.png"));
    EXPECT_FALSE(icons.iconURL(""));
    icons.remove("");
    icons.save("x", "");
    EXPECT_FALSE(fs::exists(*icons.directory));
}

TEST(TemplateIconStore, NeverReachesOutsideItsFolder) {
    TempContainer container;
    TemplateIconStore icons(TemplateStore::appGroupID);
    const fs::path support = container.path / "Library/Application Support";
    fs::create_directories(*icons.directory);
    writeText(support / "custom-templates.json", "keep");
    for (const std::string& name : std::vector<std::string>{
             "../custom-templates.json", "a/b.png", "/etc/passwd", ".", "..", std::string("a\0.png", 6)}) {
        EXPECT_FALSE(icons.iconURL(name)) << name;
        icons.save("evil", name);
        icons.remove(name);
    }
    EXPECT_EQ(readText(support / "custom-templates.json"), "keep");
    // The folder must stay empty yet still exist, so no rejected save wrote anything and no
    // rejected remove deleted the folder.
    EXPECT_TRUE(fs::is_empty(*icons.directory));
    EXPECT_TRUE(fs::exists(*icons.directory));
}

TEST(TemplateIconStore, RemovesOnlyIconFilesThatNoTemplateNames) {
    TempContainer container;
    TemplateIconStore icons(TemplateStore::appGroupID);
    for (const char* name : {"named.png", "unnamed.png", ".named.png.Ab12Cd"})
        ASSERT_TRUE(icons.save("png", name));
    fs::create_directories(*icons.directory / "folder");
    icons.removeAllExcept([](std::string_view name) { return name == "named.png"; });
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(*icons.directory))
        left.insert(entry.path().filename().string());
    // The temporary of a write in progress and anything but a file stay too.
    EXPECT_EQ(left, (std::set<std::string>{".named.png.Ab12Cd", "folder", "named.png"}));
}

TEST(TemplateIconStore, HasNoFolderWithoutAContainer) {
    TempContainer container;
    container.makeUnavailable();
    TemplateIconStore icons(TemplateStore::appGroupID);
    EXPECT_FALSE(icons.directory);
    EXPECT_FALSE(icons.iconURL("A.png"));
    // With no folder, save must do nothing rather than write anywhere.
    icons.save("x", "A.png");
}
