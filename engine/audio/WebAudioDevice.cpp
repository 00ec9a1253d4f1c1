#include "engine/audio/WebAudioDevice.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include "engine/audio/MixerCore.h"

// clang-format off
// The output's id (1, 2, ...) when the browser has Web Audio, else 0. The newest output is the
// page's Module.ringmergeAudio. Its context is made on the first resume(), from the player's first
// touch: making one costs tens of milliseconds the game's start need not wait for, and phones
// keep it silent until a touch anyway.
EM_JS(int, ringmerge_web_audio_open, (int sampleRate, double leadSeconds, double stallSeconds), {
    var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    var out = {
        context: null,
        failed: false,  // no context at the mixer's rate could be made: no sound
        lead: leadSeconds,
        underruns: 0,
        next: 0,       // context time at which the next buffer starts
        lastPump: 0,   // page time of the previous top-up, milliseconds
        frameSeconds: 0,  // the usual time between top-ups, smoothed
        state: function () {
            return out.context ? out.context.state : 'suspended';
        },
        queuedSeconds: function () {
            return out.context ? Math.max(0, out.next - out.context.currentTime) : 0;
        },
        resume: function () {
            if (!out.context && !out.failed) {
                try {
                    out.context = new Context({ latencyHint: 'interactive', sampleRate: sampleRate });
                } catch (e) {
                    out.context = null;
                }
                if (!out.context || out.context.sampleRate !== sampleRate) {
                    if (out.context) out.context.close();
                    out.context = null;
                    out.failed = true;
                    console.warn('Sound is off: this browser cannot play at ' + sampleRate + ' Hz');
                    return;
                }
            }
            var context = out.context;
            if (context && context.state !== 'running' && context.state !== 'closed') context.resume();
        },
        suspend: function () {
            if (out.context && out.context.state === 'running') out.context.suspend();
        },
        // The queue must outlast a stall plus the frame it lands in: on a page whose frames come
        // slowly it grows (up to half a second), at 60 frames a second it stays at the base.
        updateLead: function (nowMs) {
            if (out.lastPump > 0) {
                var gap = Math.min((nowMs - out.lastPump) / 1000, 0.25);
                out.frameSeconds += (gap - out.frameSeconds) * 0.1;
            }
            out.lastPump = nowMs;
            out.lead = Math.min(0.5, Math.max(leadSeconds, stallSeconds + 1.5 * out.frameSeconds));
        }
    };
    Module.ringmergeAudioOutputs = Module.ringmergeAudioOutputs || [];
    Module.ringmergeAudioOutputs.push(out);
    Module.ringmergeAudio = out;
    return Module.ringmergeAudioOutputs.length;
});

// Frames to mix now: what tops the queue up to the lead, 0 while the context is not playing.
EM_JS(int, ringmerge_web_audio_wanted, (int id, int chunkFrames), {
    var out = Module.ringmergeAudioOutputs[id - 1];
    if (!out || !out.context || out.context.state !== 'running') {
        if (out) out.lastPump = 0;
        return 0;
    }
    out.updateLead(performance.now());
    var now = out.context.currentTime;
    if (out.next === 0) {
        out.next = now + 0.02;
    } else if (out.next < now) {
        ++out.underruns;  // the queue ran dry: start again just ahead of the play position
        out.next = now + 0.02;
    }
    var missing = (now + out.lead - out.next) * out.context.sampleRate;
    return missing <= 0 ? 0 : Math.ceil(missing / chunkFrames) * chunkFrames;
});

// Queues one buffer of `frames` frames: left channel at `planar`, right channel after it.
EM_JS(void, ringmerge_web_audio_queue, (int id, const float* planar, int frames), {
    var out = Module.ringmergeAudioOutputs[id - 1];
    var context = out.context;
    var buffer = context.createBuffer(2, frames, context.sampleRate);
    var at = planar >> 2;
    buffer.copyToChannel(HEAPF32.subarray(at, at + frames), 0);
    buffer.copyToChannel(HEAPF32.subarray(at + frames, at + 2 * frames), 1);
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(out.next);
    out.next += frames / context.sampleRate;
});

EM_JS(void, ringmerge_web_audio_close, (int id), {
    var out = Module.ringmergeAudioOutputs[id - 1];
    if (!out) return;
    Module.ringmergeAudioOutputs[id - 1] = null;
    if (Module.ringmergeAudio === out) delete Module.ringmergeAudio;
    if (out.context) out.context.close();
});
// clang-format on

namespace engine {

bool WebAudioDevice::Open(MixerCore& mixer, std::string* error) {
    id_ = ringmerge_web_audio_open(mixer.sampleRate(), kLeadSeconds, kStallSeconds);
    if (id_ == 0) {
        if (error) *error = "this browser has no Web Audio";
        return false;
    }
    mixer_ = &mixer;
    mix_.assign(2 * kChunkFrames, 0.0f);
    planar_.assign(2 * kChunkFrames, 0.0f);
    return true;
}

void WebAudioDevice::Pump(double) {
    if (!mixer_) return;
    int wanted = ringmerge_web_audio_wanted(id_, static_cast<int>(kChunkFrames));
    for (; wanted > 0; wanted -= static_cast<int>(kChunkFrames)) {
        mixer_->Render(mix_.data(), kChunkFrames);
        for (size_t i = 0; i < kChunkFrames; ++i) {
            planar_[i] = mix_[2 * i];
            planar_[kChunkFrames + i] = mix_[2 * i + 1];
        }
        ringmerge_web_audio_queue(id_, planar_.data(), static_cast<int>(kChunkFrames));
    }
}

void WebAudioDevice::Close() {
    if (!mixer_) return;
    ringmerge_web_audio_close(id_);
    mixer_ = nullptr;
    id_ = 0;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
