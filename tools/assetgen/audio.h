// Sound synthesis: the seven effects and the looping music, written as WAV and
// encoded to MP3 with Debian's lame.
#pragma once

#include <string>
#include <vector>

namespace gen {

// Writes RESDIR/sounds/*.mp3. tmpDir holds the intermediate WAV files.
// Returns the sound names relative to RESDIR, in a stable order.
std::vector<std::string> writeSounds(const std::string& resourcesDir, const std::string& tmpDir);

}  // namespace gen
