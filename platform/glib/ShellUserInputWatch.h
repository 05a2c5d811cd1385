#pragma once

#include "platform/UserInputWatch.h"

#include <cstdint>
#include <functional>

typedef struct _GCancellable GCancellable;

namespace ondravell::platform {

// The user's presses in a Wayland session. While the program's Shell extension runs (as
// `extensionRuns` tells when a watch begins) the Shell counts them, over Wayland and X11 windows
// alike, and answers only whether one came: no key, no text leaves it. The Shell counts what it
// handles after the watch's request, so a question the program asks once it saw a change comes after
// every press that led to that change. An extension that fails to begin the watch, goes away or does
// not answer within `ShellExtensionBus::callTimeoutMs` leaves it not known. Without the extension,
// `fallback` (the X server's, which sees input over X11 windows only) watches instead. Main thread
// only (the GLib main context).
class ShellUserInputWatch final : public UserInputWatch {
public:
    ShellUserInputWatch(UserInputWatch& fallback, std::function<bool()> extensionRuns);
    ~ShellUserInputWatch() override;
    ShellUserInputWatch(const ShellUserInputWatch&) = delete;
    ShellUserInputWatch& operator=(const ShellUserInputWatch&) = delete;

    void begin() override;
    void askPressed(std::function<void(std::optional<bool>)> done) override;
    void end() override;

    // What the Shell said of the watch numbered `watch`: that it began, or that it could not.
    void began(std::uint64_t watch, bool ok);

private:
    enum class Source { none, shell, fallback };
    enum class ShellWatch { asked, running, failed };

    UserInputWatch& fallback_;
    std::function<bool()> extensionRuns_;
    Source source_ = Source::none;
    ShellWatch shellWatch_ = ShellWatch::failed;
    // Numbers the watches, so that an answer about an earlier one is never taken for the current one.
    std::uint64_t watch_ = 0;
    // Cancelled when this object goes, so that no answer reaches it afterwards.
    GCancellable* cancellable_;
};

} // namespace ondravell::platform
