// The hash point editor's logic: one reference image magnified 16 times, the sample points of one hash
// group marked on it, a left click on a pixel adding that point and a right click removing it. The points
// are the main table map's own, so a change takes effect at once; the image is only a copy to click on.
// It exists from start-up; its window, when there is one, is reached through DialogFields. Without a
// window every call changes only the state, which the window shows once it exists.
#pragma once

#include "editing/editor_host.h"
#include "editing/field_editor.h"
#include "model/image_table.h"
#include "model/point_list.h"

#include <cstdint>
#include <string>
#include <vector>

class UiServices;
class pelmariter;

class CDataPoint : public FieldEditor {
public:
    // The dialog's controls.
    enum Control : int {
        kList = 1109,
        kH1 = 1110,
        kH2 = 1111,
        kH3 = 1112,
        kPicture = 1115,
        kCellText = 1116,
        kPixelText = 1117,
    };

    // One image pixel is a square of this many picture pixels.
    static constexpr int kCellSize = 16;
    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr std::uint32_t kBlack = 0x000000;

    // The host hears of every point this editor adds or removes.
    CDataPoint(pelmariter& engine, UiServices& ui, EditorHost& host);

    // The window's start: hash group 0, its list, the texts into their fields.
    void OnInitDialog();

    // The image editor's Hash button: a copy of the image becomes the picture. The point set stays.
    // Returns 0.
    int SetImage(const ImageRecord& image);

    // The buttons H1 to H3: that group's points are shown and edited from now on.
    void OnH1();
    void OnH2();
    void OnH3();
    // Runs the button with that control id; false when it is no button.
    bool OnButton(int control);

    // The image's pixel word at (x, y); 0 outside the image.
    std::uint32_t PixelAt(std::int32_t x, std::int32_t y) const;
    // The list entries: "%3d %3d" of each point of the current set, in list order.
    void FillList();
    // After the points or the images changed elsewhere: the list, and the picture with the image as the
    // table now holds it (none once no image has its name).
    void Refill();
    // Images renamed elsewhere: the picture keeps up with its image's new name.
    void FollowRenames(const std::vector<RenamedName>& renamed);
    // Adds (add true) or removes the point in the current set of the main table map.
    void SetPoint(std::int32_t x, std::int32_t y, bool add);
    // The mouse at (x, y) in picture pixels: the cell under it, or -1, -1 outside the picture, with its
    // cell and pixel texts shown.
    void CellAt(std::int32_t x, std::int32_t y);
    // A click at (x, y) in picture pixels: the point of the cell under it is added or removed.
    void ClickAt(std::int32_t x, std::int32_t y, bool add);

    // The picture's size in pixels: 16 times the image's, or nothing for an image of no valid size.
    static std::int32_t PictureWidth(const ImageRecord& image);
    static std::int32_t PictureHeight(const ImageRecord& image);
    // The picture, row by row from the top, as words 0x00RRGGBB: each image pixel a 16 x 16 block of its
    // colour, a circle in the contrast colour on each point's cell, a black frame around it all.
    static std::vector<std::uint32_t> DrawImage(const ImageRecord& image, const PointList& points);
    // The contrast colour of a pixel: white on dark pixels (and on an exact tie), black on light ones.
    static std::uint32_t ContrastColor(std::uint32_t pixel);

    // What the window shows.
    int PointSet() const { return pointSet_; }
    std::int32_t CellX() const { return cellX_; }
    std::int32_t CellY() const { return cellY_; }
    const std::string& CellText() const { return cellText_; }
    const std::string& PixelText() const { return pixelText_; }
    const std::vector<std::string>& ListEntries() const { return list_; }
    const ImageRecord& Image() const { return image_; }
    const PointList& Points() const;
    std::int32_t PictureWidth() const { return PictureWidth(image_); }
    std::int32_t PictureHeight() const { return PictureHeight(image_); }
    std::vector<std::uint32_t> Picture() const { return DrawImage(image_, Points()); }

private:
    void SelectSet(int set);

    pelmariter& engine_;
    EditorHost& host_;

    int pointSet_ = 0;
    std::int32_t cellX_ = -1;
    std::int32_t cellY_ = -1;
    ImageRecord image_{};
    std::vector<std::string> list_;
    std::string cellText_;
    std::string pixelText_;
};
