/*
 * Plays the mixer's output through OpenAL by streaming a small ring of buffers on one source. Open
 * fills and queues all of them, starts the source, then hands over to a thread that keeps swapping
 * played buffers for freshly rendered ones. From then on that thread alone calls Render, so Close
 * joins it before Release tears down the OpenAL objects and forgets the mixer.
 */
#include "engine/audio/OpenALAudioDevice.h"

// The browser plays through WebAudioDevice instead.
#ifndef __EMSCRIPTEN__

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/MixerCore.h"

namespace engine {
namespace {
constexpr int kBuffers = 4;
constexpr size_t kBufferFrames = 512;
}  // namespace

bool OpenALAudioDevice::Open(MixerCore& mixer, std::string* error) {
    // Release copes with a half-finished Open, and no failure comes after the thread starts, so
    // there is nothing to join here.
    auto fail = [&](const char* why) {
        if (error) *error = why;
        Release();
        return false;
    };
    ALCdevice* device = alcOpenDevice(nullptr);
    device_ = device;
    if (!device) return fail("no OpenAL output device could be opened");
    ALCcontext* context = alcCreateContext(device, nullptr);
    context_ = context;
    if (!context || !alcMakeContextCurrent(context))
        return fail("the OpenAL context could not be made");
    // Clears any earlier error, so the check below reports only on the two calls that follow.
    alGetError();
    alGenSources(1, &source_);
    bufferCount_ = kBuffers;
    alGenBuffers(bufferCount_, buffers_);
    if (alGetError() != AL_NO_ERROR) {
        bufferCount_ = 0;
        return fail("OpenAL source or buffers could not be made");
    }
    mixer_ = &mixer;
    bufferFrames_ = kBufferFrames;
    mix_.assign(2 * bufferFrames_, 0.0f);
    pcm_.assign(2 * bufferFrames_, 0);
    // Queues 4 * 512 = 2048 frames, about 46 ms at 44100 Hz, before playback starts.
    for (int i = 0; i < bufferCount_; ++i) Fill(buffers_[i]);
    alSourcePlay(source_);
    if (alGetError() != AL_NO_ERROR) return fail("the OpenAL stream could not start");
    running_ = true;
    thread_ = std::thread([this] {
        while (running_.load(std::memory_order_acquire)) {
            Refill();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    return true;
}

void OpenALAudioDevice::Fill(unsigned int buffer) {
    mixer_->Render(mix_.data(), bufferFrames_);
    // Full scale is 32767 on both sides: 1.0 gives 32767 and -1.0 gives -32767, so rounding cannot
    // overflow int16_t.
    for (size_t i = 0; i < mix_.size(); ++i)
        pcm_[i] = int16_t(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(), ALsizei(pcm_.size() * sizeof(int16_t)),
                 ALsizei(mixer_->sampleRate()));
    alSourceQueueBuffers(source_, 1, &buffer);
}

void OpenALAudioDevice::Refill() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        Fill(buffer);
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);  // ran dry: start again with what is queued
}

void OpenALAudioDevice::Close() {
    // The exchange lets a repeated Close skip the join.
    if (running_.exchange(false) && thread_.joinable()) thread_.join();
    Release();
}

void OpenALAudioDevice::Release() {
    if (context_) {
        if (source_) {
            alSourceStop(source_);
            // Detaches the queued buffers, since OpenAL refuses to delete a buffer still attached
            // to a source.
            alSourcei(source_, AL_BUFFER, 0);
            alDeleteSources(1, &source_);
        }
        if (bufferCount_ > 0) alDeleteBuffers(bufferCount_, buffers_);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
    source_ = 0;
    bufferCount_ = 0;
    context_ = nullptr;
    device_ = nullptr;
    mixer_ = nullptr;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
