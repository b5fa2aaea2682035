// The figures and their targets. Every ratio is taken between numbers of the same run: the
// machines these run on are shared and noisy, so absolute times drift between runs while
// ratios within one hold.
#include "FigureTable.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace varnok_bench {

namespace {

// Formats one value in a fixed buffer. The format must convert a double, as varargs are not
// converted to fit it, and snprintf cuts whatever goes past 95 characters.
std::string text(const char* format, double a) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

// The number of values picks the overload, so a cell with three or more numbers is joined from
// several calls.
std::string text(const char* format, double a, double b) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

const char* word(bool pass) { return pass ? "PASS" : "FAIL"; }

}  // namespace

// Builds the whole table at construction: the add methods look up their benchmarks and append to
// rows_, which print() later walks from front to back. The order of these calls is therefore the
// order of the printed rows, whatever the order of the definitions below.
FigureTable::FigureTable(const std::map<std::string, BenchResult>& results) : results_(results) {
    addLogicRows();
    addDrawRows();
    addLabelRows();
    addStartUpRows();
    addSimulationRows();
    addMemoryRows();
    addScreenshotRows();
    addSheetMemoryRows();
    addGpuRows();
    addScaledPictureRows();
}

// Matches by prefix because the benchmark library appends settings to a registered name, such as
// "/min_time:1.500/manual_time" after BM_PlayScreenDraw. The map is sorted, so the alphabetically
// first match decides, and a failed one gives null without trying later names. Callers must check
// for null before reading counters.
const BenchResult* FigureTable::find(const std::string& prefix) const {
    for (const auto& [name, result] : results_)
        if (name.compare(0, prefix.size(), prefix) == 0)
            return result.error.empty() ? &result : nullptr;
    return nullptr;
}

// NAN marks a counter the benchmark did not set. Comparisons such as <=, >= and == with NAN are
// false, so a verdict that needs one of them to hold fails, where a default of 0 could pass as a
// perfect result.
double FigureTable::counter(const BenchResult& result, const std::string& name) const {
    auto it = result.counters.find(name);
    return it == result.counters.end() ? NAN : it->second;
}

// Searches results_ again because find() returns null both for a benchmark that did not run and
// for one that failed, and the reader should see which it was. Only the figure and the measured
// text are set here; the other fields keep the defaults of Row.
void FigureTable::addMissing(const std::string& figure, const std::string& prefix) {
    Row row;
    row.figure = figure;
    auto it = std::find_if(results_.begin(), results_.end(), [&](const auto& entry) {
        return entry.first.compare(0, prefix.size(), prefix) == 0;
    });
    row.measured = it == results_.end() ? "not run" : "error: " + it->second.error;
    rows_.push_back(row);
}

void FigureTable::addLogicRows() {
    const BenchResult* fight = find("BM_BusyFightFrame");
    if (!fight) {
        // Both figures come from the same benchmark, so each gets a row of its own and neither
        // drops silently out of the table.
        addMissing("1 busy fight frame, logic", "BM_BusyFightFrame");
        addMissing("2 heap allocations a steady frame", "BM_BusyFightFrame");
        return;
    }
    // The limit is 10 us and the ratio is taken against it: 8.2e-6 s becomes 8.20 us and a ratio
    // of 0.82.
    const double us = fight->realSeconds * 1e6;
    rows_.push_back({"1 busy fight frame, logic", text("%.2f us", us), "<= 10 us", us / 10.0,
                     us <= 10.0 ? Verdict::Pass : Verdict::Fail});
    const double allocations = counter(*fight, "allocs_per_frame");
    // A target of zero allows no ratio, so -1 is stored and print() shows a dash. The pass needs
    // exactly 0: a single allocation in 5000 frames gives 0.0002, which %.3g still shows.
    rows_.push_back({"2 heap allocations a steady frame", text("%.3g", allocations), "0", -1,
                     allocations == 0 ? Verdict::Pass : Verdict::Fail});
    const BenchResult* drawn = find("BM_PlayScreenDraw");
    if (!drawn) {
        addMissing("2 heap allocations, drawing it", "BM_PlayScreenDraw");
        return;
    }
    // DrawRatioBench averages this over the engine's frames in the alternating and steady rounds,
    // the untimed first frame of each block included. The changing frames call the engine directly
    // and are not counted.
    const double drawing = counter(*drawn, "engine_allocs_per_frame");
    rows_.push_back({"2 heap allocations, drawing it", text("%.3g", drawing), "0", -1,
                     drawing == 0 ? Verdict::Pass : Verdict::Fail});
    // Every malloc of the process, SDL's included; logic must make none, drawing as few as
    // SDL's software renderer allows.
    const double logicMallocs = counter(*fight, "mallocs_per_frame");
    rows_.push_back({"2 malloc calls, all code: logic", text("%.3g", logicMallocs), "0", -1,
                     logicMallocs == 0 ? Verdict::Pass : Verdict::Fail});
    // Information only, since part of these calls is SDL's own; the verdict on drawing rests on
    // the engine's allocations above.
    rows_.push_back({"  malloc calls, all code: drawing",
                     text("%.3g (inside SDL)", counter(*drawn, "engine_mallocs_per_frame")), "-",
                     -1, Verdict::Info});
}

void FigureTable::addDrawRows() {
    struct Screen {
        const char* name;
        const char* bench;
        double steadyTarget;
        double changingTarget;
    };
    // The targets are upper limits on engine time over careful time: 0.60 asks that the engine
    // take at most 60 % of the careful replay's time. The looser second value is for changing
    // frames.
    const Screen screens[] = {{"play", "BM_PlayScreenDraw", 0.60, 0.70},
                              {"home", "BM_HomeScreenDraw", 0.80, 0.90}};
    for (const Screen& screen : screens) {
        const std::string title = std::string("3 ") + screen.name + " screen: engine / careful SDL";
        const BenchResult* draw = find(screen.bench);
        if (!draw) {
            addMissing(title, screen.bench);
            continue;
        }
        // A yardstick only counts when it drew the same picture (within 3/255 a channel, see
        // DrawRatioBench).
        const bool samePicture = counter(*draw, "pixels_differing") == 0;
        // When the two pictures differ in size, DrawRatioBench leaves the count at -1. That is not
        // 0 either, so the row reads "-1 pixels differ" and cannot pass.
        const std::string picture =
            samePicture ? text(", pixels within %.0f/255", counter(*draw, "largest_difference"))
                        : text(", %.0f pixels differ", counter(*draw, "pixels_differing"));
        // Puts together median and 10th to 90th percentile from the names that report() in
        // DrawRatioBench composes: "steady_careful" reads steady_careful_median,
        // steady_careful_p10 and steady_careful_p90. A change of naming there must be made here
        // too.
        auto spread = [&](const std::string& name) {
            return text("%.3f", counter(*draw, name + "_median")) +
                   text(" (%.3f to %.3f)", counter(*draw, name + "_p10"),
                        counter(*draw, name + "_p90"));
        };
        // The way strings are the prefixes of the counters, so they must match those given to
        // report(). A negative target turns the entry into an information row, which is printed
        // under a fixed title without its label.
        const struct {
            const char* way;
            const char* label;
            double target;  // negative: for information
        } ways[] = {{"steady", ", steady blocks", screen.steadyTarget},
                    {"changing", ", changing frames", screen.changingTarget},
                    {"alt", ", alternating", -1}};
        for (const auto& w : ways) {
            const std::string prefix = w.way;
            const double ratio = counter(*draw, prefix + "_careful_median");
            const std::string measured =
                spread(prefix + "_careful") +
                text(", %.0f vs %.0f us", counter(*draw, prefix + "_engine_us"),
                     counter(*draw, prefix + "_careful_us")) +
                picture;
            if (w.target < 0) {
                rows_.push_back(
                    {"  the same, one frame alternating", measured, "-", -1, Verdict::Info});
                continue;
            }
            // A median of 0.57 against 0.60 shows as 0.95. The ratio and the picture must both
            // hold, so a row can stand below 1.00 and still read FAIL when pixels differ.
            rows_.push_back({title + w.label, measured, text("<= %.2f", w.target), ratio / w.target,
                             ratio <= w.target && samePicture ? Verdict::Pass : Verdict::Fail});
        }
        // The floor only copies memory and is no renderer, so the 2.5 is an aim shown for
        // orientation and does not affect the overall result.
        rows_.push_back({"  engine / copy-only floor, steady; changing",
                         spread("steady_floor") + "; " + spread("changing_floor") +
                             text("; floor %.2f MB, %.0f us steady", counter(*draw, "floor_mb"),
                                  counter(*draw, "steady_floor_us")),
                         "aim <= 2.5", -1, Verdict::Info});
        rows_.push_back(
            {"  engine / read-and-write floor, the same",
             spread("steady_floor_rw") + "; " + spread("changing_floor_rw") +
                 text("; %.2f MB of it blended, %.0f us steady", counter(*draw, "floor_blended_mb"),
                      counter(*draw, "steady_floor_rw_us")),
             "aim <= 2.5", -1, Verdict::Info});
        const bool naiveSame = counter(*draw, "naive_pixels_differing") == 0;
        // Steady and alternating only: the naive replay takes no part in the changing frames, so
        // no changing_naive counters exist to be shown.
        rows_.push_back({"  engine / naive SDL replay, steady; alternating",
                         spread("steady_naive") + "; " + spread("alt_naive") +
                             (naiveSame ? ""
                                        : text(", %.0f pixels differ",
                                               counter(*draw, "naive_pixels_differing"))),
                         "-", -1, Verdict::Info});
    }
}

void FigureTable::addLabelRows() {
    // The four variants are judged in one row: the slowest time counts, while rasterisations and
    // allocations are summed, so a single one in any variant fails the row.
    const char* const same[] = {"BM_LabelSameTextString", "BM_LabelSameTextChars",
                                "BM_LabelSameLongTextString", "BM_LabelSameLongTextChars"};
    double slowest = 0;
    double rasterized = 0;
    double allocations = 0;
    bool complete = true;
    for (const char* name : same) {
        const BenchResult* result = find(name);
        if (!result) {
            complete = false;
            continue;
        }
        slowest = std::max(slowest, result->realSeconds * 1e9);
        // A counter that is absent turns the sum into NAN, which does not equal 0, so the row
        // fails.
        rasterized += counter(*result, "rasterized");
        allocations += counter(*result, "allocs_per_set");
    }
    // With one variant absent or failed, the slowest time and the sums cover only part of the
    // cases, so no verdict is drawn from them.
    if (complete) {
        const bool pass = slowest < 100.0 && rasterized == 0 && allocations == 0;
        rows_.push_back({"4 label set to its own text",
                         text("%.1f ns, %.0f rasterised", slowest, rasterized), "< 100 ns, 0",
                         slowest / 100.0, pass ? Verdict::Pass : Verdict::Fail});
    } else {
        addMissing("4 label set to its own text", "BM_LabelSame");
    }
    const BenchResult* changed = find("BM_LabelChangedText");
    if (!changed) {
        addMissing("4 changed text: rasterisations", "BM_LabelChangedText");
        return;
    }
    // Exactly one is asked for: a value above 1 means repeated work for one change, and a value
    // below 1 means some change was not rasterised.
    const double perChange = counter(*changed, "rasterized_per_change");
    rows_.push_back({"4 changed text: rasterisations", text("%.3g per change", perChange), "1",
                     perChange, perChange == 1.0 ? Verdict::Pass : Verdict::Fail});
}

void FigureTable::addStartUpRows() {
    constexpr double kTarget = 1.05;
    // The argument is part of the benchmark's name. The closing slash ends it, so ":1/" cannot
    // match a longer value such as 10.
    const BenchResult* free = find("BM_StartUp/deterministic_loads:0/");
    const BenchResult* deterministic = find("BM_StartUp/deterministic_loads:1/");
    // Shared by both modes so that their rows read alike: the ratio first, then the ready time
    // against the two parts it is divided by.
    auto sum = [&](const BenchResult& run) {
        return text("%.3f", counter(run, "ratio_least")) +
               text(" (%.0f vs %.0f", counter(run, "ready_ms"), counter(run, "launched_ms")) +
               text(" + %.0f ms)", counter(run, "decode_ms"));
    };
    if (free) {
        // The verdict uses the ratio of least times; the median and range of the rounds go in the
        // row after it, to show how far they scattered. A ratio of 1.02 against 1.05 prints as
        // 0.97.
        const double ratio = counter(*free, "ratio_least");
        const double waited = counter(*free, "main_wait_ms");
        rows_.push_back({"5 start-up / (own start + decode)", sum(*free), text("<= %.2f", kTarget),
                         ratio / kTarget, ratio <= kTarget ? Verdict::Pass : Verdict::Fail});
        rows_.push_back({"  its rounds' ratios: median, range",
                         text("%.3f", counter(*free, "ratio_median")) +
                             text(" (%.3f to %.3f)", counter(*free, "ratio_lowest"),
                                  counter(*free, "ratio_highest")),
                         "-", -1, Verdict::Info});
        rows_.push_back({"5 main thread blocked meanwhile", text("%.1f ms", waited), "< 50 ms",
                         waited / 50.0, waited < 50.0 ? Verdict::Pass : Verdict::Fail});
        rows_.push_back({"  main thread on the sheets' arrival",
                         text("%.1f ms", counter(*free, "loading_work_ms")), "-", -1,
                         Verdict::Info});
        rows_.push_back({"  longest frame meanwhile",
                         text("%.1f ms", counter(*free, "longest_frame_ms")), "-", -1,
                         Verdict::Info});
    } else {
        addMissing("5 start-up / (own start + decode)", "BM_StartUp/deterministic_loads:0/");
    }
    // The deterministic mode waits for its loader by design, so its wait is shown without the 50
    // ms limit that applies to the free mode.
    if (deterministic) {
        rows_.push_back(
            {"  the same, deterministic loads", sum(*deterministic), "-", -1, Verdict::Info});
        rows_.push_back({"  main thread waiting for loader",
                         text("%.1f ms", counter(*deterministic, "main_wait_ms")), "(by design)",
                         -1, Verdict::Info});
    } else {
        addMissing("  the same, deterministic loads", "BM_StartUp/deterministic_loads:1/");
    }
}

void FigureTable::addSimulationRows() {
    const std::tuple<const char*, const char*, double> runs[] = {
        {"6 headless frames per CPU second, no drawing", "BM_AutoplayFrames", 50000.0},
        {"6 the same, software drawing", "BM_AutoplayDrawnFrames", 200.0}};
    for (const auto& [figure, name, target] : runs) {
        const BenchResult* result = find(name);
        // The rate below is the inverse of the CPU time, so a time of zero must be turned away
        // before the division.
        if (!result || result->cpuSeconds <= 0) {
            addMissing(figure, name);
            continue;
        }
        // CPU time of the whole process (its loader thread included), which other programs on
        // the machine do not take; the wall-clock rate beside it is for information.
        const double fps = 1.0 / result->cpuSeconds;
        // This is a lower limit, so a ratio above 1.00 is the good side: 1.6e-5 CPU seconds an
        // iteration gives 62500 /s, and 62500 / 50000 = 1.25.
        rows_.push_back(
            {figure,
             text("%.0f /s", fps) + text(" (wall clock %.0f /s)", 1.0 / result->realSeconds),
             text(">= %.0f /s", target), fps / target,
             fps >= target ? Verdict::Pass : Verdict::Fail});
    }
}

void FigureTable::addMemoryRows() {
    // The slash ends the name here, so a benchmark whose name merely starts the same way is not
    // taken for it.
    const BenchResult* main = find("BM_TenMinuteAutoplay/");
    if (main) {
        const double peak = counter(*main, "peak_mb");
        const double growth = counter(*main, "growth_pct");
        rows_.push_back({"7 peak resident, 10 min autoplay", text("%.1f MB", peak), "<= 150 MB",
                         peak / 150.0, peak <= 150.0 ? Verdict::Pass : Verdict::Fail});
        // The sign is printed but the limit applies to the size of the change: -6 % is shown as
        // -6.00 %, gives 6 / 5 = 1.20 and fails just as +6 % does.
        rows_.push_back({"7 resident, minute 10 vs 1", text("%+.2f %%", growth), "within 5 %",
                         std::fabs(growth) / 5.0,
                         std::fabs(growth) <= 5.0 ? Verdict::Pass : Verdict::Fail});
    } else {
        addMissing("7 peak resident, 10 min autoplay", "BM_TenMinuteAutoplay/");
    }
    // These variants keep to the same two limits as the main run, but peak and growth share one
    // row.
    const std::pair<const char*, const char*> variants[] = {
        {"7 the same, random bot", "BM_TenMinuteRandomAutoplay/"},
        {"7 the same, drawing", "BM_TenMinuteDrawnAutoplay/"}};
    for (const auto& [figure, name] : variants) {
        const BenchResult* result = find(name);
        if (!result) {
            addMissing(figure, name);
            continue;
        }
        const double peak = counter(*result, "peak_mb");
        const double growth = counter(*result, "growth_pct");
        const bool pass = peak <= 150.0 && std::fabs(growth) <= 5.0;
        // The limit that is closer to being broken gives the ratio: 120 MB is 0.80 of its limit
        // and 4.5 % growth is 0.90, so 0.90 is shown. Above 1.00, at least one of the two has
        // failed.
        rows_.push_back({figure, text("%.1f MB, %+.2f %%", peak, growth), "<= 150 MB, 5 %",
                         std::max(peak / 150.0, std::fabs(growth) / 5.0),
                         pass ? Verdict::Pass : Verdict::Fail});
    }
}

void FigureTable::addSheetMemoryRows() {
    const BenchResult* sheets = find("BM_SheetMemoryPerScreen");
    if (!sheets) {
        addMissing("9 sheet pixels per screen", "BM_SheetMemoryPerScreen");
        return;
    }
    rows_.push_back({"9 sheet pixels: home / fight",
                     text("%.1f / %.1f MiB", counter(*sheets, "home_sheets_mib"),
                          counter(*sheets, "fight_sheets_mib")),
                     "-", -1, Verdict::Info});
    rows_.push_back({"  heap in use: home / fight",
                     text("%.1f / %.1f MiB", counter(*sheets, "home_heap_mib"),
                          counter(*sheets, "fight_heap_mib")),
                     "-", -1, Verdict::Info});
    // Only the state after the low-memory step is judged; the home and fight figures above are
    // there to compare it with.
    const double after = counter(*sheets, "fight_after_low_memory_sheets_mib");
    const double blank = counter(*sheets, "blank_sprites");
    // Freed memory counts only if nothing lost its picture: 33.3 MiB gives 33.3 / 37 = 0.90, yet
    // one blank sprite fails the row.
    rows_.push_back(
        {"9 fight after low memory: sheets, blank",
         text("%.1f MiB", after) +
             text(" (heap %.1f MiB)", counter(*sheets, "fight_after_low_memory_heap_mib")) +
             text(", %.0f blank", blank),
         "<= 37 MiB, 0", after / 37.0,
         after <= 37.0 && blank == 0 ? Verdict::Pass : Verdict::Fail});
}

void FigureTable::addGpuRows() {
    // As the phone draws: SDL's batching on. The run with it off is the earlier figure.
    const BenchResult* gpu = find("BM_GpuPlayFrame/batching:1");
    if (!gpu) {
        addMissing("10 OpenGL play frame", "BM_GpuPlayFrame/batching:1");
        return;
    }
    // May be null: the unbatched run only adds a comparison, so its absence drops that part of the
    // text and no row.
    const BenchResult* unbatched = find("BM_GpuPlayFrame/batching:0");
    const double switches = counter(*gpu, "target_switches");
    rows_.push_back({"10 OpenGL play frame: target switches", text("%.0f", switches), "0", -1,
                     switches == 0 ? Verdict::Pass : Verdict::Fail});
    rows_.push_back({"  SDL calls: draw calls / texture switches",
                     text("%.0f", counter(*gpu, "draw_calls")) +
                         text(" / %.0f", counter(*gpu, "texture_switches")) +
                         (counter(*gpu, "vsync") != 0 ? ", vsync" : ", no vsync"),
                     "-", -1, Verdict::Info});
    // The GL counts come from a counting library that may not be loaded. The row then says so, so
    // that zeros are not read as a frame without draw calls.
    if (counter(*gpu, "gl_counted") != 0) {
        std::string measured =
            text("%.0f / %.0f", counter(*gpu, "gl_draw_calls"), counter(*gpu, "gl_texture_binds"));
        if (unbatched)
            measured += text(" (batching off: %.0f / %.0f)", counter(*unbatched, "gl_draw_calls"),
                             counter(*unbatched, "gl_texture_binds"));
        rows_.push_back(
            {"  GL calls, batching on: draws / binds", measured, "-", -1, Verdict::Info});
    } else {
        rows_.push_back({"  GL calls, batching on: draws / binds",
                         "not counted (the stand-in GL library was not loaded)", "-", -1,
                         Verdict::Info});
    }
    rows_.push_back(
        {"  careful GL program: draws / binds",
         text("%.0f / %.0f", counter(*gpu, "careful_draw_calls"),
              counter(*gpu, "careful_texture_binds")) +
             text("; labels in one atlas %.0f / %.0f", counter(*gpu, "atlas_draw_calls"),
                  counter(*gpu, "atlas_texture_binds")),
         "-", -1, Verdict::Info});
    // Two counters are added, so a read-back in either of them is enough to fail the row.
    const double readBacks = counter(*gpu, "change_read_backs") + counter(*gpu, "read_backs");
    rows_.push_back({"10 split-rows change: pixel read-backs", text("%.0f", readBacks), "0", -1,
                     readBacks == 0 ? Verdict::Pass : Verdict::Fail});
    addGpuCpuRows();
}

// Judged on call counts and on the picture, with the CPU time as an information row after them.
// The engine must draw the same pixels as the careful program, or fewer calls would prove nothing.
void FigureTable::addGpuCpuRows() {
    const char* figure = "11 OpenGL frame: GL calls, engine / careful";
    const BenchResult* cpu = find("BM_GpuFrameCpu");
    if (!cpu) {
        addMissing(figure, "BM_GpuFrameCpu");
        return;
    }
    // Judged on what the frame asks of GL, which is the same in every run: the CPU time of
    // the calling thread on Mesa's software driver is mostly the driver's own scheduling and
    // page faults, and swings by a third from frame to frame beside a busy neighbour.
    const double draws = counter(*cpu, "engine_gl_draws");
    const double binds = counter(*cpu, "engine_gl_binds");
    const double carefulDraws = counter(*cpu, "careful_gl_draws");
    const double carefulBinds = counter(*cpu, "careful_gl_binds");
    const bool samePicture = counter(*cpu, "pixels_apart") == 0;
    // Unlike the information row in addGpuRows, this one fails without counts, because its verdict
    // has nothing else to rest on.
    if (counter(*cpu, "gl_counted") == 0) {
        rows_.push_back({figure, "not counted (the stand-in GL library was not loaded)",
                         "draws, calls <= careful's", -1, Verdict::Fail});
    } else {
        std::string measured = text("draws %.0f / %.0f", draws, carefulDraws) +
                               text(", binds %.0f / %.0f", binds, carefulBinds);
        if (!samePicture) measured += text(", %.0f pixels apart", counter(*cpu, "pixels_apart"));
        // Fewer draws, and no more GL calls in all: one texture bind more than the careful
        // program is no regression where it saves several draws.
        const bool pass =
            draws <= carefulDraws && draws + binds <= carefulDraws + carefulBinds && samePicture;
        // The ratio covers draws and binds together: 40 draws and 21 binds against 44 and 20 give
        // 61 / 64 = 0.95 and pass, although there is one bind more. With 45 draws the row would
        // fail whatever the total.
        rows_.push_back({figure, measured, "draws, calls <= careful's",
                         (draws + binds) / (carefulDraws + carefulBinds),
                         pass ? Verdict::Pass : Verdict::Fail});
    }
    // Built in three pieces whose bracket opens in the second and closes in the third, so they
    // must stay together and in this order.
    std::string cpuTime =
        text("%.3f", counter(*cpu, "ratio_median")) +
        text(" (%.3f to %.3f", counter(*cpu, "ratio_p10"), counter(*cpu, "ratio_p90")) +
        text("; %.0f vs %.0f us)", counter(*cpu, "engine_us"), counter(*cpu, "careful_us"));
    rows_.push_back({"  its CPU, engine / careful", cpuTime, "-", -1, Verdict::Info});
}

void FigureTable::addScaledPictureRows() {
    const char* figure = "12 combo explosion: new scaled size / reused";
    const BenchResult* drawn = find("BM_ComboExplosionDraw");
    if (!drawn) {
        addMissing(figure, "BM_ComboExplosionDraw");
        return;
    }
    constexpr double kTarget = 1.2;
    // The frame that meets a size first and the one that keeps its copy, each against the
    // frame that reuses it: the worse of the two is judged.
    const double fresh = counter(*drawn, "new_ratio_median");
    const double second = counter(*drawn, "second_ratio_median");
    const double worse = std::max(fresh, second);
    // Both ratios are printed but one is judged: 1.10 for the new size and 1.15 for the kept copy
    // give 1.15 / 1.2 = 0.96.
    rows_.push_back(
        {figure,
         text("%.3f; kept %.3f", fresh, second) + text(" (%.0f, ", counter(*drawn, "new_us"), 0) +
             text("%.0f vs %.0f us)", counter(*drawn, "second_us"), counter(*drawn, "reused_us")),
         text("<= %.2f", kTarget), worse / kTarget,
         worse <= kTarget ? Verdict::Pass : Verdict::Fail});
}

// Prints the rows in the order they were added and returns whether the run met its targets.
// Information rows never change the answer, while a missing figure counts as a failure, so a
// benchmark that did not run cannot go unnoticed.
bool FigureTable::print(std::FILE* out) const {
    bool allPassed = true;
    // The widths are minimums: a longer cell is printed whole and pushes the rest of its line to
    // the right.
    std::fprintf(out, "\n%-38s %-28s %-16s %-10s %s\n", "Figure", "Measured", "Target", "vs target",
                 "Result");
    // 102 is the width of the heading: columns of 38, 28, 16 and 10, four spaces between, and the
    // six letters of "Result".
    std::fprintf(out, "%s\n", std::string(102, '-').c_str());
    for (const Row& row : rows_) {
        // A negative ratio means that the row has none to show, as with a target of zero or an
        // information row.
        const std::string ratio = row.ratio < 0 ? "-" : text("%.2f", row.ratio);
        const char* verdict = row.verdict == Verdict::Info ? "info"
                              : row.verdict == Verdict::Missing
                                  ? "FAIL"
                                  : word(row.verdict == Verdict::Pass);
        if (row.verdict == Verdict::Fail || row.verdict == Verdict::Missing) allPassed = false;
        std::fprintf(out, "%-38s %-28s %-16s %-10s %s\n", row.figure.c_str(), row.measured.c_str(),
                     row.target.c_str(), ratio.c_str(), verdict);
    }
    std::fprintf(out, "%s\n", std::string(102, '-').c_str());
    std::fprintf(
        out,
        "vs target: measured / target. An upper limit (<=, <) is met at 1.00 or below, a lower\n"
        "limit (>=) at 1.00 or above. Figures 3, 11's CPU and 12: medians of the per-round\n"
        "ratios of timings taken in turn in one run (10th to 90th percentile), in the drawing\n"
        "thread's CPU time; 5: each side's least time of 25 rounds; 6 in CPU time. Figure 11\n"
        "passes on counted GL calls, which no neighbour changes.\n");
    return allPassed;
}

void FigureTable::addScreenshotRows() {
    const char* figure = "8 screenshot written: before / now";
    const BenchResult* shot = find("BM_ScreenshotWrite");
    if (!shot) {
        addMissing(figure, "BM_ScreenshotWrite");
        return;
    }
    // Old time over new time, so larger is better: 4.5 against the lower limit of 3 prints as
    // 1.50.
    const double ratio = counter(*shot, "ratio");
    // Faster only counts when both files hold the very same picture.
    const bool samePixels = counter(*shot, "same_pixels") == 1;
    // The counters hold bytes and are divided by 1024 for display. Size is shown beside time so
    // that speed gained by writing a larger file can be seen, but it does not enter the verdict.
    std::string measured =
        text("%.2f", ratio) +
        text(" (%.1f vs %.1f ms", counter(*shot, "before_ms"), counter(*shot, "fast_ms")) +
        text(", %.0f vs %.0f KB)", counter(*shot, "before_bytes") / 1024,
             counter(*shot, "fast_bytes") / 1024);
    if (!samePixels) measured += ", pictures differ";
    rows_.push_back({figure, measured, ">= 3", ratio / 3,
                     ratio >= 3 && samePixels ? Verdict::Pass : Verdict::Fail});
}

}  // namespace varnok_bench
