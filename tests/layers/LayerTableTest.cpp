// The layer table holds for the whole tree, and the check that proves it catches what it must.

#include "LayerTable.h"

#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build passes the source directory in as a macro, so the tests read the real tree whatever
// directory they are run from.
const std::string kRoot = QUILL_SOURCE_DIR;

LayerTable projectTable()
{
    return LayerTable::parse(readTextFile(kRoot + "/cmake/Layers.cmake"));
}

std::string describe(const std::vector<LayerFault>& faults)
{
    std::string out;
    for (const LayerFault& fault : faults) {
        out += fault.file + ":" + std::to_string(fault.line) + ": " + fault.include + ": " + fault.reason + "\n";
    }
    return out;
}

TEST(LayerTableTest, EveryIncludeOfTheCoreRunsDownTheTable)
{
    const LayerTable table = projectTable();
    // The check asks about paths relative to the repository root, so the root is put back in front
    // before the disk is asked.
    const auto exists = [](const std::string& path) { return fs::is_regular_file(kRoot + "/" + path); };
    std::vector<LayerFault> faults;
    std::size_t files = 0;
    for (const char* top : {"src", "platform"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot + "/" + top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            // generic_string gives forward slashes on every platform. The table compares against
            // "src/" and "platform/" and would find no folder for a path with other separators.
            const std::string path = fs::relative(entry.path(), kRoot).generic_string();
            const std::vector<LayerFault> found = table.check(path, readTextFile(entry.path().string()), exists);
            // Faults are gathered over the whole walk, so one failing run lists them all.
            faults.insert(faults.end(), found.begin(), found.end());
            ++files;
        }
    }
    // A walk that found no files would also find no faults, so the count keeps the next
    // expectation from passing on nothing.
    EXPECT_GT(files, 100u);
    EXPECT_TRUE(faults.empty()) << describe(faults);
}

TEST(LayerTableTest, TheTableReachesWhatItsRowsSay)
{
    const LayerTable table = projectTable();
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Many pairs pin the direction as well as the reach: "app" may include "screens", but
    // "screens" may not include "app".
    const Case cases[] = {
        {"bridge/natives", "app", true},     {"app", "screens", true},          {"screens", "gameboard", true},
        {"screens", "drawing", true},        {"screens", "app", false},         {"gameboard", "screens", false},
        {"gameboard", "ui", true},           {"records", "drawing", true},      {"records", "model", true},
        {"records", "bridge", true},         {"records", "gameboard", false},   {"records", "words", false},
        {"records", "app", false},           {"model", "drawing", false},       {"ui", "model", false},
        {"bridge", "bridge/natives", false}, {"bridge", "framework", true},     {"framework", "bridge", false},
        {"framework", "platform/engine", true}, {"platform/engine", "platform/android", true},
        {"platform/engine", "framework", false}, {"framework", "platform/gl", false},
        {"platform/android", "platform/engine", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.mayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    }
}

TEST(LayerTableTest, ARowThatLinksUpOrToNoRowIsRefused)
{
    // Rows are resolved from the bottom up. "b" comes first and links "a", which has no set yet,
    // so parse throws; in the next line "missing" is never a row at all.
    EXPECT_THROW(LayerTable::parse("set(QUILL_LAYERS\n  \"a: b\"\n  \"b: a\")"), std::runtime_error);
    EXPECT_THROW(LayerTable::parse("set(QUILL_LAYERS\n  \"a: missing\")"), std::runtime_error);
    EXPECT_THROW(LayerTable::parse("nothing here"), std::runtime_error);
}

TEST(LayerTableTest, TheCheckNamesTheFileAndLineOfEachFault)
{
    // A small table of its own keeps these cases independent of the project's real rows. The links
    // form one chain from "bridge/natives" down to "bridge", with "platform/gl" standing apart,
    // and the rows need no line breaks between them.
    const LayerTable table = LayerTable::parse(
        "set(QUILL_LAYERS \"bridge/natives: app\" \"app: records\" \"records: bridge\" \"bridge:\" \"platform/gl:\")");
    // Stands in for the disk. "Local.h" seen from src/records/A.cpp becomes "src/records/Local.h",
    // which is in the set, so it belongs to "records". "Missing.h" is not in the set, is then read
    // as an include that starts with a folder name, and matches none.
    const std::set<std::string> files{"src/records/Local.h", "src/app/Shell.h", "src/records/deep/Inner.h"};
    const auto exists = [&](const std::string& path) { return files.count(path) != 0; };
    struct Case {
        const char* file;
        const char* text;
        int line;  // 0: no fault
        const char* reason;
    };
    const Case cases[] = {
        {"src/records/A.cpp", "#include \"records/A.h\"\n#include \"bridge/B.h\"\n", 0, ""},
        {"src/records/A.cpp", "// up\n#include \"app/Shell.h\"\n", 2, "records may not include app"},
        {"src/records/A.cpp", "  #  include <app/Shell.h>\n", 1, "records may not include app"},
        {"src/records/A.cpp", "#include \"../app/Shell.h\"\n", 1, "records may not include app"},
        {"src/records/A.cpp", "#include \"Local.h\"\n#include \"deep/Inner.h\"\n", 0, ""},
        {"src/records/A.cpp", "#include \"../../outside.h\"\n", 1, "names no folder of the layer table"},
        {"src/records/A.cpp", "#include \"Missing.h\"\n", 1, "names no folder of the layer table"},
        {"src/bridge/A.cpp", "#include \"bridge/natives/N.h\"\n", 1, "bridge may not include bridge/natives"},
        {"src/bridge/natives/N.cpp", "#include \"app/Shell.h\"\n#include \"bridge/B.h\"\n", 0, ""},
        {"src/app/A.cpp", "#include <EGL/egl.h>\n", 1, "only platform/gl includes EGL"},
        {"platform/gl/C.cpp", "#include <EGL/egl.h>\n#include <vector>\n", 0, ""},
        {"src/records/A.cpp", "/* an old\n#include \"app/Shell.h\"\n*/\n", 0, ""},
        {"src/math/V.h", "#include <cmath>\n", 0, "its folder is not a row of the layer table (cmake/Layers.cmake)"},
    };
    for (const Case& c : cases) {
        const std::vector<LayerFault> faults = table.check(c.file, c.text, exists);
        if (c.line == 0 && c.reason[0] == '\0') {
            EXPECT_TRUE(faults.empty()) << c.file << " " << c.text << describe(faults);
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below index faults[0], which must not be
        // touched when the list is empty.
        ASSERT_EQ(faults.size(), 1u) << c.file << " " << c.text << describe(faults);
        EXPECT_EQ(faults[0].file, c.file);
        EXPECT_EQ(faults[0].line, c.line) << c.text;
        EXPECT_EQ(faults[0].reason, c.reason) << c.text;
    }
}

} // namespace
