#pragma once
// The GL API the renderer uses: GLES 3.0, which desktop GL 3.3 core contexts, GLES 3.0 and WebGL2
// all provide. Only files of src/platform/gl include this.
#include <GLES3/gl3.h>
