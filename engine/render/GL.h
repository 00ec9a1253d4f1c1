#pragma once
// The one include for OpenGL ES 3.0: the same header serves desktop GL ES (EGL/Mesa) and WebGL 2.

#include <GLES3/gl3.h>
