// tandor-tools: the content pipeline and development tools.

#include "tools/cli/GhostInfoCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Tandor's content tools"};
    app.require_subcommand(1);

    std::string ghostPath;
    CLI::App* ghostInfo = app.add_subcommand("ghost-info", "Print a ghost file's header as JSON");
    ghostInfo->add_option("FILE", ghostPath, "The ghost file")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "tandor-tools: " << e.what() << "\n";
        return 2;
    }
    if (*ghostInfo) return Tandor::Tools::RunGhostInfo(ghostPath);
    return 2;
}
