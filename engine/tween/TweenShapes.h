#pragma once
// The curves behind punch and jump tweens, as functions of eased progress p in 0..1.

namespace engine {

// Punch offset factor: 0 at both ends, first peak 1, `vibrato` oscillations decaying linearly.
// Swings below rest are scaled by elasticity (0: never past rest, 1: full swing). Vibrato 0 is
// a single push out and back.
float PunchWave(float p, int vibrato, float elasticity);

// Height above the straight start-to-end line of `jumps` equal hops, each peaking at `power`.
float JumpArc(float p, int jumps, float power);

}  // namespace engine
