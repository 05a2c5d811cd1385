// Loads the built module the way Nautilus does (dlopen, then its three entry points through a
// GTypeModule) and drives its menu provider with file infos made from real files, on a real display.
#include "core/SharedConfig/OndravellIPC.h"
#include "platform/glib/DBusFileManagerSelections.h"
#include "tests/Extensions/FinderSync/DisplayTestSupport.h"
#include "tests/Extensions/FinderSync/FakeFileInfo.h"
#include "tests/Extensions/FinderSync/NautilusModuleHarness.h"
#include "tests/core/SharedConfig/TempContainer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <map>
#include <memory>
#include <nautilus-extension.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace ondravell::test {
namespace {

// One menu item read back from the provider: its name and label properties, the item itself and
// its submenu's items, recursively.
struct Node {
    std::string name;
    std::string label;
    // Borrowed, not owned. It stays valid only while the list it came from lives, which is why the
    // fixture keeps `items` until the next fileItems call or TearDown.
    NautilusMenuItem* item = nullptr;
    std::vector<Node> children;
};

// Walks a menu item list depth first, reading name, label and menu with one g_object_get. The
// strings and the menu reference it returns belong to the caller and are released here, and a null
// string becomes empty.
std::vector<Node> nodesOf(GList* items) {
    std::vector<Node> nodes;
    for (GList* entry = items; entry; entry = entry->next) {
        auto* item = NAUTILUS_MENU_ITEM(entry->data);
        gchar* name = nullptr;
        gchar* label = nullptr;
        NautilusMenu* menu = nullptr;
        g_object_get(item, "name", &name, "label", &label, "menu", &menu, nullptr);
        Node node{name ? name : "", label ? label : "", item, {}};
        g_free(name);
        g_free(label);
        if (menu) {
            GList* children = nautilus_menu_get_items(menu);
            node.children = nodesOf(children);
            // The submenu keeps its own references; the nodes point into it.
            nautilus_menu_item_list_free(children);
            // g_object_get handed out a reference to the submenu, dropped once its items are read.
            g_object_unref(menu);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Labels in menu order, for comparing against expected lists.
std::vector<std::string> labels(const std::vector<Node>& nodes) {
    std::vector<std::string> result;
    for (const Node& node : nodes)
        result.push_back(node.label);
    return result;
}

// Nautilus's window as the module sees it: its current tab ("active-slot") and that tab's folder
// ("location"), each an object property kept in the object's data.
struct FakeSlot {
    // The parent instance must be the first member, so that casts to the parent type work.
    GObject parent;
};
struct FakeSlotClass {
    GObjectClass parent;
};
struct FakeWindow {
    GtkApplicationWindow parent;
};
struct FakeWindowClass {
    GtkApplicationWindowClass parent;
};
// Each G_DEFINE_TYPE defines a *_get_type function and needs the *_init and *_class_init functions
// defined below.
G_DEFINE_TYPE(FakeSlot, fake_slot, G_TYPE_OBJECT)
G_DEFINE_TYPE(FakeWindow, fake_window, GTK_TYPE_APPLICATION_WINDOW)

void installObjectProperty(gpointer klass, const char* name, GType type) {
    // Gives the class a single object property, id 1, kept as object data under the property's
    // name. Setting stores a new reference, which GObject releases when the value is replaced or
    // the object is finalized. Getting copies the stored object into the GValue.
    auto* objects = G_OBJECT_CLASS(klass);
    // Captureless lambdas convert to the plain function pointers GObjectClass holds. The property
    // id is ignored because each class installs only one property.
    objects->set_property = [](GObject* object, guint, const GValue* value, GParamSpec* property) {
        g_object_set_data_full(object, property->name, g_value_dup_object(value), g_object_unref);
    };
    objects->get_property = [](GObject* object, guint, GValue* value, GParamSpec* property) {
        g_value_set_object(value, g_object_get_data(object, property->name));
    };
    g_object_class_install_property(objects, 1,
                                    g_param_spec_object(name, nullptr, nullptr, type, G_PARAM_READWRITE));
}
void fake_slot_init(FakeSlot*) {}
void fake_slot_class_init(FakeSlotClass* klass) {
    installObjectProperty(klass, "location", G_TYPE_FILE);
}
void fake_window_init(FakeWindow*) {}
void fake_window_class_init(FakeWindowClass* klass) {
    // active-slot accepts any GObject; showFolder puts a FakeSlot there.
    installObjectProperty(klass, "active-slot", G_TYPE_OBJECT);
}

// A window of `application` showing `folder`.
GtkWindow* showFolder(GtkApplication* application, const std::filesystem::path& folder) {
    // The slot and the window take their own references through the property setter, so the local
    // references are dropped afterwards. The caller destroys the window.
    GFile* location = g_file_new_for_path(folder.c_str());
    GObject* slot = G_OBJECT(g_object_new(fake_slot_get_type(), "location", location, nullptr));
    auto* window = GTK_WINDOW(
        g_object_new(fake_window_get_type(), "application", application, "active-slot", slot, nullptr));
    g_object_unref(slot);
    g_object_unref(location);
    return window;
}

using PublishedWindows = std::map<std::string, std::pair<std::string, std::vector<std::string>>>;

// What the module publishes on the application's bus connection: folder and selection by window.
std::optional<PublishedWindows> publishedWindows(GApplication* application) {
    using Bus = platform::DBusFileManagerSelections;
    // Calls Properties.Get on the connection's own unique name, so it reads what the module
    // exported on that same connection. The reply comes through the async callback, and spinUntil
    // waits until the callback has run.
    GDBusConnection* connection = g_application_get_dbus_connection(application);
    struct Answer {
        bool done = false;
        GVariant* value = nullptr;
    } answer;
    g_dbus_connection_call(
        connection, g_dbus_connection_get_unique_name(connection), Bus::objectPath,
        "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", Bus::interfaceName, Bus::propertyName), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* answer = static_cast<Answer*>(data);
            // A failed call leaves value null and the function returns nullopt; the error itself
            // is discarded.
            answer->value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
            answer->done = true;
        },
        &answer);
    spinUntil([&] { return answer.done; });
    if (!answer.value)
        return std::nullopt;
    PublishedWindows windows;
    GVariant* list = nullptr;
    // The property holds an array of (object path, folder URI, selected URIs). "&s" borrows
    // strings from the variant, so they are copied into std::string before the variant is
    // unreffed.
    g_variant_get(answer.value, "(v)", &list);
    GVariantIter iter;
    g_variant_iter_init(&iter, list);
    const gchar *path = nullptr, *folder = nullptr;
    GVariantIter* uris = nullptr;
    while (g_variant_iter_next(&iter, "(&s&sas)", &path, &folder, &uris)) {
        std::vector<std::string> selected;
        const gchar* uri = nullptr;
        while (g_variant_iter_next(uris, "&s", &uri))
            selected.push_back(uri);
        g_variant_iter_free(uris);
        // A path listed twice keeps the later entry.
        windows[path] = {folder, selected};
    }
    g_variant_unref(list);
    g_variant_unref(answer.value);
    return windows;
}

std::string uriOf(const std::filesystem::path& path) {
    // g_filename_to_uri returns null when the path cannot be converted, which gives an empty
    // string here.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string text = uri ? uri : "";
    g_free(uri);
    return text;
}

// One provider serves the whole suite. The module is loaded once, and every test shares its state
// and the settings container. A null provider, with no display or a module that failed to load,
// skips each test.
class NautilusModule : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        container = std::make_unique<TempContainer>();
        // The container exists before the module loads. The tests expect the module's settings
        // file and pending toast file under container->path.
        provider = loadNautilusMenuProvider(ONDRAVELL_NAUTILUS_MODULE);
    }
    static void TearDownTestSuite() {
        // The provider is released first. RTLD_NOLOAD only returns the module if it is already
        // loaded and never loads it again, and dlclose drops the extra handle that call took.
        g_clear_object(&provider);
        // The module stays loaded, as in Nautilus; its shutdown entry point runs as Nautilus's would.
        if (void* handle = dlopen(ONDRAVELL_NAUTILUS_MODULE, RTLD_NOW | RTLD_NOLOAD)) {
            if (auto shutdown = reinterpret_cast<void (*)()>(dlsym(handle, "nautilus_module_shutdown")))
                shutdown();
            dlclose(handle);
        }
        container.reset();
    }

    void SetUp() override {
        if (!provider)
            GTEST_SKIP() << "no display, or the module did not load";
    }
    void TearDown() override {
        // Frees the list from the last fileItems call, which the test's Nodes pointed into.
        if (items)
            nautilus_menu_item_list_free(items);
        items = nullptr;
    }

    // Writes a ".new" sibling and renames it over the settings file, so the module's watch never
    // sees a half-written file. The temporary ofstream is flushed and closed at the end of its
    // statement, before the rename.
    static void writeSettings(const std::string& json) {
        auto file = container->path / "Library" / "Application Support" / "settings.v1.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file.string() + ".new") << json;
        std::filesystem::rename(file.string() + ".new", file);
    }
    static std::filesystem::path makeFile(const std::string& name) {
        auto path = container->root / name;
        // The parent folder must already exist, because ofstream does not create it. Calling again
        // with the same name rewrites the file.
        std::ofstream(path) << "x";
        return path;
    }

    // Hands the infos to the provider and keeps the returned list in `items`. The infos are
    // unreffed afterwards, so callers pass fresh ones from makeFileInfo and never free them
    // themselves.
    std::vector<Node> fileItems(const std::vector<HarnessFileInfo*>& files) {
        GList* list = nullptr;
        for (HarnessFileInfo* file : files)
            list = g_list_append(list, file);
        if (items)
            nautilus_menu_item_list_free(items);
        items = nautilus_menu_provider_get_file_items(provider, list);
        g_list_free_full(list, g_object_unref);
        return nodesOf(items);
    }

    static inline std::unique_ptr<TempContainer> container;
    static inline NautilusMenuProvider* provider = nullptr;
    GList* items = nullptr;
};

TEST_F(NautilusModule, ListsOneMenuProviderType) {
    // The loader makes the provider only when the module lists exactly one type.
    EXPECT_TRUE(NAUTILUS_IS_MENU_PROVIDER(provider));
}

TEST_F(NautilusModule, SelectedFileGetsTheCopyPathSubmenuWithEscapedTemplateNames) {
    writeSettings(R"({"enabledActionIDs": ["copy.path"],
                      "customPathTemplates": [{"id": "t", "name": "my_template", "template": "{name}"}]})");
    std::vector<Node> nodes = fileItems({makeFileInfo(makeFile("a.txt"))});
    // Underscores in user-given names are doubled, so "my_template" shows literally rather than as
    // a GTK mnemonic. Item names are "Ondravell::file::<index>", and a submenu child adds "-<child
    // index>", which makes the eighth child, the template, "Ondravell::file::0-7".
    ASSERT_EQ(labels(nodes), (std::vector<std::string>{"复制路径"}));
    EXPECT_EQ(labels(nodes[0].children),
              (std::vector<std::string>{"POSIX 路径", "相对路径", "file:// URL", "带引号路径", "文件名",
                                        "文件名（无扩展名）", "父目录", "my__template"}));
    EXPECT_EQ(nodes[0].name, "Ondravell::file::0");
    EXPECT_EQ(nodes[0].children[7].name, "Ondravell::file::0-7");
}

// nestUnderOndravell wraps everything in an "Ondravell" submenu, and actionGroupAssignment puts
// copy.path under a group submenu whose name is escaped the same way.
TEST_F(NautilusModule, GroupsAndNestingBecomeSubmenus) {
    writeSettings(R"({"enabledActionIDs": ["copy.path"], "nestUnderOndravell": true,
                      "actionGroupAssignment": {"copy.path": "my_group"}})");
    std::vector<Node> nodes = fileItems({makeFileInfo(makeFile("a.txt"))});
    ASSERT_EQ(labels(nodes), (std::vector<std::string>{"Ondravell"}));
    ASSERT_EQ(labels(nodes[0].children), (std::vector<std::string>{"my__group"}));
    EXPECT_EQ(labels(nodes[0].children[0].children), (std::vector<std::string>{"复制路径"}));
}

TEST_F(NautilusModule, EmptySelectionAndNonLocalLocationsGetNoItems) {
    writeSettings(R"({"enabledActionIDs": ["copy.path"]})");
    EXPECT_TRUE(fileItems({}).empty());
    EXPECT_TRUE(fileItems({makeFileInfo("trash:///a.txt", false)}).empty());
    // One non-local item empties the whole menu, even beside a local file.
    EXPECT_TRUE(fileItems({makeFileInfo(makeFile("a.txt")), makeFileInfo("recent:///b", false)}).empty());
    HarnessFileInfo* search = makeFileInfo("x-nautilus-search://0/", true);
    // A search location as the background gets no items at all, not an empty list.
    EXPECT_EQ(nautilus_menu_provider_get_background_items(provider, NAUTILUS_FILE_INFO(search)), nullptr);
    g_object_unref(search);
}

TEST_F(NautilusModule, ChosenItemPutsThePathOnTheDisplaysClipboardAndAsksForAToast) {
    writeSettings(R"({"enabledActionIDs": ["copy.path"]})");
    std::filesystem::path file = makeFile("chosen file.txt");
    std::vector<Node> nodes = fileItems({makeFileInfo(file)});
    ASSERT_FALSE(nodes.empty());
    // The first child is the POSIX item, so the clipboard holds the plain path, space included.
    // The toast file may appear only after activation returns, hence the wait.
    nautilus_menu_item_activate(nodes[0].children.at(0).item);
    EXPECT_EQ(clipboardTextSeenByAnotherClient(), file.string());
    auto toast = container->path / OndravellIPC::pendingToastName;
    EXPECT_TRUE(spinUntil([&] { return std::filesystem::exists(toast); }));
}

TEST_F(NautilusModule, ItemActsOnTheSelectionItsMenuWasBuiltFor) {
    writeSettings(R"({"enabledActionIDs": ["copy.path"]})");
    std::vector<Node> first = fileItems({makeFileInfo(makeFile("first.txt"))});
    // Keeps a new reference on each item of the first list, so the first menu stays alive after
    // the next fileItems call frees `items`. The later activation must still copy first.txt, not
    // second.txt.
    GList* kept = g_list_copy_deep(
        items,
        [](gconstpointer item, gpointer) -> gpointer { return g_object_ref(const_cast<gpointer>(item)); },
        nullptr);
    fileItems({makeFileInfo(makeFile("second.txt"))});
    // "文件名" copies the name.
    nautilus_menu_item_activate(first[0].children.at(4).item);
    EXPECT_EQ(clipboardTextSeenByAnotherClient(), "first.txt");
    nautilus_menu_item_list_free(kept);
}

TEST_F(NautilusModule, AViewsReportChangesOnlyTheWindowShowingItsFolder) {
    // Registering on the session bus gives the application the connection the module publishes on.
    // NON_UNIQUE claims no unique name, so registration does not depend on another instance.
    GtkApplication* application =
        gtk_application_new("dev.ondravell.SelectionBookingTest", G_APPLICATION_NON_UNIQUE);
    if (!g_application_register(G_APPLICATION(application), nullptr, nullptr)) {
        g_object_unref(application);
        GTEST_SKIP() << "no session bus";
    }
    // The application is the default only for this test and is reset at its end.
    g_application_set_default(G_APPLICATION(application));
    auto folderA = container->root / "window-a", folderB = container->root / "window-b";
    std::filesystem::create_directories(folderA);
    std::filesystem::create_directories(folderB);
    std::filesystem::path a = folderA / "a.txt", b = folderB / "b.txt";
    std::ofstream(a) << "a";
    std::ofstream(b) << "b";
    // Nautilus reports a view's selection, then its folder, at every change.
    auto report = [&](const std::vector<std::filesystem::path>& selected,
                      const std::filesystem::path& folder) {
        // Each report is a file-items call with the selection, then a background-items call with
        // the folder. The returned background list is freed at once.
        fileItems([&] {
            std::vector<HarnessFileInfo*> infos;
            for (const auto& path : selected)
                infos.push_back(makeFileInfo(path));
            return infos;
        }());
        HarnessFileInfo* shown = makeFileInfo(folder);
        if (GList* folderItems =
                nautilus_menu_provider_get_background_items(provider, NAUTILUS_FILE_INFO(shown)))
            nautilus_menu_item_list_free(folderItems);
        g_object_unref(shown);
    };
    // B is created first, so it becomes window/1 in the expected paths and A becomes window/2,
    // both under the path made from the application id.
    GtkWindow* windowB = showFolder(application, folderB);
    report({b}, folderB);
    GtkWindow* windowA = showFolder(application, folderA);
    report({a}, folderA);

    // Another program removes the file selected in the window behind: that window's view reports.
    std::filesystem::remove(b);
    // The empty selection reported from folderB reaches only window/1, which shows that folder,
    // and window/2 keeps a.txt.
    report({}, folderB);
    PublishedWindows expected = {
        {"/dev/ondravell/SelectionBookingTest/window/2", {uriOf(folderA), {uriOf(a)}}},
        {"/dev/ondravell/SelectionBookingTest/window/1", {uriOf(folderB), {}}},
    };
    EXPECT_EQ(publishedWindows(G_APPLICATION(application)), expected);

    // Two windows on one folder: a report from there cannot be told apart, so neither answers.
    GtkWindow* secondB = showFolder(application, folderB);
    report({}, folderB);
    // window/1 leaves the published list altogether instead of keeping its earlier empty
    // selection. window/2, on folderA, is untouched, and the new window on folderB never appears.
    expected.erase("/dev/ondravell/SelectionBookingTest/window/1");
    EXPECT_EQ(publishedWindows(G_APPLICATION(application)), expected);

    // The windows are destroyed before the default is cleared and the application released.
    for (GtkWindow* window : {secondB, windowA, windowB})
        gtk_window_destroy(window);
    g_application_set_default(nullptr);
    g_object_unref(application);
}

TEST_F(NautilusModule, SettingsFileChangeAsksNautilusForNewItems) {
    writeSettings(R"({"enabledActionIDs": ["copy.path"]})");
    // Let the watch report the write above before listening.
    auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // Spins the main loop for 300 ms so the earlier write's change is delivered before the handler
    // connects.
    spinUntil([&] { return std::chrono::steady_clock::now() > settle; });
    bool updated = false;
    // `+` turns the lambda into the function pointer G_CALLBACK needs. Because the handler is
    // connected swapped, the flag pointer arrives first and the remaining arguments are ignored.
    gulong handler = g_signal_connect_swapped(provider, "items-updated",
                                              G_CALLBACK(+[](bool* flag) { *flag = true; }), &updated);
    // Enabling a different action changes the file, and items-updated must follow without anyone
    // asking for items.
    writeSettings(R"({"enabledActionIDs": ["copy.file"]})");
    EXPECT_TRUE(spinUntil([&] { return updated; }));
    g_signal_handler_disconnect(provider, handler);
}

// A child process started with its standard output on a pipe; ended and reaped when it goes.
struct Child {
    GPid pid = 0;
    FILE* output = nullptr;

    // SEARCH_PATH finds dbus-daemon on PATH. DO_NOT_REAP_CHILD leaves the exit status for waitpid,
    // and only standard output is piped. A failed spawn leaves output null, so readLine returns
    // empty.
    Child(const std::vector<std::string>& arguments, char** environment) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        int out = -1;
        if (g_spawn_async_with_pipes(nullptr, argv.data(), environment,
                                     GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                                     nullptr, &pid, nullptr, &out, nullptr, nullptr))
            output = fdopen(out, "r");
    }
    // A child still running is killed with SIGKILL and reaped. waitForEnd sets pid to 0 once it
    // has reaped, so a finished child is not signalled again.
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output)
            fclose(output);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Its next line of output, without the line feed; empty once it has ended.
    std::string readLine() {
        // fgets stops at 511 bytes, so a longer line comes back in pieces.
        char line[512] = {};
        if (!output || !fgets(line, sizeof line, output))
            return {};
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    // How it ended, once it has; nullopt while it still runs when `limit` has passed.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        // Polls every 20 ms, since waitpid with WNOHANG returns 0 while the child still runs.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Reaped, so the destructor neither kills nor waits again.
        pid = 0;
        return status;
    }
};

// The file manager ends when its session bus goes away (a logout without a service manager, a restart
// of the bus): the module leaves every setting of the file manager's connection as it is. A host
// without and with the module, each on a bus of its own that is then ended.
TEST(NautilusModuleOnTheBus, HostEndsWithItsBusAsItWouldWithoutTheModule) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display";
    TempContainer container;
    for (bool withModule : {false, true}) {
        SCOPED_TRACE(withModule ? "with the module" : "without the module");
        // dbus-daemon prints its bus address as its first line of output; an empty line means it
        // did not start.
        Child daemon({"dbus-daemon", "--session", "--nofork", "--print-address"}, nullptr);
        std::string address = daemon.readLine();
        ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
        // Only this daemon's address is set in the host's environment, so the host joins this bus
        // and not the user's.
        char** environment =
            g_environ_setenv(g_get_environ(), "DBUS_SESSION_BUS_ADDRESS", address.c_str(), TRUE);
        std::vector<std::string> arguments{MODULE_BUS_HOST};
        if (!withModule)
            arguments.push_back("--without-module");
        Child host(arguments, environment);
        g_strfreev(environment);
        // The host prints "ready" only after it has joined the bus and, in the module row, loaded
        // the module.
        ASSERT_EQ(host.readLine(), "ready");

        // Ending the daemon closes the host's connection to it.
        kill(daemon.pid, SIGTERM);
        ASSERT_TRUE(daemon.waitForEnd(std::chrono::seconds(10)));
        // A generous bound: the host ends within a moment or not at all.
        std::optional<int> status = host.waitForEnd(std::chrono::seconds(20));
        ASSERT_TRUE(status) << "the host still runs after its bus ended";
        // A shared bus connection with exit-on-close still set raises SIGTERM when it closes.
        // Ending by SIGTERM in both rows shows the module left that setting as it was.
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    }
}

} // namespace
} // namespace ondravell::test
