// tandor-tools: the content pipeline and development tools.

#include "tools/cli/GhostInfoCommand.h"
#include "tools/cli/ViewCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Tandor's content tools"};
    app.require_subcommand(1);

    std::string ghostPath;
    CLI::App* ghostInfo = app.add_subcommand("ghost-info", "Print a ghost file's header as JSON");
    ghostInfo->add_option("FILE", ghostPath, "The ghost file")->required();

    Tandor::Tools::ViewOptions viewOptions;
    std::string viewSize = "1280x720";
    CLI::App* view = app.add_subcommand("view", "Show a development scene, or draw it into a picture");
    view->add_option("SCENE", viewOptions.Scene, "The scene's name (Gallery)")->required();
    view->add_option("--screenshot", viewOptions.Screenshot, "Write one frame as PNG and exit");
    view->add_option("--size", viewSize, "Window or picture size, WxH");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "tandor-tools: " << e.what() << "\n";
        return 2;
    }
    if (*ghostInfo) return Tandor::Tools::RunGhostInfo(ghostPath);
    if (*view) {
        if (!Tandor::Tools::ParseSize(viewSize, viewOptions.Width, viewOptions.Height)) {
            std::cerr << "tandor-tools: --size must look like 1280x720\n";
            return 2;
        }
        return Tandor::Tools::RunView(viewOptions);
    }
    return 2;
}
