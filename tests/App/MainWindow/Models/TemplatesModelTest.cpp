/*
 * Tests that TemplatesModel lists built-in and custom templates in the stored order, writes only
 * its own settings fields, and keeps the custom list and icon files consistent through saves,
 * removals, writes made behind its back, a sync pull, an unreadable list and failed writes. Other
 * tests show how TemplateEditorModel turns its fields and chosen pictures into a FileTemplate. The
 * fixture opens the template and icon stores on the app group the model reads, so what a test
 * writes there is what the model loads. The free helpers build the editor's services and write
 * test files.
 */
#include "App/MainWindow/Models/TemplatesModel.h"

#include "App/MainWindow/Models/TemplateEditorModel.h"
#include "App/Services/ICloudSync.h"
#include "App/Services/SyncPayload.h"
#include "core/FileOps/TemplateIconStore.h"
#include "platform/memory/ManualOneShotTimers.h"
#include "platform/memory/MemoryFileDialog.h"
#include "platform/memory/MemoryFolderWatcher.h"
#include "platform/memory/MemoryUserDefaults.h"
#include "tests/App/MainWindow/SettingsFileFixture.h"

#include <nlohmann/json.hpp>
#include <regex>

using namespace ondravell;
using namespace ondravell::test;

namespace {

// Builds on SettingsFileTest; the tests write, read and compare the settings file through it.
class TemplatesModelTest : public SettingsFileTest {
protected:
    TemplateStore store{TemplateStore::appGroupID};
    TemplateIconStore icons{TemplateStore::appGroupID};

    static FileTemplate custom(const std::string& id, const std::string& name,
                               std::optional<std::string> icon = std::nullopt) {
        // Only the ID, name and icon file vary; every other field is fixed, so the tests compare
        // lists by their IDs.
        FileTemplate entry{id, name, "conf", "", false, "gearshape", false, std::move(icon)};
        return entry;
    }
    // Reduces a list to its IDs, so order checks ignore every other field.
    static std::vector<std::string> ids(const std::vector<FileTemplate>& templates) {
        std::vector<std::string> result;
        for (const FileTemplate& entry : templates)
            result.push_back(entry.id);
        return result;
    }
    // Sorted because directory_iterator yields entries in no set order.
    std::vector<std::string> iconFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(*icons.directory))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
    // The whole settings JSON minus one field, so a test can assert that a write changed nothing
    // but that field.
    static nlohmann::json othersThan(const OndravellSettings& settings, const char* field) {
        nlohmann::json json = settings.toJSON();
        json.erase(field);
        return json;
    }
};

// An editor whose decoder turns any bytes into "PNG:" and them, or refuses bytes starting "bad".
struct EditorWorld {
    platform::MemoryFileDialog dialog;
    std::vector<std::string> decoded;
    // Besides decoding, the decoder records every input in decoded, so a test can prove a file
    // never reached it; the dialog offers only "*.png".
    TemplateEditorModel::Services services() {
        return {dialog,
                [this](const std::string& bytes) -> TemplateEditorModel::IconDecoding {
                    decoded.push_back(bytes);
                    if (bytes.starts_with("bad"))
                        return {std::nullopt, "无法读取该图片"};
                    return {"PNG:" + bytes, {}};
                },
                {"*.png"}};
    }
};

// Replaces any earlier content, and returns the path so a call can name the file it made.
std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace

// A fresh load lists exactly the built-ins, all shown. With a stored order of custom.B, gone, md,
// the IDs that exist come first in that order and "gone" is dropped. The remaining built-ins
// follow, then custom.A, which the order never names: 2 custom plus 19 built-ins gives 21. "md" is
// disabled, so it stays listed but is not shown.
TEST_F(TemplatesModelTest, ListsBuiltinsThenUserTemplatesInTheStoredOrder) {
    TemplatesModel fresh;
    fresh.load();
    EXPECT_EQ(ids(fresh.ordered()), ids(FileTemplate::builtins()));
    EXPECT_TRUE(std::ranges::all_of(fresh.ordered(), [&](const auto& t) { return fresh.isShown(t.id); }));
    EXPECT_FALSE(fresh.isCustom("txt"));

    store.saveCustom({custom("custom.A", "甲"), custom("custom.B", "乙")});
    writeSettings(
        R"({"newFileTemplateOrder": ["custom.B", "gone", "md"], "newFileDisabledTemplateIDs": ["md"]})");
    TemplatesModel model;
    model.load();
    std::vector<std::string> shown = ids(model.ordered());
    ASSERT_EQ(shown.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              (std::vector<std::string>{"custom.B", "md", "txt"}));
    EXPECT_EQ(shown.back(), "custom.A");
    EXPECT_FALSE(model.isShown("md"));
    EXPECT_TRUE(model.isCustom("custom.A"));
}

TEST_F(TemplatesModelTest, SwitchesAndMovesEachWriteOnlyTheirOwnField) {
    store.saveCustom({custom("custom.A", "甲")});
    writeSettings(R"({"maxCopyFileSizeMB": 33, "newFileDisabledTemplateIDs": ["gone"]})");
    // Byte-for-byte, so a load that rewrote the same values would still fail.
    const std::string before = *settingsBytes();
    TemplatesModel model;
    model.load();
    EXPECT_EQ(settingsBytes(), before) << "loading writes nothing";

    OndravellSettings previous = stored();
    model.setShown("json", false);
    // The unknown "gone" is kept, and the new ID is appended after it.
    EXPECT_EQ(stored().newFileDisabledTemplateIDs, (std::vector<std::string>{"gone", "json"}));
    EXPECT_EQ(othersThan(stored(), "newFileDisabledTemplateIDs"),
              othersThan(previous, "newFileDisabledTemplateIDs"));
    model.setShown("json", true);
    EXPECT_EQ(stored().newFileDisabledTemplateIDs, std::vector<std::string>{"gone"});

    previous = stored();
    model.moveRow(0, -1); // out of the list: nothing moves, nothing is written
    EXPECT_EQ(stored().newFileTemplateOrder, std::vector<std::string>{});
    model.moveRow(0, 1); // "下移" on the first row puts it below the second
    std::vector<std::string> expected = ids(model.ordered());
    EXPECT_EQ(expected[0], "md");
    EXPECT_EQ(expected[1], "txt");
    EXPECT_EQ(expected.back(), "custom.A");
    // After a move, the whole displayed order is stored, not only the moved ID.
    EXPECT_EQ(stored().newFileTemplateOrder, expected);
    EXPECT_EQ(othersThan(stored(), "newFileTemplateOrder"), othersThan(previous, "newFileTemplateOrder"));
    // 19 built-ins plus custom.A give 20 rows, so row 19 is custom.A; moving it to 0 puts it first
    // in the stored order.
    model.moveRows({19}, 0);
    EXPECT_EQ(stored().newFileTemplateOrder.front(), "custom.A");
}

// Saving an existing ID replaces it in place; saving a new one appends it, shown. Removing
// custom.A deletes its icon file and drops it from the store. The settings bytes stay the same, so
// custom.A remains in the stored order and the disabled list. "txt" then leads because the stored
// order names it next.
TEST_F(TemplatesModelTest, EditsKeepTheirPlaceAndDeletesTakeTheIconAlongButNotTheSettings) {
    ASSERT_TRUE(icons.save("png", "I.png"));
    store.saveCustom({custom("custom.A", "甲", "I.png"), custom("custom.B", "乙")});
    writeSettings(
        R"({"newFileTemplateOrder": ["custom.A", "txt"], "newFileDisabledTemplateIDs": ["custom.A"]})");
    TemplatesModel model;
    model.load();

    model.save(custom("custom.A", "改名", "I.png"));
    EXPECT_EQ(ids(store.loadCustom()), (std::vector<std::string>{"custom.A", "custom.B"}));
    EXPECT_EQ(model.ordered().front().displayNameKey, "改名");
    model.save(custom("custom.C", "丙"));
    EXPECT_EQ(model.ordered().back().id, "custom.C");
    EXPECT_TRUE(model.isShown("custom.C"));

    const std::string settings = *settingsBytes();
    model.remove(model.ordered().front());
    EXPECT_FALSE(std::filesystem::exists(*icons.iconURL("I.png")));
    EXPECT_EQ(ids(store.loadCustom()), (std::vector<std::string>{"custom.B", "custom.C"}));
    EXPECT_EQ(model.ordered().front().id, "txt");
    EXPECT_EQ(settingsBytes(), settings);
}

// Each step applies to the list as the store holds it, not as the page loaded it. The delete keeps
// custom.S, the add puts custom.C after it, and the edit keeps it too.
TEST_F(TemplatesModelTest, ChangesGoToTheListAsTheFileHoldsItAndTheOpenPageFollowsAPull) {
    struct Case {
        const char* what;
        std::function<void(TemplatesModel&)> step;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"delete", [](TemplatesModel& page) { page.remove(custom("custom.A", "甲")); }, {"custom.S"}},
        {"add",
         [](TemplatesModel& page) { page.save(custom("custom.C", "丙")); },
         {"custom.A", "custom.S", "custom.C"}},
        {"edit", [](TemplatesModel& page) { page.save(custom("custom.A", "改")); }, {"custom.A", "custom.S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.saveCustom({custom("custom.A", "甲")});
        TemplatesModel model;
        model.load();
        // Written behind the page's back, as a pull of the sync or an import writes it.
        store.saveCustom({custom("custom.A", "甲"), custom("custom.S", "同步")});
        c.step(model);
        EXPECT_EQ(ids(store.loadCustom()), c.expected);
        EXPECT_EQ(ids(model.custom()), c.expected);
    }

    platform::MemoryUserDefaults defaults;
    platform::ManualOneShotTimers timers;
    platform::MemoryFolderWatcher watcher;
    const std::filesystem::path cloud = container.root / "cloud";
    std::filesystem::create_directories(cloud / ICloudSync::syncFolderName);
    defaults.setBool(ICloudSync::enabledKey, true);
    // The clock is fixed, and the cloud folder lies under the test container, so the pull reads
    // only the file written below.
    ICloudSync sync({&defaults, &timers, &watcher, [] { return 1'800'000'000.0; }, nullptr, std::nullopt,
                     cloud, nullptr});
    TemplatesModel model(&sync);
    model.load();
    // The bundle starts from the current config, which holds custom.A and custom.S left by the
    // last case; custom.P is appended to it.
    SyncPayload pushed{1'900'000'000.0 - SyncPayload::referenceDateOffset, ConfigBundleStore().current()};
    pushed.bundle.customTemplates.push_back(custom("custom.P", "拉取"));
    writeFile(cloud / ICloudSync::syncFolderName / ICloudSync::syncFileName, *pushed.encode());
    sync.pullIfNewer();
    // pullIfNewer applies the written payload. The model, given &sync, follows it without a reload
    // and appends custom.P after the templates already stored.
    EXPECT_EQ(ids(model.custom()), (std::vector<std::string>{"custom.A", "custom.S", "custom.P"}));
    EXPECT_EQ(model.ordered().back().id, "custom.P");
}

TEST_F(TemplatesModelTest, AnUnreadableListIsKeptBesideItBeforeTheFirstSaveAndThePageSaysWhere) {
    ASSERT_TRUE(icons.save("png", "A.png"));
    nlohmann::json list = {custom("custom.A", "甲", "A.png").toJSON(), custom("custom.B", "乙").toJSON()};
    nlohmann::json handWritten = custom("custom.C", "丙").toJSON();
    handWritten.erase("content");
    list.push_back(handWritten);
    const std::string bytes = list.dump();
    writeFile(*store.fileURL(), bytes);
    const std::string copy = store.fileURL()->string() + ".corrupt";

    TemplatesModel model;
    model.load();
    EXPECT_TRUE(model.custom().empty());
    EXPECT_EQ(model.listNotice(),
              "已保存的自定义模板无法读取，未在此列出；下次保存前，原文件会保留为 " + copy);
    EXPECT_TRUE(model.save(custom("custom.D", "丁")));
    EXPECT_EQ(ids(store.loadCustom()), std::vector<std::string>{"custom.D"});
    EXPECT_EQ(fileBytes(copy), bytes);
    EXPECT_EQ(model.listNotice(), "已保存的自定义模板无法读取，原文件已保留为 " + copy);
    EXPECT_EQ(iconFiles(), std::vector<std::string>{"A.png"}) << "the kept list still names it";
    model.load();
    EXPECT_EQ(model.listNotice(), std::nullopt);
}

// Whitespace, including the ideographic space U+3000, is trimmed from both fields, and dots are
// stripped from the ends of the extension: "..a.b.." gives "a.b" and "." gives an empty extension
// that may still commit. A trailing "\n" on the name is kept. A blank name, a blank extension, or
// a "/" or "\" in the extension blocks the commit.
TEST_F(TemplatesModelTest, EditorTrimsNameAndExtensionAndMakesCustomIDs) {
    struct Case {
        std::string name, ext;
        bool canCommit;
        std::string storedName, storedExt;
    };
    const std::vector<Case> cases{
        {" \t配置\u3000", " .conf ", true, "配置", "conf"},
        {"点", ".", true, "点", ""},
        {"  ", "conf", false, "", ""},
        {"名", " \t", false, "", ""},
        {"多行\n", "..a.b..", true, "多行\n", "a.b"},
        // A separator would put the new file in another folder.
        {"逃", "../../evil", false, "", ""},
        {"逃", "a/b", false, "", ""},
        {"逃", "a\\b", false, "", ""},
    };
    EditorWorld world;
    for (const Case& c : cases) {
        TemplateEditorModel editor(std::nullopt, world.services());
        editor.name = c.name;
        editor.ext = c.ext;
        editor.content = "  {name}\n";
        EXPECT_EQ(editor.canCommit(), c.canCommit) << c.name << " " << c.ext;
        // Judged on the raw input, so a separator anywhere, even amid spaces, must raise the
        // error.
        const bool separated = c.ext.find_first_of("/\\") != std::string::npos;
        EXPECT_EQ(editor.extensionError(),
                  separated ? std::optional<std::string>("扩展名不能含 / 或 \\") : std::nullopt)
            << c.ext;
        if (!c.canCommit)
            continue;
        std::optional<FileTemplate> made = editor.commit();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->displayNameKey, c.storedName);
        EXPECT_EQ(made->fileExtension, c.storedExt);
        EXPECT_EQ(made->content, "  {name}\n");
        EXPECT_EQ(made->iconSymbol, "doc");
        EXPECT_FALSE(made->isExecutable || made->isBinaryBase64 || made->customIconFilename);
        // The new ID is "custom." followed by an uppercase UUID.
        EXPECT_TRUE(
            std::regex_match(made->id, std::regex("custom\\.[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}")))
            << made->id;
    }
}

TEST_F(TemplatesModelTest, EditorStoresNewPicturesUnderNewNamesAndRemovesReplacedOnes) {
    ASSERT_TRUE(icons.save("old", "OLD.png"));
    FileTemplate edited = custom("custom.A", "甲", "OLD.png");
    edited.isExecutable = true;
    store.saveCustom({edited});
    TemplatesModel model;
    model.load();
    EditorWorld world;

    // Only the name changes: the old file and its name stay.
    TemplateEditorModel rename(edited, world.services());
    EXPECT_EQ(rename.customIconData(), std::optional<std::string>("old"));
    rename.name = "乙";
    FileTemplate renamed = *rename.commit();
    EXPECT_EQ(renamed.id, "custom.A");
    EXPECT_EQ(renamed.customIconFilename, std::optional<std::string>("OLD.png"));
    EXPECT_FALSE(renamed.isExecutable);
    EXPECT_TRUE(model.save(renamed));
    EXPECT_TRUE(std::filesystem::exists(*icons.iconURL("OLD.png")));

    // A new picture replaces the old file.
    std::filesystem::path picture = writeFile(container.root / "p.jpg", "jpeg bytes");
    // Answers are used in order: the first upload is cancelled, the second picks the picture.
    world.dialog.answer(std::nullopt);
    world.dialog.answer(picture);
    TemplateEditorModel replace(edited, world.services());
    replace.uploadIcon(); // cancelled
    EXPECT_EQ(replace.customIconData(), std::optional<std::string>("old"));
    replace.uploadIcon();
    EXPECT_EQ(world.dialog.requests().back().nameFilters, std::vector<std::string>{"*.png"});
    EXPECT_EQ(replace.customIconData(), std::optional<std::string>("PNG:jpeg bytes"));
    FileTemplate replaced = *replace.commit();
    ASSERT_TRUE(replaced.customIconFilename);
    EXPECT_NE(*replaced.customIconFilename, "OLD.png");
    EXPECT_EQ(fileBytes(*icons.iconURL(*replaced.customIconFilename)),
              std::optional<std::string>("PNG:jpeg bytes"));
    EXPECT_TRUE(std::filesystem::exists(*icons.iconURL("OLD.png"))) << "the stored list still names it";
    EXPECT_TRUE(model.save(replaced));
    EXPECT_FALSE(std::filesystem::exists(*icons.iconURL("OLD.png")));

    // A symbol picked after an upload discards the picture; nothing was written before the commit.
    TemplateEditorModel pick(std::nullopt, world.services());
    pick.useIconFile(picture);
    pick.chooseSymbol("leaf");
    EXPECT_TRUE(pick.isSelected("leaf"));
    FileTemplate picked = *pick.commit();
    EXPECT_EQ(picked.iconSymbol, "leaf");
    EXPECT_EQ(picked.customIconFilename, std::nullopt);
    // The only file left is the one written for the replaced picture, because OLD.png went with
    // the save and the picked symbol wrote nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(*icons.directory),
                            std::filesystem::directory_iterator{}),
              1);
}

// In each case a write fails, or an icon is still shared. The observer gets false for each failed
// list save, and nothing when the picture cannot be written, because the list is never saved.
// Right after the step the icon folder holds only OLD.png again. A later load removes OLD.png only
// once no stored template names it.
TEST_F(TemplatesModelTest, AFailedSaveLeavesTheListAndTheIconFilesAsTheyWere) {
    enum class Step { remove, replacePicture, addWithPicture, removeSharedIcon };
    // The folder that refuses writes.
    enum class ReadOnly { none, list, icons };
    struct Case {
        const char* what;
        Step step;
        ReadOnly readOnly;
        std::optional<std::string> editorMessage;
        std::vector<bool> reportedSaves;
        // The icon files once the page is loaded again with every folder writable.
        std::vector<std::string> iconsAtNextLoad = {"OLD.png"};
    };
    const std::vector<Case> cases{
        {"delete, list not written", Step::remove, ReadOnly::list, std::nullopt, {false}},
        {"new picture, list not written",
         Step::replacePicture,
         ReadOnly::list,
         "无法保存模板，模板未改动",
         {false}},
        {"new template with a picture, list not written",
         Step::addWithPicture,
         ReadOnly::list,
         "无法保存模板，模板未改动",
         {false}},
        {"new picture not written", Step::replacePicture, ReadOnly::icons, "无法保存该图标，模板未改动", {}},
        // Saved, but another template still names the icon: the file stays.
        {"delete of one of two templates sharing an icon",
         Step::removeSharedIcon,
         ReadOnly::none,
         std::nullopt,
         {true}},
        // Saved, but the icon could not be removed then: it goes at the next load.
        {"delete, icon not removed", Step::remove, ReadOnly::icons, std::nullopt, {true}, {}},
    };
    const std::filesystem::path picture = writeFile(container.root / "p.jpg", "jpeg bytes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(*icons.directory);
        ASSERT_TRUE(icons.save("old", "OLD.png"));
        std::vector<FileTemplate> list{custom("custom.A", "甲", "OLD.png")};
        if (c.step == Step::removeSharedIcon)
            list.push_back(custom("custom.B", "乙", "OLD.png"));
        ASSERT_TRUE(store.saveCustom(list));
        const std::optional<std::string> listBytes = fileBytes(*store.fileURL());
        TemplatesModel model;
        std::vector<bool> saves;
        model.setSaveObserver([&](bool saved) { saves.push_back(saved); });
        model.load();
        EditorWorld world;
        TemplateEditorModel editor(c.step == Step::addWithPicture ? std::nullopt : std::optional(list[0]),
                                   world.services());
        editor.name = "丙";
        editor.ext = "conf";
        editor.useIconFile(picture);
        {
            // The folder refuses writes only inside this block; leaving it makes every folder
            // writable again before the checks below.
            std::optional<ReadOnlySettingsFolder> readOnly;
            if (c.readOnly != ReadOnly::none)
                readOnly.emplace(c.readOnly == ReadOnly::icons ? *icons.directory
                                                               : store.fileURL()->parent_path());
            switch (c.step) {
            case Step::remove:
                model.remove(list[0]);
                break;
            case Step::removeSharedIcon:
                model.remove(list[1]);
                break;
            case Step::replacePicture:
            case Step::addWithPicture:
                EXPECT_FALSE(editor.commitTo([&](const FileTemplate& made) { return model.save(made); }));
                break;
            }
        }
        EXPECT_EQ(editor.saveError(), c.editorMessage);
        EXPECT_EQ(saves, c.reportedSaves);
        EXPECT_EQ(iconFiles(), std::vector<std::string>{"OLD.png"});
        // A fresh model's load runs the cleanup that iconsAtNextLoad expects.
        TemplatesModel{}.load();
        EXPECT_EQ(iconFiles(), c.iconsAtNextLoad);
        // A successful save leaves model and store agreeing. A failed one must leave the list
        // file's bytes and the model's list as they were.
        if (c.reportedSaves == std::vector<bool>{true}) {
            EXPECT_EQ(ids(model.custom()), ids(store.loadCustom()));
            continue;
        }
        EXPECT_EQ(fileBytes(*store.fileURL()), listBytes);
        EXPECT_EQ(model.custom(), list);
    }
}

// A file of exactly maxUploadBytes is accepted, and one byte more is refused before decoding. A
// missing file and a refused decode give the same message. A failed file leaves no picture, and
// the message survives a symbol choice. The accepted file clears the error and deselects the
// symbol.
TEST_F(TemplatesModelTest, EditorRefusesLargeOrUndecodableFilesBeforeTouchingTheIcon) {
    EditorWorld world;
    const std::string limit(TemplateIconStore::maxUploadBytes, 'x');
    const std::filesystem::path exact = writeFile(container.root / "exact.png", limit);
    const std::filesystem::path over = writeFile(container.root / "over.png", limit + "x");
    const std::filesystem::path bad = writeFile(container.root / "bad.png", "bad bytes");

    TemplateEditorModel editor(std::nullopt, world.services());
    editor.useIconFile(over);
    EXPECT_EQ(editor.iconError(), std::optional<std::string>("图片超过 2 MB，请换更小的"));
    EXPECT_TRUE(world.decoded.empty()) << "a file over the limit is never decoded";
    editor.useIconFile(container.root / "missing.png");
    EXPECT_EQ(editor.iconError(), std::optional<std::string>("无法读取该图片"));
    editor.useIconFile(bad);
    EXPECT_EQ(editor.iconError(), std::optional<std::string>("无法读取该图片"));
    editor.chooseSymbol("bolt"); // the message stays until the next chosen file
    EXPECT_TRUE(editor.iconError());
    EXPECT_FALSE(editor.customIconData());
    editor.useIconFile(exact);
    EXPECT_FALSE(editor.iconError());
    EXPECT_TRUE(editor.customIconData());
    EXPECT_FALSE(editor.isSelected("bolt"));
}
