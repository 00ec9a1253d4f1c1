/*
 * Tests the game's audio from start-up to rendered sound: sources and mixer groups, pitch steps,
 * low-pass sweeps, volume fades, incomplete tables and mixers, and music that is decoded late.
 * Most tests prepare settings, a sound table or a mixer first and then call StartAudio, which
 * brings up the audio manager with them. Results are read from mixer parameters, from the sources
 * on the managers node or from the loudness of rendered blocks. Time moves when a test steps the
 * engine or calls Seconds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/assets/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/events/EventArgs.h"
#include "game/services/GameMixer.h"
#include "game/services/ScriptableAudio.h"

namespace services_test {
namespace {

using Zavo::Managers::Events::LevelLoadedArgs;

// Root mean square of the whole buffer, used as its loudness. An empty buffer gives 0 instead of a
// division by zero.
float Rms(const std::vector<float>& lr) {
    double sum = 0;
    for (float v : lr) sum += double(v) * v;
    return lr.empty() ? 0.0f : float(std::sqrt(sum / double(lr.size())));
}

TEST_F(AudioManagerTest, StartUpBuildsOneSourcePerSoundAndLoopsTheMusicMuffled) {
    // Both settings are stored before the start, because the volumes checked below are taken from
    // them then.
    GamePrefs::Store().SetInt(SettingsManager::kSoundFxKey, 0);
    GamePrefs::Store().SetInt(SettingsManager::kMusicKey, 2);  // anything but 1 is off
    StartAudio();
    std::vector<engine::AudioSource*> sources;
    managers->GetComponents(sources);
    ASSERT_EQ(sources.size(), kAudioIDCount);
    AudioData* music = audio->Data(AudioID::Music);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Source()->loop());
    EXPECT_TRUE(music->Source()->isPlaying());
    EXPECT_EQ(music->Source()->outputAudioMixerGroup()->name(), "Music");
    EXPECT_EQ(audio->Data(AudioID::Take)->Source()->outputAudioMixerGroup()->name(), "Sound");
    EXPECT_FALSE(audio->Data(AudioID::Take)->Source()->isPlaying());
    // Off means a volume of -80 on the mixer, not a stopped source: the music was found playing
    // above.
    EXPECT_EQ(Parameter("SoundVolume"), -80);
    EXPECT_EQ(Parameter("MusicVolume"), -80);
    // The music starts muffled at 100; the level tests below show 5000 as the open value.
    EXPECT_EQ(Parameter("MusicLowpass"), 100);

    // A second start changes no sources.
    audio->Initialize();
    // Cleared so that the count covers only what the second lookup finds.
    sources.clear();
    managers->GetComponents(sources);
    EXPECT_EQ(sources.size(), kAudioIDCount);
}

TEST_F(AudioManagerTest, QuickReplaysStepThePitchUpToItsMaximum) {
    auto table = SoundTable();
    // The table is indexed by AudioID, so the entry has to be changed in place before the start.
    AudioData& take = table->audioData[size_t(AudioID::Take)];
    take.minPitch = 1;
    take.maxPitch = 2;
    take.pitchIncrementValue = 0.25f;
    take.picthIncreaseMode = true;
    StartAudio(table);
    engine::AudioSource* source = audio->Data(AudioID::Take)->Source();

    // Puts half a second between the start and the first play, so that the play isn't taken for a
    // quick repeat.
    engine::Engine::Step(0.5f);
    // Gaps in seconds before each play, and the pitch it sounds at.
    const std::vector<std::pair<float, float>> plays = {
        {0.0f, 1.0f}, {0.3f, 1.25f}, {0.3f, 1.5f},   {0.3f, 1.75f}, {0.3f, 2.0f},
        {0.3f, 2.0f}, {0.6f, 1.0f},  {0.25f, 1.25f}, {0.5f, 1.0f}};
    for (size_t i = 0; i < plays.size(); ++i) {
        SCOPED_TRACE(i);
        // A gap of zero runs no frame at all, which is used for the first play.
        if (plays[i].first > 0) engine::Engine::Step(plays[i].first);
        audio->PlayAudio(AudioID::Take);
        EXPECT_FLOAT_EQ(source->pitch(), plays[i].second);
    }
    // This is the amount added to the minimum pitch, not the pitch heard: the last play sounded at
    // 1, so it is 0.
    EXPECT_FLOAT_EQ(audio->Data(AudioID::Take)->CurrentPitch(), 0);
}

TEST_F(AudioManagerTest, WithoutSteppingThePitchStaysAndTheClockIsNotRead) {
    auto table = SoundTable();
    // A maximum and an increment are given too, to show that they change nothing as long as
    // stepping isn't switched on.
    table->audioData[size_t(AudioID::Explosion)].minPitch = 0.9f;
    table->audioData[size_t(AudioID::Explosion)].maxPitch = 1.5f;
    table->audioData[size_t(AudioID::Explosion)].pitchIncrementValue = 0.5f;
    StartAudio(table);
    AudioData* explosion = audio->Data(AudioID::Explosion);
    // Read after the start, which may set it; the three plays below must leave it as it is.
    const double initialised = explosion->LastTime();
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(0.1f);
        audio->PlayAudio(AudioID::Explosion);
    }
    EXPECT_FLOAT_EQ(explosion->Source()->pitch(), 0.9f);
    EXPECT_EQ(explosion->LastTime(), initialised);
}

// The music's low-pass follows the level: each case raises events with pauses between them.
TEST_F(AudioManagerTest, TheLowpassFollowsTheLevel) {
    // An event to raise and the time to let pass before the next one.
    struct Step {
        EventTypes event;
        double secondsAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float cutoff;
    };
    // A wait of 1.2 seconds lets a sweep finish, 0.5 cuts into the start sweep, and 0 raises the
    // next event at once. In the menu case LevelLoaded ends play, so the pause that follows leaves
    // the cutoff at 5000.
    const std::vector<Case> cases = {
        {"level start opens", {{EventTypes::LevelStart, 1.2}}, 5000},
        {"a pause within the start sweep wins",
         {{EventTypes::LevelStart, 0.5}, {EventTypes::OnPause, 1.2}},
         100},
        {"pause and resume in play",
         {{EventTypes::LevelStart, 1.2}, {EventTypes::OnPause, 1.2}, {EventTypes::OnResume, 1.2}},
         5000},
        {"pause in the menu does nothing",
         {{EventTypes::LevelStart, 1.2}, {EventTypes::LevelLoaded, 0}, {EventTypes::OnPause, 1.2}},
         5000},
        {"fail muffles", {{EventTypes::LevelStart, 1.2}, {EventTypes::LevelFail, 1.2}}, 100},
        {"success muffles", {{EventTypes::LevelStart, 1.2}, {EventTypes::LevelSuccess, 1.2}}, 100},
        {"restart then resume opens",
         {{EventTypes::LevelStart, 1.2},
          {EventTypes::OnRestartClick, 0},
          {EventTypes::OnResume, 1.2}},
         5000},
        {"pause after the end still reopens",
         {{EventTypes::LevelStart, 1.2},
          {EventTypes::LevelSuccess, 1.2},
          {EventTypes::OnPause, 0.1},
          {EventTypes::OnResume, 1.2}},
         5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest sets the fixture up once per test, so each case renews it by hand to start
        // with fresh audio. The order leaves a ready fixture behind for the automatic TearDown at
        // the end.
        TearDown();
        SetUp();
        StartAudio();
        for (const Step& s : c.steps) {
            // Only LevelLoaded is sent with arguments; the other events get null. The object lives
            // on the stack until the end of this step.
            LevelLoadedArgs loaded(LoadSceneType::LevelScene, 0, 1, false, false, false);
            Bus().InvokeEvent(s.event, s.event == EventTypes::LevelLoaded ? &loaded : nullptr);
            Seconds(s.secondsAfter);
        }
        EXPECT_NEAR(Parameter("MusicLowpass"), c.cutoff, 1e-3);
    }
}

TEST_F(AudioManagerTest, FadesRunWhileTheGameIsPaused) {
    StartAudio();
    // With game time stopped, the fade can only advance if it runs on unscaled time.
    engine::Time::SetTimeScale(0);
    audio->SetMusicVolume(-80, 0.5f);
    Seconds(0.25);
    // Only checked to lie between the two ends, so the shape of the fade is left open.
    const float halfway = Parameter("MusicVolume");
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -80);
    // Together 0.55 seconds have passed, more than the 0.5 the fade takes, so the target must be
    // reached exactly.
    Seconds(0.3);
    EXPECT_EQ(Parameter("MusicVolume"), -80);
    audio->SetMusicVolume(-20);  // at once, and it stops any fade
    EXPECT_EQ(Parameter("MusicVolume"), -20);
}

TEST_F(AudioManagerTest, SoundsReachTheOutputOnlyWhileTheSoundIsOn) {
    // Without music, any loudness measured below comes from the sound being played.
    StartAudio(SoundTable(/*withMusic=*/false));
    // This block is thrown away; measuring starts with the first play.
    out->Render(4096);
    audio->PlayAudio(AudioID::Take);
    EXPECT_GT(Rms(out->Render(4096)), 0.05f);

    settingsManager.SetSoundFx(false);
    // The choice is stored at once, before the fade has run. The default of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(GamePrefs::Store().GetInt(SettingsManager::kSoundFxKey, -1), 0);
    Seconds(0.6);
    EXPECT_EQ(Parameter("SoundVolume"), -80);
    out->Render(8192);  // let the mixer glide to the new volume
    audio->PlayAudio(AudioID::Take);
    EXPECT_LT(Rms(out->Render(4096)), 1e-4f);
}

TEST_F(AudioManagerTest, AMissingSoundFileIsOneErrorAndThatSoundIsSilent) {
    auto table = SoundTable(false);
    // The name is changed before the clips are loaded, so that loading runs into the missing file.
    table->audioData[size_t(AudioID::Collect)].clipFile = "sounds/no-such-sound.wav";
    LogLines log;
    Zavo::Managers::Audio::LoadClips(*table);
    // Errors are filtered by file name, so only those about this sound are counted.
    std::vector<std::string> fileErrors;
    for (auto& e : log.errors)
        if (e.find("no-such-sound.wav") != std::string::npos) fileErrors.push_back(e);
    EXPECT_EQ(fileErrors.size(), 1u);
    StartAudio(table);
    out->Render(1024);
    audio->PlayAudio(AudioID::Collect);
    // Exactly zero, where the test for sound switched off allows a small remainder: without a clip
    // there is nothing to mix.
    EXPECT_EQ(Rms(out->Render(2048)), 0);
}

TEST_F(AudioManagerTest, AShortTableIsReportedAndTheRestPlays) {
    auto table = SoundTable(false);
    // Three entries still cover Collect but no longer Take, which is what the two plays below
    // depend on.
    table->audioData.resize(3);
    LogLines log;
    StartAudio(table);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("3 entries"), std::string::npos) << log.errors[0];
    audio->PlayAudio(AudioID::Take);  // no entry: nothing happens
    audio->PlayAudio(AudioID::Collect);
    // Take has no entry and the music is left out, so what is heard here is Collect.
    EXPECT_GT(Rms(out->Render(4096)), 0.05f);
}

TEST(GameMixerTest, HasTheGroupsAndParametersTheAudioManagerUses) {
    const engine::AudioMixerDesc mixer = Zavo::Managers::Audio::GameMixerDesc();
    std::string why;
    EXPECT_TRUE(mixer.Validate(&why)) << why;
    // FindGroup gives an index, with a negative value for a group that doesn't exist.
    for (const char* group : {"Sound", "Music"}) EXPECT_GE(mixer.FindGroup(group), 0) << group;
    EXPECT_TRUE(mixer.groups[size_t(mixer.FindGroup("Music"))].lowpass);
    std::vector<std::string> parameters;
    for (const auto& p : mixer.parameters) parameters.push_back(p.name);
    // Compares names, number and order, so an added parameter has to be entered here too.
    EXPECT_EQ(parameters, (std::vector<std::string>{"SoundVolume", "MusicVolume", "MusicLowpass"}));
    EXPECT_GE(Zavo::Managers::Audio::GameAudioSettings().mixer.FindGroup("Music"), 0);
}

TEST_F(AudioManagerTest, AMixerWithoutTheGameGroupsIsReported) {
    // The engine is replaced before StartAudio, so the audio manager meets a mixer without the
    // game's groups from the beginning.
    audioEngine =
        std::make_unique<engine::AudioEngine>(std::make_unique<engine::BufferAudioDevice>());
    // The old output belonged to the engine just replaced, so it must not be used any more.
    out = nullptr;
    LogLines log;
    StartAudio();
    // One error names both missing groups, instead of one for each.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("'Sound' and 'Music'"), std::string::npos) << log.errors[0];
}

TEST(ScriptableAudioAsset, TheAuthoredTableHasEverySoundAndTheMusicLoop) {
    engine::AssetReport report;
    LogLines log;
    auto table = Zavo::Managers::Audio::LoadScriptableAudio(report);
    ASSERT_TRUE(table) << report.Text();
    // Any reported problem fails the test, even one that did not keep the table from loading.
    EXPECT_TRUE(report.problems().empty()) << report.Text();
    EXPECT_TRUE(log.errors.empty());
    ASSERT_EQ(table->audioData.size(), kAudioIDCount);
    for (size_t i = 0; i < kAudioIDCount; ++i) {
        const AudioData& d = table->audioData[i];
        SCOPED_TRACE(d.audioName);
        EXPECT_FALSE(d.Clip()->empty());
        // An entry's position is its AudioID, so this also catches rows in the wrong order around
        // the music.
        EXPECT_EQ(d.IsMusic(), static_cast<AudioID>(i) == AudioID::Music);
    }
    EXPECT_GE(table->audioData[size_t(AudioID::Music)].Clip()->length(), 20.0);
}

// The game's start: the table loads with the music left for later, the audio manager decodes it
// in its second frame and only then starts it looping.
TEST_F(AudioManagerTest, MusicLeftForLaterIsDecodedAndStartedOneFrameOn) {
    engine::AssetReport report;
    auto table = Zavo::Managers::Audio::LoadScriptableAudio(
        report, Zavo::Managers::Audio::MusicDecode::Later);
    ASSERT_TRUE(table) << report.Text();
    for (const AudioData& d : table->audioData) {
        SCOPED_TRACE(d.audioName);
        // Exactly the music is put off: it is marked for later and has an empty clip, while every
        // other sound is already decoded.
        EXPECT_EQ(d.clipLater, d.IsMusic());
        EXPECT_EQ(d.Clip()->empty(), d.IsMusic());
    }
    StartAudio(table);
    AudioData* music = audio->Data(AudioID::Music);
    ASSERT_NE(music, nullptr);
    // The start leaves the music silent, since its clip is still empty; the next frame decodes it.
    EXPECT_FALSE(music->Source()->isPlaying());
    engine::Engine::Step(1.0f / 60);
    EXPECT_FALSE(music->clipLater);
    EXPECT_GE(music->Clip()->length(), 20.0);
    // The source has to be given the decoded clip as well, or it would go on holding the one from
    // the start.
    EXPECT_EQ(music->Source()->clip(), music->Clip());
    EXPECT_TRUE(music->Source()->isPlaying());
    EXPECT_TRUE(music->Source()->loop());
    // Decoded once: a second call has nothing left to do.
    EXPECT_FALSE(Zavo::Managers::Audio::LoadLaterClip(*music));
}

}  // namespace
}  // namespace services_test
