// Where the window test clicks, found by playing the scene headless as the built-in player does:
//
//   pawmend_window_points --data-dir DIR [--scene NAME] [--screen WxH] [--scenes DIR] [--level N]
//
// prints the game's resolution after the first frame ("screen W H": the window shows it scaled to
// fit, so a game pixel maps to a window pixel by that ratio; the clinic asks for half the device)
// and, with --scene tailor, once the table is cut and its finish panel has settled, the centre of
// the panel's BACK button in game pixels, origin bottom-left ("tailor-back X Y"). Exit code 1 with
// a line on stderr when something cannot be read.
//
//   pawmend_window_points --replay FILE
//
// plays a window's recording of the pet-care station so far (its --record, cut after its last
// whole line) back headless and prints what the station's built-in player would do next from
// there: "tool N" (the tool bar's lit tool, -1 for none), "stage NAME", then "finished",
// "wait WHAT", or "gesture X Y [X Y ...]", the finger's screen points in game pixels, origin
// bottom-left, one a frame (down at the first, up on the frame after the last). Played in the window and asked again
// after each gesture, the station is treated by mouse from what the window shows, at whatever frame rate the window
// runs.
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Cli.h"
#include "app/HeadlessFrontEnd.h"
#include "app/autoplay/StationPlayer.h"
#include "app/autoplay/TailorRun.h"
#include "app/session/SessionReplay.h"
#include "petcare/StationToolBar.h"
#include "platform/ui/UiElement.h"

namespace {

int planNextGesture(HeadlessFrontEnd& game, SessionReplay& replay) {
    while (std::optional<double> seconds = replay.queueNextFrame(game.app())) game.frame(*seconds);
    const StationToolBar* tools = game.app().findComponent<StationToolBar>();
    std::cout << "tool " << (tools ? tools->activeTool() : -1) << "\n";
    StationPlayer player(game.app());
    const Gesture& next = player.plan();
    std::cout << "stage " << player.stage() << "\n";
    if (player.finished()) {
        std::cout << "finished\n";
    } else if (next.empty()) {
        std::cout << "wait " << player.waitingFor() << "\n";
    } else {
        std::cout << "gesture";
        for (engine::vec2 point : next.path) std::cout << " " << point.x << " " << point.y;
        std::cout << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    CliResult cli = Cli::parse(args);
    if (!cli.ok()) {
        std::cerr << "window points: " << cli.error << "\n";
        return 1;
    }
    cli.options.headless = true;
    HeadlessFrontEnd game(cli.options);
    game.app().log().setMinimumLevel(engine::LogLevel::Warning);
    if (!game.start()) {
        std::cerr << "window points: " << game.error() << "\n";
        return 1;
    }
    if (SessionReplay* replay = game.replay()) return planNextGesture(game, *replay);
    game.frame();
    const engine::Screen& screen = game.app().screen();
    std::cout << "screen " << screen.width() << " " << screen.height() << "\n";
    if (cli.options.scene != "tailor") return 0;

    std::ostringstream played;
    TailorRun run(game, {});
    if (!run.play(played, std::cerr)) {
        std::cerr << "window points: the tailor's table was not finished headless: " << played.str();
        return 1;
    }
    engine::SceneObject* back = game.app().findObject("Canvas/FinishPanel/BackButton");
    const auto* element = back ? back->getComponent<engine::UiElement>() : nullptr;
    if (!element || !back->activeInHierarchy()) {
        std::cerr << "window points: the finish panel shows no BACK button\n";
        return 1;
    }
    const engine::vec2 centre = element->screenRect().centre();
    std::cout << "tailor-back " << centre.x << " " << centre.y << "\n";
    return 0;
}
