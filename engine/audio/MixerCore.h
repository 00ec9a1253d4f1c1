#pragma once
// The mixing engine: voices, groups, filters. Commands come in through a lock-free queue and
// Render() is called by whichever thread feeds the output (a device thread, or the main thread
// for the null, buffer and browser outputs); nothing here blocks or allocates while rendering.
//
//   MixerCore core(desc, {}, 44100);   // desc: a valid AudioMixerDesc
//   core.Push(cmd);                  // main thread
//   core.Render(stereo, frames);     // output thread: interleaved L R floats
//
// Every source has its own voice (Play, Stop) and shares a pool of one-shot voices; when the
// pool is full the oldest one-shot is cut. Voices follow their source's volume and pitch.
// The master output is untouched up to 0.9 and bends softly towards 1 above, never clipping.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixerDesc.h"
#include "engine/audio/LowpassFilter.h"
#include "engine/audio/MixKernels.h"
#include "engine/audio/MixerCommand.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

struct MixerLimits {
    int sources = 64;
    int oneShotVoices = 32;
    int commandQueue = 4096;
};

class MixerCore {
public:
    // `desc` must be valid (AudioMixerDesc::Validate).
    MixerCore(const AudioMixerDesc& desc, MixerLimits limits, int sampleRate);
    MixerCore(const MixerCore&) = delete;
    MixerCore& operator=(const MixerCore&) = delete;

    int sampleRate() const { return sampleRate_; }
    int sourceCount() const { return limits_.sources; }

    // Main thread. False when the queue is full (the output has stalled).
    bool Push(const MixerCommand& command) { return commands_.TryPush(command); }

    // Output thread.
    void Render(float* stereo, size_t frames);

    // Any thread: what the mixer last reported.
    uint32_t activeVoices(int source) const {
        return status_[source].active.load(std::memory_order_acquire);
    }
    uint32_t appliedSerial(int source) const {
        return status_[source].serial.load(std::memory_order_acquire);
    }
    uint64_t renderedFrames() const { return rendered_.load(std::memory_order_relaxed); }

    static constexpr size_t kBlockFrames = 256;

private:
    struct SourceState {
        float volume = 1;
        float pitch = 1;
        int group = 0;
        bool loop = false;
        uint32_t serial = 0;
    };
    struct Voice {
        AudioClipRef clip;
        double position = 0;
        float scale = 1;
        float gain = 0;  // applied at the end of the last block; ramps to the target
        int source = -1;
        uint64_t order = 0;
        bool active = false;
        bool stopping = false;
        bool ownVoice = false;  // the source's Play voice (loops with the source)
    };
    // A group's bus for one block, one array per side; mono voices add into `mono`, which joins
    // both sides once per block instead of once per voice, or (while nothing stereo plays)
    // stands for both all the way to the output. A flag says an array holds this block's
    // sound; an array nobody wrote is neither cleared nor read.
    struct Group {
        int parent = -1;
        float gain = 1;
        float targetGain = 1;
        bool hasLowpass = false;
        bool sidesLive = false;
        bool monoLive = false;
        LowpassFilter lowpass;
        std::vector<float> left, right, mono;
    };
    struct Parameter {
        int group = 0;
        MixerParameterKind kind = MixerParameterKind::VolumeDecibels;
    };
    struct Status {
        std::atomic<uint32_t> active{0};
        std::atomic<uint32_t> serial{0};
    };

    void Apply(MixerCommand& c);
    void Start(Voice& v, int source, AudioClipRef&& clip, float scale, bool ownVoice);
    void MixBlock(float* stereo, size_t frames);
    void MixVoice(Voice& v, Group& g, size_t frames);
    // Moves a voice on by `frames` without sound; a one-shot that reaches its end stops.
    void Skip(Voice& v, size_t frames);
    // Adds up to `frames` resampled frames of the voice, at `gain`, into `left`/`right` (a
    // stereo clip) or `left` alone (mono), and advances it; fewer when a one-shot ends.
    void Resample(Voice& v, mix::Ramp gain, float* left, float* right, size_t frames);
    // What a group's bus holds once its voices and children are in.
    enum class Content {
        Silent,  // nothing this block, and nothing left to ring out
        Mono,    // the same on both sides: `mono` stands for both
        Sides,   // `left` and `right`, mono part included
    };
    Content GatherGroup(Group& g, size_t frames);
    // Adds a finished group's sound into its parent's.
    void FoldInto(Group& parent, const Group& child, Content content, size_t frames);
    void Publish();

    MixerLimits limits_;
    int sampleRate_;
    SpscQueue<MixerCommand> commands_;
    std::vector<SourceState> sources_;
    std::vector<Voice> voices_;  // [0, sources): each source's own voice; then the one-shot pool
    std::vector<Group> groups_;
    // One block of one voice: the clip frames around each read position.
    std::vector<float> neighbours_;
    std::vector<Parameter> parameters_;
    std::unique_ptr<Status[]> status_;
    std::vector<uint32_t> activeCounts_;
    uint64_t nextOrder_ = 1;
    std::atomic<uint64_t> rendered_{0};
};

}  // namespace engine
