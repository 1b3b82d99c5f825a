// Real bitmap files through Qt's reader: the pixels the import stores, the files it passes over, and a
// saved frame read back.
#include "shell/qt_bitmap_decoder.h"

#include "editing/image_tools.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/special_files.h"

#include <QImage>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TemporaryFolder {
    fs::path path;
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "pelmarite-bitmaps-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Every pixel different, with red, green and blue apart.
std::uint32_t Pixel(int x, int y) {
    return static_cast<std::uint32_t>((x * 5) << 16 | (y * 5) << 8 | (x + 2 * y));
}

// A bitmap file written by Qt; `alpha` fills the alpha byte of an image that keeps one.
void WriteBitmap(const fs::path& file, int width, int height, QImage::Format format = QImage::Format_RGB32,
                 std::uint32_t alpha = 0xFF) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, alpha << 24 | Pixel(x, y));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP")) << file;
}

class QtBitmapDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.path.empty()); }

    int Import(const std::string& answer) {
        ui.valueAnswers = {answer};
        ui.folderAnswers = {folder.path.string()};
        return tools.OnImagesImport();
    }

    TemporaryFolder folder;
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    ImageTable& images = engine->tableMap.images;
    FakeUiServices ui;
    FakeEditorHost host;
    QtBitmapDecoder decoder;
    ImageTools tools{engine->grabber, images, ui, host, decoder, [] { return Rect{0, 0, 20, 20}; }};
};

TEST_F(QtBitmapDecoderTest, DecodesTheLow24BitsOfEveryPixelTopRowFirst) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        const fs::path file = folder.path / "a.bmp";
        WriteBitmap(file, 7, 5, format, 0x80);
        DecodedBitmap bitmap;
        std::string unreadable;
        ASSERT_TRUE(decoder.Decode(file, bitmap, unreadable)) << format;
        ASSERT_EQ(bitmap.width, 7);
        ASSERT_EQ(bitmap.height, 5);
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                expected.push_back(Pixel(x, y));
        EXPECT_EQ(bitmap.pixels, expected) << format;
    }
}

TEST_F(QtBitmapDecoderTest, RefusesWhatIsNoBitmap) {
    std::ofstream(folder.path / "broken.bmp") << "BM but nothing after it";
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32)
                    .save(QString::fromStdString((folder.path / "p.bmp").string()), "PNG"));
    DecodedBitmap bitmap;
    std::string unreadable;
    for (const char* name : {"broken.bmp", "p.bmp", "missing.bmp"})
        EXPECT_FALSE(decoder.Decode(folder.path / name, bitmap, unreadable)) << name;
    EXPECT_FALSE(decoder.Decode(folder.path, bitmap, unreadable));
}

TEST_F(QtBitmapDecoderTest, ImportsTheBitmapFilesOfAFolder) {
    WriteBitmap(folder.path / "a.bmp", 50, 50);
    WriteBitmap(folder.path / "b.bmp", 10, 10);
    WriteBitmap(folder.path / "C.BMP", 30, 20);
    WriteBitmap(folder.path / "two words.bmp", 20, 30);
    std::ofstream(folder.path / "broken.bmp") << "BM";
    std::ofstream(folder.path / "notes.txt") << "text";

    EXPECT_EQ(Import("0 0 20 20"), 3);
    ASSERT_EQ(images.Count(), 3);
    for (const char* name : {"a", "C", "two_words"}) {
        const ImageRecord& image = images.Slot(images.Find(name));
        ASSERT_EQ(image.width, 20) << name;
        ASSERT_EQ(image.height, 20) << name;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(image.pixels[y * 20 + x], Pixel(x, y)) << name << " at " << x << ", " << y;
    }
    EXPECT_EQ(Import("0 0 20 20"), 0);
    EXPECT_EQ(images.Count(), 3);
}

// The header of a bitmap file of one bit per pixel, width x height, without its pixels.
std::string MonochromeHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes(62, '\0');
    const auto put = [&bytes](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 62);
    put(10, 62);
    put(14, 40);
    put(18, width);
    put(22, height);
    put(26, 1 | 1 << 16); // one plane, one bit per pixel
    put(58, 0x00FFFFFF);  // the second colour of the palette
    return bytes;
}

// A named pipe called x.bmp, a link to /dev/zero, and a one-bit picture that at 32 bits per pixel would
// pass the reader's allocation limit are named, not read.
TEST_F(QtBitmapDecoderTest, FilesThatCannotBeReadAreNamedAndTheRestImported) {
    WriteBitmap(folder.path / "a.bmp", 30, 30);
    ASSERT_EQ(MakeSpecialFiles(folder.path, "x.bmp", "zero.bmp").size(), 3u);
    std::ofstream(folder.path / "huge.bmp", std::ios::binary) << MonochromeHeader(8000, 8000);

    EXPECT_EQ(Import("0 0 20 20"), 1);
    EXPECT_EQ(images.Count(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "3 files could not be read:\n"
                                   "huge.bmp: the image is too large (8000 x 8000 pixels)\n"
                                   "x.bmp: it is a named pipe, not a file\n"
                                   "zero.bmp: it is a device, not a file\n");
}

TEST_F(QtBitmapDecoderTest, ASavedFrameImportsAsTheFramesCut) {
    std::vector<std::uint32_t> rows;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            rows.push_back((x == y ? 0x7F000000u : 0u) | Pixel(x, y));
    ASSERT_TRUE(engine->grabber.InjectFrame(40, 30, rows));
    ui.fileAnswers = {(folder.path / "frame.bmp").string()};
    ASSERT_TRUE(tools.OnFrameSave());

    EXPECT_EQ(Import("5 6 20 10"), 1);
    const ImageRecord& image = images.Slot(images.Find("frame"));
    ASSERT_EQ(image.width, 20);
    ASSERT_EQ(image.height, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(image.pixels[y * 20 + x], engine->grabber.PixelAt(5 + x, 6 + y) & 0x00FFFFFFu)
                << x << ", " << y;
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
