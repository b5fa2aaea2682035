// Game code sees the engine's public headers under one spelling and nothing of its private
// side. Built as it stands with the normal build; each REACH_* case is built by its own test,
// which expects the compiler to find no such header.
#if defined(REACH_INTO_BACKEND)
#include "backend/sdl/SdlRenderer.h"
#elif defined(REACH_INTO_JNI_HELPERS)
#include "hostcalls/JniString.h"
#elif defined(REACH_PRIVATE_AS_PUBLIC)
#include "engine/cache/PlistParser.h"
#elif defined(REACH_THROUGH_SOURCE_TREE)
#include "engine/src/cache/PlistParser.h"
#elif defined(REACH_BY_SHORT_SPELLING)
#include "scene/Node.h"
#else
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#endif

void engineSurface() {}
