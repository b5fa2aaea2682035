// Desktop scripts of any content. A bad line must be refused with a ScriptError that says
// where it is; an accepted script must hold only commands the runner can carry out.
#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "automation/Script.h"

using automation::Script;
using automation::ScriptCommand;
using varnok_fuzz::fuzzCheck;

namespace {

void checkCommand(const ScriptCommand& c, int previousLine) {
    using Kind = ScriptCommand::Kind;
    fuzzCheck(c.line > previousLine, "commands keep the order of their lines");
    if (c.kind == Kind::Wait) fuzzCheck(c.frames >= 0, "a wait is never negative");
    if (c.kind == Kind::Tap || c.kind == Kind::Press || c.kind == Kind::Release)
        fuzzCheck(std::isfinite(c.point.x) && std::isfinite(c.point.y),
                  "a touch lands on a real point");
    if (c.kind == Kind::Host)
        fuzzCheck(c.text == "videoComplete" || c.text == "gameOver",
                  "only the two host callbacks are delivered");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = varnok_fuzz::bytesOf(data, size);
    try {
        const Script script = Script::parse(text, "fuzz.script");
        int line = 0;
        for (const ScriptCommand& command : script.commands()) {
            checkCommand(command, line);
            line = command.line;
        }
    } catch (const automation::ScriptError& error) {
        fuzzCheck(std::string(error.what()).rfind("fuzz.script:", 0) == 0,
                  "a script error starts with the file name");
    }
    return 0;
}
