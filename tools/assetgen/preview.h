// Read-only views of a written pack: contact sheets, animation strips and screen
// mock-ups composed at the layout positions of the game's screens.
#pragma once

#include <string>

namespace gen {

// Writes OUTDIR/sheet-*.png and OUTDIR/anim-*.png from RESDIR. Returns false on a read error.
bool writeContactSheets(const std::string& resourcesDir, const std::string& outDir);
// Writes OUTDIR/mockup-*.png (play, pause, reward, revive, home, settings, result, tutorial).
bool writeMockups(const std::string& resourcesDir, const std::string& outDir);

}  // namespace gen
