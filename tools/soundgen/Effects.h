#pragma once
// The game's short sound effects, one function each.

#include "tools/soundgen/Synth.h"

namespace soundgen {

Buffer MakeTake();       // a ring lifted: soft rising blip
Buffer MakePut();        // a ring set on a pillar: short wooden knock
Buffer MakeThrow();      // a ring sent to the merge area: airy whoosh
Buffer MakeExplosion();  // three rings merge: punchy thump with a bright pop
Buffer MakeCollect();    // a coin: two bright rising notes

}  // namespace soundgen
