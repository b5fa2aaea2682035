// Every malloc, calloc and realloc call in the benchmark program, whoever makes it: SDL,
// SDL_ttf, libpng and the C++ library as well as our own code. The program defines the
// three functions itself, and the dynamic linker binds every library's calls to them.
#pragma once

namespace varnok_bench {

long mallocCount();

}  // namespace varnok_bench
