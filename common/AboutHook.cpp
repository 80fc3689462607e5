#include "common/AboutHook.h"

#include <utility>

namespace orvanta {

namespace {
AboutProcedure& Installed() {
    static AboutProcedure procedure;
    return procedure;
}
bool g_running = false;
}  // namespace

void SetAboutHook(AboutProcedure procedure) {
    Installed() = std::move(procedure);
}

void AboutHook() {
    if (!Installed() || g_running) {
        return;
    }
    // A copy, so that the procedure may replace the hook while it runs.
    AboutProcedure procedure = Installed();
    g_running = true;
    struct Reset {
        ~Reset() { g_running = false; }
    } reset;
    procedure();
}

}  // namespace orvanta
