#pragma once
// Build options of the Vorbis decoder, shared by its implementation and by its callers so both
// see the same declarations: clips are decoded from memory to float, nothing else is needed.
#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
#define STB_VORBIS_NO_INTEGER_CONVERSION 1
