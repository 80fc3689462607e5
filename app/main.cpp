// The desktop program's entry.

#include <cstdio>

#include "app/DisplayCheck.h"
#include "app/StartUp.h"
#include "texts/DialogTexts.h"

int main(int argc, char** argv) {
    // Checked before Qt starts, whose windowing plugins abort the process without a display.
    if (!orvanta::DisplayAvailable(argc, argv)) {
        std::fprintf(stderr, "%s\n", orvanta::texts::startup::NoDisplay);
        return orvanta::kExitNoDisplay;
    }
    return orvanta::RunOrvanta(argc, argv);
}
