#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ondravell {

// What the extension remembers of its own copy or cut, in "clipboard.json" in the container root:
// whether the files were cut, the token it put on the clipboard beside them ("changeCount"), and the
// files of the cut that a paste stopped short (the file manager quitting) has moved already ("moved"),
// which the clipboard still names. A paste moves only while the clipboard still carries that token.
// Every change of the file is made under a lock file beside it, so that a paste ending on one thread
// never writes over a copy or cut made meanwhile. Without a container there is no file and every call
// does nothing.
struct ClipboardState {
    static constexpr std::string_view fileName = "clipboard.json";
    // Stays in place for good: the data file itself is replaced by every write.
    static constexpr std::string_view lockFileName = "clipboard.json.lock";
    // Bigger than anything written here (the paths of a cut of many files); a larger file is not ours.
    static constexpr std::size_t maxFileBytes = std::size_t{64} << 20;

    bool cut = false;
    std::int64_t changeCount = -1;
    std::vector<std::string> moved = {};
    friend bool operator==(const ClipboardState&, const ClipboardState&) = default;

    static std::optional<std::filesystem::path> fileURL();

    // {"cut": bool, "changeCount": integer, "moved": [path, ...]}, "moved" only when it holds any;
    // nullopt for text that cannot be written (a moved path that is not UTF-8).
    std::optional<std::string> encoded() const;
    // Anything that is not such an object reads as (false, -1, none), a key of the wrong type as its
    // default.
    static ClipboardState decode(std::string_view bytes);

    // A missing or unreadable file reads as (false, -1, none).
    static ClipboardState read();
    // Replaces the file; failures are dropped (a later paste then copies instead of moving).
    void write() const;

    // After a paste that moved the files of the cut `changeCount`: a paste that moved them all forgets
    // the cut; one stopped short adds `moved`, the files it moved, to those the state names, for the
    // next paste to leave out. Nothing changes when the state holds another copy or cut by then. A
    // failed write leaves the state as it was, so the next paste fails and puts back what it moved,
    // as a move of a missing file does.
    static void pasted(std::int64_t changeCount, bool stoppedShort, const std::vector<std::string>& moved);
};

} // namespace ondravell
