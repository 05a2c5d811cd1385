/*
 * Helpers for tests run inside a desktop session: polling a condition until a deadline, running
 * another program as a child process that is ended and reaped when its owner object goes, reading
 * the X PRIMARY and CLIPBOARD selections by asking their owner to convert them to UTF-8, checking
 * the pointer's position, and finding a program's child processes through /proc. Each X query
 * opens and closes its own display connection, so calls share no X state. SessionClient holds the
 * child's pid until `end` or `running` reaps it, and -1 after that, so no signal reaches a reused
 * process number. The helper, zombie and timing checks all build on the /proc child listing, which
 * reads each process's parent and state from its stat file and its program's file name from its
 * exe link.
 */
#include "tests/wayland/SessionClients.h"

#include <gio/gio.h>
// After GLib: Xlib's macros clash with its names.
#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ondravell::test {

// Checks every 30 ms until the deadline, then once more, so a condition that came true during the
// last sleep still counts; a zero limit checks exactly once.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return condition();
}

SessionClient::SessionClient(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment) {
    // If fork fails, `pid_` is -1, and the destructor, `end` and `running` then do nothing.
    pid_ = ::fork();
    if (pid_ == 0) {
        // putenv keeps the given pointers in the environment; they stay valid because this copy of
        // the vectors lives until execv replaces the process. If execv fails, the child leaves
        // with status 127.
        for (const auto& entry : environment)
            ::putenv(const_cast<char*>(entry.c_str()));
        // argv[0] is the program's path, followed by the arguments and the null pointer that execv
        // requires.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
}

SessionClient::~SessionClient() {
    // The blocking waitpid reaps the child, so it is not left as a zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

void SessionClient::end(int signal) {
    if (pid_ <= 0)
        return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool SessionClient::running() const {
    if (pid_ <= 0)
        return false;
    // WNOHANG yields 0 while the child still runs; a returned pid or -1 both mean it is no longer
    // running.
    if (::waitpid(pid_, nullptr, WNOHANG) == 0)
        return true;
    // Reaped: its number may soon be another process's, which no later signal may reach.
    pid_ = -1;
    return false;
}

namespace {

std::optional<std::string> x11SelectionText(const char* selectionName) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    std::optional<std::string> text;
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // The owner stores the converted text in this property on our own 1×1 window, and the text is
    // read from there.
    Atom property = XInternAtom(display, "ONDRAVELL_TEST_PRIMARY", False);
    Atom selection = XInternAtom(display, selectionName, False);
    ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // With no owner, nullopt comes back at once, without waiting.
    if (XGetSelectionOwner(display, selection) != None) {
        XConvertSelection(display, selection, utf8, property, window, CurrentTime);
        XFlush(display);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < deadline) {
            XEvent event;
            if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
                // A property of None means the owner refused the conversion, which leaves the
                // result as nullopt.
                if (event.xselection.property != None) {
                    Atom type = None;
                    int format = 0;
                    unsigned long count = 0, after = 0;
                    unsigned char* data = nullptr;
                    // The read asks for up to 1<<20 32-bit units and deletes the property
                    // afterwards; with 8-bit data `count` is the byte count, so "abc" gives 3.
                    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType,
                                           &type, &format, &count, &after, &data) == Success &&
                        data) {
                        text = std::string(reinterpret_cast<char*>(data), count);
                        XFree(data);
                    }
                }
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return text;
}

} // namespace

std::optional<std::string> x11PrimaryText() {
    return x11SelectionText("PRIMARY");
}

std::optional<std::string> x11ClipboardText() {
    return x11SelectionText("CLIPBOARD");
}

bool x11PointerIsAt(int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    ::Window root = 0, child = 0;
    int rootX = -1, rootY = -1, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                  &mask);
    XCloseDisplay(display);
    return rootX == x && rootY == y;
}

namespace {

struct Child {
    pid_t pid;
    char state;
    std::string program;
};

// The processes whose parent is `parent`, from /proc.
std::vector<Child> childrenOf(pid_t parent) {
    std::vector<Child> children;
    std::error_code error;
    // A listing error ends the loop, keeping the children found so far.
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream file(entry->path() / "stat");
        const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const std::size_t close = stat.rfind(')');
        // For "42 (a b) S 7 …", ')' is at index 7: the state is at close+2 (index 9, 'S') and the
        // parent pid starts at close+4 (index 11, '7'). rfind copes with names that contain ')'.
        if (close == std::string::npos || close + 4 > stat.size())
            continue;
        if (std::atoi(stat.c_str() + close + 4) != parent)
            continue;
        std::error_code unreadable;
        // An unreadable exe link gives an empty path, so that entry's program name is empty.
        const std::filesystem::path program =
            std::filesystem::read_symlink(entry->path() / "exe", unreadable);
        children.push_back({std::atoi(name.c_str()), stat[close + 2], program.filename().string()});
    }
    return children;
}

} // namespace

std::optional<pid_t> accessibilityHelperOf(pid_t program) {
    for (const Child& child : childrenOf(program))
        if (child.state != 'Z' && child.program == "ondravell-accessibility")
            return child.pid;
    return std::nullopt;
}

bool newHelperRuns(pid_t program, std::optional<pid_t> old, std::chrono::steady_clock::time_point since,
                   int round, bool stopped) {
    // Uses the default 20 s limit; when `old` is nullopt, any running helper counts.
    const bool ran = eventually([&] {
        const std::optional<pid_t> now = accessibilityHelperOf(program);
        return now && now != old;
    });
    if (ran)
        std::printf("[ figure ] round %d: a new helper ran %lld ms after the %s\n", round,
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - since)
                                               .count()),
                    stopped ? "stop" : "kill");
    return ran;
}

bool hasZombieChildren(pid_t program) {
    for (const Child& child : childrenOf(program))
        if (child.state == 'Z')
            return true;
    return false;
}

bool processGone(pid_t pid) {
    // Signal 0 only tests whether the process exists; a zombie still exists, and EPERM also counts
    // as not gone.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void setShellExtensionEnabled(bool enabled) {
    GSettings* shell = g_settings_new("org.gnome.shell");
    const gchar* on[] = {"ondravell@ondravell.dev", nullptr};
    const gchar* off[] = {nullptr};
    // Turning the extension off sets the list to empty, which disables every extension, not just
    // this one.
    g_settings_set_strv(shell, "enabled-extensions", enabled ? on : off);
    // Flushes the pending write before the function returns, so the Shell can see the change.
    g_settings_sync();
    g_object_unref(shell);
}

} // namespace ondravell::test
