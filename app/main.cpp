// The desktop program's entry.

#include "ui/main/StartUp.h"

int main(int argc, char** argv) {
    return orvanta::RunOrvanta(argc, argv);
}
