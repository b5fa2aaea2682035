// Included first by the engine's private headers (the SDL backend, the JNI helpers). Game
// code reaches the engine through its public headers only; the engine's own sources, its
// tests and benchmarks get VARNOK_ENGINE_INTERNALS from the varnok_engine_internals target.
#pragma once

#ifndef VARNOK_ENGINE_INTERNALS
#error "engine-internal header: only the engine's own sources, tests and benchmarks include it (link varnok_engine_internals)"
#endif
