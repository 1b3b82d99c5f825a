// Tools, Images, Import; File, Frame Save; Tools, Count Alpha: the commands that move pixels between the
// captured frame, bitmap files and the image table. None of them captures a new frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/rect.h"

class BitmapDecoder;
class EditorHost;
class FrameGrabber;
class ImageTable;
class UiServices;
struct DecodedBitmap;
struct ImageRecord;

// The rectangle cut from every imported bitmap, in bitmap pixels from the top-left. 64 bits, so that
// offset plus size cannot overflow whatever was typed.
struct ImportRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

// The bitmap files of a folder: names ending in ".bmp" in any case, sorted by name. Empty when the folder
// cannot be listed.
std::vector<std::filesystem::path> ListBitmapFiles(const std::filesystem::path& folder);

// The image name of a file: its name up to the last '.', as table-map bytes, every white-space byte made
// '_' (names may not contain a blank), cut to 31 bytes.
std::string ImportedImageName(const std::filesystem::path& file);

// Starts `image` afresh with the name and the rectangle's pixels (alpha 0), and returns empty. Otherwise
// the image is left as it was and the reason is returned, in words for the list of files not imported: the
// rectangle holds no pixels, or more than an image; or the bitmap is smaller than the rectangle (its size
// and the rectangle as typed, "it is 20 x 10 pixels, too small for the rectangle 0 0 30 30").
std::string CutImage(const DecodedBitmap& bitmap, const ImportRect& rect, const std::string& name,
                     ImageRecord& image);

class ImageTools {
public:
    // The region editor's current rectangle, whose size the import offers.
    using EditorRect = std::function<Rect()>;

    // The host hears of every import that added images.
    ImageTools(FrameGrabber& grabber, ImageTable& images, UiServices& ui, EditorHost& host,
               BitmapDecoder& decoder, EditorRect editorRect);
    ImageTools(const ImageTools&) = delete;
    ImageTools& operator=(const ImageTools&) = delete;

    // Asks for offset and size (at most 128 x 64) and a folder, then imports it. Returns the number of
    // images added; 0 when a prompt was cancelled or the answer refused: silently where it is not four
    // numbers, told for a size without pixels (a width or height of 0 or less) or larger than an image and
    // for a negative offset.
    int OnImagesImport();
    // Every bitmap file of the folder becomes an image cut to the rectangle. One message, after the host
    // heard of the images added, lists the files imported under another name than the file's (with the
    // image's name), and the files not imported with the reason: a file whose name
    // gives no image name or one the table holds already, a file the decoder refused (not a regular file,
    // no permission, not a bitmap, a depth it cannot read, no pixels or too many, pixel data that ends
    // early), a bitmap the rectangle cannot be cut from (CutImage), and every file once the table is full.
    // Returns the number of images added.
    int ImportBitmapFolder(const std::filesystem::path& folder, const ImportRect& rect);

    // Writes the frame to a chosen file at 32 bits per pixel, whole or not at all; a name without an
    // extension gets ".bmp", a name ending in "/" is refused as a folder's. A missing frame and a failed
    // write are shown. True when the file was written.
    bool OnFrameSave();

    // Shows how many pixels of the frame have a non-zero alpha byte, and returns it.
    int OnCountAlpha();

private:
    FrameGrabber& grabber_;
    ImageTable& images_;
    UiServices& ui_;
    EditorHost& host_;
    BitmapDecoder& decoder_;
    EditorRect editorRect_;
};
