// Reading scripts.
#include "automation/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/GameApp.h"
#include "automation/KeyName.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/AtomicFile.h"

namespace automation {
namespace {

using Kind = ScriptCommand::Kind;

constexpr long kMaxFinger = 1000;

struct LineReader {
    const std::string& file;
    int line;
    std::string rest;

    // The message quotes the file's own bytes; a control byte (an escape, a bell) from a
    // crafted file is shown as \xNN, never handed to the terminal.
    [[noreturn]] void fail(const std::string& what) const {
        std::string shown;
        for (const char c : what) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte != 0x7f) {
                shown += c;
                continue;
            }
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
        throw ScriptError(file + ":" + std::to_string(line) + ": " + shown);
    }

    std::string word() {
        size_t i = rest.find_first_not_of(" \t");
        if (i == std::string::npos) {
            rest.clear();
            return {};
        }
        size_t j = rest.find_first_of(" \t", i);
        std::string w = rest.substr(i, j == std::string::npos ? std::string::npos : j - i);
        rest = j == std::string::npos ? std::string() : rest.substr(j);
        return w;
    }

    // Always with a decimal point, whatever locale the machine has set (strtof would follow it
    // and read "568.5" as 568 under a decimal comma).
    float number(const char* what) {
        const std::string w = word();
        const char* first = w.c_str();
        if (w.size() > 1 && w[0] == '+' && w[1] != '-') ++first;  // as strtof takes it
        const char* last = w.c_str() + w.size();
        // Hexadecimal too ("0x1p3"), as strtof reads it; the reader wants it without the 0x.
        const bool negative = first != last && *first == '-';
        const char* digits = first + (negative ? 1 : 0);
        const bool hex =
            last - digits > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
        const char* from = hex ? digits + 2 : first;
        const auto format =
            hex ? engine::NumberText::Format::Hex : engine::NumberText::Format::General;
        const auto [value, outcome] =
            engine::NumberText::readFloat(std::string_view(from, last - from), format);
        float v = value;
        const bool signedTwice = hex && from != last && (*from == '-' || *from == '+');
        bool read = !w.empty() && !signedTwice && outcome == engine::NumberText::Outcome::Read;
        // Too small for a float reads as zero, as strtof reads it; too large is no number.
        if (!w.empty() && !signedTwice && outcome == engine::NumberText::Outcome::OutOfRange &&
            !std::isinf(v)) {
            v = std::copysign(0.0f, v);
            read = true;
        }
        if (hex && negative) v = -v;
        if (!read || !std::isfinite(v))
            fail(std::string("expected ") + what + ", got \"" + w + "\"");
        return v;
    }

    // Long long: a seed runs to 4294967295, past a 32-bit long (the browser build's).
    long long count() {
        const std::string w = word();
        char* end = nullptr;
        errno = 0;
        const long long v = std::strtoll(w.c_str(), &end, 10);
        if (w.empty() || *end != '\0' || errno != 0 || v < 0)
            fail("expected a frame count, got \"" + w + "\"");
        return v;
    }

    long frames() {
        const long long v = count();
        if (v > Script::kMaxFrames)
            fail(std::to_string(v) + " frames is more than the " +
                 std::to_string(Script::kMaxFrames) + " (about 46 hours) a script may ask for");
        return static_cast<long>(v);
    }

    // The rest of the line: a "quoted name" or a bare word.
    std::string name() {
        size_t i = rest.find_first_not_of(" \t");
        if (i == std::string::npos) fail("expected a name");
        if (rest[i] != '"') return word();
        size_t j = rest.find('"', i + 1);
        if (j == std::string::npos) fail("unterminated quote");
        std::string n = rest.substr(i + 1, j - i - 1);
        rest = rest.substr(j + 1);
        return n;
    }

    void end() {
        if (rest.find_first_not_of(" \t\r") != std::string::npos)
            fail("unexpected \"" + rest.substr(rest.find_first_not_of(" \t")) + "\"");
    }
};

std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

}  // namespace

Script Script::parse(const std::string& text, const std::string& fileName) {
    Script script;
    const bool recording = text.rfind(kRecordingMark, 0) == 0;
    // A recording is written whole and ends with a line end; the rest of a line without one
    // is what a cut left, and may read as a different, valid line ("at 1" of "at 1234").
    std::string whole = text;
    if (recording && !whole.empty() && whole.back() != '\n') {
        const size_t lastEnd = whole.rfind('\n');
        whole.erase(lastEnd == std::string::npos ? 0 : lastEnd + 1);
        const auto cutLine = std::count(whole.begin(), whole.end(), '\n') + 1;
        script.warnings_.push_back(
            fileName + ":" + std::to_string(cutLine) +
            ": the recording's last line is cut short (it has no line end); it is left out");
    }
    bool ended = false;
    std::istringstream in(whole);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();  // written on Windows
        LineReader r{fileName, lineNo, stripComment(raw)};
        const std::string verb = r.word();
        if (verb.empty()) continue;
        if (ended) r.fail("\"" + verb + "\" after the end line");
        if (verb == kEndLine) {
            r.end();
            ended = true;
            continue;
        }
        ScriptCommand c;
        c.line = lineNo;
        if (verb == "wait") {
            c.kind = Kind::Wait;
            c.frames = r.frames();
        } else if (verb == "settle")
            c.kind = Kind::Settle;
        else if (verb == "at") {
            c.kind = Kind::At;
            c.frames = r.frames();
        } else if (verb == "seed") {
            if (script.seed_) r.fail("a second seed line");
            const long long seed = r.count();
            if (seed > 4294967295LL) r.fail("the seed must be at most 4294967295");
            script.seed_ = static_cast<uint32_t>(seed);
            r.end();
            continue;
        } else if (verb == "key") {
            c.kind = Kind::Key;
            const std::string name = r.word();
            const auto key = KeyName::parse(name);
            if (!key)
                r.fail("unknown key \"" + name +
                       "\" (Escape, Space, Enter, Backspace, 0 to 9, A to Z)");
            c.key = *key;
        } else if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
            c.kind = verb == "tap"     ? Kind::Tap
                     : verb == "press" ? Kind::Press
                     : verb == "move"  ? Kind::Move
                                       : Kind::Release;
            c.point.x = r.number("an x coordinate");
            c.point.y = r.number("a y coordinate");
            // Recordings name the finger; a person's script needs only one.
            const bool fingerNamed =
                c.kind != Kind::Tap && r.rest.find_first_not_of(" \t\r") != std::string::npos;
            if (fingerNamed) {
                const long long finger = r.count();
                if (finger > kMaxFinger)
                    r.fail("finger " + std::to_string(finger) + " is beyond " +
                           std::to_string(kMaxFinger));
                c.finger = static_cast<int>(finger);
            }
            // The design area, edges included; a point off it is a typo, not a tap. A recorded
            // line (it names its finger) may lie off it: a click on a window's bars does.
            const engine::Size design = GameApp::kDesignSize;
            const bool onDesign = c.point.x >= 0 && c.point.x <= design.width && c.point.y >= 0 &&
                                  c.point.y <= design.height;
            if (!fingerNamed && !onDesign) {
                std::ostringstream where;
                where << verb << " at (" << c.point.x << ", " << c.point.y << ") lies outside the "
                      << design.width << " x " << design.height << " design area";
                r.fail(where.str());
            }
        } else if (verb == "tapnode") {
            c.kind = Kind::TapNode;
            c.text = r.name();
        } else if (verb == "shot" || verb == "dump") {
            c.kind = verb == "shot" ? Kind::Shot : Kind::Dump;
            c.text = r.name();
        } else if (verb == "host") {
            c.kind = Kind::Host;
            c.text = r.word();
            if (c.text != "videoComplete" && c.text != "gameOver")
                r.fail("host takes videoComplete or gameOver, got \"" + c.text + "\"");
        } else if (verb == "background")
            c.kind = Kind::Background;
        else if (verb == "foreground")
            c.kind = Kind::Foreground;
        else if (verb == "lowmemory")
            c.kind = Kind::LowMemory;
        else if (verb == "quit")
            c.kind = Kind::Quit;
        else
            r.fail("unknown command \"" + verb + "\"");
        r.end();
        script.commands_.push_back(std::move(c));
    }
    if (recording && !ended)
        script.warnings_.push_back(
            fileName +
            ": the recording has no end line: it was cut short (or written before "
            "recordings had one), and may replay as a different game");
    if (script.commands_.empty())
        script.warnings_.push_back(fileName + ": the script holds no commands");
    return script;
}

Script Script::load(const std::string& path) {
    const engine::AtomicFile::ReadResult file = engine::AtomicFile::read(path, kMaxScriptBytes);
    if (file.status == engine::AtomicFile::ReadResult::Status::Missing)
        throw ScriptError(path + ": cannot open the script: no such file");
    if (file.status == engine::AtomicFile::ReadResult::Status::Unreadable)
        throw ScriptError(path + ": the script " + file.error);
    Script script = parse(file.text, path);
    for (const std::string& warning : script.warnings_) engine::logWarning("%s", warning.c_str());
    return script;
}

}  // namespace automation
