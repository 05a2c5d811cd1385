#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ondravell::test {

// The toolbar's hot key over a GTK 3 field while another application holds the user's clipboard: the
// program's copy watch gives up, and within the 2 s after it either the field's application answers
// late, with no press in between (the user's clipboard comes back), or the user copies or cuts in the
// field (the user's copy stays, whatever the program took the change for).
enum class LateCopyGesture { none, copyKeys, cutKeys, menuCopy };

struct LateCopyCase {
    const char* name;
    // How the field answers copies (a mode of the GTK text field client).
    const char* fieldMode;
    LateCopyGesture gesture;
};

inline constexpr LateCopyCase lateCopyCases[] = {
    {"a late answer, nothing pressed", "late-copy", LateCopyGesture::none},
    {"Ctrl+C", "user-copies", LateCopyGesture::copyKeys},
    {"Ctrl+X", "user-copies", LateCopyGesture::cutKeys},
    {"the context menu's Copy", "user-copies", LateCopyGesture::menuCopy},
};

// How a session runs the cases.
struct LateCopyRun {
    std::string client;
    // For the field's client (its toolkit's backend); the clipboard's holder is an X client always.
    std::vector<std::string> environment;
    // Where the field's files go.
    std::filesystem::path folder;
    // Once the field's client (`field`) runs: gives it the keyboard with all its `text` selected and
    // has the program ready for the hot key; false when that failed.
    std::function<bool(pid_t field, const std::string& text)> ready;
    std::function<void()> pressHotKey;
    // The user's gesture over the field.
    std::function<void(LateCopyGesture)> act;
};

// An empty string when the case went as it should, else what went wrong.
std::string runLateCopyCase(const LateCopyCase& c, const LateCopyRun& run);

} // namespace ondravell::test
