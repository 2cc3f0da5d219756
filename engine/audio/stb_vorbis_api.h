#pragma once
// The one call of stb_vorbis the engine makes (its code is built in stb_vorbis_impl.cpp).
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY
