// The memory probe, run in a fresh process: ten minutes of autoplay (36000 logic frames),
// with the resident size read at the end of every minute.
#pragma once

namespace varnok_bench {

class MemoryProbe {
public:
    // Prints rss_minute_1 .. rss_minute_N and peak (MB) and challenges. `drawEvery` > 0
    // draws every that many frames. Returns the exit status.
    static int run(long minutes, bool randomBot, int drawEvery);
};

}  // namespace varnok_bench
