#include "tests/wayland/LateCopyRuns.h"

#include "tests/wayland/SessionClients.h"

#include <fstream>
#include <iterator>
#include <thread>

namespace ondravell::test {

namespace {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

std::string runLateCopyCase(const LateCopyCase& c, const LateCopyRun& run) {
    const std::string usersClipboard = "the user's clipboard";
    // It ends once another application takes the clipboard, so its end tells that a copy came.
    SessionClient holder(run.client, {usersClipboard, "", "holder"}, {"GDK_BACKEND=x11"});
    if (!eventually([&] { return x11ClipboardText() == usersClipboard; }))
        return "the holder never took the clipboard";
    const std::string text = std::string("words for ") + c.name;
    const std::filesystem::path fieldFile = run.folder / "late-copy-field.txt";
    const std::filesystem::path said = run.folder / "late-copy-field.out";
    std::filesystem::remove(said);
    SessionClient field("/bin/sh",
                        {"-c", "out=$1; shift; exec \"$@\" >\"$out\"", "sh", said.string(), run.client, text,
                         fieldFile.string(), c.fieldMode},
                        run.environment);
    if (!run.ready(field.pid(), text))
        return "the field or the program never got ready";
    // Early presses may come before the hot key is grabbed: pressed until the field was asked to copy.
    if (!eventually([&] {
            run.pressHotKey();
            return eventually([&] { return fileText(said).find("copy asked") != std::string::npos; },
                              std::chrono::seconds(3));
        }))
        return "the hot key never had the field copy";
    if (c.gesture == LateCopyGesture::none) {
        if (!eventually([&] { return !holder.running(); }))
            return "the late copy never came";
        if (!eventually([&] { return x11ClipboardText() == usersClipboard; }))
            return "the late copy stayed: CLIPBOARD holds " + x11ClipboardText().value_or("(none)");
        return "";
    }
    // Past the copy's watch (300 ms from the copy asked), well within the 2 s after it.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.act(c.gesture);
    if (!eventually([&] { return !holder.running(); }))
        return "the user's copy never came";
    // An undo follows the change it undoes at once: waited for past the 2 s.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    if (x11ClipboardText() != text)
        return "the user's copy was undone: CLIPBOARD holds " + x11ClipboardText().value_or("(none)");
    if (c.gesture == LateCopyGesture::cutKeys && !fileText(fieldFile).empty())
        return "the field kept the cut text: " + fileText(fieldFile);
    return "";
}

} // namespace ondravell::test
