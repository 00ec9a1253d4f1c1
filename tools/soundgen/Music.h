#pragma once
// The music: a calm 20-second loop (8 bars at 96 beats a minute). Every note is written into
// the loop circularly, so tails that ring past the end continue at the start and the last
// sample flows into the first.

#include "tools/soundgen/Synth.h"

namespace soundgen {

Buffer MakeMusic();

}  // namespace soundgen
