#include "editing/c_data_point.h"

#include "editing/editor_buttons.h"
#include "editing/followed_image.h"
#include "engine/pelmariter.h"
#include "model/color.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t ImagePixel(const ImageRecord& image, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    const std::int64_t index = std::int64_t{image.width} * y + x;
    return index < image.PixelCount() ? image.pixels[index] : 0;
}

bool HasPicture(const ImageRecord& image) {
    return image.width > 0 && image.height > 0 && image.HasValidSize();
}

// The offset 0..15 of the circle's pixel in the other direction, for the pixel at `offset` in one
// direction: in doubled coordinates about the square's centre (odd values -15..15), the odd value w that
// puts (u, w) nearest to the circle of radius 15. Walking both directions leaves no gap in the outline.
int CircleOffset(int offset, int side) {
    const int u = 2 * offset - 15;
    int best = 1;
    for (int w = 3; w <= 15; w += 2)
        if (std::abs(u * u + w * w - 225) < std::abs(u * u + best * best - 225)) best = w;
    return side > 0 ? (15 + best) / 2 : (15 - best) / 2;
}

class PictureCanvas {
public:
    PictureCanvas(std::vector<std::uint32_t>& words, std::int32_t width, std::int32_t height)
        : words_(words), width_(width), height_(height) {}

    // Anything outside the picture (a point beyond the image) is cut off.
    void Plot(std::int64_t x, std::int64_t y, std::uint32_t color) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        words_[static_cast<std::size_t>(y * width_ + x)] = color;
    }

    // The outline of the circle inscribed in the 16 x 16 square at (left, top).
    void Circle(std::int64_t left, std::int64_t top, std::uint32_t color) {
        for (int offset = 0; offset < CDataPoint::kCellSize; ++offset) {
            for (const int side : {-1, 1}) {
                Plot(left + offset, top + CircleOffset(offset, side), color);
                Plot(left + CircleOffset(offset, side), top + offset, color);
            }
        }
    }

private:
    std::vector<std::uint32_t>& words_;
    std::int64_t width_;
    std::int64_t height_;
};

std::string FormatCell(std::int32_t x, std::int32_t y) {
    char text[32];
    std::snprintf(text, sizeof text, "%3d %3d", x, y);
    return text;
}

std::string FormatPixel(std::uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", pixel);
    return text;
}

} // namespace

CDataPoint::CDataPoint(pelmariter& engine, UiServices& ui, EditorHost& host)
    : FieldEditor(ui), engine_(engine), host_(host) {
    // The texts are the program's own and always fit, so they are only ever pushed.
    Exchange().Text(kCellText, cellText_, 8);
    Exchange().Text(kPixelText, pixelText_, 8);
}

const PointList& CDataPoint::Points() const {
    return engine_.tableMap.points[pointSet_];
}

void CDataPoint::OnInitDialog() {
    SelectSet(0);
}

int CDataPoint::SetImage(const ImageRecord& image) {
    image_ = image;
    Push();
    return 0;
}

void CDataPoint::OnH1() {
    SelectSet(1);
}

void CDataPoint::OnH2() {
    SelectSet(2);
}

void CDataPoint::OnH3() {
    SelectSet(3);
}

bool CDataPoint::OnButton(int control) {
    static constexpr EditorButton<CDataPoint> kButtons[] = {
        {kH1, &CDataPoint::OnH1},
        {kH2, &CDataPoint::OnH2},
        {kH3, &CDataPoint::OnH3},
    };
    return PressButton(*this, kButtons, control);
}

void CDataPoint::SelectSet(int set) {
    pointSet_ = set;
    FillList();
    Push();
}

std::uint32_t CDataPoint::PixelAt(std::int32_t x, std::int32_t y) const {
    return ImagePixel(image_, x, y);
}

void CDataPoint::FillList() {
    list_.clear();
    const PointList& points = Points();
    for (int i = 1; i < kPointSlots; ++i) {
        if (!points.IsUsed(i)) continue;
        const PointRecord point = points.Get(i);
        list_.push_back(FormatCell(point.x, point.y));
    }
}

void CDataPoint::SetPoint(std::int32_t x, std::int32_t y, bool add) {
    PointList& points = engine_.tableMap.points[pointSet_];
    const int before = points.Count();
    if (add)
        points.Add(PointRecord{x, y});
    else
        points.Remove(PointRecord{x, y});
    FillList();
    // A point already there, a point not there or a full set: the picture would come out the same.
    if (points.Count() == before) return;
    ShowState();
    host_.TablesChanged(kPointsChanged);
}

void CDataPoint::CellAt(std::int32_t x, std::int32_t y) {
    if (x >= 0 && y >= 0 && x < PictureWidth() && y < PictureHeight()) {
        cellX_ = x / kCellSize;
        cellY_ = y / kCellSize;
    } else {
        cellX_ = -1;
        cellY_ = -1;
    }
    cellText_ = FormatCell(cellX_, cellY_);
    pixelText_ = FormatPixel(PixelAt(cellX_, cellY_));
    // A move of the mouse redraws nothing but the two texts.
    PushFields();
}

void CDataPoint::ClickAt(std::int32_t x, std::int32_t y, bool add) {
    CellAt(x, y);
    if (cellX_ == -1 && cellY_ == -1) return;
    SetPoint(cellX_, cellY_, add);
}

std::int32_t CDataPoint::PictureWidth(const ImageRecord& image) {
    return HasPicture(image) ? kCellSize * image.width : 0;
}

std::int32_t CDataPoint::PictureHeight(const ImageRecord& image) {
    return HasPicture(image) ? kCellSize * image.height : 0;
}

std::uint32_t CDataPoint::ContrastColor(std::uint32_t pixel) {
    const std::uint32_t color = pixel & 0xFFFFFFu;
    return ColorDistance(color, kWhite) >= ColorDistance(color, kBlack) ? kWhite : kBlack;
}

std::vector<std::uint32_t> CDataPoint::DrawImage(const ImageRecord& image, const PointList& points) {
    const std::int32_t width = PictureWidth(image);
    const std::int32_t height = PictureHeight(image);
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (words.empty()) return words;

    // A valid size with both sides positive: every pixel index below lies within PixelCount.
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* row = image.pixels + static_cast<std::size_t>(y / kCellSize) * image.width;
        std::uint32_t* out = words.data() + static_cast<std::size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x)
            out[x] = row[x / kCellSize] & 0xFFFFFFu;
    }

    PictureCanvas canvas(words, width, height);
    for (int i = 1; i <= points.Count(); ++i) {
        const PointRecord point = points.Get(i);
        canvas.Circle(std::int64_t{kCellSize} * point.x, std::int64_t{kCellSize} * point.y,
                      ContrastColor(ImagePixel(image, point.x, point.y)));
    }

    for (std::int32_t x = 0; x < width; ++x) {
        canvas.Plot(x, 0, kBlack);
        canvas.Plot(x, height - 1, kBlack);
    }
    for (std::int32_t y = 0; y < height; ++y) {
        canvas.Plot(0, y, kBlack);
        canvas.Plot(width - 1, y, kBlack);
    }
    return words;
}

void CDataPoint::Refill() {
    FollowImageByName(engine_.tableMap.images, image_);
    FillList();
    Push();
}

void CDataPoint::FollowRenames(const std::vector<RenamedName>& renamed) {
    SafeStrCopy(image_.name, RenamedTo(renamed, std::string(FieldText(image_.name, kNameWidth))).c_str(),
                kNameWidth);
}
