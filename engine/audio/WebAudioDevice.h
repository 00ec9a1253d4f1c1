#pragma once
// Sound output in the browser through Web Audio. The page has no audio thread of ours, so the
// mixer runs on the main thread, once per frame, and keeps a lead of mixed sound queued with the
// browser as back-to-back buffers that the browser's own audio thread plays: a frame loop that
// stalls for less than `kStallSeconds` (a long frame, a busy page) does not click. The lead is
// `kLeadSeconds`, more on a page whose frames come slowly (the stall plus one and a half usual
// frames, at most half a second). The cost is that lead as latency for a new sound.
//
// The audio context is made and started when the page first resumes the output from a touch,
// click or key (the window does that on the first touch); nothing is mixed before, while it is
// suspended or while the page is hidden. The page sees the newest output as
// `Module.ringmergeAudio`: { context (null before the first touch), state(), lead, underruns,
// queuedSeconds(), resume(), suspend() }; an underrun is a buffer that was due before it could be
// queued.

#include <cstddef>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
public:
    static constexpr double kLeadSeconds = 0.25;
    static constexpr double kStallSeconds = 0.2;
    static constexpr size_t kChunkFrames = 1024;

    ~WebAudioDevice() override { Close(); }
    const char* name() const override { return "Web Audio"; }
    bool Open(MixerCore& mixer, std::string* error) override;
    void Pump(double seconds) override;
    void Close() override;

private:
    MixerCore* mixer_ = nullptr;
    int id_ = 0;                 // the page's handle of this output
    std::vector<float> mix_;     // interleaved L R
    std::vector<float> planar_;  // all of L, then all of R: what a Web Audio buffer holds
};

}  // namespace engine
