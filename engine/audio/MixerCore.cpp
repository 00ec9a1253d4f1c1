#include "engine/audio/MixerCore.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Decibel.h"

namespace engine {
namespace {
constexpr float kMinPitch = 1.0f / 64.0f;
constexpr float kMaxPitch = 8.0f;
constexpr float kKnee = 0.9f;

// Leaves the signal untouched up to the knee and bends it smoothly towards 1 above, so stacked
// loud sounds saturate softly instead of clipping hard at the output.
float SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0 ? -bent : bent;
}
}  // namespace

MixerCore::MixerCore(const AudioMixerDesc& desc, MixerLimits limits, int sampleRate)
    : limits_(limits),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      commands_(size_t(std::max(limits.commandQueue, 16))),
      sources_(size_t(std::max(limits.sources, 1))),
      voices_(sources_.size() + size_t(std::max(limits.oneShotVoices, 1))),
      status_(std::make_unique<Status[]>(sources_.size())),
      activeCounts_(sources_.size(), 0u) {
    limits_.sources = int(sources_.size());
    groups_.resize(desc.groups.size());
    for (size_t i = 0; i < desc.groups.size(); ++i) {
        Group& g = groups_[i];
        g.parent = i == 0 ? -1 : desc.FindGroup(desc.groups[i].parent);
        g.hasLowpass = desc.groups[i].lowpass;
        g.lowpass.Prepare(sampleRate_, desc.groups[i].lowpassQ, 0.45f * float(sampleRate_));
        g.bus.assign(2 * kBlockFrames, 0.0f);
    }
    scratch_.assign(2 * kBlockFrames, 0.0f);
    for (const MixerParameterDesc& p : desc.parameters) {
        Parameter param{desc.FindGroup(p.group), p.kind};
        parameters_.push_back(param);
        Group& g = groups_[param.group];
        if (p.kind == MixerParameterKind::VolumeDecibels) {
            g.gain = g.targetGain = DecibelsToGain(p.value);
        } else {
            g.lowpass.SetCutoff(p.value);
            g.lowpass.Snap();
        }
    }
}

void MixerCore::Start(Voice& v, int source, AudioClipRef&& clip, float scale, bool ownVoice) {
    v.clip = std::move(clip);
    v.position = 0;
    v.scale = scale;
    v.source = source;
    v.order = nextOrder_++;
    v.active = v.clip && !v.clip->empty();
    v.stopping = false;
    v.ownVoice = ownVoice;
    v.gain = sources_[source].volume * scale;  // starts at full level: keeps attacks sharp
    if (!v.active) v.clip.reset();
}

void MixerCore::Apply(MixerCommand& c) {
    const bool hasSource = c.source >= 0 && c.source < limits_.sources;
    if (hasSource) sources_[c.source].serial = c.serial;
    switch (c.type) {
        case MixerCommandType::None:
            break;
        case MixerCommandType::SourceProperties:
            if (!hasSource) break;
            sources_[c.source].volume = std::clamp(c.volume, 0.0f, 1.0f);
            sources_[c.source].pitch =
                std::isfinite(c.pitch) ? std::clamp(c.pitch, kMinPitch, kMaxPitch) : 1.0f;
            sources_[c.source].loop = c.loop;
            sources_[c.source].group = c.index >= 0 && c.index < int(groups_.size()) ? c.index : 0;
            break;
        case MixerCommandType::Play:
            if (hasSource) Start(voices_[c.source], c.source, std::move(c.clip), 1.0f, true);
            break;
        case MixerCommandType::PlayOneShot: {
            if (!hasSource) break;
            Voice* pick = nullptr;
            for (size_t i = size_t(limits_.sources); i < voices_.size(); ++i) {
                Voice& v = voices_[i];
                if (!v.active) {
                    pick = &v;
                    break;
                }
                if (!pick || v.order < pick->order) pick = &v;
            }
            Start(*pick, c.source, std::move(c.clip), std::max(c.value, 0.0f), false);
            break;
        }
        case MixerCommandType::Stop:
        case MixerCommandType::ReleaseSource:
            if (!hasSource) break;
            for (Voice& v : voices_) {
                if (!v.active || v.source != c.source) continue;
                if (c.type == MixerCommandType::Stop) {
                    v.stopping = true;
                } else {
                    v.active = false;
                    v.clip.reset();
                }
            }
            if (c.type == MixerCommandType::ReleaseSource)
                sources_[c.source] = SourceState{.serial = c.serial};
            break;
        case MixerCommandType::SetParameter: {
            if (c.index < 0 || c.index >= int(parameters_.size())) break;
            const Parameter& p = parameters_[c.index];
            Group& g = groups_[p.group];
            if (p.kind == MixerParameterKind::VolumeDecibels)
                g.targetGain = DecibelsToGain(c.value);
            else
                g.lowpass.SetCutoff(c.value);
            break;
        }
    }
}

// Resampling reads two neighbouring frames; the frames of a block whose pair lies inside the clip
// are read in tight runs with no end checks, the few at the clip's end one by one as before.
// Gains are applied afterwards in a separate pass the compiler turns into vector code.
size_t MixerCore::Resample(Voice& v, float* scratch, size_t frames) {
    const SourceState& s = sources_[v.source];
    const AudioClip& clip = *v.clip;
    const float* data = clip.samples().data();
    const size_t length = clip.frames();
    const bool stereo = clip.channels() == 2;
    const bool loop = v.ownVoice && s.loop;
    const double step = double(s.pitch) * clip.frequency() / sampleRate_;
    const double lastPair = double(length) - 1;  // positions below it read frames at and at+1
    double pos = v.position;
    size_t made = 0;
    while (made < frames) {
        if (pos >= double(length)) {
            if (!loop) {
                v.active = false;
                break;
            }
            pos = std::fmod(pos, double(length));
        }
        // Frames surely inside: one fewer than the division says, against rounding.
        double room = (lastPair - pos) / step - 1;
        size_t run = room > 0 ? std::min(size_t(room), frames - made) : 0;
        if (run > 0) {
            // Positions in 32.32 fixed point: the step is an integer add, so frames do not wait
            // on each other; the double position stays the reference between runs.
            constexpr double kOne = 4294967296.0;
            constexpr float kFraction = 1.0f / 4294967296.0f;
            uint64_t fixed = uint64_t(pos * kOne);
            const uint64_t fixedStep = uint64_t(step * kOne);
            float* o = scratch + 2 * made;
            if (stereo) {
                for (size_t k = 0; k < run; ++k, fixed += fixedStep) {
                    const size_t at = size_t(fixed >> 32);
                    const float frac = float(uint32_t(fixed)) * kFraction;
                    const float* f = data + 2 * at;
                    o[2 * k] = f[0] + (f[2] - f[0]) * frac;
                    o[2 * k + 1] = f[1] + (f[3] - f[1]) * frac;
                }
            } else {
                for (size_t k = 0; k < run; ++k, fixed += fixedStep) {
                    const size_t at = size_t(fixed >> 32);
                    const float frac = float(uint32_t(fixed)) * kFraction;
                    o[2 * k] = data[at] + (data[at + 1] - data[at]) * frac;
                }
                for (size_t k = 0; k < run; ++k) o[2 * k + 1] = o[2 * k];
            }
            pos += double(run) * step;
            made += run;
            continue;
        }
        // Near the end: the pair may wrap (a loop flows into its first frame, a one-shot into
        // silence).
        const size_t at = size_t(pos);
        const float frac = float(pos - double(at));
        size_t next = at + 1;
        const bool pastEnd = next >= length;
        if (pastEnd) next = 0;
        const float tail = pastEnd && !loop ? 0.0f : 1.0f;
        if (stereo) {
            const float l0 = data[2 * at], r0 = data[2 * at + 1];
            const float l1 = data[2 * next] * tail, r1 = data[2 * next + 1] * tail;
            scratch[2 * made] = l0 + (l1 - l0) * frac;
            scratch[2 * made + 1] = r0 + (r1 - r0) * frac;
        } else {
            const float a = data[at], b = data[next] * tail;
            scratch[2 * made] = scratch[2 * made + 1] = a + (b - a) * frac;
        }
        ++made;
        pos += step;
    }
    v.position = pos;
    return made;
}

void MixerCore::MixVoice(Voice& v, float* bus, size_t frames) {
    const SourceState& s = sources_[v.source];
    const float target = v.stopping ? 0.0f : s.volume * v.scale;
    const float gainStep = (target - v.gain) / float(frames);
    const float start = v.gain;
    float* scratch = scratch_.data();
    const size_t made = Resample(v, scratch, frames);
    const int count = int(made);
    for (int i = 0; i < count; ++i) {
        const float gain = start + gainStep * float(i + 1);
        bus[2 * i] += scratch[2 * i] * gain;
        bus[2 * i + 1] += scratch[2 * i + 1] * gain;
    }
    v.gain = target;
    if (v.stopping || !v.active) {
        v.active = false;
        v.clip.reset();
    }
}

void MixerCore::MixBlock(float* out, size_t frames) {
    for (Group& g : groups_) std::fill_n(g.bus.data(), 2 * frames, 0.0f);
    for (Voice& v : voices_)
        if (v.active) MixVoice(v, groups_[sources_[v.source].group].bus.data(), frames);
    // Children come after their parents, so walking backwards folds every bus into its parent.
    for (size_t gi = groups_.size(); gi-- > 0;) {
        Group& g = groups_[gi];
        float* bus = g.bus.data();
        if (g.hasLowpass) g.lowpass.Process(bus, frames);
        if (g.gain != 1.0f || g.targetGain != 1.0f) {
            const float step = (g.targetGain - g.gain) / float(frames);
            const float start = g.gain;
            for (int i = 0; i < int(frames); ++i) {
                const float gain = start + step * float(i + 1);
                bus[2 * i] *= gain;
                bus[2 * i + 1] *= gain;
            }
            g.gain = g.targetGain;
        }
        if (g.parent >= 0) {
            float* into = groups_[g.parent].bus.data();
            for (size_t i = 0; i < 2 * frames; ++i) into[i] += bus[i];
            continue;
        }
        float peak = 0;
        for (size_t i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::fabs(bus[i]));
        if (peak <= kKnee) {
            std::copy_n(bus, 2 * frames, out);
        } else {
            for (size_t i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(bus[i]);
        }
    }
}

void MixerCore::Publish() {
    std::fill(activeCounts_.begin(), activeCounts_.end(), 0u);
    for (const Voice& v : voices_)
        if (v.active) ++activeCounts_[v.source];
    for (int s = 0; s < limits_.sources; ++s) {
        status_[s].active.store(activeCounts_[s], std::memory_order_release);
        status_[s].serial.store(sources_[s].serial, std::memory_order_release);
    }
}

void MixerCore::Render(float* stereo, size_t frames) {
    MixerCommand c;
    while (commands_.TryPop(c)) Apply(c);
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(kBlockFrames, frames - done);
        MixBlock(stereo + 2 * done, n);
        done += n;
    }
    Publish();
    rendered_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace engine
