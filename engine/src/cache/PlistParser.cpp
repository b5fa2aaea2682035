// Sprite-sheet list files in the XML property-list form. Every fault is reported with the
// list's name and the line it sits on, so a broken sheet can be fixed without guesswork.
#include "cache/PlistParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "cache/AssetLimits.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/ResourceError.h"

namespace engine {

namespace {

// Turns the text of a list into a SheetDef in one pass. PlistParser::parse loads the XML, reads
// the metadata for the format number, then sends each frame's <dict> to readFormat2 or
// readFormat3. Both lean on PlistReader, which finds values by key, checks their element type and
// range, and throws ResourceError with a line number on the first fault, so a caller gets a whole
// sheet or none. FrameDef's own methods later tell whether a frame fits its picture.
constexpr const char* kAskedBy = "PlistParser";

// Reads one parsed document; knows the source text so that it can turn nodes into lines.
class PlistReader {
public:
    PlistReader(const std::string& text, const std::string& source)
        : text_(text), source_(source) {}

    // pugixml reports a fault as a byte offset into the buffer, which lineAt turns into a line of
    // the same text.
    void load(pugi::xml_document& doc) const {
        const pugi::xml_parse_result result = doc.load_buffer(text_.data(), text_.size());
        if (!result)
            throw ResourceError(source_, kAskedBy,
                                format("malformed XML at line %d: %s", lineAt(result.offset),
                                       result.description()));
    }

    // Marked noreturn because callers such as boolOf end with it and have no value to return.
    [[noreturn]] void fail(const pugi::xml_node& at, const std::string& what) const {
        throw ResourceError(source_, kAskedBy, format("line %d: %s", lineOf(at), what.c_str()));
    }

    // The element that follows <key>name</key> in a <dict>, or an empty node.
    static pugi::xml_node valueOf(const pugi::xml_node& dict, const char* key) {
        // Only direct children are searched, so a key of the same name in a nested <dict> is not
        // found. The first of duplicate keys wins. pugixml's default parsing drops comments and
        // whitespace-only text, so the next sibling is the value itself even in an indented file.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            if (std::string_view(k.child_value()) == key) return k.next_sibling();
        return {};
    }

    pugi::xml_node requireDict(const pugi::xml_node& parent, const char* key,
                               const std::string& owner) const {
        // A missing key is reported at the line of the parent, since there is no value to point
        // at; a value of the wrong type is reported at its own line.
        pugi::xml_node value = valueOf(parent, key);
        if (!value) fail(parent, owner + " has no key '" + key + "'");
        if (std::string_view(value.name()) != "dict")
            fail(value, "'" + std::string(key) + "' is not a <dict>");
        return value;
    }

    pugi::xml_node requireValue(const pugi::xml_node& dict, const char* key,
                                const std::string& frame) const {
        pugi::xml_node value = valueOf(dict, key);
        if (!value) fail(dict, "frame '" + frame + "' has no key '" + key + "'");
        return value;
    }

    std::string stringOf(const pugi::xml_node& value, const char* key) const {
        if (std::string_view(value.name()) != "string")
            fail(value, "'" + std::string(key) + "' is not a <string>");
        return value.child_value();
    }

    // Accepts <real> as well as <integer>, but the text must still be a whole number: "3" reads,
    // while "3.0" stops at the point and fails the read.ptr test. Leading space and a plus sign
    // fail too, as from_chars takes neither.
    int integerOf(const pugi::xml_node& value, const char* key) const {
        const std::string_view name = value.name();
        const std::string text = value.child_value();
        int number = 0;
        const char* end = text.data() + text.size();
        if ((name != "integer" && name != "real") || text.empty())
            fail(value, "'" + std::string(key) + "' is not an <integer>");
        const std::from_chars_result read = std::from_chars(text.data(), end, number);
        if (read.ec == std::errc::result_out_of_range)
            fail(value, "'" + std::string(key) + "' is " + text + ", outside the int range");
        if (read.ec != std::errc() || read.ptr != end)
            fail(value, "'" + std::string(key) + "' is not an <integer>: \"" + text + "\"");
        return number;
    }

    // The value is the element's name, not its text: <true/> has no content to read.
    bool boolOf(const pugi::xml_node& value, const char* key) const {
        const std::string_view name = value.name();
        if (name == "true") return true;
        if (name == "false") return false;
        fail(value, "'" + std::string(key) + "' is not <true/> or <false/>");
    }

    // "{a,b}" or "{{a,b},{c,d}}": exactly `count` finite numbers. `owner` says whose key it
    // is ("frame 'x.png'", "the metadata").
    std::vector<float> numbersOf(const pugi::xml_node& value, const char* key, size_t count,
                                 const std::string& owner) const {
        const std::string text = stringOf(value, key);
        const std::string where = owner + ": '" + key + "'";
        std::vector<float> numbers;
        std::string token;
        auto flush = [&] {
            // "inf" and "nan" read, and an overflow such as 1e39 is out of range.
            const auto [number, outcome] = NumberText::readFloat(token);
            if (outcome != NumberText::Outcome::Read || !std::isfinite(number))
                fail(value, where + " has an unreadable or infinite number \"" + token +
                                "\" in \"" + text + "\"");
            numbers.push_back(number);
            token.clear();
        };
        // Tells whether token holds a number not yet stored. In "{{2,3},{30,40}}" the brace after
        // 3 flushes it, and the comma that follows finds inNumber false, so no empty token is
        // read. The result is 2, 3, 30, 40.
        bool inNumber = false;
        for (char c : text) {
            if (c == '{' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
            if (c == ',' || c == '}') {
                if (inNumber) flush();
                inNumber = false;
                continue;
            }
            token += c;
            inNumber = true;
        }
        // Text that ends without a closing brace still has its last number waiting.
        if (inNumber) flush();
        if (numbers.size() != count)
            fail(value,
                 where + " needs " + std::to_string(count) + " numbers, got \"" + text + "\"");
        return numbers;
    }

    // Positions and offsets lie within a texture's reach; sizes are more than nothing.
    void checkRange(const pugi::xml_node& value, const char* key, const std::string& owner,
                    float number, float lowest, bool lowestAllowed) const {
        const float highest = static_cast<float>(AssetLimits::kMaxTextureSide);
        // With lowestAllowed the range includes its lower end, otherwise it starts just above: for
        // a lowest of 0, an origin of 0 passes and a width of 0 fails. A NaN would slip through
        // both comparisons, so numbers must come from numbersOf, which has refused it.
        const bool low = lowestAllowed ? number < lowest : number <= lowest;
        if (low || number > highest)
            fail(value, format("%s: '%s' has %g, outside %s%g, %g]", owner.c_str(), key, number,
                               lowestAllowed ? "[" : "(", lowest, highest));
    }

    // Offsets may be negative, so each part may run from -4096 to 4096, both ends included.
    Vec2 pointOf(const pugi::xml_node& value, const char* key, const std::string& owner) const {
        const std::vector<float> n = numbersOf(value, key, 2, owner);
        const float reach = static_cast<float>(AssetLimits::kMaxTextureSide);
        for (float v : n) checkRange(value, key, owner, v, -reach, true);
        return {n[0], n[1]};
    }
    Size sizeOf(const pugi::xml_node& value, const char* key, const std::string& owner) const {
        const std::vector<float> n = numbersOf(value, key, 2, owner);
        for (float v : n) checkRange(value, key, owner, v, 0, false);
        return {n[0], n[1]};
    }
    // The origin may be 0, but width and height must be above it. Each number is judged alone;
    // whether origin plus size stays inside the picture is left to FrameDef::liesWithin, once the
    // picture's size is known.
    Rect rectOf(const pugi::xml_node& value, const char* key, const std::string& owner) const {
        const std::vector<float> n = numbersOf(value, key, 4, owner);
        checkRange(value, key, owner, n[0], 0, true);
        checkRange(value, key, owner, n[1], 0, true);
        checkRange(value, key, owner, n[2], 0, false);
        checkRange(value, key, owner, n[3], 0, false);
        return {n[0], n[1], n[2], n[3]};
    }

private:
    int lineOf(const pugi::xml_node& node) const {
        const ptrdiff_t offset = node.offset_debug();
        return offset < 0 ? 0 : lineAt(offset);
    }
    int lineAt(ptrdiff_t offset) const {
        const ptrdiff_t end =
            std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text_.size()));
        return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + end, '\n'));
    }

    // Both are references, so the text and the source name must outlive the reader.
    const std::string& text_;
    const std::string& source_;
};

// The frame, offset and source size are required; "rotated" may be absent and then stays false.
FrameDef readFormat2(const PlistReader& r, const std::string& name, const pugi::xml_node& dict) {
    FrameDef frame;
    frame.name = name;
    const std::string owner = "frame '" + name + "'";
    frame.rect = r.rectOf(r.requireValue(dict, "frame", name), "frame", owner);
    frame.offset = r.pointOf(r.requireValue(dict, "offset", name), "offset", owner);
    frame.originalSize = r.sizeOf(r.requireValue(dict, "sourceSize", name), "sourceSize", owner);
    if (pugi::xml_node rotated = PlistReader::valueOf(dict, "rotated"))
        frame.rotated = r.boolOf(rotated, "rotated");
    return frame;
}

// Fills the same fields as readFormat2 from format 3's key names, and adds the aliases.
// "textureRotated" and "aliases" may both be absent.
FrameDef readFormat3(const PlistReader& r, const std::string& name, const pugi::xml_node& dict) {
    FrameDef frame;
    frame.name = name;
    const std::string owner = "frame '" + name + "'";
    frame.rect = r.rectOf(r.requireValue(dict, "textureRect", name), "textureRect", owner);
    frame.offset = r.pointOf(r.requireValue(dict, "spriteOffset", name), "spriteOffset", owner);
    frame.originalSize =
        r.sizeOf(r.requireValue(dict, "spriteSourceSize", name), "spriteSourceSize", owner);
    if (pugi::xml_node rotated = PlistReader::valueOf(dict, "textureRotated"))
        frame.rotated = r.boolOf(rotated, "textureRotated");
    if (pugi::xml_node aliases = PlistReader::valueOf(dict, "aliases")) {
        if (std::string_view(aliases.name()) != "array")
            r.fail(aliases, "'aliases' of '" + name + "' is not an <array>");
        // Every child must be a <string>; any other element fails the whole list.
        for (pugi::xml_node alias : aliases.children())
            frame.aliases.push_back(r.stringOf(alias, "aliases"));
    }
    return frame;
}

void readMetadata(const PlistReader& r, const pugi::xml_node& metadata, SheetDef& sheet) {
    pugi::xml_node format = PlistReader::valueOf(metadata, "format");
    if (!format) r.fail(metadata, "the metadata has no key 'format'");
    sheet.format = r.integerOf(format, "format");
    if (sheet.format != 2 && sheet.format != 3)
        r.fail(format,
               "unknown format " + std::to_string(sheet.format) + " (formats 2 and 3 are read)");
    // Neither name is required. When both are absent textureFileName stays empty, and
    // SpriteFrameCache derives the picture's name from the list's own.
    pugi::xml_node file = PlistReader::valueOf(metadata, "textureFileName");
    if (!file) file = PlistReader::valueOf(metadata, "realTextureFileName");
    if (file) sheet.textureFileName = r.stringOf(file, "textureFileName");
    if (pugi::xml_node size = PlistReader::valueOf(metadata, "size"))
        sheet.textureSize = r.sizeOf(size, "size", "the metadata");
}

}  // namespace

SheetDef PlistParser::parse(const std::string& xmlText, const std::string& sourceName) {
    // Checked before pugixml builds its tree, so an oversized list costs no parsing.
    if (const std::string tooLarge = AssetLimits::checkListSize(xmlText.size()); !tooLarge.empty())
        throw ResourceError(sourceName, kAskedBy, tooLarge);
    const PlistReader reader(xmlText, sourceName);
    pugi::xml_document doc;
    reader.load(doc);

    // child() on an empty node gives another empty node, so one test covers a missing <plist> and
    // a missing <dict>.
    const pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) reader.fail(doc.document_element(), "no <plist><dict> at the top");

    SheetDef sheet;
    // The metadata must come first: sheet.format chooses the reader for each frame below.
    readMetadata(reader, reader.requireDict(root, "metadata", "the list"), sheet);
    const pugi::xml_node frames = reader.requireDict(root, "frames", "the list");
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.child_value();
        const pugi::xml_node dict = key.next_sibling();
        if (!dict || std::string_view(dict.name()) != "dict")
            reader.fail(key, "frame '" + name + "' is not a <dict>");
        // Counts the frame about to be read: with 4096 stored, the next one is refused before any
        // of its values are parsed.
        if (const std::string tooMany = AssetLimits::checkFrameCount(sheet.frames.size() + 1);
            !tooMany.empty())
            reader.fail(key, tooMany);
        sheet.frames.push_back(sheet.format == 2 ? readFormat2(reader, name, dict)
                                                 : readFormat3(reader, name, dict));
    }
    return sheet;
}

// rect keeps the unrotated size, so a rotated frame swaps its sides: 30x40 at (10, 20) takes 40x30
// pixels there.
Rect FrameDef::occupied() const {
    const Size size = rotated ? Size{rect.size.height, rect.size.width} : rect.size;
    return {rect.origin, size};
}

// That rotated frame reaches x = 50 and y = 50, so it fits a 50x50 picture, edges included, but
// not one 49 wide.
bool FrameDef::liesWithin(int width, int height) const {
    const Rect r = occupied();
    return r.minX() >= 0 && r.minY() >= 0 && r.size.width > 0 && r.size.height > 0 &&
           r.maxX() <= static_cast<float>(width) && r.maxY() <= static_cast<float>(height);
}

}  // namespace engine
