/*
 * Builds a table of synthetic tones and plays it through a hub that has been started. SetUp
 * creates the engine around a memory device and keeps a raw pointer to that device, so that tests
 * can look at the output. A test then calls StartAudio, which brings up the hub, the settings and
 * the audio manager in that order. TearDown runs the other way, scene objects first and engine
 * last.
 */
#pragma once
// A hub with settings and an audio manager on an audio engine that renders into memory.

#include <cmath>
#include <memory>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/BufferAudioDevice.h"
#include "game/services/AudioManager.h"
#include "game/services/GameMixer.h"
#include "game/services/SettingsManager.h"

namespace services_test {

using Zavo::Managers::AudioManager;
using Zavo::Managers::SettingsManager;
using Zavo::Managers::Audio::AudioData;
using Zavo::Managers::Audio::ScriptableAudio;

// Mono sine at half amplitude. The sample count is the duration times 44100, cut to a whole
// number, so 0.2 seconds gives 8820 samples.
inline engine::AudioClipRef Tone(float hz, double seconds) {
    std::vector<float> s(size_t(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(6.2831853f * hz * float(i) / 44100);
    return engine::AudioClip::Make("tone", 1, 44100, std::move(s));
}

// Row i describes AudioID i. Passing false keeps the music row and swaps its clip for an empty
// one, so the later rows do not shift.
inline std::shared_ptr<ScriptableAudio> SoundTable(bool withMusic = true) {
    auto table = std::make_shared<ScriptableAudio>();
    for (size_t i = 0; i < kAudioIDCount; ++i) {
        AudioData d;
        d.audioName = std::string(AudioIDName(static_cast<AudioID>(i)));
        d.clip = Tone(440, 0.2);
        d.volume = 0.8f;
        d.isMusic = static_cast<AudioID>(i) == AudioID::Music;
        if (d.isMusic && !withMusic) d.clip = engine::AudioClip::Empty("music");
        table->audioData.push_back(d);
    }
    return table;
}

class AudioManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto device = std::make_unique<engine::BufferAudioDevice>();
        // Taken before the move gives the device to the engine; the pointer is valid only while
        // audioEngine lives.
        out = device.get();
        audioEngine = std::make_unique<engine::AudioEngine>(
            std::move(device), Zavo::Managers::Audio::GameAudioSettings());
    }
    void TearDown() override {
        ServicesTest::TearDown();  // sources go before the engine they play through
        audioEngine.reset();
    }

    // Settings from the store, then the audio manager, as the hub starts them.
    void StartAudio(std::shared_ptr<ScriptableAudio> table = SoundTable()) {
        StartHub();
        hub->SetSettingsManager(&settingsManager);
        settingsManager.Initialize();
        audio = managers->AddComponent<AudioManager>();
        audio->SetScriptableAudio(std::move(table));
        hub->SetAudioManager(audio);
        audio->Initialize();
    }

    float Parameter(const char* name) {
        // A failed expectation does not end the test, so a read that leaves v untouched returns
        // this unlikely number.
        float v = -1234;
        EXPECT_TRUE(audio->ReadParameter(name, v));
        return v;
    }

    std::unique_ptr<engine::AudioEngine> audioEngine;
    engine::BufferAudioDevice* out = nullptr;
    SettingsManager settingsManager;
    AudioManager* audio = nullptr;
};

}  // namespace services_test
