// The wizard's file buttons: the bot's master table maps exported without their images into the folder
// above them, with failures listed at the end, and card images cut down to an entered height.
#include "editing/c_app_bruskavel.h"

#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"
#include "tests/support/special_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the injected bits-per-pixel source reports; the export header must show 24, while masters
// are written with 32.
constexpr int kScreenBits = 24;

// A fresh folder of its own, removed with everything in it.
struct TemporaryFolder {
    // Left empty when mkdtemp fails; SetUp asserts it is not empty.
    fs::path path;
    TemporaryFolder() {
        // mkdtemp replaces the trailing XXXXXX in place, hence the writable copy.
        std::string pattern = (fs::temp_directory_path() / "pelmarite-masters-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TemporaryFolder() {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the \r\n line ends; a file that cannot be opened reads as empty.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The temporary stream is closed, and so flushed, at the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted bytewise, so upper-case names come first: SITE.zv, master, site.zv.
    std::sort(names.begin(), names.end());
    return names;
}

// The writer's clock line ("// 2010-05-16 22:12:14") differs between two writings.
std::string WithoutClock(const std::string& text) {
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // The clock line is 22 characters plus the '\r' that getline leaves from \r\n, hence 23;
        // index 7 is the date's first dash and 16 the time's first colon.
        const bool clock = line.size() == 23 && line.starts_with("// ") && line[7] == '-' && line[16] == ':';
        // Kept lines keep their '\r' and gain \n, so both sides of a comparison are rebuilt the
        // same way.
        if (!clock) kept += line + "\n";
    }
    return kept;
}

// The text of a table map filled by `fill`, as a master file holds it.
std::string MasterText(const std::function<void(TableMap&)>& fill) {
    const TableMapPtr map = NewTableMap();
    fill(*map);
    std::string text;
    // Written at 32 bits per pixel, unlike the export's 24.
    map->WriteText(text, 32);
    return text;
}

// What the export of that master must hold: the same table map written without its images.
std::string ExportOf(std::string master) {
    const TableMapPtr map = NewTableMap();
    // LoadText is handed a zero-terminated buffer whose size counts the terminator.
    master.push_back('\0');
    map->LoadText(master.data(), static_cast<std::int32_t>(master.size()));
    // Mirrors the export: the same map written without its images at the screen's bit depth.
    map->SetOmitImages(1);
    std::string text;
    map->WriteText(text, kScreenBits);
    return WithoutClock(text);
}

void FillSite(TableMap& map, const char* region) {
    // One record in each kind of table (region, symbol, image, hash and point in group 2, glyph in
    // group 1), so the export shows what it keeps and what it drops.
    map.regions.Add(MakeRegion(region, 1, 2, 30, 40, "H2"));
    map.symbols.Add(MakeSymbol("site", region));
    // Each pixel's value depends on its place, so any mix-up of pixels shows.
    map.images.Add(*MakeImage("As", 2, 3, [](int x, int y) { return 0x00ABCDEFu + x + 4 * y; }));
    map.hashes[2].Add({"As", 0x1234u});
    map.points[2].Add({1, 2});
    GlyphRecord glyph{};
    glyph.character = '7';
    glyph.columns[0] = 0x1Fu;
    map.fonts[1].Add(glyph);
}

// Four full font groups of glyphs 30 columns wide: over 1 MiB of text without any image.
void FillFonts(TableMap& map) {
    for (int group = 0; group < kGroups; ++group)
        for (std::uint32_t n = 0; n < kFontSlots - 1; ++n) {
            GlyphRecord glyph{};
            glyph.character = static_cast<std::uint8_t>('a' + group);
            for (int c = 0; c < kGlyphColumns - 1; ++c)
                glyph.columns[c] = 0x80000001u | n << 8;
            ASSERT_NE(map.fonts[group].Add(glyph), 0);
        }
}

class WizardExportTest : public ::testing::Test {
public:
    void SetUp() override {
        // Stops at once if the temporary folder could not be made.
        ASSERT_FALSE(temporary.path.empty());
        ASSERT_TRUE(fs::create_directories(masters));
        // The install folder and bit depth come from these sources rather than the system.
        wizard.SetInstallFolderSource([this] { return install.string(); });
        wizard.SetBitsPerPixelSource([] { return kScreenBits; });
    }

    void AddMaster(const std::string& name, const std::string& text) { WriteFile(masters / name, text); }
    void Export(bool yes = true) {
        // Queues the answer to the warning question.
        ui.yesNoAnswers.push_back(yes);
        wizard.OnExportAllMasters();
        // The wait cursor must be balanced on every path, including refusals and failures.
        EXPECT_EQ(ui.waitCursorDepth, 0);
    }
    std::string Exported(const std::string& name) const { return WithoutClock(ReadFile(exports / name)); }

    TemporaryFolder temporary;
    fs::path install = temporary.path / "Bot Folder";
    fs::path exports = install / "scraper";
    // Masters sit in install/scraper/master and exports go one level up, into install/scraper.
    fs::path masters = exports / "master";
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    FakeUiServices ui;
    FakeEditorHost host;
    CAppBruskavel wizard{*engine, ui, host};
};

TEST_F(WizardExportTest, EachMasterBecomesItsTextWithoutImagesUnderItsShortName) {
    const std::string site = MasterText([](TableMap& map) { FillSite(map, "lower"); });
    const std::string upper = MasterText([](TableMap& map) { FillSite(map, "upper"); });
    AddMaster("site.master.zv", site);
    // Same name in upper case: the suffix is matched whatever its case and replaced by lower-case
    // .zv, giving SITE.zv beside site.zv.
    AddMaster("SITE.MASTER.ZV", upper);
    // An existing export is overwritten without a further question.
    WriteFile(exports / "site.zv", "an older export");

    Export();
    // Only the warning; a run with no failures shows no report.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "WARNING:\nYou are about to load all master files in this folder:\n" + install.string() +
                  "/scraper/master/\nAnd export them to this folder:\n" + install.string() +
                  "/scraper/\nAny existing export file will be overwritten.\nAre you sure "
                  "you want to do this?\n");
    // The master holds the image line, while its export must not.
    ASSERT_NE(site.find("\ni$As"), std::string::npos);
    EXPECT_EQ(ExportOf(site).find("\ni$"), std::string::npos);
    EXPECT_NE(ExportOf(site).find("// 24 bits per pixel\r\n"), std::string::npos);
    EXPECT_EQ(Exported("site.zv"), ExportOf(site));
    EXPECT_EQ(Exported("SITE.zv"), ExportOf(upper));
    EXPECT_EQ(Entries(exports), (std::vector<std::string>{"SITE.zv", "master", "site.zv"}));
}

TEST_F(WizardExportTest, EveryMasterStartsFromAnEmptyTableMap) {
    const std::string first = MasterText([](TableMap& map) { FillSite(map, "first"); });
    const std::string second =
        MasterText([](TableMap& map) { map.regions.Add(MakeRegion("second", 0, 0, 1, 1)); });
    AddMaster("a.master.zv", first);
    AddMaster("b.master.zv", second);

    for (int run = 0; run < 2; ++run) {
        Export();
        EXPECT_EQ(Exported("a.zv"), ExportOf(first));
        EXPECT_EQ(Exported("b.zv"), ExportOf(second));
    }
    // b's export holds nothing of a, loaded before it.
    EXPECT_EQ(Exported("b.zv").find("first"), std::string::npos);
}

TEST_F(WizardExportTest, AMasterBeyondOneMebibyteWithoutImagesIsExportedWhole) {
    const std::string master = MasterText(FillFonts);
    AddMaster("big.master.zv", master);

    Export();
    const std::string expected = ExportOf(master);
    // The expected export alone is over 1 MiB.
    EXPECT_GT(expected.size(), std::size_t{1} << 20);
    EXPECT_EQ(Exported("big.zv"), expected);
}

TEST_F(WizardExportTest, MastersThatCannotBeReadOrWrittenAreListedAfterTheRestIsExported) {
    const std::string master = MasterText([](TableMap& map) { FillSite(map, "site"); });
    for (const char* name : {"a.master.zv", "y.master.zv", "z.master.zv"})
        AddMaster(name, master);
    // A folder carrying the master suffix, to be named as a folder.
    fs::create_directory(masters / "x.master.zv");
    // A folder where y's export would go, so y cannot be written.
    fs::create_directory(exports / "y.zv");
    // Neither blocks nor reads for ever; both are named and passed over.
    ASSERT_EQ(MakeSpecialFiles(masters, "pipe.master.zv", "zero.master.zv").size(), 3u);
    // As File > Open refuses it, a file without a table-map line does not become an empty table map; an
    // empty file is an empty table map there and here.
    AddMaster("notes.master.zv", "notes about the site\nnothing more\n");
    AddMaster("empty.master.zv", "");

    Export();
    // The warning and then one report, shown after every other master was exported.
    ASSERT_EQ(ui.messages.size(), 2u);
    std::istringstream report(ui.messages[1].text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(report, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u);
    // Listed in name order: notes, pipe, x, y, zero.
    EXPECT_EQ(lines[0], "5 master files were not exported:");
    EXPECT_EQ(lines[1], "notes.master.zv: it is not a table map");
    EXPECT_EQ(lines[2], "pipe.master.zv: it is a named pipe, not a file");
    EXPECT_EQ(lines[3], "x.master.zv: it is a folder");
    // The reason comes from the system.
    EXPECT_TRUE(lines[4].starts_with("y.master.zv: Cannot save y.zv: ")) << lines[4];
    EXPECT_EQ(lines[5], "zero.master.zv: it is a device, not a file");
    EXPECT_EQ(Exported("a.zv"), ExportOf(master));
    EXPECT_EQ(Exported("z.zv"), ExportOf(master));
    // The empty master exports as an empty table map does.
    EXPECT_EQ(Exported("empty.zv"), ExportOf(""));
    // y.zv is still the folder put there; no export of x, notes, pipe or zero appears.
    EXPECT_EQ(Entries(exports), (std::vector<std::string>{"a.zv", "empty.zv", "master", "y.zv", "z.zv"}));
}

// Masters are exported side by side; each export is its own master's, the report keeps the masters' order,
// and of masters that differ only in the suffix's letter case the last one's export stays, as when they were
// exported one after another.
TEST_F(WizardExportTest, ManyMastersExportAsOneAfterAnother) {
    std::vector<std::string> texts, expected;
    // Every fifth master from i = 2 (m102, m107, m112, m117, m122) gets a companion that is no
    // table map, five in all.
    for (int i = 0; i < 24; ++i) {
        const std::string region = "site" + std::to_string(i);
        texts.push_back(MasterText([&](TableMap& map) { FillSite(map, region.c_str()); }));
        expected.push_back(ExportOf(texts.back()));
        AddMaster("m" + std::to_string(100 + i) + ".master.zv", texts.back());
        if (i % 5 == 2) AddMaster("m" + std::to_string(100 + i) + "x.master.zv", "no table map here\n");
    }
    // In bytewise order same.MASTER.zv < same.Master.zv < same.master.zv, so the last, holding
    // texts[2], gives the same.zv that stays.
    AddMaster("same.MASTER.zv", texts[0]);
    AddMaster("same.Master.zv", texts[1]);
    AddMaster("same.master.zv", texts[2]);

    std::string notExported = "5 master files were not exported:\n";
    for (int i = 2; i < 24; i += 5)
        notExported += "m" + std::to_string(100 + i) + "x.master.zv: it is not a table map\n";
    // Three runs over the same folder must give the same report and exports each time.
    for (int run = 0; run < 3; ++run) {
        Export();
        // Messages accumulate: a warning and a report per run.
        ASSERT_EQ(ui.messages.size(), 2u * (run + 1));
        EXPECT_EQ(ui.messages.back().text, notExported);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(Exported("m" + std::to_string(100 + i) + ".zv"),
                      ExportOf(texts[static_cast<std::size_t>(i)]))
                << i;
        EXPECT_EQ(Exported("same.zv"), ExportOf(texts[2]));
    }
}

TEST_F(WizardExportTest, AMasterNamedOnlyBySuffixIsExportedAsDotZv) {
    const std::string master = MasterText([](TableMap& map) { FillSite(map, "site"); });
    // The whole name is the suffix, leaving an empty stem.
    AddMaster(".master.zv", master);

    Export();
    EXPECT_EQ(ui.messages.size(), 1u); // the question only
    EXPECT_EQ(Exported(".zv"), ExportOf(master));
}

// The export is written, and the report says what its master held that the tables could not: records past
// a table's capacity, fields longer than theirs, a line cut at a control byte, an image short of its rows
// (whose pixels the export does not read), text after a zero byte.
TEST_F(WizardExportTest, MastersBeyondTheTablesCapacitiesAreListed) {
    std::string big = MasterText([](TableMap& map) { FillSite(map, "site"); });
    // FillSite's region plus 300 more makes 301, 46 past the 255 the table holds; many0 to many253
    // are the 254 kept beside it.
    for (int i = 0; i < 300; ++i)
        big += "r$many" + std::to_string(i) + " 1 2 3 4 0 0 T0\r\n";
    // A line whose name field is 40 bytes, past the 31 a name holds.
    big += "h0$" + std::string(40, 'h') + " 1f\r\n";
    // A 200000-byte symbol text, cut to 255.
    big += "s$long " + std::string(200000, 't') + "\r\n";
    // Escape and bell control bytes; the line is cut at the first of them.
    big += "s$t\x1b[31mred\x07 x\r\n";
    // A 40 by 30 image given far fewer pixels; the rest are 0.
    big += "i$short 40 30 \r\n" + std::string(17 * 8, 'c') + "\r\n";
    // Offset of the zero byte, which the report names; the symbol after it is not read.
    const std::size_t zeroAt = big.size();
    // The length constructor keeps the embedded zero and what follows it, which a plain literal
    // would end at.
    big += std::string("\0s$after zero\r\n", 15);
    AddMaster("big.master.zv", big);
    const std::string fits = MasterText([](TableMap& map) { FillSite(map, "fits"); });
    AddMaster("fits.master.zv", fits);

    Export();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(
        ui.messages[1].text,
        "1 master file was exported without what its tables could not hold:\n"
        "big.master.zv: regions: 46 past the 255 the table holds; names: 1 cut to the 31 bytes a name holds; "
        "symbol texts: 1 cut to the 255 bytes a text holds; lines: 1 cut at a control byte; images: 1 with "
        "fewer pixels than their size (the rest are 0); the text after the zero byte at offset " +
            std::to_string(zeroAt) + "\n");
    // Reloading the same text shortens it the same way, so the export equals ExportOf.
    EXPECT_EQ(Exported("big.zv"), ExportOf(big));
    EXPECT_NE(Exported("big.zv").find("r$many253"), std::string::npos);
    EXPECT_EQ(Exported("fits.zv"), ExportOf(fits));
}

// Every heading of the report agrees with the number of masters under it.
TEST_F(WizardExportTest, TheReportAgreesInNumber) {
    const struct {
        int notTableMaps;
        int shortened;
        std::vector<std::string> headings;
    } cases[] = {
        {1, 0, {"1 master file was not exported:"}},
        {2, 0, {"2 master files were not exported:"}},
        {0, 1, {"1 master file was exported without what its tables could not hold:"}},
        {0, 2, {"2 master files were exported without what their tables could not hold:"}},
        {1,
         2,
         {"1 master file was not exported:",
          "2 master files were exported without what their tables could not "
          "hold:"}},
    };
    // An empty map's text plus one z$ line whose 40-byte field cannot be held whole, so the master
    // is exported but listed.
    const std::string shortened = MasterText([](TableMap&) {}) + "z$" + std::string(40, 'z') + " 1 2\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.notTableMaps) + " " + std::to_string(c.shortened));
        // Each case rebuilds the masters folder; fits.master.zv always exports whole and is never
        // counted.
        fs::remove_all(masters);
        fs::create_directories(masters);
        AddMaster("fits.master.zv", MasterText([](TableMap& map) { FillSite(map, "fits"); }));
        for (int i = 0; i < c.notTableMaps; ++i)
            AddMaster("notes" + std::to_string(i) + ".master.zv", "notes\n");
        for (int i = 0; i < c.shortened; ++i)
            AddMaster("long" + std::to_string(i) + ".master.zv", shortened);
        ui.messages.clear();

        Export();
        ASSERT_EQ(ui.messages.size(), 2u);
        std::vector<std::string> headings;
        std::istringstream report(ui.messages[1].text);
        // Only heading lines end with a colon; per-master lines give their reason after it.
        for (std::string line; std::getline(report, line);)
            if (line.ends_with(":")) headings.push_back(line);
        EXPECT_EQ(headings, c.headings);
    }
}

// Without Yes nothing is written; without a folder or a master nothing is asked, and the message says why.
TEST_F(WizardExportTest, NothingIsWrittenWithoutYesAFolderOrAMaster) {
    struct Case {
        const char* label;
        std::function<void(WizardExportTest&)> setUp;
        std::function<std::string(const WizardExportTest&)> message; // none: the question only
    };
    const Case cases[] = {
        {"answered No", [](WizardExportTest&) {}, nullptr},
        {"no install folder set",
         [](WizardExportTest& t) { t.wizard.SetInstallFolderSource([] { return std::string(); }); },
         [](const WizardExportTest&) {
             // An empty string from the install folder source means no folder is set.
             return std::string("Cannot export the master files: the bot's install folder is not set.");
         }},
        {"no install folder", [](WizardExportTest& t) { fs::remove_all(t.install); },
         [](const WizardExportTest& t) {
             return "Cannot export the master files: the install folder " + t.install.string() +
                    " does not exist.";
         }},
        {"a file for the install folder",
         [](WizardExportTest& t) {
             fs::remove_all(t.install);
             WriteFile(t.install, "");
         },
         [](const WizardExportTest& t) {
             return "Cannot export the master files: the install folder " + t.install.string() +
                    " is not a folder.";
         }},
        {"no masters folder", [](WizardExportTest& t) { fs::remove_all(t.masters); },
         [](const WizardExportTest& t) {
             // The masters folder is named with a trailing slash.
             return "Cannot export the master files: the folder " + t.masters.string() + "/ does not exist.";
         }},
        {"no master in it",
         [](WizardExportTest& t) {
             fs::remove(t.masters / "site.master.zv");
             // None of these ends in .master.zv, so none counts as a master.
             for (const char* name : {"site.zv", "master.zv", "site.master.zv.bak"})
                 WriteFile(t.masters / name, "");
         },
         [](const WizardExportTest& t) {
             return "There is no master file (*.master.zv) in " + t.masters.string() + "/.";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a fresh install with one master and the normal folder source.
        fs::create_directories(masters);
        wizard.SetInstallFolderSource([this] { return install.string(); });
        AddMaster("site.master.zv", MasterText([](TableMap& map) { FillSite(map, "site"); }));
        ui.messages.clear();
        c.setUp(*this);
        const auto entries = [this] {
            return fs::is_directory(exports) ? Entries(exports) : std::vector<std::string>{};
        };
        // Snapshot of the exports folder, or nothing when it is gone.
        const std::vector<std::string> before = entries();

        Export(false);
        ASSERT_EQ(ui.messages.size(), 1u);
        if (c.message) {
            EXPECT_EQ(ui.messages[0].text, c.message(*this));
            // The queued No was never read: the command stopped before asking.
            EXPECT_EQ(ui.yesNoAnswers.size(), 1u); // not asked
        } else {
            EXPECT_TRUE(ui.messages[0].text.starts_with("WARNING:\n"));
        }
        EXPECT_EQ(entries(), before);
        ui.yesNoAnswers.clear();
        // Removed so the next case builds it again.
        fs::remove_all(install);
    }
}

// Cards 32 rows high, a card 20 rows high, a chip and another image; pixel (x, y) tells its place.
TEST(WizardShorterCards, CutsTallerCardImagesToTheEnteredHeight) {
    struct Image {
        const char* name;
        int height;
    };
    // All 4 wide; 2c, As and Kd are cards, $1 and board are not. Kd is already shorter than 24.
    const Image images[] = {{"2c", 32}, {"As", 32}, {"Kd", 20}, {"$1", 32}, {"board", 32}};
    struct Case {
        std::optional<std::string> answer;
        std::vector<int> heights;
        std::vector<std::string> messages;
    };
    // 24 cuts the two 32-row cards only; 0, a non-number and a cancel change nothing and say
    // nothing; 99999999999 is held at the int32 maximum, cuts nothing and still reports 0.
    const Case cases[] = {
        {"24", {24, 24, 20, 32, 32}, {"2 card images modified to height 24\n"}},
        {"0", {32, 32, 20, 32, 32}, {}},
        {"x", {32, 32, 20, 32, 32}, {}},
        {std::nullopt, {32, 32, 20, 32, 32}, {}},
        {"99999999999", {32, 32, 20, 32, 32}, {"0 card images modified to height 2147483647\n"}},
    };
    // Value 0x10000 + 256y + x, different for every pixel of a 4-wide image of up to 256 rows.
    const auto pixel = [](int x, int y) { return static_cast<std::uint32_t>(0x00010000 + 256 * y + x); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("Cancel"));
        auto engine = std::make_unique<pelmariter>();
        FakeUiServices ui;
        FakeEditorHost host;
        CAppBruskavel wizard(*engine, ui, host);
        ImageTable& table = engine->tableMap.images;
        for (const Image& image : images)
            table.Add(*MakeImage(image.name, 4, image.height, pixel));
        // One answer for the single height prompt.
        ui.valueAnswers.push_back(c.answer);

        wizard.OnShorterCardImages();
        ASSERT_EQ(ui.valuePrompts.size(), 1u);
        EXPECT_EQ(ui.valuePrompts[0].caption, "Shorter Card Images");
        EXPECT_EQ(ui.valuePrompts[0].prompt, "Enter New Height");
        EXPECT_EQ(ui.valuePrompts[0].initialValue, "0");
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        for (std::size_t i = 0; i < std::size(images); ++i) {
            const ImageRecord& image = table.Slot(table.Find(images[i].name));
            EXPECT_EQ(image.height, c.heights[i]) << images[i].name;
            EXPECT_EQ(image.width, 4);
            // Rows are stored from the top down, so the top rows are what remains.
            bool kept = true;
            for (int k = 0; k < image.width * image.height; ++k)
                kept = kept && image.pixels[k] == pixel(k % 4, k / 4);
            EXPECT_TRUE(kept) << images[i].name;
        }
        // The image and point editors follow a cut; nothing else changed.
        const bool cut = c.heights[0] != 32;
        EXPECT_EQ(host.calls, cut ? std::vector<std::string>{"tables images"} : std::vector<std::string>{});
    }
}

} // namespace
