// Varnok asset generator: writes the whole Resources/ pack (sheets, fonts, sounds,
// manifest) deterministically, or draws contact sheets and mock-ups of a written pack.
//
//   assetgen --resources DIR [--tmp DIR] [--font-src DIR] [--only a,b]
//   assetgen --contact-sheets OUTDIR [--resources DIR]
//   assetgen --mockups OUTDIR [--resources DIR]
#include "art.h"
#include "audio.h"
#include "core.h"
#include "preview.h"
#include "sheet.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace gen;

namespace {

// Makes each level of the path in turn, as "mkdir -p" does: "a/b" makes "a/" and then "a/b/", and
// a leading slash is kept. The result of mkdir is ignored so that an existing directory is no
// error; if a level could not be made, the trouble appears later, when something is written there.
void mkdirs(const std::string& path) {
    std::string cur;
    std::stringstream ss(path);
    std::string part;
    if (!path.empty() && path[0] == '/') cur = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        cur += part + "/";
        mkdir(cur.c_str(), 0755);
    }
}

// Reads in binary mode so that font bytes come through unchanged. A file that cannot be opened
// throws, which main() turns into a message and exit status 1.
std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// Replaces an existing file. The stream is tested after the write, so a file that could not even
// be opened throws here as well.
void writeFile(const std::string& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary);
    out << data;
    if (!out) throw std::runtime_error("cannot write " + p);
}

// Puts a backslash before quotes and backslashes and passes other bytes through, so UTF-8 text
// stays as it is.
std::string jsonString(const std::string& s) {
    std::string o = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') o += '\\';
        o += c;
    }
    return o + "\"";
}

// Fonts: copied byte for byte from Debian's fonts-aenigma, with their licence texts.
void copyFonts(const std::string& fontSrc, const std::string& docSrc, const std::string& res) {
    // src and doc are names inside the Debian package, dst is the name inside the pack, and face
    // goes into the licence text.
    struct F {
        const char* src;
        const char* dst;
        const char* doc;
        const char* face;
    };
    const F fonts[] = {
        {"jawbhard.ttf", "wendy.ttf", "jawbreaker.txt",
         "Jawbreaker Hard by Brian Kent (Aenigma Fonts)"},
        {"visitor1.ttf", "visitor_font.ttf", "visitor.txt",
         "Visitor TT1 BRK by Brian Kent (Aenigma Fonts)"},
    };
    std::string copyright = readFile(docSrc + "/copyright");
    for (const F& f : fonts) {
        writeFile(res + "/fonts/" + f.dst, readFile(fontSrc + "/" + f.src));
        // Drops the four characters of ".ttf": "wendy.ttf" gives "wendy", and the licence file
        // becomes LICENSE-wendy.txt.
        std::string stem = std::string(f.dst).substr(0, std::strlen(f.dst) - 4);
        std::ostringstream lic;
        lic << "fonts/" << f.dst << " is " << f.face << ",\n"
            << "the file " << f.src << " of the Debian package fonts-aenigma, copied unchanged\n"
            << "(only the file name differs).\n\n"
            << "==== Debian copyright file of fonts-aenigma ====\n\n"
            << copyright << "\n==== The author's notes shipped with the font (" << f.doc
            << ") ====\n\n"
            << readFile(docSrc + "/" + f.doc);
        writeFile(res + "/fonts/LICENSE-" + stem + ".txt", lic.str());
    }
}

// The name serves three purposes: it is handed to Sheet, it is the key in the manifest, and it is
// what --only is compared with.
struct SheetDef {
    const char* name;
    std::function<void(Sheet&)> build;
};

// Runs in a fixed order: directories, fonts, sheets, sounds, manifest. The fonts are copied first
// because initFonts loads the copies in the pack, and that has to happen before a sheet is built,
// since builders may draw text. The fonts are copied even when --only names a single sheet.
int generate(const std::string& res, const std::string& tmp, const std::string& fontSrc,
             const std::string& docSrc, const std::vector<std::string>& only) {
    mkdirs(res + "/res");
    mkdirs(res + "/fonts");
    mkdirs(res + "/sounds");
    mkdirs(tmp);
    copyFonts(fontSrc, docSrc, res);
    initFonts(res + "/fonts/wendy.ttf", res + "/fonts/visitor_font.ttf");

    const std::vector<SheetDef> defs = {
        {"res/player", buildPlayerSheet},
        {"res/enemy", buildEnemySheet},
        {"res/tutorial", buildTutorialSheet},
        {"res/ui_effects", buildEffectsSheet},
        {"res/ui_game_over", buildGameOverSheet},
        {"res/ui_game_setting", buildSettingSheet},
        {"res/ui_home", buildHomeSheet},
        {"res/ui_play", buildPlaySheet},
        {"res/ui_additional_sprites", buildAdditionalSheet},
        {"res/ui_game_over_dialog", buildDialogSheet},
    };
    // Accepts a name with or without its "res/" prefix, so "player" and "res/player" both select
    // the player sheet. A name that matches nothing is passed over in silence.
    auto wanted = [&](const std::string& n) {
        if (only.empty()) return true;
        for (const std::string& o : only)
            if (n == o || n == "res/" + o) return true;
        return false;
    };
    // Collects the body of the manifest's "frames" object while the sheets are built. The comma
    // goes in front of each entry but the first, because the loop cannot know whether a later
    // sheet will be skipped.
    std::ostringstream frames;
    std::vector<std::string> sheetNames;
    bool firstSheet = true;
    for (const SheetDef& d : defs) {
        if (!wanted(d.name)) continue;
        Sheet sheet(d.name);
        d.build(sheet);
        sheet.write(res);
        std::cerr << d.name << ": " << sheet.frames().size() << " frames, " << sheet.sheetW()
                  << " x " << sheet.sheetH() << "\n";
        sheetNames.push_back(d.name);
        frames << (firstSheet ? "" : ",\n") << "    " << jsonString(d.name) << ": [\n";
        firstSheet = false;
        std::vector<std::string> names = sheet.frameNames();
        for (size_t i = 0; i < names.size(); ++i)
            frames << "      " << jsonString(names[i]) << (i + 1 < names.size() ? ",\n" : "\n");
        frames << "    ]";
    }
    std::vector<std::string> sounds;
    if (only.empty() || wanted("sounds")) sounds = writeSounds(res, tmp);
    shutdownFonts();
    // At this point sheetNames, frames and sounds hold just the selected parts, so writing them
    // would drop the rest of the pack from the manifest.
    if (!only.empty()) return 0;  // a partial run leaves the manifest alone

    std::ostringstream m;
    m << "{\n  \"sheets\": [\n";
    for (size_t i = 0; i < sheetNames.size(); ++i)
        m << "    " << jsonString(sheetNames[i]) << (i + 1 < sheetNames.size() ? ",\n" : "\n");
    m << "  ],\n  \"frames\": {\n" << frames.str() << "\n  },\n";
    m << "  \"fonts\": [\n    \"fonts/wendy.ttf\",\n    \"fonts/visitor_font.ttf\"\n  ],\n";
    m << "  \"sounds\": [\n";
    for (size_t i = 0; i < sounds.size(); ++i)
        m << "    " << jsonString(sounds[i]) << (i + 1 < sounds.size() ? ",\n" : "\n");
    m << "  ]\n}\n";
    writeFile(res + "/manifest.json", m.str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string res = "Resources", tmp = "/tmp/varnok-assetgen", contact, mockups;
    std::string fontSrc = "/usr/share/fonts/truetype/aenigma",
                docSrc = "/usr/share/doc/fonts-aenigma";
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the value that follows an option. It advances the loop's own index, so the loop
        // goes on after the value; an option in last place ends the program with status 2, like an
        // unknown one.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "missing value for " << a << "\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--resources")
            res = next();
        else if (a == "--tmp")
            tmp = next();
        else if (a == "--font-src")
            fontSrc = next();
        else if (a == "--font-doc")
            docSrc = next();
        else if (a == "--contact-sheets")
            contact = next();
        else if (a == "--mockups")
            mockups = next();
        else if (a == "--only") {
            // Splits "a,b" into two names. An empty value adds no name, which leaves the list
            // empty and so means a full run.
            std::stringstream ss(next());
            std::string part;
            while (std::getline(ss, part, ',')) only.push_back(part);
        } else {
            std::cerr << "unknown argument " << a << "\n";
            return 2;
        }
    }
    try {
        // Either preview option turns generation off: the pack at res is read, fonts included, and
        // must already have been written. Status 1 then means that a preview failed.
        if (!contact.empty() || !mockups.empty()) {
            initFonts(res + "/fonts/wendy.ttf", res + "/fonts/visitor_font.ttf");
            bool ok = true;
            if (!contact.empty()) {
                mkdirs(contact);
                // The call stands to the left of && so that it runs whatever ok holds; a failed
                // contact sheet does not keep the mock-ups from being tried.
                ok = writeContactSheets(res, contact) && ok;
            }
            if (!mockups.empty()) {
                mkdirs(mockups);
                ok = writeMockups(res, mockups) && ok;
            }
            shutdownFonts();
            return ok ? 0 : 1;
        }
        return generate(res, tmp, fontSrc, docSrc, only);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
}
