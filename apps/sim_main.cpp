// tidewake-sim: the game without a window, for tests, replays and balance runs.
#include "platform/headless/HeadlessRunner.h"

int main(int argc, char** argv) {
    return platform::RunHeadlessMain(argc, argv);
}
