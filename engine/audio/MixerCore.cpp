/*
 * Turns queued requests into sound: Render applies the waiting commands, mixes the output block by
 * block, then publishes the state of the sources. Within a block, each audible voice is resampled
 * into the bus of its source's group. The groups are then walked from last to first, each one
 * filtered, scaled and folded into its parent, until the root writes the output. A bus has one
 * mono array and two side arrays, with flags for which of them hold sound in this block, so sound
 * equal on both sides can be processed once. Gain ramps span one block, so a block needs at least
 * one frame.
 */
#include "engine/audio/MixerCore.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Decibel.h"

namespace engine {
namespace {
// The floor keeps the resampling step above zero; Resample divides by that step.
constexpr float kMinPitch = 1.0f / 64.0f;
constexpr float kMaxPitch = 8.0f;
// Output samples up to this level pass untouched; louder ones saturate softly towards 1
// instead of clipping hard when loud sounds stack.
constexpr float kKnee = 0.9f;
}  // namespace

// The voice array has two parts: voice i below the source count is source i's own voice, and the
// rest form the one-shot pool, which has at least one voice. Several initialisers read
// sources_.size(), so sources_ must be declared before those members.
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
        // Filters start at 0.45 of the sample rate, just under the half that a digital signal can
        // carry: 19845 Hz at 44100.
        g.lowpass.Prepare(sampleRate_, desc.groups[i].lowpassQ, 0.45f * float(sampleRate_));
        g.left.assign(kBlockFrames, 0.0f);
        g.right.assign(kBlockFrames, 0.0f);
        g.mono.assign(kBlockFrames, 0.0f);
    }
    // Four values per output frame is the stereo case, a left and right pair for both neighbours;
    // mono uses half of it.
    neighbours_.assign(4 * kBlockFrames, 0.0f);
    for (const MixerParameterDesc& p : desc.parameters) {
        Parameter param{desc.FindGroup(p.group), p.kind};
        parameters_.push_back(param);
        Group& g = groups_[param.group];
        if (p.kind == MixerParameterKind::VolumeDecibels) {
            // Setting both values means the first block starts at this level instead of ramping to
            // it.
            g.gain = g.targetGain = DecibelsToGain(p.value);
        } else {
            g.lowpass.SetCutoff(p.value);
            g.lowpass.Snap();
        }
    }
}

// Takes over the voice whatever it was playing, with no fade of the old sound. A null or empty
// clip leaves the voice inactive, so playing one simply cuts what was there.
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

// The command is taken by mutable reference because a started voice moves the clip out of it.
void MixerCore::Apply(MixerCommand& c) {
    const bool hasSource = c.source >= 0 && c.source < limits_.sources;
    // Recorded before the command is examined, so the serial advances even when the request turns
    // out to change nothing.
    if (hasSource) sources_[c.source].serial = c.serial;
    switch (c.type) {
        case MixerCommandType::None:
            break;
        case MixerCommandType::SourceProperties:
            if (!hasSource) break;
            sources_[c.source].volume = std::clamp(c.volume, 0.0f, 1.0f);
            // The finite check comes first because clamp would pass a NaN through, and that would
            // spoil every position computed from it.
            sources_[c.source].pitch =
                std::isfinite(c.pitch) ? std::clamp(c.pitch, kMinPitch, kMaxPitch) : 1.0f;
            sources_[c.source].loop = c.loop;
            // An index outside the group list, such as -1, sends the source to the root group.
            sources_[c.source].group = c.index >= 0 && c.index < int(groups_.size()) ? c.index : 0;
            break;
        case MixerCommandType::Play:
            if (hasSource) Start(voices_[c.source], c.source, std::move(c.clip), 1.0f, true);
            break;
        case MixerCommandType::PlayOneShot: {
            if (!hasSource) break;
            Voice* pick = nullptr;
            // Takes the first idle pooled voice, or else the one started longest ago. With all
            // busy and orders 7, 4 and 9, the voice with order 4 is replaced. The pool is never
            // empty, so pick is set when the loop ends.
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
                    // The voice stays active for one more block, in which MixVoice ramps it to
                    // zero and then frees it.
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
            // Only targets change here: the volume ramps over the next block that has sound, and
            // the cut-off glides inside the filter.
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
// go through the block loops with no end checks, the few at the clip's end one by one.
void MixerCore::Resample(Voice& v, mix::Ramp gain, float* left, float* right, size_t frames) {
    const SourceState& s = sources_[v.source];
    const AudioClip& clip = *v.clip;
    const float* data = clip.samples().data();
    const size_t length = clip.frames();
    const bool stereo = clip.channels() == 2;
    // One-shots play once even when their source is set to loop.
    const bool loop = v.ownVoice && s.loop;
    // Clip frames advanced per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output gives
    // 0.5.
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
            // The remainder keeps the fraction, so the loop stays in time, and it copes with a
            // step longer than the clip: position 100.25 in 100 frames becomes 0.25.
            pos = std::fmod(pos, double(length));
        }
        // Frames surely inside: one fewer than the division says, against rounding.
        double room = (lastPair - pos) / step - 1;
        // With 1000 frames, position 997 and step 0.5, the room is (999 - 997) / 0.5 - 1 = 3, so
        // the run reads at 997, 997.5 and 998. Position 998.5 then has room 0 and takes the
        // single-frame path.
        size_t run = room > 0 ? std::min(size_t(room), frames - made) : 0;
        if (run > 0) {
            const size_t at = size_t(pos);
            const float frac = float(pos - double(at));
            int n = int(run);
            const int first = int(made);
            const float* from = data + (stereo ? 2 * at : at);
            if (step == 1.0) {
                // The clip plays at the output's rate: a straight read, nothing to gather.
                if (stereo)
                    mix::AddUnitStepStereo(from, frac, n, first, gain, left, right);
                else
                    mix::AddUnitStepMono(from, frac, n, first, gain, left);
            } else {
                // Positions counted from `at` in fixed point; the double position stays the
                // reference between runs. No position may read past the clip's last pair.
                constexpr double kOne = double(uint64_t(1) << mix::kFractionBits);
                const mix::Positions positions{uint64_t(double(frac) * kOne),
                                               uint64_t(step * kOne + 0.5)};
                // Counted from the run's first frame, like the fixed-point positions: with 1000
                // frames and at = 990 it is 8, whose pair is frames 998 and 999. A run exists only
                // while at is below the last frame, so the subtraction does not wrap.
                const uint64_t lastAt = length - 2 - at;
                // The rounded step can be slightly larger than the true one, so the end is checked
                // again in the same integer arithmetic the gathering uses. If n drops to 0, the
                // kernels below do nothing and the frame is made singly.
                while (n > 0 && (positions.start + uint64_t(n - 1) * positions.step) >>
                                    mix::kFractionBits > lastAt)
                    --n;
                float* around = neighbours_.data();
                // Starting at fraction 0.75, even outputs read 0.75 past frames 0, 1, 2 and odd
                // ones 0.25 past frames 1, 2, 3.
                if (!stereo && positions.step == uint64_t(kOne) / 2) {
                    mix::AddHalfStepMono(from, mix::HalfStepsFrom(positions), n, first, gain, left);
                } else if (stereo) {
                    mix::GatherStereo(from, positions, n, around);
                    mix::AddGatheredStereo(around, positions, n, first, gain, left, right);
                } else {
                    mix::GatherMono(from, positions, n, around);
                    mix::AddGatheredMono(around, positions, n, first, gain, left);
                }
                run = size_t(n);
            }
            pos += double(run) * step;
            made += run;
            if (run > 0) continue;  // else the frame goes the careful way below
        }
        // Near the end: the pair may wrap (a loop flows into its first frame, a one-shot into
        // silence).
        const size_t at = size_t(pos);
        const float frac = float(pos - double(at));
        size_t next = at + 1;
        const bool pastEnd = next >= length;
        // Frame 0 is a valid read even for a one-shot, where the zero tail cancels its value. At
        // position 3.5 of 4 frames, a one-shot gives half the last sample, while a loop gives the
        // midpoint of the last and first.
        if (pastEnd) next = 0;
        const float tail = pastEnd && !loop ? 0.0f : 1.0f;
        // The ramp is indexed from the block's start, not the run's, so it continues smoothly from
        // the block loops.
        const float g = gain.At(int(made));
        if (stereo) {
            const float l0 = data[2 * at], r0 = data[2 * at + 1];
            const float l1 = data[2 * next] * tail, r1 = data[2 * next + 1] * tail;
            left[made] += (l0 + (l1 - l0) * frac) * g;
            right[made] += (r0 + (r1 - r0) * frac) * g;
        } else {
            const float a = data[at], b = data[next] * tail;
            left[made] += (a + (b - a) * frac) * g;
        }
        ++made;
        pos += step;
    }
    // This may lie at or past the clip's end; the next block's first pass then wraps it or ends
    // the voice.
    v.position = pos;
}

// Moves the position as if the frames had been played, so a muted loop is at the right place when
// its volume returns.
void MixerCore::Skip(Voice& v, size_t frames) {
    const SourceState& s = sources_[v.source];
    const double length = double(v.clip->frames());
    const double step = double(s.pitch) * v.clip->frequency() / sampleRate_;
    double pos = v.position + double(frames) * step;
    if (pos >= length) {
        if (!(v.ownVoice && s.loop)) {
            v.active = false;
            return;
        }
        pos = std::fmod(pos, length);
    }
    v.position = pos;
}

void MixerCore::MixVoice(Voice& v, Group& g, size_t frames) {
    const SourceState& s = sources_[v.source];
    const float target = v.stopping ? 0.0f : s.volume * v.scale;
    // Over 4 frames, a fade from 1 to 0 has step -0.25 and plays at 0.75, 0.5, 0.25 and 0.
    const mix::Ramp gain{v.gain, (target - v.gain) / float(frames)};
    if (v.gain == 0.0f && target == 0.0f) {
        // Silent all block long: the voice only moves on.
        Skip(v, frames);
    } else if (v.clip->channels() == 2) {
        // A bus is cleared only when its first voice of the block arrives; until then it holds old
        // samples that must not be read.
        if (!g.sidesLive) {
            std::fill_n(g.left.data(), frames, 0.0f);
            std::fill_n(g.right.data(), frames, 0.0f);
            g.sidesLive = true;
        }
        Resample(v, gain, g.left.data(), g.right.data(), frames);
    } else {
        if (!g.monoLive) {
            std::fill_n(g.mono.data(), frames, 0.0f);
            g.monoLive = true;
        }
        // Resample touches the right array only for stereo clips, so none is needed here.
        Resample(v, gain, g.mono.data(), nullptr, frames);
    }
    v.gain = target;
    if (v.stopping || !v.active) {
        v.active = false;
        v.clip.reset();
    }
}

// Settles which arrays carry the group's sound for this block. The caller must process and fold
// just those, since the others may be stale.
MixerCore::Content MixerCore::GatherGroup(Group& g, size_t frames) {
    const int n = int(frames);
    if (g.sidesLive) {
        if (g.monoLive) {
            mix::Add(g.mono.data(), n, g.left.data());
            mix::Add(g.mono.data(), n, g.right.data());
        }
        return Content::Sides;
    }
    if (!g.monoLive) {
        // A silent group still feeds its filter's fading echo (or the glide's progress) onwards.
        if (!g.hasLowpass || g.lowpass.quiet()) return Content::Silent;
        std::fill_n(g.mono.data(), frames, 0.0f);
        g.monoLive = true;
    }
    // The same sound on both sides stays one array, unless the filter still rings with a
    // stereo past.
    if (!g.hasLowpass || g.lowpass.sidesAgree()) return Content::Mono;
    std::copy_n(g.mono.data(), frames, g.left.data());
    std::copy_n(g.mono.data(), frames, g.right.data());
    g.sidesLive = true;
    return Content::Sides;
}

// The first child to reach an unused parent bus is copied over its old samples; later ones are
// added. The parent's own voices are already there by now.
void MixerCore::FoldInto(Group& parent, const Group& child, Content content, size_t frames) {
    const int n = int(frames);
    if (content == Content::Mono) {
        if (parent.monoLive) {
            mix::Add(child.mono.data(), n, parent.mono.data());
        } else {
            std::copy_n(child.mono.data(), frames, parent.mono.data());
            parent.monoLive = true;
        }
    } else if (parent.sidesLive) {
        mix::Add(child.left.data(), n, parent.left.data());
        mix::Add(child.right.data(), n, parent.right.data());
    } else {
        std::copy_n(child.left.data(), frames, parent.left.data());
        std::copy_n(child.right.data(), frames, parent.right.data());
        parent.sidesLive = true;
    }
}

void MixerCore::MixBlock(float* out, size_t frames) {
    const int n = int(frames);
    for (Group& g : groups_) g.sidesLive = g.monoLive = false;
    for (Voice& v : voices_)
        if (v.active) MixVoice(v, groups_[sources_[v.source].group], frames);
    // Children come after their parents, so walking backwards folds every bus into its parent.
    for (size_t gi = groups_.size(); gi-- > 0;) {
        Group& g = groups_[gi];
        const Content content = GatherGroup(g, frames);
        if (content == Content::Silent) {
            // With nothing to hear there is no need to ramp, so sound that starts later meets the
            // new level at once.
            g.gain = g.targetGain;
            if (g.parent < 0) std::fill_n(out, 2 * frames, 0.0f);
            continue;
        }
        const bool mono = content == Content::Mono;
        float* left = mono ? g.mono.data() : g.left.data();
        float* right = mono ? left : g.right.data();
        if (g.hasLowpass) {
            if (mono)
                g.lowpass.ProcessMono(left, frames);
            else
                g.lowpass.Process(left, right, frames);
        }
        if (g.gain != 1.0f || g.targetGain != 1.0f) {
            const mix::Ramp gain{g.gain, (g.targetGain - g.gain) / float(frames)};
            mix::Scale(left, n, gain);
            // In mono both pointers name the same array, and a second pass would apply the gain
            // twice, turning 0.5 into 0.25.
            if (!mono) mix::Scale(right, n, gain);
            g.gain = g.targetGain;
        }
        if (g.parent >= 0) {
            FoldInto(groups_[g.parent], g, content, frames);
            continue;
        }
        // Samples up to the knee come out the same either way, so this only spares quiet blocks
        // the curve. A sample of 1.0 would become about 0.9 + 0.1 * 0.76 = 0.976.
        if (!mix::Exceeds(left, right, n, kKnee)) {
            mix::Interleave(left, right, n, out);
        } else {
            mix::SoftLimitInterleave(left, right, n, kKnee, out);
        }
    }
}

void MixerCore::Publish() {
    std::fill(activeCounts_.begin(), activeCounts_.end(), 0u);
    for (const Voice& v : voices_)
        if (v.active) ++activeCounts_[v.source];
    for (int s = 0; s < limits_.sources; ++s) {
        // The count is stored before the serial: a reader that sees the new serial through an
        // acquire load also sees a count at least as recent.
        status_[s].active.store(activeCounts_[s], std::memory_order_release);
        status_[s].serial.store(sources_[s].serial, std::memory_order_release);
    }
}

// Commands take effect at the start of a call, not between its blocks. A call for zero frames
// still applies them and publishes.
void MixerCore::Render(float* stereo, size_t frames) {
    MixerCommand c;
    while (commands_.TryPop(c)) Apply(c);
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(kBlockFrames, frames - done);
        MixBlock(stereo + 2 * done, n);
        done += n;
    }
    Publish();
    // Relaxed is enough for a plain running total that orders no other data.
    rendered_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace engine
