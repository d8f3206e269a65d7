// tidewake-content-check: loads all content the way the game does and reports every problem at once.
#include "engine/core/Engine.h"
#include "game/scenes/GameSetup.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tidewake-content-check CONTENT_DIR\n";
        return 2;
    }
    engine::Engine engine;
    engine.Context().contentRoot = argv[1];
    const engine::ContentErrors errors = game::SetUpGame(engine.Context());
    if (!errors.Empty()) {
        std::cerr << "The content in " << argv[1] << " has " << errors.All().size() << " problem(s):\n";
        for (const engine::ContentError& error : errors.All()) {
            std::cerr << "  " << error.Describe() << '\n';
        }
        return 1;
    }
    std::cout << "Content in " << argv[1] << " is sound.\n";
    return 0;
}
