// tidewake: the game. Until the window is built, it plays headless and says so.
#include "platform/headless/HeadlessRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    std::cerr << "tidewake: the window is not built yet; running the headless runner instead.\n";
    return platform::RunHeadlessMain(argc, argv);
}
