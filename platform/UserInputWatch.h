#pragma once

#include <functional>
#include <optional>

namespace ondravell::platform {

// Tells whether the user pressed a key or a mouse button (where it is seen, a turn of the wheel or a
// touch counts too) since a watch began, so that a change another application makes meanwhile is never
// taken for one that nobody asked of it: after a press it may be the user's own copy or cut. Only that
// something was pressed is known, never what. The repeats of a key held since before the watch are left
// out where the source tells them apart (else they count, and so err on the side of the user). One
// watch at a time; main thread only.
class UserInputWatch {
public:
    virtual ~UserInputWatch() = default;

    // Begins a watch, ending an earlier one: presses from now on count.
    virtual void begin() = 0;
    // Calls `done` once, perhaps before returning: whether a press came since `begin()`, counting every
    // press that led to what the caller saw before asking; nullopt when that cannot be told (no watch
    // runs, what sees the presses is gone or did not answer in time, or the watch ended meanwhile).
    virtual void askPressed(std::function<void(std::optional<bool> pressed)> done) = 0;
    // Ends the watch.
    virtual void end() = 0;
};

} // namespace ondravell::platform
