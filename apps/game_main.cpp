// tidewake: the game in a window (or, with --headless, without one). Built without the window part, it
// plays headless and says so.
#ifdef TIDEWAKE_WINDOW
#include "platform/sdl/WindowRunner.h"

int main(int argc, char** argv) {
    return platform::RunWindowedMain(argc, argv);
}
#else
#include "platform/headless/HeadlessRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    std::cerr << "tidewake: built without the window; running the headless runner instead.\n";
    return platform::RunHeadlessMain(argc, argv);
}
#endif
