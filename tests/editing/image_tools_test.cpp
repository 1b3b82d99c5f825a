/*
 * Exercises ImageTools in three areas: importing a folder of bitmaps as images cut to one
 * rectangle, saving the grabber's captured frame as a 32-bit bitmap file, and counting pixels that
 * have an alpha byte. The fixture makes a real temporary folder. The fake decoder maps each file
 * name in it to a bitmap or to a refusal text. The tests can therefore check which files are read,
 * which images land in the engine's image table, and the single summary message shown.
 * Free-standing tests cover the image name a file gets and how CutImage refuses rectangles.
 */
#include "editing/image_tools.h"

#include "engine/pelmariter.h"
#include "tests/support/fake_bitmap_decoder.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/image_builders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder of its own, removed with everything in it.
struct TemporaryFolder {
    // Stays empty if mkdtemp fails; SetUp then stops the test before anything touches the folder.
    fs::path path;
    TemporaryFolder() {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer, and the
        // string's data serves as one.
        std::string pattern = (fs::temp_directory_path() / "pelmarite-images-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TemporaryFolder() {
        // The error_code overload keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // Writes one byte so the name appears in the folder listing. What the import makes of the file
    // depends only on the decoder's entries for that name.
    void Touch(const std::string& name) const { std::ofstream(path / name) << "x"; }
    // Names come in directory-iteration order, which is unspecified. Callers sort them or compare
    // a one-entry list.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

// Each file's pixels tell the file and the position; the alpha byte is set so that dropping it shows.
std::uint32_t Pixel(int file, int x, int y) {
    // File goes to bits 16 and up, y to bits 8 to 15 and x to bits 0 to 7. For example, Pixel(1,
    // 3, 4) is 0xA5010403. Coordinates stay distinct up to 255, which covers every bitmap used
    // here.
    return 0xA5000000u | static_cast<std::uint32_t>(file << 16 | y << 8 | x);
}

class ImageToolsTest : public ::testing::Test {
protected:
    // Every fixture test needs the folder, so a failed mkdtemp ends the test at once.
    void SetUp() override { ASSERT_FALSE(folder.path.empty()); }

    // A file in the folder that the decoder reads as width x height pixels of Pixel(file, x, y).
    void AddBitmap(const std::string& name, int file, std::int32_t width, std::int32_t height) {
        // Both the file and the decoder entry are needed: the import lists the folder, and it asks
        // the decoder by file name.
        folder.Touch(name);
        decoder.bitmaps[name] = MakeBitmap(width, height, [file](int x, int y) { return Pixel(file, x, y); });
    }

    // Queues one region answer and one folder answer, then returns the number of images the import
    // added.
    int Import(const std::string& answer) {
        ui.valueAnswers = {answer};
        ui.folderAnswers = {folder.path.string()};
        return tools.OnImagesImport();
    }

    // Kept in slot order, unsorted, so the expected lists show images already present ahead of the
    // imported ones.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 1; i < kImageSlots; ++i)
            if (images.IsUsed(i)) names.push_back(images.Slot(i).name);
        return names;
    }

    // Whether the image holds exactly the width x height cut at (left, top) of file's pixels, alpha 0.
    ::testing::AssertionResult HoldsCut(const char* name, int file, int left, int top, int width,
                                        int height) const {
        // Builds a failure message naming the image and the first mismatch. The alpha byte is
        // masked off the expected pixel because an imported image keeps only the low 24 bits.
        const ImageRecord& image = images.Slot(images.Find(name));
        if (image.width != width || image.height != height)
            return ::testing::AssertionFailure() << name << " is " << image.width << " x " << image.height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (image.pixels[y * width + x] != (Pixel(file, left + x, top + y) & 0x00FFFFFFu))
                    return ::testing::AssertionFailure() << name << " differs at " << x << ", " << y;
        return ::testing::AssertionSuccess();
    }

    TemporaryFolder folder;
    // The engine is on the heap. images refers into its table map, and tools is built from the
    // grabber, images, the fakes and the decoder, so tools must stay declared after all of them.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    ImageTable& images = engine->tableMap.images;
    FakeUiServices ui;
    FakeEditorHost host;
    FakeBitmapDecoder decoder;
    // The region editor's rectangle: 35 - 5 gives a width of 30 and 46 - 6 gives a height of 40,
    // which the import prompt offers as "0 0 30 40".
    Rect editorRect{5, 6, 35, 46};
    // The lambda reads editorRect through this each time it is called, so the current rectangle is
    // the one offered.
    ImageTools tools{engine->grabber, images, ui, host, decoder, [this] { return editorRect; }};
};

TEST(ImportedImageName, IsTheFileNameBeforeTheLastDotWithoutBlanks) {
    // Blanks and control bytes become '_', a UTF-8 é becomes its single Latin-1 byte, the last dot
    // alone is cut off, and the name is cut to 31 bytes.
    const struct {
        const char* file;
        std::string name;
    } cases[] = {
        {"a.bmp", "a"},
        {"C.BMP", "C"},
        {"x.y.bmp", "x.y"},
        {"two words.bmp", "two_words"},
        {"tab\there\rand\nthere.bmp", "tab_here_and_there"},
        {"ctl\x01\x1f.bmp", "ctl__"},   // any control byte would end the image's line in a saved file
        {"caf\xc3\xa9.bmp", "caf\xe9"}, // table-map names are Latin-1 bytes
        {"abcdefghijklmnopqrstuvwxyz0123456789.bmp", "abcdefghijklmnopqrstuvwxyz01234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportedImageName(fs::path("/some/folder") / c.file), c.name) << c.file;
}

TEST(CutImage, TakesTheRectangleOnlyWhenTheBitmapHoldsIt) {
    // A 4 x 3 bitmap. The rectangles are left, top, right and bottom, and a refusal quotes left,
    // top, width and height: {0, 1, 4, 4} is quoted as "0 1 4 3".
    const DecodedBitmap bitmap = MakeBitmap(4, 3, [](int x, int y) { return Pixel(1, x, y); });
    const std::string tooSmall = "it is 4 x 3 pixels, too small for the rectangle ";
    const struct {
        ImportRect rect;
        std::string refusal;
    } cases[] = {
        {{1, 1, 3, 3}, ""},
        {{0, 0, 4, 3}, ""},
        {{0, 0, 5, 3}, tooSmall + "0 0 5 3"},
        {{0, 1, 4, 4}, tooSmall + "0 1 4 3"},
        {{-1, 0, 2, 2}, tooSmall + "-1 0 3 2"},
        {{2, 0, 1, 2}, "the rectangle holds no pixels"},
        {{0, 0, 0, 0}, "the rectangle holds no pixels"},
        {{1, 1, 3, 1}, "the rectangle holds no pixels"},
    };
    auto image = std::make_unique<ImageRecord>();
    for (const auto& c : cases) {
        // -7 marks the record, so a refused cut can be seen to leave it untouched.
        image->width = -7;
        const ImportRect& r = c.rect;
        ASSERT_EQ(CutImage(bitmap, r, "cut", *image), c.refusal) << r.left << " " << r.top << " " << r.right;
        if (!c.refusal.empty()) {
            EXPECT_EQ(image->width, -7); // untouched
            continue;
        }
        EXPECT_STREQ(image->name, "cut");
        ASSERT_EQ(image->width, r.right - r.left);
        ASSERT_EQ(image->height, r.bottom - r.top);
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x)
                EXPECT_EQ(image->pixels[y * image->width + x],
                          Pixel(1, static_cast<int>(r.left) + x, static_cast<int>(r.top) + y) & 0x00FFFFFFu);
    }

    // More pixels than an image holds, however far apart the corners are, and a bitmap short of its size.
    const DecodedBitmap big = MakeBitmap(200, 100, [](int, int) { return 0u; });
    // 129 x 64 is 8256 pixels, which is over the 8192 (128 x 64) an image holds, even though the
    // bitmap is large enough.
    EXPECT_EQ(CutImage(big, {0, 0, 129, 64}, "big", *image),
              "the rectangle holds more pixels than an image (8192)");
    // Corners at INT64_MAX must still be refused by the size rule, with no wrap-around in the
    // width or height.
    EXPECT_EQ(CutImage(big, {0, 0, INT64_MAX, INT64_MAX}, "big", *image),
              "the rectangle holds more pixels than an image (8192)");
    // One pixel fewer than 4 x 3 is refused even for a 1 x 1 cut whose pixel is present. The
    // buffer is checked against the bitmap's stated size before anything is cut.
    DecodedBitmap shortOfPixels = bitmap;
    shortOfPixels.pixels.pop_back();
    EXPECT_EQ(CutImage(shortOfPixels, {0, 0, 1, 1}, "short", *image), "its pixels could not all be read");
    EXPECT_EQ(image->width, -7);
}

// Every bitmap of the folder that holds the rectangle becomes an image; every other file the import reads
// is named in one message with the reason, in the folder's order.
TEST_F(ImageToolsTest, ImportsEveryBitmapThatHoldsTheRectangleAndNamesTheRest) {
    // The rectangle "3 4 20 20" reaches x = 22 and y = 23, so a bitmap must be at least 23 x 24.
    // That is why narrow.bmp fails and x.y.bmp just fits.
    AddBitmap("a.bmp", 1, 50, 50);
    AddBitmap("b.bmp", 2, 10, 10);      // smaller than the rectangle
    AddBitmap("narrow.bmp", 3, 22, 24); // one column short
    AddBitmap("x.y.bmp", 4, 23, 24);    // exactly the rectangle's reach
    AddBitmap("two words.bmp", 5, 30, 30);
    AddBitmap("C.BMP", 6, 40, 40);
    // Neither ".bmp" nor "held.bmp" reaches the decoder: one gives no image name and the other's
    // name is taken. notes.txt and the folder named folder.bmp are not listed at all.
    AddBitmap(".bmp", 7, 40, 40); // no name before the extension
    folder.Touch("broken.bmp");   // cannot be decoded
    AddBitmap("notes.txt", 8, 50, 50);
    fs::create_directory(folder.path / "folder.bmp");
    images.Add(*MakeImage("held", 1, 1, [](int, int) { return 0u; }));
    AddBitmap("held.bmp", 9, 50, 50);

    // Four images are added: a, C, two_words and x.y.
    EXPECT_EQ(Import("3 4 20 20"), 4);

    // Listed by name, upper case first; only the bitmap files whose names are free are read.
    EXPECT_EQ(decoder.decoded, (std::vector<std::string>{"C.BMP", "a.bmp", "b.bmp", "broken.bmp",
                                                         "narrow.bmp", "two words.bmp", "x.y.bmp"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"held", "C", "a", "two_words", "x.y"}));
    EXPECT_TRUE(HoldsCut("a", 1, 3, 4, 20, 20));
    EXPECT_TRUE(HoldsCut("x.y", 4, 3, 4, 20, 20));
    EXPECT_TRUE(HoldsCut("two_words", 5, 3, 4, 20, 20));
    EXPECT_TRUE(HoldsCut("C", 6, 3, 4, 20, 20));
    // One message holds two lists: renamed imports first, then refusals in name order, each with
    // its reason.
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "1 file was imported under another name:\n"
                  "two words.bmp: the image two_words\n"
                  "5 files were not imported:\n"
                  ".bmp: its name gives no image name\n"
                  "b.bmp: it is 10 x 10 pixels, too small for the rectangle 3 4 20 20\n"
                  "broken.bmp: it is not a bitmap file\n"
                  "held.bmp: the table map holds an image named held already\n"
                  "narrow.bmp: it is 22 x 24 pixels, too small for the rectangle 3 4 20 20\n"});
    // The host hears of the image table once, after the import, not once per file.
    EXPECT_EQ(host.calls, std::vector<std::string>{"tables images"});

    // The names are in use now: a second import adds nothing, changes nothing and says why.
    ui.messages.clear();
    // a.bmp now decodes to other pixels. The existing image "a" must still hold file 1's cut,
    // because an import never replaces an image of the same name.
    decoder.bitmaps["a.bmp"] = MakeBitmap(50, 50, [](int x, int y) { return Pixel(9, x, y); });
    EXPECT_EQ(Import("3 4 20 20"), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"held", "C", "a", "two_words", "x.y"}));
    // A run that adds nothing sends the host no further notification.
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_TRUE(HoldsCut("a", 1, 3, 4, 20, 20));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("a.bmp: the table map holds an image named a already\n"),
              std::string::npos);
}

// A file whose name an image cannot carry as it is is imported under the name it got, and the message
// says which; names carried as they are go unmentioned.
TEST_F(ImageToolsTest, AFileImportedUnderAnotherNameIsListedWithTheImagesName) {
    AddBitmap("with blank.bmp", 1, 10, 10);
    AddBitmap("caf\xc3\xa9.bmp", 2, 10, 10);      // é is a Latin-1 character: kept
    AddBitmap("euro\xe2\x82\xac.bmp", 3, 10, 10); // € is not
    AddBitmap("abcdefghijklmnopqrstuvwxyz0123456789.bmp", 4, 10, 10);
    AddBitmap("plain.bmp", 5, 10, 10);

    // All five files are imported. "plain" and "caf" with a Latin-1 é keep their file names, so
    // they go unmentioned. The € has no Latin-1 byte and turns into '?'.
    EXPECT_EQ(Import("0 0 5 5"), 5);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"3 files were imported under another name:\n"
                                                          "abcdefghijklmnopqrstuvwxyz0123456789.bmp: the "
                                                          "image abcdefghijklmnopqrstuvwxyz01234\n"
                                                          "euro\xe2\x82\xac.bmp: the image euro?\n"
                                                          "with blank.bmp: the image with_blank\n"});
    EXPECT_TRUE(HoldsCut("with_blank", 1, 0, 0, 5, 5));
    EXPECT_TRUE(HoldsCut("euro?", 3, 0, 0, 5, 5));
}

// Once the table is full, every further bitmap is named; the images already there stay.
TEST_F(ImageToolsTest, AFullTableIsNamedForEveryFileItRefused) {
    // Slots 1 to kImageSlots - 2 are filled, leaving one free slot, which a.bmp takes. b.bmp and
    // c.bmp are then refused.
    for (int i = 1; i < kImageSlots - 1; ++i)
        images.Add(*MakeImage(("img" + std::to_string(i)).c_str(), 1, 1, [](int, int) { return 0u; }));
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        AddBitmap(name, 1, 10, 10);

    EXPECT_EQ(Import("0 0 5 5"), 1);
    EXPECT_EQ(images.Count(), kImageSlots - 1);
    EXPECT_TRUE(HoldsCut("a", 1, 0, 0, 5, 5));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"2 files were not imported:\n"
                                                          "b.bmp: the image table is full\n"
                                                          "c.bmp: the image table is full\n"});
}

// Every file the decoder refused is named with its reason, in the folder's order; the rest is imported.
TEST_F(ImageToolsTest, TheFilesNotImportedAreListedWithTheirReasons) {
    const std::map<std::string, std::string> refusals = {
        {"cut.bmp", "the pixel data ends early"},
        {"deep.bmp", "it has 2 bits per pixel, a depth that cannot be read"},
        {"empty.bmp", "the image is empty (0 x 0 pixels)"},
        {"huge.bmp", "the image is too large (8000 x 8000 pixels)"},
        {"pipe.bmp", "it is a named pipe, not a file"},
    };
    // The decoder's own refusal text is passed through unchanged as each file's reason.
    for (const auto& [name, reason] : refusals) {
        folder.Touch(name);
        decoder.refusals[name] = reason;
    }
    AddBitmap("b.bmp", 1, 30, 30);
    // A file with no decoder entry is read as not a bitmap file.
    folder.Touch("text.bmp");

    EXPECT_EQ(Import("0 0 20 20"), 1);
    EXPECT_TRUE(HoldsCut("b", 1, 0, 0, 20, 20));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"6 files were not imported:\n"
                                                          "cut.bmp: the pixel data ends early\n"
                                                          "deep.bmp: it has 2 bits per pixel, a depth that "
                                                          "cannot be read\n"
                                                          "empty.bmp: the image is empty (0 x 0 pixels)\n"
                                                          "huge.bmp: the image is too large (8000 x 8000 "
                                                          "pixels)\n"
                                                          "pipe.bmp: it is a named pipe, not a file\n"
                                                          "text.bmp: it is not a bitmap file\n"});
}

TEST_F(ImageToolsTest, TheAnswerIsOffsetAndSizeOfAtMost128By64) {
    AddBitmap("big.bmp", 1, 130, 70);
    // asksFolder is true when the case used up the queued folder answer.
    const struct {
        std::optional<std::string> answer;
        bool folderCancelled;
        bool asksFolder;
        int added;
    } cases[] = {
        {"0 0 129 10", false, false, 0},
        {"0 0 10 65", false, false, 0},
        {"0 0 200 100", false, false, 0},
        {"5 5 10", false, false, 0},
        {"-1 0 10 10", false, false, 0},
        {"0 -1 10 10", false, false, 0},
        {"1,2,3,4", false, false, 0},
        {std::nullopt, false, false, 0},
        // Offset plus size past any bitmap, without overflowing.
        {"2147483647 0 10 10", false, true, 0},
        {"0 99999999999 10 10", false, true, 0},
        {"0 0 10 10", true, true, 0},
        {"0 0 128 64", false, true, 1},
    };
    for (const auto& c : cases) {
        images.Clear();
        ui.valueAnswers = {c.answer};
        // A null folder answer stands for a cancelled folder prompt.
        ui.folderAnswers = {c.folderCancelled ? std::nullopt : std::optional(folder.path.string())};
        EXPECT_EQ(tools.OnImagesImport(), c.added) << c.answer.value_or("cancel");
        EXPECT_EQ(ui.folderAnswers.empty(), c.asksFolder) << c.answer.value_or("cancel");
        EXPECT_EQ(images.Count(), c.added) << c.answer.value_or("cancel");
    }
    // Only the last case added an image; images.Clear() at the top of each case removes the
    // earlier ones.
    EXPECT_TRUE(HoldsCut("big", 1, 0, 0, 128, 64));
    const std::string larger = " is larger than an image: enter a width dx of at most 128 and a height dy of "
                               "at most 64";
    const std::string outside = " lies outside every bitmap: enter an x and a y of 0 or more";
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{
                  "A size of 129 x 10" + larger, "A size of 10 x 65" + larger, "A size of 200 x 100" + larger,
                  "An offset of -1, 0" + outside, "An offset of 0, -1" + outside,
                  "1 file was not imported:\nbig.bmp: it is 130 x 70 pixels, too small for the rectangle "
                  "2147483647 0 10 10\n",
                  "1 file was not imported:\nbig.bmp: it is 130 x 70 pixels, too small for the rectangle "
                  "0 2147483647 10 10\n"}));
}

// The region editor without a region offers "0 0 0 0": a size without pixels is refused before the folder
// is asked for, and nothing is imported.
TEST_F(ImageToolsTest, ASizeWithoutPixelsIsRefusedAtThePrompt) {
    AddBitmap("a.bmp", 1, 50, 50);
    for (const char* answer : {"0 0 0 0", "0 0 30 0", "0 0 -5 10", "2 3 0 10"}) {
        // Assigning a fresh FakeUiServices clears every queue and record in place, so each answer
        // is checked on its own.
        ui = FakeUiServices{};
        ui.valueAnswers = {answer};
        ui.folderAnswers = {folder.path.string()};
        EXPECT_EQ(tools.OnImagesImport(), 0) << answer;
        EXPECT_EQ(ui.folderAnswers.size(), 1u) << answer; // no folder asked for
        ASSERT_EQ(ui.messages.size(), 1u) << answer;
        EXPECT_EQ(ui.messages[0].caption, "Select Import Region");
    }
    // The messages give the size as width x height: "2 3 0 10" is quoted as 0 x 10.
    EXPECT_EQ(ui.messages[0].text,
              "A size of 0 x 10 holds no pixels: enter a width dx and a height dy of 1 or more");
    EXPECT_EQ(images.Count(), 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ImageToolsTest, ThePromptOffersTheRegionEditorsSize) {
    ui.valueAnswers = {std::nullopt};
    tools.OnImagesImport();
    ASSERT_EQ(ui.valuePrompts.size(), 1u);
    EXPECT_EQ(ui.valuePrompts[0].caption, "Select Import Region");
    EXPECT_EQ(ui.valuePrompts[0].prompt, "Enter Offset & Size (x y dx dy)");
    // The offered size comes from editorRect: a width of 30 and a height of 40, with the offset
    // set to 0 0.
    EXPECT_EQ(ui.valuePrompts[0].initialValue, "0 0 30 40");
}

// The prompt offers "*.bmp" and the image import reads only such names: a bare name gets the extension.
TEST_F(ImageToolsTest, FrameSaveWritesThe32BitFileUnderTheTypedNameAsABitmapFile) {
    // A 3 x 2 frame of one colour in the grabber, for the save to write.
    ASSERT_TRUE(engine->grabber.InjectFrame(3, 2, std::vector<std::uint32_t>(6, 0x12345678u)));
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"frame1", "frame1.bmp"}, {"frame2.bmp", "frame2.bmp"}, {"frame3.dib", "frame3.dib"}};
    for (const auto& c : cases) {
        ui = FakeUiServices{};
        ui.fileAnswers = {(folder.path / c.typed).string()};
        EXPECT_TRUE(tools.OnFrameSave());

        ASSERT_EQ(ui.filePrompts.size(), 1u);
        EXPECT_TRUE(ui.filePrompts[0].save);
        EXPECT_EQ(ui.filePrompts[0].title, "Save As");
        EXPECT_EQ(ui.filePrompts[0].initialName, "*.bmp");
        EXPECT_EQ(ui.filePrompts[0].defaultExtension, "bmp");
        // 54 header bytes plus 6 pixels of 4 bytes each gives 78. Byte 28 of a bitmap file is its
        // bits-per-pixel field.
        std::ifstream file(folder.path / c.written, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), 54u + 6 * 4) << c.typed;
        EXPECT_EQ(bytes[28], 32); // bits per pixel
        EXPECT_TRUE(ui.messages.empty());
    }
    std::vector<std::string> entries = folder.Entries();
    std::sort(entries.begin(), entries.end());
    // The ".dib" name is kept as typed; only a name with no extension gets ".bmp".
    EXPECT_EQ(entries, (std::vector<std::string>{"frame1.bmp", "frame2.bmp", "frame3.dib"}));
}

// "The previous file is unchanged" is said only where there is a previous file.
TEST_F(ImageToolsTest, FrameSaveFailuresAreShownAndChangeNoFile) {
    const std::string missing = (folder.path / "missing" / "f.bmp").string();
    // A path ending in a slash names the folder itself, not a file inside it.
    const std::string asFolder = folder.path.string() + "/";
    const fs::path kept = folder.path / "kept.bmp";
    std::ofstream(kept) << "kept";
    // Read-only, so the save must fail and the file's "kept" contents must survive.
    ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    const struct {
        bool frame;
        std::optional<std::string> path;
        std::vector<std::string> messages;
    } cases[] = {
        {false, missing, {"There is no captured frame to save"}},
        {true, missing, {"Cannot save " + missing + ":\nNo such file or directory"}},
        {true, asFolder, {"Cannot save " + asFolder + ":\nit names a folder, not a file"}},
        {true,
         kept.string(),
         {"Cannot save " + kept.string() + ": it is read-only. The previous file is unchanged."}},
        {true, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        if (c.frame) {
            ASSERT_TRUE(engine->grabber.InjectFrame(1, 1, {0}));
        }
        ui.messages.clear();
        ui.fileAnswers = {c.path};
        EXPECT_FALSE(tools.OnFrameSave());
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        // After every failure the folder still holds only kept.bmp: no partial or temporary file
        // is left behind.
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kept.bmp"});
    }
    std::ifstream file(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), "kept");
}

TEST_F(ImageToolsTest, CountAlphaReportsThePixelsWithAnAlphaByte) {
    // Three of these pixels have a non-zero top byte: 0x01000000, 0xFF123456 and 0x80FFFFFF.
    // OnCountAlpha returns that count and also shows it.
    ASSERT_TRUE(engine->grabber.InjectFrame(
        3, 2, {0x00FFFFFFu, 0x01000000u, 0xFF123456u, 0x00000000u, 0x80FFFFFFu, 0x00ABCDEFu}));
    EXPECT_EQ(tools.OnCountAlpha(), 3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "There are 3 pixels with a non-zero alpha byte");
    EXPECT_EQ(ui.messages[0].caption, "ALPHA COUNT");
}

} // namespace
