// Included first by every engine header that engine/PublicHeaders.txt does not list, ahead of
// that header's include guard and with no guard of its own, so that the check runs at every
// inclusion, not only the first that a listed header brings along. Code
// outside the engine reaches it through the listed headers only; the engine's own sources,
// its tests and benchmarks get VARNOK_ENGINE_INTERNALS from the varnok_engine_internals
// target. A listed header that needs an unlisted one for its own declarations includes it
// between push_macro("VARNOK_ENGINE_INCLUDING"), a #define of it and pop_macro, so that it
// comes along without becoming includable on its own.
#if !defined(VARNOK_ENGINE_INTERNALS) && !defined(VARNOK_ENGINE_INCLUDING)
#error "engine-internal header: outside the engine include only the headers of engine/PublicHeaders.txt (its own sources, tests and benchmarks link varnok_engine_internals)"
#endif
