// The layer rule of CONTRIBUTING.md, held over every include of the tree; and the check itself,
// shown failing on includes planted in a tree of its own, one for each row that matters.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "LayerCheck.h"
#include "LayerTable.h"
#include "ScratchDir.h"

namespace {

const std::filesystem::path kRoot = VARNOK_SOURCE_ROOT;

std::string listed(const std::vector<LayerCheck::Violation>& found) {
    std::string text;
    for (const auto& violation : found) text += violation.describe() + "\n";
    return text;
}

TEST(Layers, EveryIncludeOfTheTreeKeepsTheTable) {
    const auto table = LayerTable::fromMarkdown(kRoot / "CONTRIBUTING.md");
    LayerCheck check(kRoot, table);
    const auto found = check.run();
    EXPECT_TRUE(found.empty()) << listed(found);
    // Several hundred today: far fewer means the check stopped reading the tree.
    EXPECT_GT(check.includesChecked(), 500);
}

struct Planted {
    const char* name;
    const char* file;  // under the planted tree's root
    const char* include;
    const char* rule;  // the start of the row it must name
};

// Named in a failure's report by its row, not as bytes.
void PrintTo(const Planted& planted, std::ostream* out) { *out << planted.name; }

class PlantedInclude : public ::testing::TestWithParam<Planted> {};

// A source with the include on its third line, in a tree with the real layer table.
void plant(const std::filesystem::path& root, const Planted& planted) {
    std::filesystem::create_directories(root / std::filesystem::path(planted.file).parent_path());
    std::filesystem::copy_file(kRoot / "CONTRIBUTING.md", root / "CONTRIBUTING.md");
    std::ofstream(root / planted.file)
        << "// planted\n#include <vector>\n#include \"" << planted.include
        << "\"\n#include \"engine/scene/Node.h\"\n";
}

TEST_P(PlantedInclude, FailsNamingTheFileTheLineAndTheRule) {
    const ScratchDir scratch("layers");
    plant(scratch.path(), GetParam());
    const auto table = LayerTable::fromMarkdown(scratch / "CONTRIBUTING.md");
    const auto found = LayerCheck(scratch.path(), table).run();
    ASSERT_EQ(found.size(), 1u) << listed(found);
    EXPECT_EQ(found[0].file.generic_string(), GetParam().file);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].include, GetParam().include);
    EXPECT_EQ(found[0].rule.rfind(GetParam().rule, 0), 0u) << found[0].rule;
    EXPECT_NE(found[0].describe().find(std::string(GetParam().file) + ":3: #include"),
              std::string::npos)
        << found[0].describe();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlantedInclude,
    ::testing::Values(
        Planted{"GameIncludesApp", "src/game/Planted.cpp", "app/GameSession.h", "`game` may"},
        Planted{"GameIncludesDesktop", "src/game/Planted.h", "desktop/standins/LocalLeaderboard.h",
                "`game` may"},
        Planted{"GameIncludesPhone", "src/game/Planted.cpp", "phone/AndroidLog.h", "`game` may"},
        Planted{"GameIncludesEnginePrivate", "src/game/Planted.cpp",
                "engine/src/cache/PlistParser.h", "`game` may"},
        Planted{"GameReachesUpByRelativePath", "src/game/Planted.cpp", "../app/GameSession.h",
                "`game` may"},
        Planted{"DesktopIncludesEnginePrivate", "src/desktop/standins/Planted.cpp",
                "engine/src/cache/PlistParser.h", "`desktop` may"},
        Planted{"MonkeyIncludesEnginePrivate", "src/monkey/Planted.cpp",
                "engine/src/cache/PlistParser.h", "`monkey` may"},
        Planted{"AppIncludesAutomation", "src/app/Planted.cpp", "automation/ScriptRunner.h",
                "`app` may"},
        Planted{"PhoneIncludesControls", "src/phone/Planted.cpp", "controls/KeyControls.h",
                "`phone` may"},
        Planted{"EngineIncludesGame", "engine/src/scene/Planted.cpp", "game/Fighter.h",
                "`engine/src` may"},
        Planted{"PublicEngineHeaderIncludesPrivate", "engine/include/engine/Planted.h",
                "engine/src/cache/PlistParser.h", "`engine` may"},
        Planted{"FolderWithoutARow", "src/tools/Planted.cpp", "game/Fighter.h",
                "`tools` has no row"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerTable, AMissingTableIsAnErrorNamingTheFile) {
    const ScratchDir scratch("layers");
    std::ofstream(scratch / "CONTRIBUTING.md") << "# Contributing\n\n## Namespaces\n\n| a | b |\n";
    try {
        LayerTable::fromMarkdown(scratch / "CONTRIBUTING.md");
        FAIL() << "a document without a layer table was read as one";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("CONTRIBUTING.md: no layer table"), std::string::npos)
            << e.what();
    }
}

}  // namespace
