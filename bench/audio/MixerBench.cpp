// Mixer cost per second of sound, and what playing a sound costs; both report heap allocations
// per iteration (expected: none).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/BufferAudioDevice.h"
#include "engine/audio/MixerCore.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr size_t kDeviceFrames = 512;  // what the desktop output asks for at a time

// Effects and music under the master, the music behind a low-pass: a game's usual mixer.
AudioSettings TwoGroupMixer() {
    AudioSettings settings;
    settings.mixer.groups = {{"Master", ""}, {"Sound", "Master"}, {"Music", "Master", true}};
    settings.mixer.parameters = {
        {"MusicLowpass", "Music", MixerParameterKind::LowpassHertz, 22000}};
    return settings;
}

AudioClipRef Tone(float hz, int rate) {
    std::vector<float> s(static_cast<size_t>(rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * std::sin(6.2831853f * hz * float(i) / rate);
    return AudioClip::Make("tone", 1, rate, std::move(s));
}

// How the 16 voices of a benchmark sound: each voice's clip and pitch.
enum class Voices {
    // Uneven pitches, clips at 22050 and 44100 Hz: every voice resamples.
    Uneven,
    // Like the game's own sounds, all mono at 22050 Hz: half play at their own pitch, the other
    // half pitched up as a chain of quick effects raises them.
    GameLike,
};

// 16 voices at once: 8 looping sources on the music group behind its low-pass, 8 on the sound
// group. The low-pass is closed to 1200 Hz, or at its open setting, where it should cost nothing.
void MixOneSecond(benchmark::State& state, float lowpassHertz, Voices voices = Voices::Uneven) {
    auto device = std::make_unique<BufferAudioDevice>();
    AudioEngine audio(std::move(device), TwoGroupMixer());
    audio.mixer().SetFloat("MusicLowpass", lowpassHertz);
    std::vector<std::unique_ptr<AudioSource>> sources;
    const AudioClipRef clip22 = Tone(330, 22050), clip44 = Tone(440, kRate);
    for (int i = 0; i < 16; ++i) {
        auto s = std::make_unique<AudioSource>();
        s->SetOutputAudioMixerGroup(audio.mixer().FindGroup(i < 8 ? "Music" : "Sound"));
        s->SetLoop(true);
        if (voices == Voices::Uneven) {
            s->SetClip(i % 2 ? clip22 : clip44);
            s->SetPitch(0.8f + 0.037f * float(i));
        } else {
            s->SetClip(clip22);
            s->SetPitch(i % 2 ? 1.0f + 0.06f * float(i) : 1.0f);
        }
        s->Play();
        sources.push_back(std::move(s));
    }
    std::vector<float> out(2 * kDeviceFrames);
    MixerCore& core = audio.core();
    core.Render(out.data(), kDeviceFrames);
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        for (size_t done = 0; done < size_t(kRate); done += kDeviceFrames)
            core.Render(out.data(), kDeviceFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(double(allocations.count()), benchmark::Counter::kAvgIterations);
    state.counters["audio_s_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * kRate);
}
void BM_MixOneSecondWith16Voices(benchmark::State& state) {
    MixOneSecond(state, 1200);
}
BENCHMARK(BM_MixOneSecondWith16Voices)->Unit(benchmark::kMillisecond);
void BM_MixOneSecondWith16VoicesLowpassOpen(benchmark::State& state) {
    MixOneSecond(state, 22000);
}
BENCHMARK(BM_MixOneSecondWith16VoicesLowpassOpen)->Unit(benchmark::kMillisecond);
void BM_MixOneSecondWith16GameLikeVoices(benchmark::State& state) {
    MixOneSecond(state, 1200, Voices::GameLike);
}
BENCHMARK(BM_MixOneSecondWith16GameLikeVoices)->Unit(benchmark::kMillisecond);

// The play path as the game uses it: set a pitch, fire a one-shot, let the mixer take it.
void BM_PlayOneShot(benchmark::State& state) {
    AudioEngine audio(std::make_unique<BufferAudioDevice>(), TwoGroupMixer());
    AudioSource source;
    source.SetOutputAudioMixerGroup(audio.mixer().FindGroup("Sound"));
    const AudioClipRef clip = Tone(660, 22050);
    std::vector<float> out(2 * 64);
    float pitch = 1;
    source.PlayOneShot(clip);
    audio.core().Render(out.data(), 64);
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        pitch = pitch > 1.9f ? 1.0f : pitch + 0.25f;
        source.SetPitch(pitch);
        source.PlayOneShot(clip, 0.8f);
        audio.core().Render(out.data(), 64);
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(double(allocations.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayOneShot);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
