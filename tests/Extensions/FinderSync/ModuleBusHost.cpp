// Stands in for the file manager on the session bus: takes the process's shared connection, as the
// file manager's application does, loads the built module (whose services use that connection), says
// "ready" on its standard output and runs the main loop until something ends the process. With
// "--without-module" it leaves the module out.
#include "tests/Extensions/FinderSync/NautilusModuleHarness.h"

#include <cstdio>
#include <cstring>
#include <gio/gio.h>

int main(int argc, char** argv) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return 2;
    bool withModule = !(argc > 1 && std::strcmp(argv[1], "--without-module") == 0);
    if (withModule && !loadNautilusMenuProvider(ONDRAVELL_NAUTILUS_MODULE))
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    g_main_loop_run(g_main_loop_new(nullptr, FALSE));
    return 0;
}
