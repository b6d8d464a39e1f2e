// tandor-tools: the content pipeline and development tools.

#include "engine/scene/Resources.h"
#include "tools/BakeCommand.h"
#include "tools/BuildTrackCommand.h"
#include "tools/ContentCheck.h"
#include "tools/DevelopmentScenes.h"
#include "tools/DriveCommand.h"
#include "tools/GhostInfoCommand.h"
#include "tools/ViewCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

namespace {

// Declares the subcommands, parses the command line into the locals below and hands them to the
// chosen command, whose exit code it returns. The parser keeps references to these locals, so they
// must stay alive until parsing is done; one whose option is not given keeps its initial value.
int Run(int argc, char** argv) {
    CLI::App app{"Tandor's content tools"};
    // Exactly one subcommand must be given, so at most one of the branches after parsing applies.
    app.require_subcommand(1);

    std::string ghostPath;
    CLI::App* ghostInfo = app.add_subcommand("ghost-info", "Print a ghost file's header as JSON");
    ghostInfo->add_option("FILE", ghostPath, "The ghost file")->required();

    Tandor::Tools::ViewOptions view;
    std::string sceneList;
    // Built from the same list RunView searches, so a newly registered scene shows up in the help
    // by itself.
    for (const auto& scene : Tandor::Tools::DevelopmentScenes())
        sceneList += "\n  " + scene.Name + ": " + scene.Description;
    sceneList +=
        "\n  any track's name (usa_easy_01): drive it from the countdown to the finish against its ghost;"
        " arrows or A/D steer, Up accelerates, Space or Down brakes, R restarts (TANDOR_RACE_AT lets"
        " the autopilot drive that many seconds first)";
    CLI::App* viewCommand =
        app.add_subcommand("view", "Show a development scene or drive a track, or draw it into a PNG");
    viewCommand->add_option("SCENE", view.Scene, "The scene's name:" + sceneList)->required();
    // The optional stays empty unless the option is given, and that is how RunView chooses between
    // window and picture.
    viewCommand->add_option("--screenshot", view.Screenshot, "Draw one frame into this PNG and exit");
    // Kept as text while parsing; the view branch splits it into width and height.
    std::string size = "1280x720";
    viewCommand->add_option("--size", size, "Window or picture size, WxH");

    std::vector<std::string> contentFolders;
    CLI::App* checkContent =
        app.add_subcommand("check-content", "Load all content and hold it to what the code needs of it");
    checkContent->add_option("--content", contentFolders,
                             "Content folders to check, in search order (default: the game's own)");
    std::string layoutPath, scenePath;
    CLI::App* buildTrack =
        app.add_subcommand("build-track", "Build a track layout into a scene; exits 1 on a fatal issue");
    buildTrack->add_option("LAYOUT", layoutPath, "The layout (.tatd_xml)")->required();
    buildTrack->add_option("--out", scenePath, "The scene file to write")->required();
    Tandor::Tools::DriveOptions drive;
    CLI::App* driveCommand =
        app.add_subcommand("drive", "Let the autopilot race a track and print how it went");
    driveCommand->add_option("SCENE", drive.Scene, "A baked track scene file, or a track layout's name")
        ->required();
    driveCommand->add_option("--ghost", drive.GhostOut, "Write the run's ghost here");
    driveCommand->add_option("--player", drive.PlayerId, "The player id the ghost is recorded for");
    driveCommand->add_option("--track", drive.TrackId, "The track id the ghost is recorded for");
    driveCommand->add_option(
        "--attempt", drive.Attempt,
        "Which of the autopilot's variants drives (default: each in turn until one is clean)");
    // The parser fills plain text, which is turned into the enum once parsing has succeeded.
    std::string driveStyle = "racing";
    driveCommand->add_option("--style", driveStyle, "racing, careful or reckless")
        ->check(CLI::IsMember({"racing", "careful", "reckless"}));
    driveCommand->add_flag("--as-player", drive.AsPlayer,
                           "Drive as a player must: the throttle held on, the buttons pressed once a frame");
    // Takes no options, and has to work without them: the track times step starts this program
    // again with just `bake`, names the track through the environment and counts any exit code
    // other than 0 as a failed measurement.
    CLI::App* bake = app.add_subcommand("bake", "Bake sounds, tracks and the rest of the computed content");

    try {
        // Reports its outcome by throwing, even when the user only asked for help. The help
        // exception derives from ParseError, so it must be caught first or asking for help would
        // end as an error with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Prints the help text and gives 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "tandor-tools: " << e.what() << "\n";
        return 2;
    }
    if (*checkContent) {
        std::vector<std::filesystem::path> roots(contentFolders.begin(), contentFolders.end());
        // Only the default folders are filtered for existence; folders named on the command line
        // are passed on as given.
        if (roots.empty()) {
            // The baked folder is there only once the bake has run.
            roots = Engine::Resources::DefaultRoots();
            std::erase_if(roots, [](const std::filesystem::path& root) {
                return !std::filesystem::is_directory(root);
            });
        }
        return Tandor::Tools::RunCheckContent(roots);
    }
    if (*driveCommand) {
        using Styles = Tandor::Tools::Autopilot::Styles;
        // Racing can be the fallback because the parser has already refused any word but the
        // three.
        drive.Style = driveStyle == "careful"    ? Styles::Careful
                      : driveStyle == "reckless" ? Styles::Reckless
                                                 : Styles::Racing;
        return Tandor::Tools::RunDrive(drive);
    }
    if (*ghostInfo) return Tandor::Tools::RunGhostInfo(ghostPath);
    if (*buildTrack) return Tandor::Tools::RunBuildTrack(layoutPath, scenePath, std::cout, std::cerr);
    if (*bake) return Tandor::Tools::RunBake(std::cout, std::cerr);
    if (*viewCommand) {
        // Both numbers must be read: 1280x720 gives 2, while 1280 alone gives 1 and is refused.
        // Only the form is tested here; 0x720 gets through and RunView turns it down for its
        // range.
        if (std::sscanf(size.c_str(), "%dx%d", &view.Width, &view.Height) != 2) {
            std::cerr << "tandor-tools: --size must look like 1280x720\n";
            return 2;
        }
        return Tandor::Tools::RunView(view);
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Whatever a command throws past its own handling still ends in one line and a failure code.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "tandor-tools: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "tandor-tools: unexpected failure\n";
    }
    // Reached only from the two handlers. Run gives 2 for a command line it cannot use, so 1 here
    // tells a command that broke off from one that was mistyped.
    return 1;
}
