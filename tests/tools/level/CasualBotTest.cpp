// The casual player: random legal moves, triples taken half of the time, a move bound of three
// times the ring count, and figures that repeat for a seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/level/CasualBot.h"

namespace {

// A stage from pillars written as letters, bottom first: R red, G green, B blue, Y yellow.
LevelStartInfo Stage(const std::vector<std::string>& pillars, int limit) {
    LevelStartInfo stage;
    for (const std::string& rings : pillars) {
        SpawnInfo& pillar = stage.SpawnInfos.emplace_back();
        pillar.PillorLimit = limit;
        for (char c : rings) {
            pillar.ObjectTypes.push_back(c == 'R'   ? ObjectType::RedObject
                                         : c == 'G' ? ObjectType::GreenObject
                                         : c == 'B' ? ObjectType::BlueObject
                                                    : ObjectType::YellowObject);
        }
    }
    return stage;
}

LevelData Level(std::vector<LevelStartInfo> stages) {
    LevelData level;
    level.LevelStartInfos = std::move(stages);
    return level;
}

CasualBotOptions Bot(int plays, int mergeSlots = 7) {
    CasualBotOptions bot;
    bot.plays = plays;
    bot.mergeSlots = mergeSlots;
    return bot;
}

TEST(CasualBot, ForcedLinesGiveCertainOutcomes) {
    struct Case {
        const char* name;
        LevelData level;
        int mergeSlots;
        int losses;
    };
    const Case cases[] = {
        // One pillar leaves only the merge area: its order decides everything.
        {"one pillar that merges", Level({Stage({"GGGRRR"}, 6)}), 7, 0},
        {"one pillar that fills a small row", Level({Stage({"RGBRGB"}, 6)}), 3, 50},
        {"every stage must be won", Level({Stage({"RRR"}, 3), Stage({"RGBRGB"}, 6)}), 3, 50},
    };
    for (const Case& c : cases) {
        CasualRecord r = PlayCasually(c.level, Bot(50, c.mergeSlots));
        EXPECT_EQ(r.plays, 50) << c.name;
        EXPECT_EQ(r.losses, c.losses) << c.name;
        EXPECT_EQ(r.boundLosses, 0) << c.name;
    }
}

// A game of exactly the ring count fits a bound of one times the rings; "more than" loses.
TEST(CasualBot, TheMoveBoundCountsMovesPastTheFactor) {
    LevelData level = Level({Stage({"GGGRRR"}, 6)});
    CasualBotOptions bot = Bot(1);
    bot.moveFactor = 1;
    int moves = 0;
    EXPECT_EQ(PlayOneCasualGame(level, bot, 0, &moves), CasualOutcome::Won);
    EXPECT_EQ(moves, 6);

    // Two pillars with room: the walk between them runs past a tight bound on some plays.
    LevelData roomy = Level({Stage({"RRRGGG", ""}, 6)});
    bot.plays = 200;
    CasualRecord r = PlayCasually(roomy, bot);
    EXPECT_GT(r.boundLosses, 0);
    EXPECT_EQ(r.losses, r.boundLosses);  // two colours can never fill seven platforms
    bot.moveFactor = 3;
    EXPECT_LT(PlayCasually(roomy, bot).boundLosses, r.boundLosses);
}

TEST(CasualBot, TakingTriplesMakesItSaferAndSeedsRepeat) {
    LevelData level = Level({Stage({"RGBY", "YBGR", "GRYB", ""}, 4)});
    CasualBotOptions bot = Bot(300);
    CasualRecord half = PlayCasually(level, bot);
    EXPECT_EQ(PlayCasually(level, bot).losses, half.losses);
    EXPECT_EQ(PlayCasually(level, bot).moves, half.moves);
    ASSERT_GT(half.losses, 0);
    ASSERT_LT(half.losses, half.plays);

    bot.tripleChance = 0;
    CasualRecord never = PlayCasually(level, bot);
    bot.tripleChance = 1;
    CasualRecord always = PlayCasually(level, bot);
    EXPECT_LT(always.losses, half.losses);
    EXPECT_LT(half.losses, never.losses);

    bot.tripleChance = 0.5;
    bot.seed = 2;
    EXPECT_NE(PlayCasually(level, bot).moves, half.moves);
}

TEST(CasualBot, ALevelThatDoesNotBuildIsNotPlayed) {
    LevelData tooTall = Level({Stage({std::string(13, 'R')}, 13)});
    EXPECT_EQ(PlayCasually(tooTall, Bot(10)).plays, 0);
    EXPECT_EQ(PlayCasually(Level({}), Bot(10)).plays, 0);
}

}  // namespace
