/*
 * Carries out parsed commands one after another against the running game. Pointer commands first
 * go through Resolve, which turns a target into a screen point, and then change the primary
 * pointer; game frames advance only in the wait and tap commands, so a script must step frames for
 * a press or release to be seen. The win command feeds generated text back through the parser and
 * into Run. The first failing command ends the run, and the effects of the commands before it
 * remain.
 */
#include "game/automation/ScriptRunner.h"

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInspector.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/EventManager.h"
#include "game/events/EventRunner.h"

namespace automation {

namespace {

// The running game's hub, without making one where there is none.
Zavo::Managers::MainManager* RunningHub() {
    return engine::SceneManager::FindComponent<Zavo::Managers::MainManager>();
}

// A missing hub or currency table counts as an unknown currency, so earn and spend fail with a
// message when the game has not started.
bool KnownCurrency(int currencyId, std::string& why) {
    Zavo::Managers::MainManager* hub = RunningHub();
    const CurrencyManager* table = hub ? hub->CurrencyManager() : nullptr;
    if (table && table->Find(currencyId)) return true;
    why = UnknownCurrencyText(currencyId, table);
    return false;
}

}  // namespace

// The driver and board are held by reference and the file is not closed here, so all three must
// outlive the runner. With a null out, state and spend print nothing.
ScriptRunner::ScriptRunner(engine::HeadlessDriver& driver, const BoardAccess& board, std::FILE* out)
    : driver(driver), board(board), out(out) {}

bool ScriptRunner::Resolve(const ScriptTarget& target, engine::Vec2& screen,
                           std::string& why) const {
    // Passed on without a bounds check, because ParseScript has already held the point against the
    // screen size it was given.
    if (target.kind == ScriptTarget::Kind::Point) {
        screen = target.point;
        return true;
    }
    if (target.kind == ScriptTarget::Kind::UiNode) {
        const engine::Node* node = engine::ui::FindVisibleUiNode(target.uiName, &why);
        if (!node) return false;
        // The rectangle is already in screen pixels, so UI targets return before the camera is
        // needed.
        screen = node->GetComponent<engine::ui::RectTransform>()->screenRect().center();
        return true;
    }
    std::optional<engine::Vec3> world;
    if (target.kind == ScriptTarget::Kind::Merge) {
        world = board.MergeCentre();
        if (!world) {
            why = "unknown object @merge: the level has no merge area";
            return false;
        }
    } else {
        int stages = board.StageCount();
        // Indices count from 0: with 2 stages, @s1.p0 is accepted and @s2.p0 is refused. Negative
        // indices are not tested here, since the parser lets none through.
        if (target.stage >= stages) {
            why = "unknown object " + target.Describe() + ": the level has " +
                  std::to_string(stages) + (stages == 1 ? " stage" : " stages");
            return false;
        }
        // Asked only once the stage is known to exist.
        int pillars = board.PillarCount(target.stage);
        if (target.pillar >= pillars) {
            why = "unknown object " + target.Describe() + ": stage " +
                  std::to_string(target.stage) + " has " + std::to_string(pillars) +
                  (pillars == 1 ? " pillar" : " pillars");
            return false;
        }
        world = board.PillarCentre(target.stage, target.pillar);
        if (!world) {
            why = "unknown object " + target.Describe() + ": it has no collider";
            return false;
        }
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        why = "cannot place " + target.Describe() + " on screen: there is no main camera";
        return false;
    }
    engine::Vec3 p = camera->WorldToScreenPoint(*world);
    // The depth test is needed besides the bounds, because a point behind the camera can still
    // project to x and y inside the screen. Both screen edges count as inside, as they do for
    // points in the parser.
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > engine::Screen::width() ||
        p.y > engine::Screen::height()) {
        why = target.Describe() + " is not on screen";
        return false;
    }
    screen = {p.x, p.y};
    return true;
}

// Targets are resolved when their command is reached, not up front, so an object that moved during
// an earlier wait is found where it is now.
bool ScriptRunner::Run(const Script& script, std::string& error) {
    engine::PointerInput& pointer = engine::PointerInput::Primary();
    for (const ScriptCommand& command : script.commands) {
        auto fail = [&](const std::string& why) {
            error = script.source + ":" + std::to_string(command.line) + ": " + why;
            return false;
        };
        engine::Vec2 at;
        std::string why;
        switch (command.kind) {
            case ScriptCommand::Kind::Wait:
                driver.RunSeconds(command.seconds);
                break;
            case ScriptCommand::Kind::Press:
                if (!Resolve(command.target, at, why)) return fail(why);
                pointer.Press(at.x, at.y);
                break;
            case ScriptCommand::Kind::Move:
                if (!Resolve(command.target, at, why)) return fail(why);
                pointer.Move(at.x, at.y);
                break;
            case ScriptCommand::Kind::Release:
                pointer.Release();
                break;
            case ScriptCommand::Kind::Tap:
                if (!Resolve(command.target, at, why)) return fail(why);
                pointer.Press(at.x, at.y);
                // This frame lets the game see the pointer down; without it the press and the
                // release would fall between the same two frames. The release itself is seen only
                // when a later command steps a frame.
                driver.RunFrames(1);
                pointer.Release();
                break;
            case ScriptCommand::Kind::Screenshot:
                if (!engine::Screenshot::Capture(command.path, engine::Screen::width(),
                                                 engine::Screen::height()))
                    return fail("screenshot '" + command.path + "' not written (see the log)");
                break;
            case ScriptCommand::Kind::Raise: {
                // Looked up for each raise instead of being stored, so no pointer to the hub is
                // kept across frames.
                Zavo::Managers::MainManager* hub = RunningHub();
                auto* bus = hub ? hub->EventManager() : nullptr;
                if (!bus) return fail("no event bus to raise on: the game has not started");
                bus->InvokeEvent(command.event, nullptr);
                break;
            }
            case ScriptCommand::Kind::Earn:
                if (!KnownCurrency(command.currencyId, why)) return fail(why);
                Zavo::Managers::Events::EventRunner::EarnCurrency(command.currencyId,
                                                                  command.amount, true);
                break;
            case ScriptCommand::Kind::Spend: {
                if (!KnownCurrency(command.currencyId, why)) return fail(why);
                const bool spent = Zavo::Managers::Events::EventRunner::SpendCurrency(
                    command.currencyId, command.amount, true);
                // A refused spend is a result, not an error: it is printed and the script goes on.
                if (out) std::fputs(spent ? "spend ok\n" : "spend refused\n", out);
                break;
            }
            case ScriptCommand::Kind::Win: {
                // Empty text would parse as a script with nothing to do and pass as a win, so it
                // is turned into a failure first.
                const std::string moves = board.WinningScript();
                if (moves.empty())
                    return fail("win: no level is being played, or the solver knows no win of it");
                Script win;
                const std::string source =
                    script.source + ":" + std::to_string(command.line) + " (the solver's win)";
                // Both calls write into the caller's error, so their message is returned
                // unchanged. The moves are checked against the current screen size, like the
                // script's own points.
                if (!ParseScript(moves, source, win, error, engine::Screen::width(),
                                 engine::Screen::height()) ||
                    !Run(win, error))
                    return false;
                break;
            }
            case ScriptCommand::Kind::State: {
                // No board is treated as an error even when out is null, so the outcome of a
                // script does not depend on printing.
                std::optional<std::string> state = board.StateJson();
                if (!state) return fail("no level is being played");
                if (out) std::fprintf(out, "%s\n", state->c_str());
                break;
            }
        }
    }
    return true;
}

}  // namespace automation
