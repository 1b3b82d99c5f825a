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

#include <algorithm>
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

// Bitmap files of our own making, every pixel of them given by Colour(bits, x, y).
constexpr std::uint32_t kUncompressed = 0, kRunLength8 = 1;

std::uint32_t PaletteColour(unsigned index) {
    return (index * 0x0A0703u + 0x102030u) & 0x00FFFFFFu;
}
unsigned PaletteIndex(int bits, int x, int y) {
    return static_cast<unsigned>(x + 3 * y) % (1u << bits);
}
// At 16 bits, five bits a channel, which the reader widens by three zero bits.
unsigned Channel5(int value) {
    return static_cast<unsigned>(value) & 31u;
}
std::uint32_t Colour(int bits, int x, int y) {
    if (bits <= 8) return PaletteColour(PaletteIndex(bits, x, y));
    if (bits == 16) return Channel5(x) << 19 | Channel5(y) << 11 | Channel5(x + y) << 3;
    return Pixel(x, y) & 0x00FFFFFFu;
}

// Where the pixel rows start: after the two headers and the palette.
std::size_t PixelDataAt(int bits) {
    return static_cast<std::size_t>(54 + (bits <= 8 ? 4 << bits : 0));
}

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Headers, palette and pixel rows, bottom row first. Run-length encoded rows are runs of one pixel each,
// every row closed by its end of line and the image by its end mark.
std::string BitmapFile(int width, int height, int bits, std::uint32_t compression = kUncompressed) {
    const int colours = bits <= 8 ? 1 << bits : 0;
    std::string bytes(static_cast<std::size_t>(54 + 4 * colours), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 10, static_cast<std::uint32_t>(bytes.size()), 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, static_cast<std::uint32_t>(width), 4);
    PutLittle(bytes, 22, static_cast<std::uint32_t>(height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, static_cast<std::uint32_t>(bits), 2);
    PutLittle(bytes, 30, compression, 4);
    for (int i = 0; i < colours; ++i)
        PutLittle(bytes, static_cast<std::size_t>(54 + 4 * i), PaletteColour(static_cast<unsigned>(i)), 4);
    const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    for (int y = height - 1; y >= 0; --y) {
        if (compression == kRunLength8) {
            for (int x = 0; x < width; ++x)
                bytes += {char{1}, static_cast<char>(PaletteIndex(bits, x, y))};
            bytes += {char{0}, char{0}};
            continue;
        }
        std::string row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = Colour(bits, x, y);
            const auto at = static_cast<std::size_t>(x * bits / 8);
            if (bits < 8) {
                const int shift = 8 - bits - x * bits % 8; // the first pixel in the highest bits
                row[at] = static_cast<char>(row[at] | PaletteIndex(bits, x, y) << shift);
            } else if (bits == 8) {
                row[at] = static_cast<char>(PaletteIndex(bits, x, y));
            } else if (bits == 16) {
                PutLittle(row, at, Channel5(x) << 10 | Channel5(y) << 5 | Channel5(x + y), 2);
            } else {
                PutLittle(row, at, colour, bits / 8); // blue, green, red and a zero byte at 32
            }
        }
        bytes += row;
    }
    if (compression == kRunLength8) bytes += {char{0}, char{1}};
    PutLittle(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    PutLittle(bytes, 34, static_cast<std::uint32_t>(bytes.size() - PixelDataAt(bits)), 4);
    return bytes;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A bitmap cut short is never made into an image of whatever memory held: at every depth the reader takes,
// the whole file is imported exactly and every cut one is listed.
TEST_F(QtBitmapDecoderTest, ABitmapCutShortIsRefusedAtEveryDepth) {
    const struct {
        const char* name;
        int bits;
        std::uint32_t compression;
    } formats[] = {{"d01", 1, kUncompressed},  {"d04", 4, kUncompressed},  {"d08", 8, kUncompressed},
                   {"d16", 16, kUncompressed}, {"d24", 24, kUncompressed}, {"d32", 32, kUncompressed},
                   {"rle8", 8, kRunLength8}};
    // As tried by hand: a 64 x 64 bitmap of 24 bits cut after 200 bytes.
    std::vector<std::string> cut = {"hand.bmp"};
    WriteBytes(folder.path / cut[0], BitmapFile(64, 64, 24).substr(0, 200));
    for (const auto& f : formats) {
        const std::string whole = BitmapFile(61, 64, f.bits, f.compression);
        WriteBytes(folder.path / (std::string(f.name) + ".bmp"), whole);
        // The first byte of the pixel data, half of it, and all but its last byte; run-length encoded, all
        // but the last pixel's value, the last end of line and the end mark.
        const std::size_t pixelsAt = PixelDataAt(f.bits);
        const std::size_t tail = f.compression == kRunLength8 ? 5 : 1;
        for (const std::size_t length : {pixelsAt + 1, (pixelsAt + whole.size()) / 2, whole.size() - tail}) {
            cut.push_back(std::string(f.name) + "-" + std::to_string(length) + ".bmp");
            WriteBytes(folder.path / cut.back(), whole.substr(0, length));
        }
    }

    EXPECT_EQ(Import("0 0 61 64"), 7);
    std::sort(cut.begin(), cut.end());
    std::string listed = std::to_string(cut.size()) + " files were not imported:\n";
    for (const std::string& name : cut)
        listed += name + ": the pixel data ends early\n";
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{listed});
    for (const auto& f : formats) {
        const ImageRecord& image = images.Slot(images.Find(f.name));
        ASSERT_EQ(image.width, 61) << f.name;
        ASSERT_EQ(image.height, 64) << f.name;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 61; ++x)
                ASSERT_EQ(image.pixels[y * 61 + x], Colour(f.bits, x, y))
                    << f.name << " at " << x << ", " << y;
    }
}

// Run-length encoded pixel data that would leave pixels as memory held them: 4 x 2 pixels of 8 bits.
TEST_F(QtBitmapDecoderTest, RunLengthDataMustGiveEveryPixel) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        std::string data;
        std::string refusal;
    } cases[] = {
        {"whole", "\4\5\0\0\4\6\0\0\0\1"s, ""},
        {"whole without its end marks", "\4\5\0\0\1\6\0\3\7\10\11\0"s, ""},
        {"an early end mark", "\4\5\0\0\2\6\0\1"s, "the pixel data ends early"},
        {"a run without its value", "\4\5\0\0\4"s, "the pixel data ends early"},
        {"values cut short", "\4\5\0\0\0\4\1\2"s, "the pixel data ends early"},
        {"an early end of line", "\3\5\0\0\4\6\0\1"s, "the pixel data leaves pixels out"},
        {"a jump", "\1\5\0\2\2\0\1\5\0\0\4\6\0\1"s, "the pixel data leaves pixels out"},
        {"a run past its row", "\5\5\0\0\4\6\0\1"s, "the pixel data runs past the end of a row"},
    };
    const std::string header = BitmapFile(4, 2, 8, kRunLength8).substr(0, PixelDataAt(8));
    for (const auto& c : cases) {
        const fs::path file = folder.path / "rle.bmp";
        WriteBytes(file, header + c.data);
        DecodedBitmap bitmap;
        std::string refusal;
        EXPECT_EQ(decoder.Decode(file, bitmap, refusal), c.refusal.empty()) << c.what;
        EXPECT_EQ(refusal, c.refusal) << c.what;
    }
}

TEST_F(QtBitmapDecoderTest, RefusesWhatIsNoBitmapOrCannotBeRead) {
    std::ofstream(folder.path / "broken.bmp") << "BM but nothing after it";
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32)
                    .save(QString::fromStdString((folder.path / "p.bmp").string()), "PNG"));
    std::string twoBits = BitmapFile(4, 4, 8);
    PutLittle(twoBits, 28, 2, 2);
    WriteBytes(folder.path / "two-bits.bmp", twoBits);
    WriteBytes(folder.path / "rle24.bmp", BitmapFile(4, 4, 24, kRunLength8));
    WriteBytes(folder.path / "empty.bmp", BitmapFile(0, 0, 24));
    WriteBytes(folder.path / "no-rows.bmp", BitmapFile(5, 0, 24));
    const struct {
        fs::path file;
        std::string refusal;
    } cases[] = {
        {"broken.bmp", "it is not a bitmap file"},
        {"p.bmp", "it is not a bitmap file"},
        {"missing.bmp", "No such file or directory"},
        {"", "it is a folder"},
        {"two-bits.bmp", "it has 2 bits per pixel, a depth that cannot be read"},
        {"rle24.bmp", "its pixels are compressed in a way that cannot be read (type 1 at 24 bits per pixel)"},
        {"empty.bmp", "the image is empty (0 x 0 pixels)"},
        {"no-rows.bmp", "the image is empty (5 x 0 pixels)"},
    };
    for (const auto& c : cases) {
        DecodedBitmap bitmap;
        std::string refusal;
        EXPECT_FALSE(decoder.Decode(folder.path / c.file, bitmap, refusal)) << c.file;
        EXPECT_EQ(refusal, c.refusal) << c.file;
    }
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
    EXPECT_EQ(ui.messages[0].text, "3 files were not imported:\n"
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
