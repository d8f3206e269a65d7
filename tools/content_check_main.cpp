// tidewake-content-check: loads all content the way the game and the window do and reports every
// problem at once.
#include "engine/core/Engine.h"
#include "game/scenes/GameSetup.h"
#include "platform/common/ExitCode.h"
#ifdef TIDEWAKE_CHECK_WINDOW_SCENES
#include "platform/sdl/ShowcaseScene.h"
#endif

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

// Turns the command line into a content root, sets up an engine on it and maps the outcome to an
// exit code: bad flag, content error or ok. Setup returns its problems as one list, and the
// showcase registration, where it is built in, is handed the same list, so a single check at the
// end covers both.
int main(int argc, char** argv) {
    std::filesystem::path root = "content";
    CLI::App app{"Tidewake content check: loads every content file the game's programs read and reports "
                 "every problem found (file and field)"};
    app.add_option("content", root, "The content folder (default: content)");
    try {
        // CLI11 reports --help by throwing, and CallForHelp derives from ParseError, so its
        // handler has to come first; otherwise asking for help would end with the bad flag code.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return platform::c_ExitOk;
    } catch (const CLI::ParseError& _Error) {
        std::cerr << _Error.what() << "\nRun with --help for the usage.\n";
        return platform::c_ExitBadFlag;
    }
    engine::Engine engine;
    // The root goes into the context before SetUpGame, which is given nothing else to find the
    // content by.
    engine.Context().contentRoot = root;
    engine::ContentErrors errors = game::SetUpGame(engine.Context());
#ifdef TIDEWAKE_CHECK_WINDOW_SCENES
    platform::RegisterShowcaseScene(engine.Context(), errors);
#endif
    if (!errors.Empty()) {
        std::cerr << "The content in " << root.string() << " has " << errors.All().size() << " problem(s):\n";
        for (const engine::ContentError& error : errors.All()) {
            std::cerr << "  " << error.Describe() << '\n';
        }
        return platform::c_ExitContentError;
    }
    std::cout << "Content in " << root.string() << " is sound.\n";
    return platform::c_ExitOk;
}
