// The Vorbis decoder's implementation, compiled once here for every platform (the browser build
// cannot link the desktop's prebuilt library). Its own warnings are silenced in CMakeLists.txt.
#include "engine/audio/StbVorbisConfig.h"

#include <stb_vorbis.h>
