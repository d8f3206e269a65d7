#pragma once

// The OpenGL entry points the renderer uses. Only the 3.3 core functions that OpenGL ES 3.0 also has are
// called, so the same drawing code can later run on a WebGL 2 build.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
