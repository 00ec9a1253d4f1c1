/*
 * Owns the mixer core, its main-thread front and the output device, and publishes the newest
 * engine for sources to find. The constructor replaces a bad mixer description or a device that
 * will not open, so a run continues without sound. From then on the device pulls from the core,
 * helped by Pump if it is attached to the frame loop.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/audio/WebAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AudioEngine* g_current = nullptr;
// Incremented before use, so the first engine gets 1, and the 0 an unattached AudioSource holds
// does not match it.
uint32_t g_generations = 0;
}  // namespace

AudioEngine::AudioEngine(std::unique_ptr<AudioDevice> device, AudioSettings settings)
    : generation_(++g_generations) {
    std::string why;
    if (!settings.mixer.Validate(&why)) {
        Log::Error("Audio mixer: " + why + "; mixing into a single master group instead");
        settings.mixer = AudioMixerDesc::MasterOnly();
    }
    core_ = std::make_unique<MixerCore>(settings.mixer, settings.limits, settings.sampleRate);
    mixer_ = std::make_unique<AudioMixer>(*core_, settings.mixer);
    std::string error;
    // Opened after the core exists, since a device may start pulling as soon as it is open.
    if (!device || !device->Open(*core_, &error)) {
        const std::string what = device ? std::string(device->name()) + " output: " + error
                                        : std::string("no output device");
        Log::Warning("Audio: " + what + "; running without sound output");
        device = std::make_unique<NullAudioDevice>();
        device->Open(*core_, nullptr);
    }
    device_ = std::move(device);
    g_current = this;
}

AudioEngine::~AudioEngine() {
    // The system's callback captures this, so it has to go before the engine does. The device is
    // then closed while the core it pulls from is still alive.
    if (frameLoopSystem_) Engine::RemoveSystem(frameLoopSystem_);
    device_->Close();
    // A later engine may have taken over; destroying an older one must not clear its entry.
    if (g_current == this) g_current = nullptr;
}

AudioEngine* AudioEngine::current() {
    return g_current;
}

void AudioEngine::AttachToFrameLoop() {
    if (frameLoopSystem_) return;
    frameLoopSystem_ =
        Engine::AddSystem(FramePhase::Render, [this] { Pump(Time::unscaledDeltaTime()); });
}

std::unique_ptr<AudioDevice> AudioEngine::CreateOutputDevice() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<WebAudioDevice>();
#else
    return std::make_unique<OpenALAudioDevice>();
#endif
}

}  // namespace engine
