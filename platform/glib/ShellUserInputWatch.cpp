#include "platform/glib/ShellUserInputWatch.h"

#include "platform/glib/DBusCallReply.h"
#include "platform/glib/ShellExtensionBus.h"

#include <gio/gio.h>
#include <memory>

namespace ondravell::platform {

namespace {

struct BeginCall {
    ShellUserInputWatch* owner;
    std::uint64_t watch;
};

struct AskCall {
    std::function<void(std::optional<bool>)> done;
    // Whether the watch still stands as it did when asked, once the answer is there.
    std::function<bool()> stillCurrent;
};

void callShell(const char* method, GAsyncReadyCallback callback, gpointer data, GCancellable* cancellable,
               const GVariantType* replyType) {
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!connection) {
        // Answered at once, as a call that failed would be.
        callback(nullptr, nullptr, data);
        return;
    }
    // Both calls go out on the one connection, so the Shell handles them in the order they were made.
    g_dbus_connection_call(connection, ShellExtensionBus::busName, ShellExtensionBus::objectPath,
                           ShellExtensionBus::interfaceName, method, nullptr, replyType,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, ShellExtensionBus::callTimeoutMs, cancellable,
                           callback, data);
    g_object_unref(connection);
}

std::optional<GVariant*> replyOf(GObject* source, GAsyncResult* result) {
    if (!source)
        return nullptr;
    return finishDBusCall(source, result);
}

} // namespace

ShellUserInputWatch::ShellUserInputWatch(UserInputWatch& fallback, std::function<bool()> extensionRuns)
    : fallback_(fallback), extensionRuns_(std::move(extensionRuns)), cancellable_(g_cancellable_new()) {}

ShellUserInputWatch::~ShellUserInputWatch() {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
}

void ShellUserInputWatch::begin() {
    end();
    if (!extensionRuns_ || !extensionRuns_()) {
        source_ = Source::fallback;
        fallback_.begin();
        return;
    }
    source_ = Source::shell;
    shellWatch_ = ShellWatch::asked;
    callShell(
        "WatchInput",
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<BeginCall> call(static_cast<BeginCall*>(data));
            std::optional<GVariant*> reply = replyOf(source, result);
            if (!reply)
                return;
            if (*reply)
                g_variant_unref(*reply);
            call->owner->began(call->watch, *reply != nullptr);
        },
        new BeginCall{this, watch_}, cancellable_, G_VARIANT_TYPE_UNIT);
}

void ShellUserInputWatch::began(std::uint64_t watch, bool ok) {
    if (watch == watch_ && shellWatch_ == ShellWatch::asked)
        shellWatch_ = ok ? ShellWatch::running : ShellWatch::failed;
}

void ShellUserInputWatch::askPressed(std::function<void(std::optional<bool>)> done) {
    switch (source_) {
    case Source::none:
        done(std::nullopt);
        return;
    case Source::fallback:
        fallback_.askPressed(std::move(done));
        return;
    case Source::shell:
        break;
    }
    // The Shell answers the watch's request before this question, so by the answer it is known
    // whether the watch began at all.
    const std::uint64_t watch = watch_;
    auto* call = new AskCall{std::move(done),
                             [this, watch] { return watch == watch_ && shellWatch_ == ShellWatch::running; }};
    callShell(
        "InputSeen",
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<AskCall> call(static_cast<AskCall*>(data));
            std::optional<GVariant*> reply = replyOf(source, result);
            if (!reply)
                return;
            if (!*reply) {
                call->done(std::nullopt);
                return;
            }
            gboolean pressed = FALSE;
            g_variant_get(*reply, "(b)", &pressed);
            g_variant_unref(*reply);
            if (!call->stillCurrent()) {
                call->done(std::nullopt);
                return;
            }
            call->done(pressed != FALSE);
        },
        call, cancellable_, G_VARIANT_TYPE("(b)"));
}

void ShellUserInputWatch::end() {
    if (source_ == Source::fallback)
        fallback_.end();
    source_ = Source::none;
    shellWatch_ = ShellWatch::failed;
    ++watch_;
}

} // namespace ondravell::platform
