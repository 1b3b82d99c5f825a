// The region editor on the stored frame: the preview and the identical-image lookup, the sampled colour,
// the text picture, Save Image from the preview, Collect Text into a font group, and rectangles at the
// ends of the 32-bit range through every button.
#include "tests/editing/c_data_rect_fixture.h"

#include "editing/region_texts.h"

#include <climits>

namespace {

// The value the preview and saved images hold wherever no frame pixel lands; the checks compare
// against it directly, with no alpha masking.
constexpr std::uint32_t kGrey = CDataRect::kPreviewGrey;

// Adds helpers that fill the grabbed frame with a coordinate-coded pattern, read the editor's
// preview, and store images built from that preview so the identical-image lookup has something to
// match.
class RegionScrapeTest : public RegionEditorTest {
protected:
    // Every pixel different, with an alpha byte that the preview must drop.
    static std::uint32_t Pattern(std::int32_t x, std::int32_t y) {
        // The alpha byte is 0xAB, y sits in bits 16 to 23, x in bits 8 to 15, and the low byte is
        // (7x + y) & 0xFF. For example, Pattern(15, 2) is 0xAB020F6B, and the preview should show
        // 0x020F6B. Pixels stay distinct only while x and y are below 256, which every frame here
        // respects.
        return 0xAB000000u | static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x) << 8 |
               static_cast<std::uint32_t>((x * 7 + y) & 0xFF);
    }
    // MakeFrame already injects an all-zero frame; the second Show replaces it with the painted
    // one, so the grabber holds the pattern.
    void MakePatternFrame(std::int32_t width, std::int32_t height) {
        MakeFrame(width, height);
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                Paint(x, y, Pattern(x, y));
        Show();
    }
    std::uint32_t PreviewAt(int x, int y) const {
        // The preview is row-major with a stride of kPreviewWidth, whatever the width of the held
        // rectangle.
        return editor->Preview()[static_cast<std::size_t>(y) * CDataRect::kPreviewWidth + x];
    }
    // Expected preview: the frame from (left, top) over columns x < w and rows y < h, grey elsewhere.
    void ExpectPreview(std::int32_t left, std::int32_t top, int w, int h) {
        // Counts mismatches, but only the first five are reported, so a wholly wrong preview still
        // fails without flooding the output.
        int wrong = 0;
        for (int y = 0; y < CDataRect::kPreviewHeight; ++y)
            for (int x = 0; x < CDataRect::kPreviewWidth; ++x) {
                // The expected pixel drops the alpha byte. With w and h both 0, every pixel is
                // expected to be grey, which is what an unscraped or emptied preview holds.
                const std::uint32_t expected = x < w && y < h ? Pattern(left + x, top + y) & 0xFFFFFF : kGrey;
                if (PreviewAt(x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "preview (" << x << ", " << y << ") " << std::hex << PreviewAt(x, y)
                                  << " expected " << expected;
            }
    }
    // Copies the top-left width by height corner of the current preview into a new image record.
    // It returns the slot Add gave it, and callers treat 0 as a failed add.
    int AddImageOfPreview(const char* name, int width, int height) {
        auto image = std::make_unique<ImageRecord>();
        SafeStrCopy(image->name, name, kNameWidth);
        image->width = width;
        image->height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image->pixels[y * width + x] = PreviewAt(x, y);
        return map.images.Add(*image);
    }
    // Looks the name up and returns its slot. The reference points into the table, so it shows
    // later overwrites of that slot.
    const ImageRecord& StoredImage(const char* name) const { return map.images.Slot(map.images.Find(name)); }
};

TEST_F(RegionScrapeTest, PreviewShowsTheRegionOverGrey) {
    MakePatternFrame(200, 100);
    ExpectPreview(0, 0, 0, 0);
    Hold({10, 20, 40, 30});
    // The rectangle {10, 20, 40, 30} is 30 columns by 10 rows, so only that corner of the preview
    // takes frame pixels.
    editor->OnScrape();
    ExpectPreview(10, 20, 30, 10);

    // A "None" region half outside the frame: its right half stays grey, and Save Image keeps the grey.
    MakePatternFrame(20, 10);
    // In the 20-wide frame, columns 15 to 24 fall half outside, so the preview gets 5 columns of
    // frame and 5 rows (2 to 6).
    Hold({15, 2, 25, 7}, "None");
    editor->OnScrape();
    ExpectPreview(15, 2, 5, 5);
    editor->EditValues().imageName = "half";
    editor->OnSaveImage();
    const ImageRecord& half = StoredImage("half");
    // The saved image takes the held size, 25 - 15 by 7 - 2, not the part that landed on the
    // frame.
    ASSERT_EQ(half.width, 10);
    ASSERT_EQ(half.height, 5);
    EXPECT_EQ(half.pixels[0], Pattern(15, 2) & 0xFFFFFF);
    // Row 4, column 4 of the 10-wide image maps back to frame pixel (15 + 4, 2 + 4).
    EXPECT_EQ(half.pixels[4 * 10 + 4], Pattern(19, 6) & 0xFFFFFF);
    for (int y = 0; y < 5; ++y)
        for (int x = 5; x < 10; ++x)
            EXPECT_EQ(half.pixels[y * 10 + x], kGrey) << x << ", " << y;
}

TEST_F(RegionScrapeTest, ImageNameFollowsIdenticalPixels) {
    MakePatternFrame(40, 40);
    // A 4 by 3 rectangle. The 3 by 3 image below holds exactly the preview's top-left pixels, yet
    // the lookup must come back with the 4 by 3 one.
    Hold({10, 20, 14, 23});
    editor->OnScrape();
    ASSERT_NE(AddImageOfPreview("smaller", 3, 3), 0);
    ASSERT_NE(AddImageOfPreview("button", 4, 3), 0);
    // The images are added before the window opens, so this scrape is the first to write the found
    // name into the image name field.
    OpenWindow();
    editor->OnScrape();
    EXPECT_EQ(editor->GetValues().imageName, "button");
    EXPECT_EQ(fields.texts[CDataRect::kImageName], "button");

    // (13, 22) is the bottom-right pixel of the held rectangle, since right and bottom are
    // exclusive. Flipping its lowest bit is enough for no stored image to match.
    Paint(13, 22, Pattern(13, 22) ^ 1);
    Show();
    editor->OnScrape();
    EXPECT_EQ(fields.texts[CDataRect::kImageName], "");

    // Past the preview there is nothing to compare: the name empties.
    Paint(13, 22, Pattern(13, 22));
    Show();
    editor->OnScrape();
    ASSERT_EQ(fields.texts[CDataRect::kImageName], "button");
    // The window is detached, so from here only the editor's own values are checked.
    editor->SetFields(nullptr);
    // 129 columns is one more than the widest image Save Image accepts.
    Hold({0, 0, 129, 3}, "None");
    editor->OnScrape();
    EXPECT_EQ(editor->GetValues().imageName, "");
}

// A reset (F8, and after the commands that change many regions) shows the empty slot and nothing of the
// region shown before: its preview, sampled colour, distance, result, text columns and list highlight go,
// and so do the image name and the text picture that the scrape put there. What the person typed into
// those two stays, and a field that fails its validation neither stops the reset nor is told.
TEST_F(RegionScrapeTest, AResetKeepsWhatWasTypedAndNothingOfTheRegionShownBefore) {
    const struct {
        const char* what;
        const char* typedPicture;   // null: as drawn
        const char* typedImageName; // null: as the lookup found it
        bool topEmptied;
    } cases[] = {
        {"nothing typed", nullptr, nullptr, false},
        {"a picture and an image name typed", "X  X\r\nXX X\r\n", "mine", false},
        {"the top emptied as well", "X  X\r\nXX X\r\n", "mine", true},
        {"only the top emptied", nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a cleared map and a fresh editor, so no region, image or message
        // from the previous case carries over.
        map.Clear(0);
        editor = std::make_unique<CDataRect>(*engine, ui, host);
        ui.messages.clear();
        MakePatternFrame(40, 40);
        Hold({2, 3, 8, 7}, "Text0");
        editor->OnScrape();
        // The 6 by 4 image taken from the preview of {2, 3, 8, 7} is what the lookup will find
        // when the region is shown.
        ASSERT_NE(AddImageOfPreview("shot", 6, 4), 0);
        AddRegion(MakeRegion("shown", 2, 3, 8, 7, "C", Pattern(4, 4) & 0xFFFFFF, 99));
        OpenWindow();
        // Selecting the list entry loads the stored region with the same rectangle. Its scrape
        // then fills the result, the text columns, the picture and the image name "shot", all of
        // which the assertions below confirm before the reset.
        editor->OnSelChangeList("shown");
        ASSERT_EQ(editor->GetValues().imageName, "shot");
        ASSERT_NE(editor->GetValues().result, "");
        ASSERT_NE(editor->ColumnCount(), 0);
        // "\r\n" is the picture of no ink at all, so this shows the Text0 scrape drew something.
        ASSERT_NE(fields.texts[CDataRect::kTextPicture], "\r\n");
        if (c.typedPicture != nullptr) fields.texts[CDataRect::kTextPicture] = c.typedPicture;
        if (c.typedImageName != nullptr) fields.texts[CDataRect::kImageName] = c.typedImageName;
        // An empty Top field fails its validation when the reset reads the fields, which is the
        // case the heading comment covers.
        if (c.topEmptied) fields.texts[CDataRect::kTop] = "";

        editor->Reset();
        EXPECT_TRUE(ui.messages.empty());
        const CDataRect::Values& v = editor->GetValues();
        EXPECT_EQ(v.name, "");
        EXPECT_EQ(editor->GetRect(), (Rect{0, 0, 0, 0}));
        // The reset writes the empty slot's 0 back even over the emptied field.
        EXPECT_EQ(fields.texts[CDataRect::kTop], "0");
        // The region stays in the list; only its highlight goes, as the empty list text shows.
        EXPECT_EQ(editor->ListEntries(), std::vector<std::string>{"shown"});
        EXPECT_EQ(fields.texts[CDataRect::kList], "");
        EXPECT_EQ(fields.texts[CDataRect::kResult], "");
        EXPECT_EQ(fields.texts[CDataRect::kSampledColor], "");
        EXPECT_EQ(fields.texts[CDataRect::kDistance], "0");
        EXPECT_EQ(editor->SampledSwatch(), 0u);
        EXPECT_EQ(editor->ColumnCount(), 0);
        ExpectPreview(0, 0, 0, 0);
        EXPECT_EQ(fields.texts[CDataRect::kTextPicture], c.typedPicture ? c.typedPicture : "\r\n");
        EXPECT_EQ(fields.texts[CDataRect::kImageName], c.typedImageName ? c.typedImageName : "");

        // A typed picture is what Collect Text reads after the reset too.
        const int glyphs = editor->CollectText();
        // The typed picture "X  X" over "XX X" has a blank third column, which splits it into a
        // glyph two columns wide and a glyph one column wide. With nothing typed, the picture is
        // "\r\n" and gives 0.
        EXPECT_EQ(glyphs, c.typedPicture ? 2 : 0);
    }
}

// Another table map: the typed picture and image name go as well, from the window's fields too, so that
// the reset that follows reads none of them back.
TEST_F(RegionScrapeTest, AnotherTableMapTakesTheTypedPictureAndImageNameToo) {
    MakePatternFrame(40, 40);
    Hold({2, 3, 8, 7}, "Text0");
    OpenWindow();
    editor->OnScrape();
    fields.texts[CDataRect::kTextPicture] = "X  X\r\n";
    fields.texts[CDataRect::kImageName] = "mine";
    // ForgetResults comes before the reset and clears the two typed fields, so the reset finds
    // nothing typed to keep.
    editor->ForgetResults();
    editor->Reset();
    EXPECT_EQ(fields.texts[CDataRect::kTextPicture], "\r\n");
    EXPECT_EQ(fields.texts[CDataRect::kImageName], "");
    EXPECT_EQ(editor->GetValues().textPicture, "\r\n");
    EXPECT_EQ(editor->GetValues().imageName, "");
}

TEST_F(RegionScrapeTest, SampledColourDistanceAndTheEqualsButton) {
    // A white frame with a 5 by 5 block of 0x102030 that exactly fills the held rectangle, so the
    // sampled colour is that block's value.
    MakeFrame(30, 30, 0x00FFFFFF);
    for (std::int32_t y = 5; y < 10; ++y)
        for (std::int32_t x = 5; x < 10; ++x)
            Paint(x, y, 0x00102030);
    Show();
    Hold({5, 5, 10, 10});
    // A target colour of "0" is black, so the distance is measured from 0x000000.
    editor->EditValues().color = "0";
    editor->OnScrape();
    EXPECT_EQ(editor->GetValues().sampledColor, "00102030");
    // 59.87 is reported as 59, so the distance is cut toward zero, not rounded.
    EXPECT_EQ(editor->GetValues().distance, 59); // sqrt(16^2 + 32^2 + 48^2) = 59.87
    EXPECT_EQ(editor->SampledSwatch(), 0x102030u);

    // Copies the sampled text into the colour field. Scraping again therefore measures the colour
    // against itself and gives a distance of 0.
    editor->OnUseSampledColor();
    EXPECT_EQ(editor->GetValues().color, "00102030");
    EXPECT_EQ(editor->ColorSwatch(), 0x102030u);
    editor->OnScrape();
    EXPECT_EQ(editor->GetValues().distance, 0);

    // With no pixel of the rectangle on the 30 by 30 frame, the sample reads as zero and the
    // preview goes back to all grey.
    Hold({40, 40, 50, 50}); // outside the frame
    editor->OnScrape();
    EXPECT_EQ(editor->GetValues().sampledColor, "00000000");
    ExpectPreview(0, 0, 0, 0);
}

// Masks are column bit sets in which a higher bit draws higher in the picture and bit 0 is always
// the bottom row drawn. A count of zero or less, or all-zero masks, gives the empty picture
// "\r\n".
TEST(RegionEditorPicture, BitsToPicture) {
    const struct {
        std::vector<std::uint32_t> masks;
        int count;
        const char* picture;
    } cases[] = {
        {{0b1}, 0, "\r\n"},
        {{0b1}, -1, "\r\n"},
        {{0, 0, 0}, 3, "\r\n"},
        // Columns from the first to the last lit one; rows from the highest lit one to the bottom row.
        {{0, 0b101, 0, 0b011, 0}, 5, "X  \r\n  X\r\nX X\r\n"},
        {{0b100}, 1, "X\r\n \r\n \r\n"},
        {{0b1, 0b1}, 1, "X\r\n"}, // only `count` masks are read
    };
    for (const auto& c : cases) {
        // Zero-initialised, so masks past those a case lists are empty.
        ColumnMasks masks{};
        std::copy(c.masks.begin(), c.masks.end(), masks.begin());
        // Worked through: in {0, 0b101, 0, 0b011, 0}, the lit columns are 1 to 3 and the highest
        // lit bit is 2. Bit 2 gives "X  ", bit 1 gives "  X", and bit 0 gives "X X".
        EXPECT_EQ(BitsToPicture(masks, c.count), c.picture) << c.count;
    }
    // All 32 rows.
    ColumnMasks masks{};
    // Bit 31 in column 0 and bit 0 in column 1 span every row: a top row "X ", 30 blank rows, and
    // a bottom row " X".
    masks[0] = 0x80000000u;
    masks[1] = 1;
    std::string expected = "X \r\n";
    for (int row = 30; row >= 1; --row)
        expected += "  \r\n";
    expected += " X\r\n";
    EXPECT_EQ(BitsToPicture(masks, 2), expected);
}

TEST_F(RegionScrapeTest, TextPictureOfTheFrameGoesBackToTheSameGlyph) {
    // The fill is 0, so only the four painted white pixels count as ink for the white target
    // colour set below.
    MakeFrame(300, 50);
    Paint(2, 2, 0x00FFFFFF);
    Paint(2, 3, 0x00FFFFFF);
    Paint(2, 4, 0x00FFFFFF);
    Paint(3, 4, 0x00FFFFFF);
    Show();
    Hold({1, 1, 6, 6}, "Text0");
    editor->EditValues().color = "00ffffff";
    editor->OnScrape();
    // The rectangle {1, 1, 6, 6} is 5 columns wide, blank columns included.
    EXPECT_EQ(editor->ColumnCount(), 5);
    // The picture starts at y = 2, the first lit row, and runs down to the region's blank bottom
    // row y = 5. Only columns x = 2 and 3 are lit, so only they are drawn.
    EXPECT_EQ(editor->GetValues().textPicture, "X \r\nX \r\nXX\r\n  \r\n");

    editor->OnCollectText();
    const GlyphRecord& glyph = map.fonts[0].Slot(1);
    EXPECT_EQ(glyph.character, '?');
    EXPECT_EQ(glyph.width, 2);
    // The stored glyph has no blank bottom row: column x = 2 (rows 2 to 4) becomes 0b111, and
    // column x = 3 (row 4) becomes 0b001.
    EXPECT_EQ(glyph.columns[0], 0b111u);
    EXPECT_EQ(glyph.columns[1], 0b001u);

    // A region 40 rows tall, more rows than a 32-bit column mask holds, reports -1 and draws
    // nothing.
    Hold({1, 0, 6, 40}, "Text0");
    editor->OnScrape();
    EXPECT_EQ(editor->ColumnCount(), -1);
    EXPECT_EQ(editor->GetValues().textPicture, "\r\n");
    // This 280-wide "None" region reports -2, a different negative count, and again draws nothing.
    Hold({0, 0, 280, 5}, "None");
    editor->OnScrape();
    EXPECT_EQ(editor->ColumnCount(), -2);
    EXPECT_EQ(editor->GetValues().textPicture, "\r\n");
}

TEST_F(RegionScrapeTest, SaveImageStoresThePreviewAtTheSizeHeldNow) {
    MakePatternFrame(50, 50);
    Hold({0, 0, 4, 2});
    editor->OnScrape();
    // The size changes to 3 by 3 without a new scrape. The preview still holds only the 2 rows
    // from the 4 by 2 scrape, so row 2 of the saved image is grey.
    editor->ApplyRect({20, 20, 23, 23});
    editor->EditValues().imageName = "img";
    editor->OnSaveImage();
    const ImageRecord& image = StoredImage("img");
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.pixels[y * 3 + x], y < 2 ? Pattern(x, y) & 0xFFFFFF : kGrey) << x << ", " << y;

    // Saving the name again overwrites its slot.
    const int slot = map.images.Find("img");
    Hold({5, 5, 7, 6});
    editor->OnScrape();
    EXPECT_EQ(editor->GetValues().imageName, "") << "no stored image has these pixels";
    editor->EditValues().imageName = "img";
    editor->OnSaveImage();
    EXPECT_EQ(map.images.Find("img"), slot);
    EXPECT_EQ(map.images.Count(), 1);
    EXPECT_EQ(image.width, 2);
    // Left is 5 and the width is 2, so index 1 of row 0 is frame pixel (6, 5).
    EXPECT_EQ(image.pixels[1], Pattern(6, 5) & 0xFFFFFF);
}

TEST_F(RegionScrapeTest, SaveImageNamesAndSizes) {
    MakePatternFrame(50, 50);
    const char* const kBlank = "Image names cannot contain spaces";
    const std::string sizeRule =
        " pixels; to save its image, make it 0 to 128 pixels wide and 0 to 64 pixels high.";
    // Names with a leading space, a leading control byte, or no characters at all are refused with
    // no message. Whitespace inside a name is refused with kBlank. A byte above 0x7F is accepted.
    const struct {
        const char* name;
        Rect rect;
        const char* type;
        bool stored;
        std::string message; // empty: none
    } cases[] = {
        {"", {0, 0, 2, 2}, "Color", false, ""},
        {" x", {0, 0, 2, 2}, "Color", false, ""},
        {"\x01x", {0, 0, 2, 2}, "Color", false, ""},
        {"a b", {0, 0, 2, 2}, "Color", false, kBlank},
        {"a\tb", {0, 0, 2, 2}, "Color", false, kBlank},
        {"a\nb", {0, 0, 2, 2}, "Color", false, kBlank},
        {"a\rb", {0, 0, 2, 2}, "Color", false, kBlank},
        {"\xE9t", {0, 0, 2, 2}, "Color", true, ""},
        {"ok", {0, 0, 2, 2}, "Color", true, ""},
        {"widest", {0, 0, 128, 64}, "None", true, ""},
        {"too wide", {0, 0, 129, 2}, "None", false, kBlank}, // the blank is found first
        {"toowide", {0, 0, 129, 2}, "None", false, "The region is 129 x 2" + sizeRule},
        {"toohigh", {0, 0, 2, 65}, "None", false, "The region is 2 x 65" + sizeRule},
        {"toolarge", {0, 0, 200, 100}, "None", false, "The region is 200 x 100" + sizeRule},
        {"inverted", {10, 10, 5, 12}, "None", false, "The region is -5 x 2" + sizeRule},
        {"flat", {10, 10, 12, 9}, "None", false, "The region is 2 x -1" + sizeRule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears the images, the messages and the host's calls, so every count and
        // change list below belongs to that case alone.
        map.images.Clear();
        ui.messages.clear();
        Hold(c.rect, c.type);
        host.calls.clear();
        editor->EditValues().imageName = c.name;
        editor->OnSaveImage();
        EXPECT_EQ(map.images.Count(), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(StoredImage(c.name).width, c.rect.right - c.rect.left);
            EXPECT_EQ(StoredImage(c.name).height, c.rect.bottom - c.rect.top);
        }
        EXPECT_EQ(ui.MessageTexts(),
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        for (const auto& message : ui.messages)
            EXPECT_EQ(message.caption, "");
        // The host always hears "edited"; it also hears "images" only when an image was stored.
        const std::vector<std::string> changes =
            c.stored ? std::vector<std::string>{"edited", "images"} : std::vector<std::string>{"edited"};
        EXPECT_EQ(host.Changes(), changes);
    }
}

// A full image table stores nothing and says so; the image of a name the table holds still replaces it.
TEST_F(RegionScrapeTest, SaveImageIntoAFullTableSaysSo) {
    MakePatternFrame(50, 50);
    // Slots are filled from 1, and Add returning 0 would mean refusal, so this leaves the table
    // with kImageSlots - 1 images and full.
    for (int i = 1; i < kImageSlots; ++i)
        ASSERT_NE(AddImageOfPreview(("img" + std::to_string(i)).c_str(), 1, 1), 0);
    Hold({0, 0, 2, 2});
    editor->OnScrape();
    // "new" runs first, so the table is still full when "img7" replaces its own slot with the 2 by
    // 2 image.
    for (const char* name : {"new", "img7"}) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        editor->EditValues().imageName = name;
        editor->OnSaveImage();
        const bool held = std::string(name) == "img7";
        EXPECT_EQ(ui.MessageTexts(),
                  held ? std::vector<std::string>{} : std::vector<std::string>{"The image table is full."});
        EXPECT_EQ(map.images.Find(name) != 0 && StoredImage(name).width == 2, held);
        EXPECT_EQ(map.images.Count(), kImageSlots - 1);
    }
}

// The image name is a name like any other: a longer one than a table keeps is refused, not cut.
TEST_F(RegionScrapeTest, SaveImageTakesAnImageNameOf31CharactersAndRefusesALongerOne) {
    MakePatternFrame(50, 50);
    Hold({0, 0, 2, 2});
    // The window is open, so the name is read from the image name field rather than from the
    // values.
    OpenWindow();
    editor->OnScrape();
    const struct {
        std::string typed;
        const char* message; // null: none
        int images;
    } cases[] = {
        {std::string(32, 'n'), "Enter no more than 31 characters.", 0},
        {std::string(31, 'n'), nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.size());
        ui.messages.clear();
        // Cleared so the check below sees only the focus a refused name moves to its field.
        fields.focused.clear();
        fields.texts[CDataRect::kImageName] = c.typed;
        editor->OnSaveImage();
        EXPECT_EQ(ui.MessageTexts(),
                  c.message != nullptr ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(fields.focused,
                  c.message != nullptr ? std::vector<int>{CDataRect::kImageName} : std::vector<int>{});
        EXPECT_EQ(map.images.Count(), c.images);
        // The table starts empty, so a stored 31-character name lands in slot 1 and Find returns
        // the same 1 as the image count; a refused name gives 0 for both.
        EXPECT_EQ(map.images.Find(c.typed.c_str()), c.images);
    }
}

TEST_F(RegionScrapeTest, CollectTextStoresTheGlyphsOfThePictureInTheTypesGroup) {
    std::string thirtyThreeLines = "X\r\n";
    for (int i = 0; i < 31; ++i)
        thirtyThreeLines += "\r\n";
    thirtyThreeLines += " X\r\n"; // lands on the top row again, beside the first line's ink
    const struct {
        const char* what;
        const char* type;
        std::string picture;
        int group;
        std::vector<int> widths; // of the glyphs stored, in slot order
    } cases[] = {
        {"two equal glyphs", "Text0", "X X\r\n", 0, {1}},
        {"a run of 40", "Text1", std::string(40, 'X') + "\r\n", 1, {30, 10}},
        {"a hash type names its group", "Hash2", "XX\r\n", 2, {2}},
        {"group 3", "Text3", "X\r\n", 3, {1}},
        {"no type picked", "", "X\r\n", 0, {1}},
        {"four characters", "Text", "X\r\n", 0, {1}},
        {"Color", "Color", "X\r\n", 0, {1}},
        {"a group past 3", "Text9", "X\r\n", 0, {1}},
        {"a last line without a line feed", "Text0", "X X", 0, {}},
        {"a longer last line stops at the widest", "Text0", "X\r\nXXXX", 0, {2}},
        {"lower case is no ink", "Text0", "xx\r\n", 0, {}},
        {"a line of 300 stops at column 256", "Text0", std::string(300, 'X') + "\r\n", 0, {30, 16}},
        {"33 lines", "Text0", thirtyThreeLines, 0, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (FontTable& font : map.fonts)
            font.Clear();
        editor->EditValues().type = c.type;
        editor->EditValues().textPicture = c.picture;
        host.calls.clear();
        editor->OnCollectText();
        // Collect Text pushes nothing; the host hears of the glyphs only where some were stored.
        EXPECT_EQ(host.calls,
                  c.widths.empty() ? std::vector<std::string>{} : std::vector<std::string>{"tables fonts"});
        std::vector<int> widths;
        // Glyphs start at slot 1, and a character of 0 marks the first free slot, where reading
        // stops.
        for (int slot = 1; slot < kFontSlots && map.fonts[c.group].CharAt(slot) != 0; ++slot) {
            EXPECT_EQ(map.fonts[c.group].CharAt(slot), '?');
            widths.push_back(map.fonts[c.group].Slot(slot).width);
        }
        EXPECT_EQ(widths, c.widths);
        // Every group but the one the type names must stay empty.
        for (int g = 0; g < kGroups; ++g)
            if (g != c.group) {
                EXPECT_EQ(map.fonts[g].CharAt(1), 0) << "group " << g;
            }
    }
    // The 33-line case runs last, so slot 1 of group 0 is its glyph. Both columns hold only bit 0,
    // showing that the two inked lines fell on one row.
    const GlyphRecord& merged = map.fonts[0].Slot(1);
    EXPECT_EQ(merged.columns[0], 1u);
    EXPECT_EQ(merged.columns[1], 1u);
}

TEST_F(RegionScrapeTest, CollectTextOfANarrowRegionTakesNothingOfAnEarlierWideOne) {
    MakeFrame(80, 20, 0x000000);
    // White bars one pixel wide at every third column from 2 to 59, on rows 4 to 9.
    for (std::int32_t x = 2; x < 60; x += 3)
        for (std::int32_t y = 4; y < 10; ++y)
            Paint(x, y, 0xFFFFFF);
    Show();
    editor->EditValues().color = "00ffffff";
    Hold({0, 0, 64, 16}, "Text0");
    // Recompute and Push stand in for Scrape here, so CollectText reads the picture they leave.
    editor->Recompute();
    editor->Push();
    EXPECT_GT(editor->CollectText(), 0);

    // Blank pixels only: no ink, no glyph.
    Hold({64, 0, 70, 16}, "Text0");
    editor->Recompute();
    editor->Push();
    EXPECT_EQ(editor->CollectText(), 0);
}

TEST_F(RegionScrapeTest, CollectTextTakesTheTypePickedInTheWindow) {
    OpenWindow();
    // The type is set only in the field, not in the values, so group 2 is chosen by reading the
    // window.
    fields.texts[CDataRect::kType] = "Hash2";
    fields.texts[CDataRect::kTextPicture] = "X\r\n";
    editor->OnCollectText();
    EXPECT_EQ(map.fonts[2].CharAt(1), '?');
    EXPECT_EQ(map.fonts[0].CharAt(1), 0);
    // No state change means the collect read the fields without pushing the editor's values back
    // into them.
    EXPECT_EQ(fields.stateChanges, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"tables fonts"}); // nothing pushed, the fonts told
}

// Coordinates anywhere in 32 bits, with and without a frame, through every button and the computations.
TEST_F(RegionScrapeTest, RectanglesAtTheEndsOfTheRangeThroughEveryButton) {
    constexpr std::int32_t kMin = INT32_MIN;
    constexpr std::int32_t kMax = INT32_MAX;
    const Rect rects[] = {
        {kMin, kMin, kMax, kMax},         {kMax, kMax, kMin, kMin}, {kMax - 1, kMax - 1, kMax, kMax},
        {kMin, kMin, kMin + 1, kMin + 1}, {-5, -5, 300, 200},       {10, 10, 5, 3},
    };
    const int buttons[] = {
        CDataRect::kShrinkRight,
        CDataRect::kGrowRight,
        CDataRect::kGrowLeft,
        CDataRect::kShrinkLeft,
        CDataRect::kShrinkBottom,
        CDataRect::kGrowBottom,
        CDataRect::kGrowTop,
        CDataRect::kShrinkTop,
        CDataRect::kGrowAll,
        CDataRect::kShrinkAll,
        CDataRect::kMoveN,
        CDataRect::kMoveS,
        CDataRect::kMoveE,
        CDataRect::kMoveW,
        CDataRect::kMoveNW,
        CDataRect::kMoveNE,
        CDataRect::kMoveSE,
        CDataRect::kMoveSW,
        CDataRect::kLock,
        CDataRect::kCaution,
        CDataRect::kScrape,
        CDataRect::kSaveImage,
        CDataRect::kUseSampledColor,
        CDataRect::kCollectText,
        CDataRect::kSave,
        CDataRect::kLoad,
        CDataRect::kErase,
    };
    // Both passes run every rectangle, type and button, first with no frame grabbed and then with
    // a 64 by 32 frame. The loop asserts only that each button is handled; the checks after it pin
    // down exact results.
    for (const bool withFrame : {false, true}) {
        // Drops any injected frame, so the first pass has nothing to scrape.
        engine->grabber.Release();
        if (withFrame) MakePatternFrame(64, 32);
        for (const Rect& rect : rects)
            for (const char* type : {"None", "Color", "Text0", "Image", "Hash0"})
                for (const int button : buttons) {
                    SCOPED_TRACE(std::string(type) + " button " + std::to_string(button));
                    // A fresh editor for each combination, so no button's result carries into the
                    // next.
                    editor = std::make_unique<CDataRect>(*engine, ui, host);
                    Hold(rect, type);
                    editor->EditValues().name = "huge";
                    editor->EditValues().imageName = "huge";
                    editor->EditValues().lock = 1;
                    // A picture of 300 columns, wider than the 256 columns CollectText reads.
                    editor->EditValues().textPicture = std::string(300, 'X') + "\r\n";
                    ASSERT_TRUE(editor->OnButton(button));
                    editor->Recompute();
                    editor->SaveImage();
                    editor->MoveTo(kMax, kMin);
                    editor->Recompute();
                    editor->MoveTo(kMin, kMax);
                    editor->Recompute();
                    editor->Push();
                }
    }

    engine->grabber.Release();
    editor = std::make_unique<CDataRect>(*engine, ui, host);
    Hold({kMin, kMin, kMax, kMax}, "None");
    editor->OnButton(CDataRect::kGrowAll);
    EXPECT_EQ(editor->GetRect(), (Rect{kMin, kMin, kMax, kMax}));
    // Each side of the full range is kMax - kMin = 4294967295, a count computed beyond 32 bits.
    EXPECT_EQ(editor->GetValues().sizeLabel, "4294967295x4294967295");
    // Moving the left edge to kMax keeps the right edge at kMax rather than pushing it past the
    // range, so the width becomes 0.
    EXPECT_EQ(editor->MoveTo(kMax, 0), (Rect{kMax, 0, kMax, kMax}));
    Hold({kMax - 1, 0, kMax, 1}, "None");
    editor->OnButton(CDataRect::kMoveE);
    editor->OnButton(CDataRect::kMoveE);
    // From left kMax - 1, two moves east leave left and right both at kMax, 0 wide instead of
    // wrapping.
    EXPECT_EQ(editor->GetRect(), (Rect{kMax, 0, kMax, 1}));
    Hold({kMin, kMin, kMax, kMax}, "None");
    editor->EditValues().lock = 1;
    editor->OnLockSize();
    // With the size locked at the full range, placing the rectangle at (0, 0) cuts the right and
    // bottom edges at kMax, since 0 plus 4294967295 does not fit.
    EXPECT_EQ(editor->ApplyRect({0, 0, 0, 0}), (Rect{0, 0, kMax, kMax}));
}

} // namespace
