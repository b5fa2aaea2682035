// Deterministic synthesis of the game's sound effects and its background loop.
// Every random value comes from a fixed-seed Rng, so the same source gives the same
// samples; lame is run with fixed options and no tags, which it encodes identically.
#include "audio.h"

#include "core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gen {

namespace {

// Frames per second for the buffers, the filters and the WAV header. The reverb's delays are plain
// sample counts, so another rate would also change how the reverb sounds.
constexpr int kRate = 44100;
constexpr double kTau = 2 * M_PI;

// Samples are doubles that may exceed 1 while voices are summed; normalize sets the peak before
// writeWav rounds to 16 bits. Sample c of frame f is s[f * channels + c].
struct Buffer {
    int channels = 1;
    std::vector<double> s;  // interleaved
    explicit Buffer(double seconds, int ch = 1)
        : channels(ch), s(size_t(seconds * kRate) * ch, 0.0) {}
    size_t frames() const { return s.size() / channels; }
    // Adds to what is there, so voices can overlap, and drops frames past the end. The pan curve
    // keeps the power constant and is scaled to gain 1 on both sides at the centre: pan 0.6 gives
    // about 0.44 left and 1.35 right. Mono buffers ignore pan.
    void add(size_t frame, double v, double pan = 0.0) {  // pan -1..1
        if (frame >= frames()) return;
        if (channels == 1) {
            s[frame] += v;
            return;
        }
        double l = std::cos((pan + 1) * M_PI / 4), r = std::sin((pan + 1) * M_PI / 4);
        s[frame * 2] += v * l * 1.41421356;
        s[frame * 2 + 1] += v * r * 1.41421356;
    }
};

// Equal temperament around note 69 at 440 Hz; twelve steps double or halve the pitch, so 57 gives
// 220 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Band-limited-ish sawtooth (polyBLEP).
double polyBlep(double t, double dt) {
    // dt is the phase step per sample, hz / kRate, and t the phase in 0..1. Only the one sample on
    // each side of the wrap is corrected, which rounds the jump and so weakens aliasing.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
// The phase counts cycles and may grow without limit, as only its fraction is used. At t = 0 the
// raw value -1 is corrected by +1 to 0, the middle of the jump.
double saw(double phase, double dt) {
    double t = phase - std::floor(phase);
    return 2.0 * t - 1.0 - polyBlep(t, dt);
}
// A square jumps twice per cycle: up at phase 0 and down at 0.5. The second correction therefore
// uses the phase shifted by half a cycle, with the opposite sign.
double square(double phase, double dt) {
    double t = phase - std::floor(phase);
    double v = t < 0.5 ? 1.0 : -1.0;
    v += polyBlep(t, dt);
    double t2 = t + 0.5;
    t2 -= std::floor(t2);
    v -= polyBlep(t2, dt);
    return v;
}
// Starts at +1, falls to -1 at half a cycle and rises again. It has no jumps, so it needs no
// polyBlep, but a note must fade in to avoid a click.
double tri(double phase) {
    double t = phase - std::floor(phase);
    return 4.0 * std::fabs(t - 0.5) - 1.0;
}

// Chamberlin state-variable filter.
struct Svf {
    double low = 0, band = 0;
    double process(double in, double cutoff, double q, int mode) {  // 0 low 1 band 2 high
        // The cutoff is capped at 0.22 of the rate, 9702 Hz, because this filter becomes unstable
        // when f grows too large. A higher q means less damping and a sharper peak at the cutoff.
        double f = 2.0 * std::sin(M_PI * std::min(cutoff, kRate * 0.22) / kRate);
        double damp = 1.0 / q;
        // The order is part of the filter: low takes the previous band, high takes the new low,
        // and band then takes the new high. The state carries over between samples, so each voice
        // needs its own Svf.
        low += f * band;
        double high = in - low - damp * band;
        band += f * high;
        return mode == 0 ? low : mode == 1 ? band : high;
    }
};

// One-pole low-pass that moves y a fraction a towards the input; a cutoff of 1200 Hz gives a of
// about 0.16. Callers get a high-pass by subtracting the result from the input.
struct OnePole {
    double y = 0;
    double lp(double x, double cutoff) {
        double a = 1.0 - std::exp(-kTau * cutoff / kRate);
        y += a * (x - y);
        return y;
    }
};

// Rises linearly to 1, then falls exponentially: decay is the time to drop to about 37 percent,
// not to silence, so the effects end with fadeEdges. Negative times give 0, which sfxReward needs
// for a note's first sample.
double envAD(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Simple Schroeder reverb (4 combs + 2 allpasses) per channel.
struct Reverb {
    struct Comb {
        std::vector<double> b;
        size_t i = 0;
        double fb, damp, store = 0;
    };
    struct All {
        std::vector<double> b;
        size_t i = 0;
    };
    Comb c[4];
    All a[2];
    // The delay lengths differ so that their echoes do not coincide. offset lengthens all of them,
    // which lets two instances serve as unlike left and right channels. room is the comb feedback
    // and must stay below 1, or the echoes never die away.
    Reverb(int offset, double room) {
        const int cl[4] = {1557, 1617, 1491, 1422};
        const int al[2] = {556, 441};
        for (int k = 0; k < 4; ++k) {
            c[k].b.assign(cl[k] + offset, 0.0);
            c[k].fb = room;
            c[k].damp = 0.3;
        }
        for (int k = 0; k < 2; ++k) a[k].b.assign(al[k] + offset, 0.0);
    }
    // Returns only the reverb, so the caller mixes in the dry sound. Each comb reads its oldest
    // sample before overwriting it, and the low-pass in store dulls each repeat. The combs add up,
    // then the two all-passes in series thicken the echoes.
    double process(double x) {
        double out = 0;
        for (auto& k : c) {
            double y = k.b[k.i];
            k.store = y * (1 - k.damp) + k.store * k.damp;
            k.b[k.i] = x + k.store * k.fb;
            k.i = (k.i + 1) % k.b.size();
            out += y;
        }
        for (auto& k : a) {
            double y = k.b[k.i];
            k.b[k.i] = out + y * 0.5;
            k.i = (k.i + 1) % k.b.size();
            out = y - out;
        }
        return out * 0.25;
    }
};

// Scales so that the largest absolute sample lands at peakDb below full scale: -3 dB means 0.708.
// A silent buffer is left alone, as there is no peak to divide by.
void normalize(Buffer& b, double peakDb) {
    double peak = 0;
    for (double v : b.s) peak = std::max(peak, std::fabs(v));
    if (peak <= 0) return;
    double g = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& v : b.s) v *= g;
}

// The first frame gets gain 0 and the last 1 / fo, so a sound neither starts nor ends with a
// click. Where the two fades overlap, the smaller gain wins. A fade of zero length never reaches
// its division.
void fadeEdges(Buffer& b, double inSec, double outSec) {
    size_t n = b.frames();
    size_t fi = size_t(inSec * kRate), fo = size_t(outSec * kRate);
    for (size_t f = 0; f < n; ++f) {
        double g = 1;
        if (f < fi) g = double(f) / fi;
        if (f + fo > n) g = std::min(g, double(n - f) / fo);
        for (int c = 0; c < b.channels; ++c) b.s[f * b.channels + c] *= g;
    }
}

void writeWav(const std::string& path, const Buffer& b) {
    std::ofstream o(path, std::ios::binary);
    // Bytes are put out one by one, lowest first, because WAV is little-endian whatever the
    // processor.
    auto u32 = [&](uint32_t v) {
        o.put(char(v));
        o.put(char(v >> 8));
        o.put(char(v >> 16));
        o.put(char(v >> 24));
    };
    auto u16 = [&](uint16_t v) {
        o.put(char(v));
        o.put(char(v >> 8));
    };
    uint32_t dataBytes = uint32_t(b.s.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples, at 2 bytes each.
    u32(36 + dataBytes);
    o.write("WAVE", 4);
    o.write("fmt ", 4);
    u32(16);
    // Format 1 is plain PCM. The fields after the rate are bytes per second, bytes per frame and
    // bits per sample; for stereo they are 176400, 4 and 16.
    u16(1);
    u16(uint16_t(b.channels));
    u32(kRate);
    u32(kRate * b.channels * 2);
    u16(uint16_t(b.channels * 2));
    u16(16);
    o.write("data", 4);
    u32(dataBytes);
    for (double v : b.s) {
        // Clamped first, since a value beyond full scale would wrap to the other sign in int16_t.
        // Both ends map to 32767 in size.
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        u16(uint16_t(int16_t(q)));
    }
    if (!o) throw std::runtime_error("cannot write " + path);
}

void encodeMp3(const std::string& wav, const std::string& mp3, int kbps) {
    // -t would drop the LAME info frame that lets decoders trim the encoder delay;
    // keep it. --noreplaygain keeps the header free of measured values; no ID3 tags.
    std::string cmd = "lame --quiet --noreplaygain --cbr -b " + std::to_string(kbps) + " -q 2 '" +
                      wav + "' '" + mp3 + "'";
    // A shell that cannot find lame also returns a non-zero status, so a missing encoder throws as
    // well.
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("lame failed: " + cmd);
}

// Decodes an MP3 with lame and returns its peak in dBFS: MP3 coding overshoots the
// source's peak a little, so the encoded file itself is what must stay below 0 dBFS.
double decodedPeakDb(const std::string& mp3, const std::string& tmpWav) {
    std::string cmd = "lame --quiet --decode '" + mp3 + "' '" + tmpWav + "'";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("lame could not decode " + mp3);
    std::ifstream in(tmpWav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // find the data chunk
    size_t pos = 12;
    int peak = 0;
    // Walks the chunks after the 12-byte RIFF header. With a 16-byte format chunk, pos goes from
    // 12 to 12 + 8 + 16 = 36, and the samples start at 44. Chunks of odd length are followed by a
    // padding byte, hence len & 1.
    while (pos + 8 <= bytes.size()) {
        uint32_t len = uint8_t(bytes[pos + 4]) | uint8_t(bytes[pos + 5]) << 8 |
                       uint8_t(bytes[pos + 6]) << 16 | uint32_t(uint8_t(bytes[pos + 7])) << 24;
        if (std::string(&bytes[pos], 4) == "data") {
            // Bounded by the file as well as by len, so a header that claims more data than was
            // written cannot lead past the end. Samples of both channels count alike.
            for (size_t i = pos + 8; i + 1 < bytes.size() && i < pos + 8 + len; i += 2) {
                int v = int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
                peak = std::max(peak, std::abs(v));
            }
            break;
        }
        pos += 8 + len + (len & 1);
    }
    // A sample of -32768 is exactly 0 dBFS. When no sample differs from zero the logarithm has no
    // value, so -120 stands for silence.
    return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -120.0;
}

// ---------------------------------------------------------------- effects

Buffer sfxSwoosh(double len, double f0, double f1, double f2, uint64_t seed, double impactAt,
                 double impactGain, double impactHz) {
    Buffer b(len);
    Rng rng(seed);
    Svf svf;
    OnePole thumpLp;
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = double(i) / kRate;
        // u runs from 0 to 1 over the swish, which ends 0.06 s after the impact begins so that the
        // two overlap. For attack1 that is 0.22 s: the sweep reaches 4200 Hz at u = 0.6, or 0.132
        // s, and falls to 1600 Hz at the end.
        double u = t / (impactAt + 0.06);
        double fc =
            u < 0.6 ? f0 + (f1 - f0) * (u / 0.6) : f1 + (f2 - f1) * std::min(1.0, (u - 0.6) / 0.4);
        double n = rng.range(-1, 1);
        double sw = svf.process(n, fc, 2.5, 1);
        double env = std::sin(M_PI * std::min(1.0, u)) * (u < 1.0 ? 1.0 : 0.0);
        double v = sw * env * 0.9;
        double ti = t - impactAt;
        if (ti >= 0) {
            // The pitch starts at 2.5 times impactHz and drops to it within a few hundredths of a
            // second, 275 to 110 Hz for attack1.
            double pitch = impactHz * (1.0 + 1.5 * std::exp(-ti / 0.02));
            double thump = std::sin(kTau * pitch * ti) * std::exp(-ti / 0.07);
            double crack = thumpLp.lp(rng.range(-1, 1), 2500) * std::exp(-ti / 0.03);
            v += impactGain * (thump * 0.9 + crack * 1.6);
        }
        b.s[i] = v;
    }
    fadeEdges(b, 0.002, 0.03);
    return b;
}

// Six sine partials that are not whole multiples of the lowest, which gives the ring of metal; the
// higher ones die sooner. A slight 7 Hz wobble and a few milliseconds of high-passed noise add
// shimmer and the strike.
Buffer sfxBlock() {
    Buffer b(0.7);
    Rng rng(0xB10C);
    const double partials[6] = {587, 1290, 1873, 2716, 3580, 4811};
    const double decays[6] = {0.32, 0.22, 0.16, 0.11, 0.07, 0.05};
    const double gains[6] = {0.5, 0.45, 0.35, 0.3, 0.22, 0.15};
    OnePole hp;
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = double(i) / kRate;
        double v = 0;
        for (int k = 0; k < 6; ++k)
            v += gains[k] *
                 std::sin(kTau * partials[k] * t * (1.0 + 0.002 * std::sin(kTau * 7 * t))) *
                 std::exp(-t / decays[k]);
        double n = rng.range(-1, 1);
        double click = (n - hp.lp(n, 3000)) * std::exp(-t / 0.008);
        // With a decay of 10 s the envelope hardly falls in 0.7 s, so it serves only as a 1 ms
        // attack; the shape comes from the partials' own decays.
        b.s[i] = v * envAD(t, 0.001, 10) + click * 1.2;
    }
    fadeEdges(b, 0.0005, 0.05);
    return b;
}

Buffer sfxClick() {
    Buffer b(0.09);
    Rng rng(0xC11C);
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = double(i) / kRate;
        double v = std::sin(kTau * 1800 * t) * std::exp(-t / 0.012) * 0.8 +
                   std::sin(kTau * 2700 * t) * std::exp(-t / 0.006) * 0.4 +
                   rng.range(-1, 1) * std::exp(-t / 0.002) * 0.5;
        b.s[i] = v;
    }
    fadeEdges(b, 0.0003, 0.02);
    return b;
}

Buffer sfxCombo() {
    Buffer b(1.6);
    Rng rng(0xC0B0);
    Svf f1, f2;
    OnePole lp1, lp2;
    double ph1 = 0, ph2 = 0, ph3 = 0;
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = double(i) / kRate;
        double v = 0;
        if (t < 0.55) {  // rising charge
            double u = t / 0.55;
            // Rises evenly to the ear, from 180 to 180 * 7 = 1260 Hz. Phases are summed sample by
            // sample because a changing pitch multiplied by t would give the wrong frequency.
            double hz = 180 * std::pow(7.0, u);
            ph1 += hz / kRate;
            ph2 += hz * 1.503 / kRate;
            double s = saw(ph1, hz / kRate) * 0.5 + saw(ph2, hz * 1.5 / kRate) * 0.35;
            double fs = f1.process(s, 400 + 5000 * u, 4, 0);
            double shimmer = f2.process(rng.range(-1, 1), 2000 + 6000 * u, 3, 1) * 0.5;
            v += (fs + shimmer) * (0.2 + 0.8 * u) * 0.8;
        }
        // Begins 0.05 s before the charge ends, so the two overlap. One noise value feeds both
        // boom and crackle, while the sub tone slides from 125 down to 45 Hz.
        double te = t - 0.5;
        if (te >= 0) {  // explosion
            double n = rng.range(-1, 1);
            double boom = lp1.lp(n, 900 * std::exp(-te / 0.4) + 120) * 2.5;
            double crackle = lp2.lp(n, 4000) * std::exp(-te / 0.08);
            double sub = std::sin(kTau * ph3);
            ph3 += (45 + 80 * std::exp(-te / 0.05)) / kRate;
            v += (boom * std::exp(-te / 0.35) + crackle * 0.8 + sub * std::exp(-te / 0.3) * 0.9) *
                 envAD(te, 0.004, 10);
        }
        b.s[i] = v;
    }
    fadeEdges(b, 0.002, 0.15);
    return b;
}

Buffer sfxReward() {
    Buffer b(1.1);
    const int notes[5] = {72, 76, 79, 84, 88};  // C E G C E
    for (int k = 0; k < 5; ++k) {
        double start = k * 0.085;
        double hz = noteHz(notes[k]);
        double dec = k == 4 ? 0.45 : 0.25;
        // The start is cut to a whole sample, so t can begin just below zero: 0.085 s is 3748.5
        // samples and i starts at 3748. envAD returns 0 there. Adding with += lets earlier notes
        // ring under later ones.
        for (size_t i = size_t(start * kRate); i < b.frames(); ++i) {
            double t = double(i) / kRate - start;
            double env = envAD(t, 0.003, dec);
            double v = std::sin(kTau * hz * t) +
                       0.35 * std::sin(kTau * 2 * hz * t) * std::exp(-t / 0.1) +
                       0.15 * std::sin(kTau * 3.01 * hz * t) * std::exp(-t / 0.06);
            b.s[i] += v * env * 0.4;
        }
    }
    fadeEdges(b, 0.001, 0.1);
    return b;
}

Buffer sfxLose() {
    Buffer b(2.0);
    const int notes[4] = {67, 66, 65, 64};  // G F# F E: the sad trombone
    const double starts[4] = {0.0, 0.33, 0.66, 0.99};
    const double lens[4] = {0.3, 0.3, 0.3, 0.95};
    Svf f;
    double phase = 0;
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = double(i) / kRate;
        // Ends as the last note already begun. The phase runs on across notes, so the pitch
        // changes without a jump in the wave, and the envelope leaves 0.03 s of silence between
        // the first notes.
        int k = 0;
        for (int j = 0; j < 4; ++j)
            if (t >= starts[j]) k = j;
        double tl = t - starts[k];
        double env =
            (tl < lens[k]) ? std::min(1.0, tl / 0.03) * std::min(1.0, (lens[k] - tl) / 0.05) : 0;
        // Only the long last note wavers, by up to 1.2 percent, and the vibrato grows in over 0.3
        // s.
        double vib = k == 3 ? 0.012 * std::sin(kTau * 5.5 * tl) * std::min(1.0, tl / 0.3) : 0;
        double hz = noteHz(notes[k] - 12) * (1 + vib);
        phase += hz / kRate;
        double s = saw(phase, hz / kRate);
        double wah = 500 + 1400 * std::sin(M_PI * std::min(1.0, tl / std::max(0.2, lens[k])));
        b.s[i] = f.process(s, wah, 3.0, 0) * env * 0.8;
    }
    fadeEdges(b, 0.002, 0.1);
    return b;
}

// ---------------------------------------------------------------- music

constexpr double kBpm = 112.0;
// The chord table is sized by this, so a bar added without a chord would get all-zero notes. The
// melody uses absolute beats and now ends exactly at beat 72 = 18 * 4.
constexpr int kBars = 18;  // 18 bars of 4/4 at 112 BPM: 38.6 s

struct Chord {
    int root;
    int third;
    int fifth;
    int seventh;
};

// Renders one pass of the song into a stereo buffer of exactly loop length, with
// events allowed to ring past the end (wrapped around by the caller).
void renderSong(Buffer& out, size_t loopFrames) {
    const double beat = 60.0 / kBpm;
    const double bar = beat * 4;
    // A minor: Am F C G | Am F C G | F G Em Am | Dm F E E ...
    const Chord prog[kBars] = {
        {57, 60, 64, 67}, {53, 57, 60, 64}, {48, 52, 55, 59}, {55, 59, 62, 65}, {57, 60, 64, 67},
        {53, 57, 60, 64}, {48, 52, 55, 59}, {55, 59, 62, 65}, {53, 57, 60, 64}, {55, 59, 62, 65},
        {52, 55, 59, 62}, {57, 60, 64, 67}, {50, 53, 57, 60}, {53, 57, 60, 64}, {52, 56, 59, 62},
        {52, 56, 59, 62}, {57, 60, 64, 67}, {52, 56, 59, 62},
    };
    // Snares, hats and pad phases draw from this one generator in turn, so adding or dropping a
    // single drum hit changes the noise of all that follow.
    Rng rng(0x5EED);
    // Folds time past the end back to the start, so the last bar's tails sound under the first bar
    // and the loop joins up. Times must not be negative, and out must hold loopFrames frames,
    // since add() drops the rest.
    auto wrapAdd = [&](double timeSec, double v, double pan) {
        long f = long(timeSec * kRate);
        out.add(size_t(f % long(loopFrames)), v, pan);
    };
    // Kick, snare, hats.
    for (int barI = 0; barI < kBars; ++barI) {
        // The first two bars are an intro: kicks on steps 0 and 8, hats on even steps and no
        // snare. A step is a sixteenth, about 0.134 s.
        bool sparse = barI < 2;
        for (int step = 0; step < 16; ++step) {
            double t0 = barI * bar + step * beat / 4;
            bool kick =
                step == 0 || step == 8 || (!sparse && (step == 10 || (step == 3 && barI % 2 == 1)));
            bool snare = !sparse && (step == 4 || step == 12);
            bool hat = step % 2 == 0 || (!sparse && step % 4 == 3);
            if (kick) {
                double ph = 0;
                for (int i = 0; i < int(0.35 * kRate); ++i) {
                    double t = double(i) / kRate;
                    // The pitch drops from 158 to 48 Hz, which makes the knock at the front of the
                    // kick.
                    ph += (48 + 110 * std::exp(-t / 0.035)) / kRate;
                    wrapAdd(t0 + t, std::sin(kTau * ph) * std::exp(-t / 0.16) * 0.9, 0);
                }
            }
            if (snare) {
                OnePole lp;
                for (int i = 0; i < int(0.25 * kRate); ++i) {
                    double t = double(i) / kRate;
                    double n = rng.range(-1, 1);
                    double body = std::sin(kTau * 190 * t) * std::exp(-t / 0.05);
                    double nz = (n - lp.lp(n, 1200)) * std::exp(-t / 0.07);
                    wrapAdd(t0 + t, (body * 0.4 + nz * 0.55) * 0.8, 0.05);
                }
            }
            if (hat) {
                OnePole lp;
                // Hats halfway between beats are the loud ones; the others play at 0.55.
                double acc = (step % 4 == 2) ? 1.0 : 0.55;
                for (int i = 0; i < int(0.06 * kRate); ++i) {
                    double t = double(i) / kRate;
                    double n = rng.range(-1, 1);
                    wrapAdd(t0 + t, (n - lp.lp(n, 7000)) * std::exp(-t / 0.018) * 0.22 * acc, 0.3);
                }
            }
        }
    }
    // Bass: eighth notes on the root with octave pumps.
    for (int barI = 0; barI < kBars; ++barI) {
        // Two octaves below the chord: root 57 becomes 33, or 55 Hz. The fourth and eighth notes
        // of a bar jump up an octave, though the intro skips them with all odd eighths.
        int root = prog[barI].root - 24;
        for (int e = 0; e < 8; ++e) {
            double t0 = barI * bar + e * beat / 2;
            int note = root + ((e == 3 || e == 7) ? 12 : 0);
            if (barI < 2 && e % 2 == 1) continue;
            double hz = noteHz(note);
            Svf f;
            double ph = 0;
            double len = beat / 2 * 0.9;
            for (int i = 0; i < int((len + 0.05) * kRate); ++i) {
                double t = double(i) / kRate;
                ph += hz / kRate;
                double env =
                    std::min(1.0, t / 0.004) * (t < len ? 1.0 : std::exp(-(t - len) / 0.01));
                double cut = 300 + 1500 * std::exp(-t / 0.06);
                // The square runs at half the phase and so sounds an octave below the saw. The
                // falling cutoff gives each note its pluck.
                double v =
                    f.process(saw(ph, hz / kRate) * 0.7 + square(ph * 0.5, hz * 0.5 / kRate) * 0.3,
                              cut, 1.6, 0);
                wrapAdd(t0 + t, v * env * 0.55, 0);
            }
        }
    }
    // Pad: detuned saws, one chord per bar, soft attack, stereo spread.
    for (int barI = 0; barI < kBars; ++barI) {
        const Chord& c = prog[barI];
        int notes[4] = {c.root, c.third, c.fifth, c.seventh};
        double t0 = barI * bar;
        for (int n = 0; n < 4; ++n) {
            for (int d = 0; d < 2; ++d) {
                // Each note is played twice, 0.3 percent flat on the left and sharp on the right;
                // at 220 Hz the pair drifts by about 1.3 cycles a second, which keeps the pad
                // moving.
                double hz = noteHz(notes[n]) * (d == 0 ? 0.997 : 1.003);
                double pan = d == 0 ? -0.6 : 0.6;
                OnePole lp, lp2;
                // Random start phases keep the eight voices of a chord from beginning in step and
                // adding up to a spike.
                double ph = rng.uniform();
                // Held 0.4 s past the bar, so the old chord fades while the next one swells in.
                for (int i = 0; i < int((bar + 0.4) * kRate); ++i) {
                    double t = double(i) / kRate;
                    ph += hz / kRate;
                    double env =
                        std::min(1.0, t / 0.35) * (t < bar ? 1.0 : std::exp(-(t - bar) / 0.12));
                    double v = lp2.lp(lp.lp(saw(ph, hz / kRate), 1400), 1800);
                    wrapAdd(t0 + t, v * env * 0.055, pan);
                }
            }
        }
    }
    // Arpeggio: plucked triangle sixteenths over the chord, from bar 3 on.
    for (int barI = 2; barI < kBars; ++barI) {
        const Chord& c = prog[barI];
        // Played twice per bar. For the chord 57, 60, 64 it gives 69, 64, 72, 76, 81, 76, 72, 64.
        // Plucks of 0.22 s outlast the sixteenth step, so neighbours overlap on opposite sides.
        int pattern[8] = {c.root + 12, c.fifth,      c.third + 12, c.fifth + 12,
                          c.root + 24, c.fifth + 12, c.third + 12, c.fifth};
        for (int s = 0; s < 16; ++s) {
            double t0 = barI * bar + s * beat / 4;
            double hz = noteHz(pattern[s % 8]);
            double pan = (s % 2 == 0) ? -0.45 : 0.45;
            for (int i = 0; i < int(0.22 * kRate); ++i) {
                double t = double(i) / kRate;
                double v = tri(hz * t) * std::exp(-t / 0.07) * std::min(1.0, t / 0.002);
                wrapAdd(t0 + t, v * 0.07, pan);
            }
        }
    }
    // Lead melody (A minor pentatonic), bars 5-16, quarter/eighth values.
    struct Note {
        double beatPos;
        double lenBeats;
        int midi;
    };
    // Positions are beats from the start of the song, counted from 0, so beat 16 opens bar 5.
    std::vector<Note> mel = {
        // bars 5-8
        {16, 1, 76},
        {17, 0.5, 74},
        {17.5, 0.5, 72},
        {18, 1.5, 74},
        {19.5, 0.5, 76},
        {20, 1, 77},
        {21, 1, 76},
        {22, 1, 72},
        {23, 1, 69},
        {24, 1.5, 72},
        {25.5, 0.5, 74},
        {26, 1, 76},
        {27, 1, 79},
        {28, 2, 74},
        {30, 1, 71},
        {31, 1, 74},
        // bars 9-12
        {32, 1, 77},
        {33, 0.5, 76},
        {33.5, 0.5, 74},
        {34, 2, 72},
        {36, 1, 74},
        {37, 0.5, 76},
        {37.5, 0.5, 79},
        {38, 2, 81},
        {40, 1, 79},
        {41, 1, 76},
        {42, 1, 74},
        {43, 1, 71},
        {44, 3, 69},
        {47, 1, 72},
        // bars 13-16
        {48, 1, 74},
        {49, 1, 77},
        {50, 1, 81},
        {51, 1, 77},
        {52, 1.5, 76},
        {53.5, 0.5, 74},
        {54, 2, 72},
        {56, 1, 71},
        {57, 1, 74},
        {58, 1, 76},
        {59, 1, 80},
        {60, 2, 81},
        {62, 1, 80},
        {63, 1, 76},
        // bars 17-18: settle, then lead back
        {64, 3, 76},
        {67, 1, 72},
        {68, 2, 71},
        {70, 1, 68},
        {71, 1, 71},
    };
    for (const Note& n : mel) {
        double t0 = n.beatPos * beat;
        double len = n.lenBeats * beat * 0.92;
        double hz = noteHz(n.midi);
        Svf f;
        double ph = 0;
        for (int i = 0; i < int((len + 0.15) * kRate); ++i) {
            double t = double(i) / kRate;
            double vib = 1 + 0.006 * std::sin(kTau * 5.2 * t) * std::min(1.0, t / 0.25);
            ph += hz * vib / kRate;
            // The level settles from 1 towards 0.75 and the release starts at 0.75, so there is
            // hardly a step where the note ends.
            double env = std::min(1.0, t / 0.015) * (t < len ? (0.75 + 0.25 * std::exp(-t / 0.1))
                                                             : 0.75 * std::exp(-(t - len) / 0.05));
            double s = square(ph, hz / kRate) * 0.5 + saw(ph * 1.002, hz / kRate) * 0.5;
            double v = f.process(s, 1800 + 1200 * std::exp(-t / 0.15), 1.2, 0);
            wrapAdd(t0 + t, v * env * 0.16, 0.1);
            // The echo comes three quarters of a beat later, about 0.4 s, at under a third of the
            // level and on the other side. It also wraps at the loop's end.
            wrapAdd(t0 + t + beat * 0.75, v * env * 0.05, -0.5);  // echo
        }
    }
}

Buffer music() {
    const double beat = 60.0 / kBpm;
    const size_t loopFrames = size_t(std::llround(kBars * 4 * beat * kRate));
    Buffer dry(double(loopFrames) / kRate, 2);
    // Sized again from the frame count, because the constructor goes through seconds and
    // truncates, which could lose a frame. At this tempo the loop is 1701000 frames.
    dry.s.assign(loopFrames * 2, 0.0);
    renderSong(dry, loopFrames);
    // Reverb over two passes of the loop; the second pass carries the tail of the first,
    // so the kept pass joins end to start without a seam.
    Reverb rl(0, 0.82), rr(23, 0.82);
    Buffer out(double(loopFrames) / kRate, 2);
    out.s.assign(loopFrames * 2, 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t f = 0; f < loopFrames; ++f) {
            double l = dry.s[f * 2], r = dry.s[f * 2 + 1];
            double mono = (l + r) * 0.5;
            double wl = rl.process(mono), wr = rr.process(mono);
            // The first pass only fills the delay lines; its output is dropped. Both reverbs must
            // keep their state between passes.
            if (pass == 1) {
                out.s[f * 2] = l + wl * 0.35;
                out.s[f * 2 + 1] = r + wr * 0.35;
            }
        }
    }
    // Gentle glue: soft saturation keeps transients round.
    for (double& v : out.s) v = std::tanh(v * 0.9);
    // Comes after the saturation, which changes the peak. The level is lower than the effects' -3
    // dB.
    normalize(out, -4.5);
    return out;
}

}  // namespace

namespace {
// Requires half a decibel of room in the encoded file and stops the whole run otherwise. Effects
// enter at -3 dB, so coding may add up to 2.5 dB. decoded.wav is overwritten by each check.
void checkPeak(const std::string& mp3, const std::string& tmpDir) {
    double db = decodedPeakDb(mp3, tmpDir + "/decoded.wav");
    std::fprintf(stderr, "%s: decoded peak %.2f dBFS\n", mp3.c_str(), db);
    if (db > -0.5)
        throw std::runtime_error(mp3 + " would clip: peak " + std::to_string(db) + " dBFS");
}
}  // namespace

// Synthesises, normalises, encodes and checks each effect in turn, then the music. Neither tmpDir
// nor the sounds folder is created here, so both must exist. Returned names are relative to
// resourcesDir.
std::vector<std::string> writeSounds(const std::string& resourcesDir, const std::string& tmpDir) {
    struct Item {
        const char* name;
        Buffer buf;
        int kbps;
    };
    std::vector<Item> items;
    items.push_back({"attack1", sfxSwoosh(0.42, 700, 4200, 1600, 0xA771, 0.16, 0.8, 110), 96});
    items.push_back({"attack2", sfxSwoosh(0.55, 380, 2400, 900, 0xA772, 0.22, 1.1, 80), 96});
    items.push_back({"block", sfxBlock(), 96});
    items.push_back({"click", sfxClick(), 96});
    items.push_back({"combo", sfxCombo(), 112});
    items.push_back({"done_reward", sfxReward(), 96});
    items.push_back({"loose", sfxLose(), 96});
    std::vector<std::string> names;
    for (Item& it : items) {
        normalize(it.buf, -3.0);
        std::string wav = tmpDir + "/" + it.name + ".wav";
        writeWav(wav, it.buf);
        std::string mp3 = resourcesDir + "/sounds/" + it.name + ".mp3";
        encodeMp3(wav, mp3, it.kbps);
        checkPeak(mp3, tmpDir);
        names.push_back(std::string("sounds/") + it.name + ".mp3");
    }
    // Not normalised again, as music() has already set its own peak.
    Buffer m = music();
    std::string wav = tmpDir + "/background.wav";
    writeWav(wav, m);
    encodeMp3(wav, resourcesDir + "/sounds/background.mp3", 128);
    checkPeak(resourcesDir + "/sounds/background.mp3", tmpDir);
    names.insert(names.begin(), "sounds/background.mp3");
    // Sorting fixes the order of the result whatever the order of the items above.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace gen
