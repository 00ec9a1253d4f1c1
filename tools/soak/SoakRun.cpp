/*
 * Boots the game headless, lets a scripted player win level after level, and samples memory, pool
 * size and listener count at the start of each level. The winning moves are worked out before the
 * first sample and kept in the board object handed to the script runner. Scripts run one after
 * another on a single driver, and the first that fails ends play. The engine is then reset and the
 * samples are compared with early ones, so leaks and playing failures end up in the same problem
 * list.
 */
#include "tools/soak/SoakRun.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/HeadlessDriver.h"
#include "game/app/MainManager.h"
#include "game/automation/DemoScript.h"
#include "game/automation/GameBoardAccess.h"
#include "game/automation/GameLaunch.h"
#include "game/automation/Script.h"
#include "game/automation/ScriptRunner.h"
#include "game/content/ManagerScene.h"
#include "game/events/EventManager.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/services/GameMixer.h"
#include "game/services/PoolElement.h"

namespace soak {

namespace {

// The bot knows each level's win once: solving during the run would put the solver's memory in
// the samples.
class CachedWins : public automation::GameBoardAccess {
public:
    // Returns an empty script when no level is loaded. A level already learned costs one map
    // lookup; one that was not is solved here on first use and kept.
    std::string WinningScript() const override {
        const GameClassesReferences* refs = GameClassesReferences::Instance.Get();
        if (!refs || !refs->LevelData) return {};
        auto [it, added] = wins.try_emplace(refs->LevelData);
        if (added) it->second = automation::DemoScriptFor(*refs->LevelData);
        return it->second;
    }
    void Learn(const LevelData& level) const { wins[&level] = automation::DemoScriptFor(level); }

private:
    // Keyed by the level's address, so the levels must stay where they are while this object is in
    // use. Mutable because the const lookup may have to fill it too.
    mutable std::map<const LevelData*, std::string> wins;
};

// Reads the second field of statm, the count of resident pages, and converts it: with 4096-byte
// pages, 2560 pages times 4 give 10240 KiB. Returns 0 when the file can't be read.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Listeners that outlive a level: every registration but the level's own, which the bus drops at
// the level's end (their number depends on what the level holds, a tutorial or not).
int Listeners() {
    auto* hub = Zavo::Managers::MainManager::Instance();
    auto* bus = hub ? hub->EventManager() : nullptr;
    if (!bus) return 0;
    int count = 0;
    for (size_t e = 0; e < kEventTypesCount; ++e)
        count += static_cast<int>(bus->Entry(static_cast<EventTypes>(e)).size());
    count += static_cast<int>(bus->OnStationaryChain().size());
    return count - static_cast<int>(bus->AutoUnregisterEvents().size());
}

// Inactive objects count too, so an element waiting in its pool is included. With byPool given,
// names and counts are appended to it in name order, as in "A 3, B 5", because the map sorts them.
int PooledObjects(std::string* byPool = nullptr) {
    std::vector<Zavo::Managers::Pool::PoolElement*> elements;
    engine::SceneManager::FindComponents(elements, /*includeInactive=*/true);
    if (byPool) {
        std::map<std::string, int> counts;
        for (const auto* e : elements) ++counts[std::string(PoolIDName(e->PoolId()))];
        for (const auto& [name, count] : counts)
            *byPool += (byPool->empty() ? "" : ", ") + name + " " + std::to_string(count);
    }
    return static_cast<int>(elements.size());
}

}  // namespace

SoakResult RunSoak(const SoakOptions& options, std::FILE* out) {
    SoakResult result;
    automation::AutomationOptions game;
    game.headless = true;
    game.seed = options.seed;
    GameContent content;
    // A failed start returns without samples or a summary, so the caller learns of it from the
    // problem list alone.
    if (!automation::PrepareGame(game, /*windowed=*/false, content, stderr)) {
        result.problems.push_back("the game did not start");
        return result;
    }
    engine::Random::Seed(options.seed);
    // A thousand levels' "Initalized Level" lines would bury the one warning that matters.
    engine::Log::SetStderrEnabled(false);
    // With stderr logging off, this sink still passes on every line that is not Info. It lives
    // until the function returns, so it covers the teardown as well.
    engine::ScopedLogSink warnings([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    {
        // The block ends audio, driver and runner before the samples are judged; the resets at its
        // end still run while these objects exist.
        engine::AudioEngine audio(std::make_unique<engine::NullAudioDevice>(),
                                  Zavo::Managers::Audio::GameAudioSettings());
        audio.AttachToFrameLoop();
        engine::SceneManager::LoadScene(kEmptySceneName, engine::LoadSceneMode::Single);
        engine::HeadlessDriver driver;
        CachedWins board;
        for (const LevelData& level : content.assets->levels) board.Learn(level);
        automation::ScriptRunner runner(driver, board, nullptr);
        // Parses and runs one script. An error from either step goes into the problem list, and
        // the false result, stored in playing, stops the loop.
        auto play = [&](const std::string& text, const char* what) {
            automation::Script script;
            std::string error;
            if (automation::ParseScript(text, what, script, error, 1080, 1920) &&
                runner.Run(script, error))
                return true;
            result.problems.push_back(error);
            return false;
        };
        driver.RunSeconds(0.5);
        std::string poolsAtLevel2;
        bool playing =
            play("tap @ui:LevelButton\nwait 0.6\ntap @ui:PlayButton\nwait 2.5\n", "menu");
        for (int level = 1; playing && level <= options.levels; ++level) {
            // Taken before the level is played, so the sample of level n sits at index n - 1; the
            // comparisons below rely on that.
            result.samples.push_back({level, ResidentKiB(), PooledObjects(), Listeners()});
            if (level == 2) PooledObjects(&poolsAtLevel2);
            // Lists the pools only when the total leaves level 2's value: this sample differs
            // while the previous one still matched. At level 5 that compares samples[4] and
            // samples[3] with samples[1], so a lasting difference is listed once, not at every
            // level.
            if (level > 2 &&
                result.samples.back().pooledObjects != result.samples[1].pooledObjects &&
                result.samples[level - 2].pooledObjects == result.samples[1].pooledObjects) {
                std::string now;
                PooledObjects(&now);
                result.problems.push_back("pools at level 2: " + poolsAtLevel2 + "; at level " +
                                          std::to_string(level) + ": " + now);
            }
            // Below 10 the level is lost and restarted first, from 10 to 24 the settings panel is
            // opened and closed, and otherwise play goes straight to the win.
            const int dice = engine::Random::Range(0, 100);
            if (dice < 10)
                playing =
                    play("wait 0.5\nraise LevelFail\nwait 3\ntap @ui:RestartButton\nwait 2.5\n",
                         "lose and restart");
            else if (dice < 25)
                playing = play(
                    "wait 0.5\ntap @ui:SettingsButton\nwait 0.8\n"
                    "tap @ui:SettingsCloseButton\nwait 0.8\n",
                    "settings");
            if (playing)
                playing = play("win\nwait 6\ntap @ui:NextButton\nwait 2.5\n", "win and next");
            if (playing && options.reportEvery > 0 && level % options.reportEvery == 0 && out) {
                const LevelSample& s = result.samples.back();
                std::fprintf(out, "level %d: %ld KiB resident, %d pooled objects, %d listeners\n",
                             level, s.residentKiB, s.pooledObjects, s.listeners);
                // Flushed at once so that progress shows even when the output is a pipe or a file,
                // which stdio buffers in blocks.
                std::fflush(out);
            }
        }
        engine::Engine::Quit();
        engine::SceneManager::Reset();
        engine::Engine::Reset();
        engine::PointerInput::Primary().Reset();
    }

    const std::vector<LevelSample>& s = result.samples;
    if (s.size() > 1) {
        // Level 1's start is the baseline of the pools and listeners: the first level fills the
        // pools, after that nothing may grow.
        const LevelSample& first = s.size() > 1 ? s[1] : s[0];
        for (const LevelSample& sample : s) {
            if (sample.level < 2) continue;
            // Any difference counts, a smaller total as well as a larger one, and the break keeps
            // the report to the first level that differs.
            if (sample.pooledObjects != first.pooledObjects) {
                result.problems.push_back("pooled objects " + std::to_string(first.pooledObjects) +
                                          " at level 2, " + std::to_string(sample.pooledObjects) +
                                          " at level " + std::to_string(sample.level));
                break;
            }
        }
        for (const LevelSample& sample : s) {
            if (sample.listeners != s[0].listeners) {
                result.problems.push_back(
                    "lasting bus listeners " + std::to_string(s[0].listeners) + " at level 1, " +
                    std::to_string(sample.listeners) + " at level " + std::to_string(sample.level));
                break;
            }
        }
        // With at least 21 samples, the first ten levels can settle and some of the run is left to
        // measure. The limit is in whole KiB: from 50000 KiB at level 11, 50500 passes and 50501
        // is a problem.
        if (s.size() > 20) {
            const long early = s[10].residentKiB, late = s.back().residentKiB;
            if (late > early + early / 100)
                result.problems.push_back("resident memory grew from " + std::to_string(early) +
                                          " KiB at level 11 to " + std::to_string(late) +
                                          " KiB at level " + std::to_string(s.back().level) +
                                          " (more than 1 %)");
        }
    }
    if (out) {
        if (!s.empty())
            std::fprintf(out,
                         "%zu levels: resident %ld KiB at level 11, %ld KiB at the last; %d pooled "
                         "objects; %d lasting listeners at each level start\n",
                         s.size(), s.size() > 10 ? s[10].residentKiB : s[0].residentKiB,
                         s.back().residentKiB, s.back().pooledObjects, s.back().listeners);
        for (const std::string& p : result.problems) std::fprintf(out, "problem: %s\n", p.c_str());
    }
    return result;
}

}  // namespace soak
