// Proves that the committed asset pack holds every name the game loads, that its sheets
// are well formed, that picture sizes fit the screens' layout formulas at 1136 x 640, and
// that the sounds decode without clipping.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>  // reads Resources/manifest.json
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build supplies this folder. The manifest's sheet, font and sound names are relative to it
// and a slash is put between, so the sheet "res/player" is read from res/player.plist and
// res/player.png below it.
const std::string kRes = VARNOK_RESOURCES_DIR;
constexpr int kScreenW = 1136, kScreenH = 640;

// One frame as its plist states it. srcW and srcH measure the picture before its empty margins
// were trimmed and are what the layout tests add up; w, h and the texture rectangle describe the
// trimmed part that is stored in the sheet.
struct FrameInfo {
    int srcW = 0, srcH = 0;              // spriteSourceSize
    int w = 0, h = 0;                    // spriteSize
    int ox = 0, oy = 0;                  // spriteOffset
    int rx = 0, ry = 0, rw = 0, rh = 0;  // textureRect
    // Starts as true so that a frame whose plist has no textureRotated entry fails the rotation
    // check instead of passing by default.
    bool rotated = true;
};

// What parsePlist() found in one sheet. A file that could not be loaded keeps parsed false, which
// tells it from a file that loaded but held no frames.
struct SheetInfo {
    bool parsed = false;
    int format = 0;
    int sizeW = 0, sizeH = 0;
    std::string texture;
    std::map<std::string, FrameInfo> frames;
};

// Reads a plist pair such as "{12,-3}" into a = 12 and b = -3. Text of another shape returns false
// and can leave the targets at their zeros; a size left at zero then fails the checks on frame and
// sheet sizes.
bool pair2(const std::string& s, int& a, int& b) {
    return std::sscanf(s.c_str(), "{%d,%d}", &a, &b) == 2;
}

// Walks the plist by its own convention: a dict is a flat run of siblings, key, value, key, value,
// so the loops step from key to key and take the node after the key as its value. Keys it doesn't
// know are passed over.
SheetInfo parsePlist(const std::string& path) {
    SheetInfo info;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return info;
    pugi::xml_node top = doc.child("plist").child("dict");
    for (pugi::xml_node k = top.child("key"); k; k = k.next_sibling("key")) {
        std::string key = k.text().get();
        // The unnamed next_sibling() takes whatever node follows. That is the value element,
        // because pugixml by default drops the white space and comments between elements.
        pugi::xml_node val = k.next_sibling();
        if (key == "frames") {
            for (pugi::xml_node fk = val.child("key"); fk; fk = fk.next_sibling("key")) {
                FrameInfo fi;
                pugi::xml_node d = fk.next_sibling();
                for (pugi::xml_node kk = d.child("key"); kk; kk = kk.next_sibling("key")) {
                    std::string name = kk.text().get();
                    pugi::xml_node v = kk.next_sibling();
                    // A plist boolean is an empty element named true or false, so this text is
                    // empty for textureRotated and the answer is read off the element's name
                    // instead.
                    std::string text = v.text().get();
                    if (name == "spriteSourceSize")
                        pair2(text, fi.srcW, fi.srcH);
                    else if (name == "spriteSize")
                        pair2(text, fi.w, fi.h);
                    else if (name == "spriteOffset")
                        pair2(text, fi.ox, fi.oy);
                    else if (name == "textureRect")
                        std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &fi.rx, &fi.ry, &fi.rw,
                                    &fi.rh);
                    else if (name == "textureRotated")
                        fi.rotated = std::string(v.name()) == "true";
                }
                info.frames[fk.text().get()] = fi;
            }
        } else if (key == "metadata") {
            for (pugi::xml_node mk = val.child("key"); mk; mk = mk.next_sibling("key")) {
                std::string name = mk.text().get();
                std::string text = mk.next_sibling().text().get();
                if (name == "format")
                    info.format = std::atoi(text.c_str());
                else if (name == "size")
                    pair2(text, info.sizeW, info.sizeH);
                else if (name == "textureFileName")
                    info.texture = text;
            }
        }
    }
    // Reached by any file that is well-formed XML. One without the expected dicts comes through
    // too, since pugixml's null nodes just end the loops, but it keeps format 0 and no frames,
    // which the plist test refuses.
    info.parsed = true;
    return info;
}

// The tests share one manifest and one set of parsed sheets, loaded before the first of them runs.
// Both are static and mutable, and sheets_[name] adds an empty entry for an unknown name, which
// later loops over sheets_ would meet; index it only with names the manifest lists.
class AssetPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(kRes + "/manifest.json");
        ASSERT_TRUE(in) << "no manifest in " << kRes;
        manifest_ = nlohmann::json::parse(in);
        for (const auto& s : manifest_["sheets"]) {
            std::string name = s.get<std::string>();
            // A sheet that fails to parse is stored all the same and raises nothing here;
            // EveryManifestFrameIsInThePlistOfItsSheet reports it by name.
            sheets_[name] = parsePlist(kRes + "/" + name + ".plist");
        }
    }
    // Looks through the sheets in name order and returns the first match, so callers need not know
    // which sheet holds a picture.
    static const FrameInfo& frame(const std::string& name) {
        for (auto& kv : sheets_) {
            auto it = kv.second.frames.find(name);
            if (it != kv.second.frames.end()) return it->second;
        }
        // Static, so the reference handed back outlives the call. ADD_FAILURE marks the test
        // failed without stopping it, and the caller goes on with sizes of zero, so one missing
        // frame can bring further failures after it.
        static FrameInfo none;
        ADD_FAILURE() << "frame not in any sheet: " << name;
        return none;
    }
    static nlohmann::json manifest_;
    static std::map<std::string, SheetInfo> sheets_;
};

nlohmann::json AssetPack::manifest_;
std::map<std::string, SheetInfo> AssetPack::sheets_;

// Both ends are included and the number is not padded: numbered("idle", 1, 3) gives idle1.png,
// idle2.png and idle3.png. A range with from above to gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(prefix + std::to_string(i) + ".png");
    return v;
}

// Every frame name the game's screens ask for, by the sheet family that must hold it.
std::vector<std::string> fighterFrames(bool hero) {
    std::vector<std::string> names;
    if (hero) {
        // Animation name and number of pictures. The counts add up to 53 for each of the two
        // looks, 106 names in all, such as "mainchar-kiem-attackii9.png".
        // FighterFramesShareOneSourceSizePerLookAndFitTheScreen repeats the 53, so a changed count
        // must be changed there too.
        const std::pair<const char*, int> anims[] = {
            {"idle", 5},      {"run", 8}, {"attack", 8}, {"attackii", 9},
            {"attackiii", 8}, {"hit", 4}, {"block", 4},  {"die", 7}};
        for (const char* stem : {"mainchar-kiem", "mainchar-phep"})
            for (auto& a : anims)
                for (auto& n : numbered(std::string(stem) + "-" + a.first, 1, a.second))
                    names.push_back(n);
    } else {
        // These add up to 30 pictures for each of the four enemies, 120 names in all; the 30 is
        // repeated in the same later test.
        const std::pair<const char*, int> anims[] = {
            {"idle", 9}, {"attack", 7}, {"attack2", 7}, {"hit", 3}, {"die", 4}};
        for (const char* stem : {"enemy-3", "enemy-4", "enemy-5", "enemy-1"})
            for (auto& a : anims)
                for (auto& n : numbered(std::string(stem) + "-" + a.first, 1, a.second))
                    names.push_back(n);
    }
    return names;
}

// Single pictures only; the numbered sequences are added in
// ManifestHoldsEveryFrameNamedByTheScreens. The list doesn't say which sheet holds a name, as it
// is checked against the interface sheets taken together.
const std::vector<std::string> kInterfaceFrames = {
    "background left.png",
    "background right.png",
    "foreground.png",
    "main bar.png",
    "picker.png",
    "yellow small.png",
    "green card.png",
    "yellow big.png",
    "red card.png",
    "red card fast.png",
    "red card shield.png",
    "red card shield cracked.png",
    "red card bomb.png",
    "red card skull.png",
    "charge bar.png",
    "transComboBar.png",
    "energy filling.png",
    "lightning mark.png",
    "health bar.png",
    "health_full.png",
    "heart.png",
    "skull.png",
    "atk point.png",
    "power lvl.png",
    "hoverBG.png",
    "pause button.png",
    "pause button2.png",
    "resume button.png",
    "resume button2.png",
    "quit button.png",
    "quit button2.png",
    "Choose Reward board.png",
    "combo damamge.png",
    "max damamge.png",
    "max heal.png",
    "max health.png",
    "min damage.png",
    "game over board.png",
    "game over button.png",
    "game over button2.png",
    "revive button.png",
    "revive button2.png",
    "home background.png",
    "title.png",
    "play button.png",
    "play button2.png",
    "setting button.png",
    "setting button2.png",
    "leader board button.png",
    "leader board button2.png",
    "more games button.png",
    "more games button2.png",
    "Music.png",
    "Sound.png",
    "on.png",
    "off.png",
    "on copy.png",
    "off copy.png",
    "back.png",
    "back2.png",
    "resultBG.png",
    "gameovericon.png",
    "menu button.png",
    "menu button2.png",
    "retry.png",
    "retry2.png",
};

// A picture may move from one of these sheets to another without any change to the tests that look
// it up by name, but moving it to a sheet outside this list makes it count as missing.
const std::vector<std::string> kInterfaceSheets = {
    "res/ui_effects", "res/ui_game_over",          "res/ui_game_setting",    "res/ui_home",
    "res/ui_play",    "res/ui_additional_sprites", "res/ui_game_over_dialog"};

// Merges the frame lists of several sheets, a name found twice counting once. The manifest is
// const here, so operator[] can't add a missing key: each sheet passed in must already have its
// list under "frames".
std::set<std::string> manifestFrames(const nlohmann::json& m,
                                     const std::vector<std::string>& sheets) {
    std::set<std::string> all;
    for (const std::string& s : sheets)
        for (const auto& f : m["frames"][s]) all.insert(f.get<std::string>());
    return all;
}

}  // namespace

// Sheets are checked one way only, so a further sheet in the manifest passes. Fonts and sounds
// must match exactly: adding one to the pack means adding it here as well.
TEST_F(AssetPack, ManifestNamesEverySheetFontAndSoundTheGameLoads) {
    std::set<std::string> sheets;
    for (const auto& s : manifest_["sheets"]) sheets.insert(s.get<std::string>());
    for (const char* s : {"res/player", "res/enemy", "res/tutorial"})
        EXPECT_TRUE(sheets.count(s)) << s;
    for (const std::string& s : kInterfaceSheets) EXPECT_TRUE(sheets.count(s)) << s;

    std::set<std::string> fonts, sounds;
    for (const auto& f : manifest_["fonts"]) fonts.insert(f.get<std::string>());
    for (const auto& s : manifest_["sounds"]) sounds.insert(s.get<std::string>());
    EXPECT_EQ(fonts, (std::set<std::string>{"fonts/wendy.ttf", "fonts/visitor_font.ttf"}));
    EXPECT_EQ(sounds, (std::set<std::string>{"sounds/attack1.mp3", "sounds/attack2.mp3",
                                             "sounds/block.mp3", "sounds/click.mp3",
                                             "sounds/combo.mp3", "sounds/done_reward.mp3",
                                             "sounds/loose.mp3", "sounds/background.mp3"}));
}

// First link of a chain: the names the screens use must be in the manifest, the next test finds
// the manifest's names in the plists, and the one after it checks the plists' rectangles against
// the pictures.
TEST_F(AssetPack, ManifestHoldsEveryFrameNamedByTheScreens) {
    struct Family {
        std::vector<std::string> sheets;
        std::vector<std::string> names;
    };
    std::vector<std::string> ui = kInterfaceFrames;
    // The three sequences add 16 + 16 + 18 = 50 names to the single pictures.
    for (auto& n : numbered("chargefull", 1, 16)) ui.push_back(n);
    for (auto& n : numbered("explosive", 1, 16)) ui.push_back(n);
    for (auto& n : numbered("combo000", 1, 18)) ui.push_back(n);  // combo0001 .. combo00018
    const Family families[] = {
        {{"res/player"}, fighterFrames(true)},
        {{"res/enemy"}, fighterFrames(false)},
        {{"res/tutorial"}, {"cardtut.jpg", "chargetut.jpg"}},
        {kInterfaceSheets, ui},
    };
    for (const Family& f : families) {
        std::set<std::string> have = manifestFrames(manifest_, f.sheets);
        for (const std::string& n : f.names) EXPECT_TRUE(have.count(n)) << "missing frame " << n;
    }
}

TEST_F(AssetPack, EveryManifestFrameIsInThePlistOfItsSheet) {
    for (const auto& s : manifest_["sheets"]) {
        std::string sheet = s.get<std::string>();
        const SheetInfo& info = sheets_[sheet];
        ASSERT_TRUE(info.parsed) << sheet << ".plist does not parse";
        EXPECT_EQ(info.format, 3) << sheet;
        // The plist names its picture without a folder: the sheet "res/player" must state
        // "player.png".
        EXPECT_EQ(info.texture, fs::path(sheet).filename().string() + ".png") << sheet;
        for (const auto& f : manifest_["frames"][sheet])
            EXPECT_TRUE(info.frames.count(f.get<std::string>()))
                << sheet << " lacks " << f.get<std::string>();
        // The loop above finds frames that the plist lacks; comparing the counts also finds those
        // that only the plist has.
        EXPECT_EQ(info.frames.size(), manifest_["frames"][sheet].size()) << sheet;
    }
}

TEST_F(AssetPack, EveryFrameLiesInsideItsSheetPicture) {
    for (auto& kv : sheets_) {
        SDL_Surface* pic = IMG_Load((kRes + "/" + kv.first + ".png").c_str());
        ASSERT_NE(pic, nullptr) << kv.first << ".png: " << IMG_GetError();
        EXPECT_LE(pic->w, 2048) << kv.first;
        EXPECT_LE(pic->h, 2048) << kv.first;
        EXPECT_EQ(pic->w, kv.second.sizeW) << kv.first;
        EXPECT_EQ(pic->h, kv.second.sizeH) << kv.first;
        for (auto& f : kv.second.frames) {
            const FrameInfo& fi = f.second;
            // Adds the sheet and frame to the message of any check below, which would otherwise
            // show bare numbers.
            SCOPED_TRACE(kv.first + " / " + f.first);
            EXPECT_FALSE(fi.rotated);
            EXPECT_EQ(fi.rw, fi.w);
            EXPECT_EQ(fi.rh, fi.h);
            EXPECT_GT(fi.w, 0);
            EXPECT_GE(fi.rx, 0);
            EXPECT_GE(fi.ry, 0);
            EXPECT_LE(fi.rx + fi.rw, pic->w);
            EXPECT_LE(fi.ry + fi.rh, pic->h);
            // the trimmed rectangle lies inside the untrimmed source
            EXPECT_LE(2 * std::abs(fi.ox) + fi.w, fi.srcW);
            // The offset runs from the centre of the source to the centre of the trimmed part, so
            // it uses up margin on one side only and counts double. With a source of 100 and a
            // trimmed part of 80, an offset of 10 just fits (20 + 80 = 100) and 11 does not (102).
            EXPECT_LE(2 * std::abs(fi.oy) + fi.h, fi.srcH);
        }
        // The checks since the picture loaded are EXPECTs, which don't leave the test, so the
        // surface is freed even when a frame fails. An ASSERT in that loop would skip this.
        SDL_FreeSurface(pic);
    }
}

TEST_F(AssetPack, ScreenPicturesFitTheLayoutAtTheDesignSize) {
    auto& bl = frame("background left.png");
    auto& br = frame("background right.png");
    EXPECT_EQ(bl.srcW, kScreenW);
    EXPECT_EQ(br.srcW, kScreenW);
    EXPECT_EQ(bl.srcH, br.srcH);
    EXPECT_LE(bl.srcH, kScreenH);
    auto& fg = frame("foreground.png");
    EXPECT_EQ(fg.srcW, kScreenW);
    // The two heights together must span the 640 points of the screen: a background 400 high needs
    // a foreground of at least 240. An overlap is allowed.
    EXPECT_GE(bl.srcH + fg.srcH, kScreenH) << "background and foreground leave a gap";
    for (const char* full :
         {"hoverBG.png", "home background.png", "resultBG.png", "cardtut.jpg", "chargetut.jpg"}) {
        EXPECT_EQ(frame(full).srcW, kScreenW) << full;
        EXPECT_EQ(frame(full).srcH, kScreenH) << full;
    }
}

TEST_F(AssetPack, BarCardsAndGaugesFitTogether) {
    auto& bar = frame("main bar.png");
    auto& picker = frame("picker.png");
    for (const char* card :
         {"yellow small.png", "green card.png", "yellow big.png", "red card.png",
          "red card fast.png", "red card shield.png", "red card shield cracked.png",
          "red card bomb.png", "red card skull.png"}) {
        auto& c = frame(card);
        // Strictly more than 70 points must be left over: a card at the upper limit of 90 needs a
        // bar wider than 160.
        EXPECT_GT(bar.srcW, c.srcW + 70) << card;  // room for the random placement of player cards
        EXPECT_LT(c.srcH, bar.srcH) << card;
        EXPECT_GT(picker.srcH, c.srcH) << card;
        EXPECT_GE(c.srcW, 40) << card;
        EXPECT_LE(c.srcW, 90) << card;
    }
    // The whole and the cracked shield card have one width, so changing one picture for the other
    // doesn't change how much of the bar the card takes.
    EXPECT_EQ(frame("red card shield.png").srcW, frame("red card shield cracked.png").srcW);
    EXPECT_LE(bar.srcW, kScreenW);

    auto& charge = frame("charge bar.png");
    auto& trans = frame("transComboBar.png");
    // The transparent picture has exactly the gauge's size, so laid over the gauge it covers it
    // with nothing to spare.
    EXPECT_EQ(trans.srcW, charge.srcW);
    EXPECT_EQ(trans.srcH, charge.srcH);
    auto& fill = frame("energy filling.png");
    // The filling starts 21 in from the left and must end 21 before the right edge: a gauge 300
    // wide takes a filling of at most 258. The health gauge below follows the same rule with 17.
    EXPECT_LE(21 + fill.srcW, charge.srcW - 21);
    EXPECT_LE(fill.srcH, charge.srcH);
    auto& health = frame("health bar.png");
    auto& hfill = frame("health_full.png");
    EXPECT_LE(17 + hfill.srcW, health.srcW - 17);
    EXPECT_LE(hfill.srcH, health.srcH);

    // Bottom up: combo gauge from y = 34, bar from y = 140, fighters' feet at y = 270.
    EXPECT_LE(34 + charge.srcH, 140) << "combo gauge reaches into the bar";
    EXPECT_LE(140 + bar.srcH, 270) << "bar reaches the fighters' feet";
    // The picker is centred on the bar's middle line and taller than the cards, so its upper half
    // needs its own check. With a bar of 100 and a picker of 120 it ends at 140 + 50 + 60 = 250,
    // below the feet at 270.
    EXPECT_LE(140 + bar.srcH / 2 + picker.srcH / 2, 270);
    // Two health gauges side by side, 34 apart, inside the screen.
    EXPECT_LE(health.srcW, kScreenW / 2 - 17);
}

TEST_F(AssetPack, TransparentTapAreaIsFullyTransparent) {
    // Points into sheets_, whose map nodes stay where they are, so it is still valid after the
    // loop.
    const SheetInfo* owner = nullptr;
    std::string sheet;
    for (auto& kv : sheets_)
        if (kv.second.frames.count("transComboBar.png")) {
            owner = &kv.second;
            sheet = kv.first;
        }
    ASSERT_NE(owner, nullptr);
    SDL_Surface* raw = IMG_Load((kRes + "/" + sheet + ".png").c_str());
    ASSERT_NE(raw, nullptr);
    // Whatever format the PNG was loaded in, RGBA32 puts the bytes in the order red, green, blue,
    // alpha on any machine, and the loop below relies on alpha being the fourth.
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(pic, nullptr);
    const FrameInfo& fi = owner->frames.at("transComboBar.png");
    int opaque = 0;
    // Only the frame's own rectangle is scanned, as other pictures share the sheet. Rows are
    // stepped by pitch, in bytes, because a row may be padded beyond its width; the alpha of the
    // pixel at x = 2 is byte 2 * 4 + 3 = 11 of its row. Any alpha above zero counts, however
    // faint.
    for (int y = fi.ry; y < fi.ry + fi.rh; ++y)
        for (int x = fi.rx; x < fi.rx + fi.rw; ++x)
            opaque += static_cast<const Uint8*>(pic->pixels)[y * pic->pitch + x * 4 + 3] != 0;
    EXPECT_EQ(opaque, 0);
    SDL_FreeSurface(pic);
}

TEST_F(AssetPack, BackgroundsTileLeftRightLeftWithOnePointOverlap) {
    // The play screen lays left, right, left with one point of overlap, so the right picture's
    // first column covers the left's last one, and the next left's first column covers the
    // right's last one: those columns must be equal for a seamless row.
    std::string sheet;
    for (auto& kv : sheets_)
        if (kv.second.frames.count("background left.png")) sheet = kv.first;
    ASSERT_FALSE(sheet.empty());
    // One surface is loaded for both pictures, so the rectangles of both must refer to the same
    // sheet.
    ASSERT_TRUE(sheets_[sheet].frames.count("background right.png"))
        << "both backgrounds in one sheet";
    SDL_Surface* raw = IMG_Load((kRes + "/" + sheet + ".png").c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(pic, nullptr);
    const FrameInfo& l = sheets_[sheet].frames.at("background left.png");
    const FrameInfo& r = sheets_[sheet].frames.at("background right.png");
    // In a trimmed picture the first and last stored columns would not be the outer columns of the
    // source, and the comparison below would look at the wrong pixels.
    ASSERT_EQ(l.rw, l.srcW) << "backgrounds are stored untrimmed";
    ASSERT_EQ(r.rw, r.srcW);
    // Reads a whole pixel, colour and alpha together. The pitch is in bytes and the pointer steps
    // by four, hence the division.
    auto px = [&](int x, int y) {
        return static_cast<const Uint32*>(pic->pixels)[y * pic->pitch / 4 + x];
    };
    int seams = 0;
    // A row can add up to two mismatches, one for each kind of joint. The last column is rx + rw -
    // 1: a picture stored at x = 2 and 1136 wide ends in column 1137.
    for (int y = 0; y < l.rh; ++y) {
        seams += px(r.rx, r.ry + y) != px(l.rx + l.rw - 1, l.ry + y);
        seams += px(l.rx, l.ry + y) != px(r.rx + r.rw - 1, r.ry + y);
    }
    EXPECT_EQ(seams, 0);
    SDL_FreeSurface(pic);
}

TEST_F(AssetPack, FighterFramesShareOneSourceSizePerLookAndFitTheScreen) {
    // Gauges' top edge 121 below the screen top; damage icons 5 below the gauges.
    const int iconBottom =
        kScreenH - 121 - frame("health bar.png").srcH - 5 - frame("atk point.png").srcH;
    // A fighter's frame name up to the animation, and the x of its left edge on the play screen.
    struct Look {
        std::string stem;
        int x;
    };
    const Look looks[] = {{"mainchar-kiem", 298}, {"mainchar-phep", 298}, {"enemy-3", 748},
                          {"enemy-4", 748},       {"enemy-5", 748},       {"enemy-1", 748}};
    for (const Look& l : looks) {
        const std::string sheet = l.stem.rfind("mainchar", 0) == 0 ? "res/player" : "res/enemy";
        int w = -1, h = -1, count = 0;
        for (auto& f : sheets_[sheet].frames) {
            // The added hyphen ends the stem, so a longer number such as "enemy-10" would not be
            // taken for "enemy-1".
            if (f.first.rfind(l.stem + "-", 0) != 0) continue;
            ++count;
            // The first frame found sets the size the others must have; -1 can't be a real width,
            // so it marks that none has been seen yet.
            if (w < 0) {
                w = f.second.srcW;
                h = f.second.srcH;
            }
            EXPECT_EQ(f.second.srcW, w) << f.first;
            EXPECT_EQ(f.second.srcH, h) << f.first;
        }
        // Catches surplus frames as well as missing ones. It also covers a stem with no frames at
        // all, for which w and h stay -1 and the two checks below would pass.
        EXPECT_EQ(count, l.stem.rfind("mainchar", 0) == 0 ? 53 : 30) << l.stem;
        EXPECT_LE(l.x + w, kScreenW) << l.stem << " runs off the right edge";
        // Feet stand at 270. With a gauge 40 high and an icon 30 high, iconBottom is 640 - 121 -
        // 40 - 5 - 30 = 444, which leaves a frame 174 points of height, empty margins included.
        EXPECT_LE(270 + h, iconBottom) << l.stem << " reaches the health gauges' icons and labels";
    }
}

TEST_F(AssetPack, ButtonsHaveSameSizedPressedPictures) {
    const std::pair<const char*, const char*> pairs[] = {
        {"pause button.png", "pause button2.png"},
        {"resume button.png", "resume button2.png"},
        {"quit button.png", "quit button2.png"},
        {"game over button.png", "game over button2.png"},
        {"revive button.png", "revive button2.png"},
        {"play button.png", "play button2.png"},
        {"setting button.png", "setting button2.png"},
        {"leader board button.png", "leader board button2.png"},
        {"more games button.png", "more games button2.png"},
        {"back.png", "back2.png"},
        {"menu button.png", "menu button2.png"},
        {"retry.png", "retry2.png"},
        {"on.png", "on copy.png"},
        {"off.png", "off copy.png"}};
    for (auto& p : pairs) {
        // Compares the untrimmed sizes, which may agree even where the trimmed parts differ; a
        // button so keeps its place and extent while pressed.
        EXPECT_EQ(frame(p.first).srcW, frame(p.second).srcW) << p.first;
        EXPECT_EQ(frame(p.first).srcH, frame(p.second).srcH) << p.first;
    }
}

TEST_F(AssetPack, ScreensStackWithinTheDesignArea) {
    // Home: title from 65 below the top, two rows of buttons 75 below it and 40 apart.
    auto& title = frame("title.png");
    auto& play = frame("play button.png");
    auto& setting = frame("setting button.png");
    // Heights count upwards from the bottom and each y is a picture's centre, so half heights are
    // taken off on both sides of a gap. With title, play and setting 100, 80 and 60 high, the
    // centres are 525, 360 and 250, and the lowest row ends at 220. Dividing by 2.0 keeps the half
    // point of an odd height.
    double titleY = kScreenH - 65 - title.srcH / 2.0;
    double playY = titleY - title.srcH / 2.0 - play.srcH / 2.0 - 75;
    double lowY = playY - 40 - play.srcH / 2.0 - setting.srcH / 2.0;
    EXPECT_GT(lowY - setting.srcH / 2.0, 0);
    EXPECT_LE(2 * play.srcW + 20, kScreenW);
    EXPECT_LE(title.srcW, kScreenW);
    // Settings: captions from x = 227, ON 120 after the caption, OFF 5 after ON.
    double right =
        227 + frame("Music.png").srcW + 120 + frame("on.png").srcW + 5 + frame("off.png").srcW;
    // The fixed distances take 227 + 120 + 5 = 352 points, which leaves 784 for the caption and
    // the two switches.
    EXPECT_LE(right, kScreenW);
    // Starts from the title's lower edge, as the settings screen is laid out below the same title
    // position. The check after it leaves 40 points below the sound row and then the whole back
    // button above the screen's bottom.
    double soundY = titleY - title.srcH / 2.0 - 15 - frame("Music.png").srcH - 27 -
                    frame("Sound.png").srcH / 2.0;
    EXPECT_GT(soundY - frame("Sound.png").srcH / 2.0 - 40 - frame("back.png").srcH, 0);
    // Pause menu: buttons 40 above and below the centre.
    EXPECT_LE(kScreenH / 2 + 40 + frame("resume button.png").srcH, kScreenH);
    // Reward board: three options stacked from 27 with 15 between, inside the board.
    auto& board = frame("Choose Reward board.png");
    int stack = 27;
    for (const char* o : {"combo damamge.png", "max damamge.png", "max heal.png", "max health.png",
                          "min damage.png"}) {
        EXPECT_LE(frame(o).srcW, board.srcW) << o;
        // Takes the tallest option three times, so that whichever three are shown will fit. For a
        // height of 80 the stack reaches 27 + 240 + 30 = 297, and the board must be higher than
        // that.
        stack = std::max(stack, 27 + 3 * frame(o).srcH + 2 * 15);
    }
    EXPECT_LT(stack, board.srcH);
    EXPECT_LE(board.srcH, kScreenH);
    // Revive board: give up from 60, revive 25 above it.
    auto& rboard = frame("game over board.png");
    EXPECT_LT(60 + frame("game over button.png").srcH + 25 + frame("revive button.png").srcH,
              rboard.srcH);
    EXPECT_LE(frame("revive button.png").srcW, rboard.srcW);
    // Result: menu and retry 110 apart around the centre line.
    EXPECT_LE(2 * 55 + frame("menu button.png").srcW + frame("retry.png").srcW, kScreenW);
}

TEST_F(AssetPack, FontsArePresentWithTheirLicences) {
    for (const auto& f : manifest_["fonts"]) {
        std::string path = kRes + "/" + f.get<std::string>();
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        // Zeroed first, so an empty file, which read() leaves untouched, fails the comparison
        // below.
        unsigned char magic[4] = {};
        in.read(reinterpret_cast<char*>(magic), 4);
        EXPECT_EQ(magic[0] == 0 && magic[1] == 1 && magic[2] == 0 && magic[3] == 0, true)
            << path << " is not TrueType";
        // The licence is found by the font's bare name: fonts/wendy.ttf needs
        // fonts/LICENSE-wendy.txt.
        std::string stem = fs::path(path).stem().string();
        EXPECT_TRUE(fs::exists(kRes + "/fonts/LICENSE-" + stem + ".txt")) << stem;
    }
}

TEST_F(AssetPack, SoundsDecodeWithoutClipping) {
    // Must come before SDL_Init, which reads the variable to pick its audio driver. The dummy
    // driver lets the test run on a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Mix_Init returns the set of decoders that are ready, which may hold more than was asked for,
    // so only the MP3 bit is compared.
    ASSERT_EQ(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, MIX_INIT_MP3) << Mix_GetError();
    // The device has to be open before anything is loaded: Mix_LoadWAV converts a sound to the
    // device's format, and the sample arithmetic below counts on 16-bit stereo at 44100.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const auto& s : manifest_["sounds"]) {
        std::string path = kRes + "/" + s.get<std::string>();
        SCOPED_TRACE(path);
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const Sint16* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        size_t n = chunk->alen / sizeof(Sint16);
        EXPECT_GT(n, 2000u);
        int peak = 0;
        // Widened to int before abs(), because the lowest sample, -32768, has no positive
        // counterpart in 16 bits. It gives a peak of 32768 and so counts as clipped.
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
        EXPECT_GT(peak, 3000) << "silent";
        EXPECT_LT(peak, 32767) << "clipped";
        // n counts the samples of both channels, hence the division by 2: 264600 samples are
        // 132300 per channel, or 3 seconds.
        double seconds = double(n) / 2 / 44100;
        if (path.find("background") != std::string::npos) {
            EXPECT_GE(seconds, 30.0);
            // Music goes through a loader of its own, so decoding the file as a chunk above
            // doesn't yet show that it opens as music.
            Mix_Music* music = Mix_LoadMUS(path.c_str());
            ASSERT_NE(music, nullptr) << Mix_GetError();
            Mix_FreeMusic(music);
        } else {
            EXPECT_LE(seconds, 3.0) << "an effect should be short";
        }
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

TEST_F(AssetPack, WholePackIsAtMostTwentyMegabytes) {
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(kRes))
        if (e.is_regular_file()) total += e.file_size();
    // The limit is 20971520 bytes, and a pack of exactly that size passes. The manifest and the
    // font licences count along with the pictures and sounds.
    EXPECT_LE(total, 20u * 1024 * 1024);
}
