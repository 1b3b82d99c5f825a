// The image editor's logic on an engine on the heap: storing the shown image under a typed name, deleting,
// sorting, showing by name, the reset, the hand-over to the hash point editor and the picture.
#include "editing/c_data_image.h"

#include "editing/c_data_point.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string kSpacesMessage = "Image names cannot contain spaces";
const std::string kFullMessage = "The image table is full.";
const std::string kTooLongMessage = "Enter no more than 31 characters.";

std::uint32_t PixelOfA(int x, int y) {
    return 0x00A00000u | static_cast<std::uint32_t>(x << 8 | y);
}

class ImageEditorTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    ImageTable& images = engine->tableMap.images;
    FakeUiServices ui;
    FakeDialogFields fields;
    FakeEditorHost host;
    std::unique_ptr<CDataPoint> points =
        std::make_unique<CDataPoint>(*engine, ui, host); // where Hash hands over
    std::unique_ptr<CDataImage> editor = std::make_unique<CDataImage>(*engine, ui, host, *points);

    void OpenWindow() {
        editor->SetFields(&fields);
        editor->OnInitDialog();
    }
    void Type(const std::string& name) { fields.texts[CDataImage::kName] = name; }
    std::string Shown(int control) { return fields.texts[control]; }

    // "a" is 3 x 2, "b" 2 x 2 with other pixels.
    void Store(int slot, const char* name, std::int32_t width = 2, std::int32_t height = 2) {
        images.Set(slot, *MakeImage(name, width, height, [slot](int x, int y) {
                       return static_cast<std::uint32_t>(slot << 16 | x << 8 | y);
                   }));
    }
    void StoreA(int slot) { images.Set(slot, *MakeImage("a", 3, 2, PixelOfA)); }

    // What a region over a frame holding the given image's pixels reads through the image transform.
    std::string RegionReads(const ImageRecord& image) {
        const std::vector<std::uint32_t> frame(image.pixels, image.pixels + image.PixelCount());
        EXPECT_TRUE(engine->grabber.InjectFrame(image.width, image.height, frame));
        char output[kResultWidth] = {};
        engine->EvaluateRegion(MakeRegion("probe", 0, 0, image.width, image.height, "I"), output);
        return output;
    }
};

bool SameImages(const ImageTable& a, const ImageTable& b) {
    for (int slot = 0; slot < kImageSlots; ++slot)
        if (std::memcmp(&a.Slot(slot), &b.Slot(slot), sizeof(ImageRecord)) != 0) return false;
    return true;
}

struct SaveCase {
    const char* what;
    std::string typed; // UTF-8, after "a" was loaded
    bool fullTable;
    std::string message;    // empty: none
    int storedSlot;         // 0: the table is unchanged
    std::string storedName; // table-map bytes
    int listed;             // names in the list afterwards
    std::string regionReads;
};

// A failed case names itself rather than dumping its bytes.
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.what;
}

class ImageSaveTest : public ImageEditorTest, public ::testing::WithParamInterface<SaveCase> {};

// Slot 1 is free, "a" and "b" follow: a save that finds the free slot by the empty name would land there,
// ahead of "a".
TEST_P(ImageSaveTest, SaveStoresTheShownImageUnderTheTypedName) {
    const SaveCase& c = GetParam();
    StoreA(2);
    Store(3, "b");
    if (c.fullTable) {
        for (int slot = 1; slot < kImageSlots; ++slot)
            if (!images.IsUsed(slot)) Store(slot, ("f" + std::to_string(slot)).c_str(), 1, 1);
    }
    OpenWindow();
    Type("a");
    editor->OnLoad();
    const auto a = std::make_unique<ImageRecord>(images.Slot(2));
    const auto before = std::make_unique<ImageTable>(images);
    Type(c.typed);
    fields.texts[CDataImage::kWidth] = "9"; // the size fields only show: Save takes the shown size

    editor->OnSave();

    EXPECT_EQ(ui.MessageTexts(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(fields.focused,
              c.message == kTooLongMessage ? std::vector<int>{CDataImage::kName} : std::vector<int>{});
    if (c.storedSlot == 0) {
        EXPECT_TRUE(SameImages(images, *before));
        EXPECT_EQ(Shown(CDataImage::kName), c.typed); // kept for another try
    } else {
        EXPECT_EQ(images.Find(c.storedName.c_str()), c.storedSlot);
        const ImageRecord& stored = images.Slot(c.storedSlot);
        EXPECT_EQ(stored.width, 3);
        EXPECT_EQ(stored.height, 2);
        EXPECT_EQ(std::memcmp(stored.pixels, a->pixels, sizeof(std::uint32_t) * 6), 0);
    }
    EXPECT_EQ(images.Count(), c.listed);
    EXPECT_EQ(static_cast<int>(editor->ListEntries().size()), c.listed);
    EXPECT_EQ(editor->Title(), "Data Image Editor (" + std::to_string(c.listed) + "/256 images)");
    if (c.storedSlot != 0) {
        const auto& list = editor->ListEntries();
        EXPECT_NE(std::find(list.begin(), list.end(), c.storedName), list.end());
    }
    EXPECT_EQ(RegionReads(*a), c.regionReads);
}

// 31 characters of two UTF-8 bytes each: the 31 bytes a table keeps.
std::string ThirtyOneAccents() {
    std::string typed;
    for (int i = 0; i < 31; ++i)
        typed += "\xC3\xA9";
    return typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSaveTest,
    ::testing::Values(SaveCase{"new_name", "copy", false, "", 1, "copy", 3, "copy"},
                      SaveCase{"existing_name", "b", false, "", 3, "b", 2, "a"},
                      SaveCase{"latin1_name", "caf\xC3\xA9", false, "", 1, "caf\xE9", 3, "caf\xE9"},
                      SaveCase{"name_of_31_characters", ThirtyOneAccents(), false, "", 1,
                               std::string(31, '\xE9'), 3, std::string(31, '\xE9')},
                      SaveCase{"name_too_long_refused_not_cut", std::string(32, 'n'), false, kTooLongMessage,
                               0, "", 2, "a"},
                      SaveCase{"empty_name", "", false, "", 0, "", 2, "a"},
                      SaveCase{"blank", "a b", false, kSpacesMessage, 0, "", 2, "a"},
                      SaveCase{"pasted_line_break", "ab\n", false, kSpacesMessage, 0, "", 2, "a"},
                      SaveCase{"tab", "\tab", false, kSpacesMessage, 0, "", 2, "a"},
                      SaveCase{"full_table", "fresh", true, kFullMessage, 0, "", 255, "a"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.what); });

TEST_F(ImageEditorTest, SortAlternatesAscendingAndDescendingAndTheCountIsNeverReset) {
    Store(1, "b");
    Store(2, "a");
    Store(3, "c");
    OpenWindow();
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"b", "a", "c"}));

    editor->OnSort();
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"a", "b", "c"}));
    editor->OnSort();
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"c", "b", "a"}));

    // Neither a reset nor the loss of the window starts the count again.
    editor->Reset();
    editor->SetFields(nullptr);
    editor->OnSort();
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(images.Find("a"), 1);
}

TEST_F(ImageEditorTest, DeleteRemovesTheNamedImageAndAlwaysRefillsTheList) {
    const struct {
        const char* typed;
        bool removesB;
        const char* nameAfter;
        std::vector<std::string> listed;
    } cases[] = {
        {"b", true, "", {"a", "late"}},
        {"zz", false, "zz", {"a", "b", "late"}},
        // Find("") would give the free slot 2, whose kept pixels a removal would zero.
        {"", false, "", {"a", "b", "late"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        images.Clear();
        Store(1, "a");
        Store(2, "gone");
        Store(3, "b");
        images.RecordAt(2)->name[0] = 0; // freed, pixels kept
        OpenWindow();
        Store(4, "late"); // behind the editor's back: only a refill lists it
        const auto before = std::make_unique<ImageTable>(images);
        Type(c.typed);

        editor->OnDelete();

        EXPECT_EQ(images.Find("b") == 0, c.removesB);
        if (!c.removesB) {
            EXPECT_TRUE(SameImages(images, *before));
        }
        EXPECT_EQ(Shown(CDataImage::kName), c.nameAfter);
        EXPECT_EQ(editor->ListEntries(), c.listed);
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(ImageEditorTest, LoadAndSelectionShowTheNamedImageAndAnUnknownNameTheEmptyOne) {
    StoreA(1);
    images.Set(2, *MakeImage("caf\xE9", 5, 1, [](int, int) { return 0x123456u; }));
    OpenWindow();

    Type("a");
    editor->OnLoad();
    EXPECT_EQ(Shown(CDataImage::kWidth), "3");
    EXPECT_EQ(Shown(CDataImage::kHeight), "2");
    EXPECT_EQ(editor->Picture()[0], PixelOfA(0, 0));

    editor->OnSelChange("caf\xC3\xA9");
    EXPECT_EQ(Shown(CDataImage::kName), "caf\xC3\xA9");
    EXPECT_EQ(Shown(CDataImage::kWidth), "5");
    EXPECT_EQ(Shown(CDataImage::kHeight), "1");
    EXPECT_EQ(editor->Picture()[4], 0x123456u);

    Type("zz");
    editor->OnLoad();
    EXPECT_EQ(Shown(CDataImage::kName), "");
    EXPECT_EQ(Shown(CDataImage::kWidth), "0");
    EXPECT_EQ(Shown(CDataImage::kHeight), "0");
    EXPECT_EQ(editor->ShownImage().width, 0);
    EXPECT_EQ(editor->ShownImage().height, 0);
    for (const std::uint32_t word : editor->Picture())
        ASSERT_EQ(word, CDataImage::kPictureGrey);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImageEditorTest, HashHandsOverTheImageAsShownAndAfterAResetTheEmptyOne) {
    StoreA(1);
    OpenWindow();
    Type("a");
    editor->OnLoad();
    // Neither a typed name nor a later change of the table alters what is handed over.
    Type("other");
    images.RecordAt(1)->pixels[0] = 0;
    editor->OnHash();
    EXPECT_STREQ(points->Image().name, "a");
    EXPECT_EQ(points->Image().width, 3);
    EXPECT_EQ(points->Image().height, 2);
    EXPECT_EQ(points->Image().pixels[0], PixelOfA(0, 0));
    EXPECT_EQ(Shown(CDataImage::kName), "other"); // Hash does not push

    Store(2, "late");
    editor->Reset();
    EXPECT_EQ(Shown(CDataImage::kName), "");
    EXPECT_EQ(Shown(CDataImage::kWidth), "0");
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"a", "late"}));
    editor->OnHash();
    EXPECT_STREQ(points->Image().name, "");
    EXPECT_EQ(points->Image().width, 0);
    EXPECT_EQ(points->Image().height, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImageEditorTest, WithoutAWindowTheStateChangesAndTheWindowShowsItOnceOpened) {
    StoreA(1);
    editor->OnSelChange("a");
    EXPECT_EQ(editor->GetValues().name, "a");
    EXPECT_EQ(editor->GetValues().width, 3);

    OpenWindow();
    EXPECT_EQ(Shown(CDataImage::kName), "a");
    EXPECT_EQ(Shown(CDataImage::kWidth), "3");
    EXPECT_EQ(Shown(CDataImage::kHeight), "2");
    EXPECT_EQ(editor->Title(), "Data Image Editor (1/256 images)");
    EXPECT_GT(fields.stateChanges, 0);

    // Refill reads no field: a name typed meanwhile is overwritten by the member.
    Type("typed");
    images.Remove(1);
    editor->Refill();
    EXPECT_TRUE(editor->ListEntries().empty());
    EXPECT_EQ(Shown(CDataImage::kName), "a");
}

// The picture of an image whose pixel (x, y) is the word 0xFFA0xxyy: covered where the image reaches,
// grey elsewhere, the top byte never shown.
TEST(ImageEditorPicture, ShowsTheImageOnGreyClippedToTheArea) {
    const struct {
        std::int32_t width, height;
        int coveredWidth, coveredHeight;
    } cases[] = {
        {128, 64, 128, 64}, {3, 2, 3, 2},     {256, 32, 128, 32}, {32, 256, 32, 64},
        {0, 0, 0, 0},       {200, 100, 0, 0}, // more pixels than a record holds: nothing is read
        {-4, -4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const auto image =
            MakeImage("i", c.width, c.height, [](int x, int y) { return 0xFF000000u | PixelOfA(x, y); });
        const CDataImage::PictureWords picture = CDataImage::DrawPicture(*image);
        int wrong = 0;
        for (int y = 0; y < CDataImage::kPictureHeight; ++y)
            for (int x = 0; x < CDataImage::kPictureWidth; ++x) {
                const bool covered = x < c.coveredWidth && y < c.coveredHeight;
                wrong += picture[static_cast<std::size_t>(y * CDataImage::kPictureWidth + x)] !=
                         (covered ? PixelOfA(x, y) : CDataImage::kPictureGrey);
            }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace

namespace {

// The shown image follows the table: a cut image shows its new size, an image gone from the table leaves
// the empty one; Delete of the shown image does the same at once. The name member stays as it was.
TEST_F(ImageEditorTest, TheShownImageIsTheTablesAfterEveryChange) {
    StoreA(1);
    Store(2, "b", 2, 4);
    OpenWindow();
    Type("b");
    editor->OnLoad();
    ASSERT_EQ(Shown(CDataImage::kHeight), "4");

    // Cut elsewhere (Shorter Card Images): the size and the picture follow.
    images.RecordAt(2)->height = 3;
    editor->Refill();
    EXPECT_EQ(Shown(CDataImage::kHeight), "3");
    EXPECT_EQ(editor->ShownImage().height, 3);
    EXPECT_EQ(editor->Picture()[3 * CDataImage::kPictureWidth], CDataImage::kPictureGrey);

    // Overwritten elsewhere (the region editor's Save Image): the new pixels show.
    images.Set(2, *MakeImage("b", 1, 1, [](int, int) { return 0x00ABCDEFu; }));
    editor->Refill();
    EXPECT_EQ(Shown(CDataImage::kWidth), "1");
    EXPECT_EQ(editor->Picture()[0], 0x00ABCDEFu);

    // Removed elsewhere: nothing is shown; the name stays for another try.
    images.Remove(2);
    editor->Refill();
    EXPECT_EQ(Shown(CDataImage::kName), "b");
    EXPECT_EQ(Shown(CDataImage::kWidth), "0");
    EXPECT_EQ(Shown(CDataImage::kHeight), "0");
    EXPECT_EQ(editor->Picture()[0], CDataImage::kPictureGrey);

    // Deleted here: the same, at once, and the host hears of it.
    Type("a");
    editor->OnLoad();
    host.calls.clear();
    editor->OnDelete();
    EXPECT_EQ(Shown(CDataImage::kName), "");
    EXPECT_EQ(Shown(CDataImage::kWidth), "0");
    EXPECT_EQ(editor->ShownImage().width, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"tables images"});
    EXPECT_TRUE(ui.messages.empty());
}

// The list's selected entry is the image of the name loaded, picked or stored last.
TEST_F(ImageEditorTest, TheSelectedEntryIsTheNameLoadedOrStored) {
    Store(1, "b");
    StoreA(2);
    OpenWindow();
    EXPECT_EQ(editor->SelectedEntry(), -1);

    Type("a");
    editor->OnLoad();
    EXPECT_EQ(editor->SelectedEntry(), 1);
    editor->OnSelChange("b");
    EXPECT_EQ(editor->SelectedEntry(), 0);

    Type("copy");
    editor->OnSave();
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"b", "a", "copy"}));
    EXPECT_EQ(editor->SelectedEntry(), 2);

    editor->OnDelete();
    EXPECT_EQ(editor->SelectedEntry(), -1);
    Type("zz");
    editor->OnLoad();
    EXPECT_EQ(editor->SelectedEntry(), -1);
}

// The point editor's picture follows the image table by the image's name.
TEST_F(ImageEditorTest, ThePointEditorsPictureFollowsTheTable) {
    Store(1, "b", 2, 4);
    editor->OnSelChange("b");
    editor->OnHash();
    ASSERT_EQ(points->PictureHeight(), 4 * CDataPoint::kCellSize);

    images.RecordAt(1)->height = 2;
    points->Refill();
    EXPECT_EQ(points->PictureHeight(), 2 * CDataPoint::kCellSize);
    EXPECT_EQ(points->Picture().size(),
              static_cast<std::size_t>(points->PictureWidth() * points->PictureHeight()));

    images.Remove(1);
    points->Refill();
    EXPECT_EQ(points->PictureWidth(), 0);
    EXPECT_EQ(points->PictureHeight(), 0);
}

} // namespace

namespace {

// Images renamed elsewhere stay shown, here and in the point editor, under their new names.
TEST_F(ImageEditorTest, ARenamedImageStaysShownUnderItsNewName) {
    Store(1, "b", 2, 4);
    StoreA(2);
    OpenWindow();
    editor->OnSelChange("a");
    editor->OnHash();

    ASSERT_NE(images.Rename(2, "card_a"), 0);
    ASSERT_NE(images.Rename(1, "a"), 0); // the old name taken by another image in the same pass
    const std::vector<RenamedName> renamed = {{"a", "card_a"}, {"b", "a"}};
    editor->FollowRenames(renamed);
    points->FollowRenames(renamed);
    editor->Refill();
    points->Refill();

    EXPECT_EQ(Shown(CDataImage::kName), "card_a");
    EXPECT_EQ(Shown(CDataImage::kWidth), "3");
    EXPECT_EQ(editor->Picture()[0], PixelOfA(0, 0));
    EXPECT_EQ(editor->SelectedEntry(), 1);
    EXPECT_STREQ(points->Image().name, "card_a");
    EXPECT_EQ(points->PictureHeight(), 2 * CDataPoint::kCellSize);
}

} // namespace
