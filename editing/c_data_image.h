// The image editor's logic: the list of the table map's reference images, one image shown (a copy, kept as
// it was shown), storing that copy under the typed name, deleting and sorting images, and handing the shown
// image to the hash point editor. It never changes pixels. It exists from start-up; its window, when there
// is one, is reached through DialogFields. Without a window every call changes only the state, which the
// window shows once it exists.
#pragma once

#include "editing/editor_host.h"
#include "editing/field_editor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataPoint;
class UiServices;
class pelmariter;
struct ImageRecord;

class CDataImage : public FieldEditor {
public:
    // The dialog's controls.
    enum Control : int {
        kName = 1043,
        kPicture = 1044,
        kLoad = 1046,
        kSave = 1047,
        kWidth = 1048,
        kHeight = 1049,
        kDelete = 1050,
        kList = 1055,
        kSort = 1056,
        kHash = 1113,
    };

    static constexpr int kPictureWidth = 128;
    static constexpr int kPictureHeight = 64;
    static constexpr std::uint32_t kPictureGrey = 0x808080;
    static constexpr int kImageCapacity = 256;
    static constexpr const char* kCaption = "Data Image Editor";
    static constexpr const char* kCountedUnit = "images";
    // Pixel words 0x00RRGGBB, top row first.
    using PictureWords = std::array<std::uint32_t, kPictureWidth * kPictureHeight>;

    // The exchanged values, in exchange order. The name is table-map bytes (Latin-1).
    struct Values {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::string name; // at most 31 characters
    };

    // The host hears of every change to the image table; Hash hands the shown image to the point editor.
    CDataImage(pelmariter& engine, UiServices& ui, EditorHost& host, CDataPoint& pointEditor);
    ~CDataImage() override;

    // The window's start: the list filled and every member in its field.
    void OnInitDialog();
    // Being shown refills the list (the fields stay as they are); being hidden does nothing.
    void OnShowWindow(bool shown);

    // The buttons: each pulls, makes its change and pushes; Hash hands over the shown image only. A deleted
    // shown image leaves the empty slot 0 shown.
    void OnLoad();
    void OnSave();
    void OnDelete();
    void OnSort();
    void OnHash();
    // Runs the button with that control id; false when it is no button.
    bool OnButton(int control);
    // The person picked the list item with this text (as shown, UTF-8): that image is shown.
    void OnSelChange(const std::string& itemText);

    // The reset-editors command: refill the list, show the empty slot 0, push.
    void Reset();
    // After images changed elsewhere: the list again, the shown image as the table now holds it (the empty
    // slot 0 once no image has its name), and a push (the fields are not read).
    void Refill();
    // Images renamed elsewhere: the shown image and the name member keep up with their new names.
    void FollowRenames(const std::vector<RenamedName>& renamed);

    void FillList();
    // The image of the slot (the empty slot 0 for a bad one) becomes the shown image; its name and size go
    // to the members. Nothing is pushed.
    void ShowImage(int slot);
    // The image of that name (table-map bytes); the empty slot 0 for an unknown or empty name.
    void ShowImageByName(const std::string& name);
    void ShowNamedImage();
    // The shown image's pixels and size stored under the name member, replacing an image of that name;
    // true when stored. Refused with a message for a name with a blank or a control byte and for a full
    // table; an empty name stores nothing.
    bool SaveImage();
    // The image of the name member removed and the name emptied; nothing for an unknown or empty name. The
    // list is refilled in every case; true when an image was removed.
    bool DeleteImage();

    const Values& GetValues() const { return values_; }
    Values& EditValues() { return values_; }
    const ImageRecord& ShownImage() const { return *shown_; }
    // The list entry of the name member (the image loaded, picked or stored last); -1 when none has it.
    int SelectedEntry() const;
    // "Data Image Editor (%d/%d images)".
    std::string Title() const;
    // The title with every slot in use, the longest it gets.
    static std::string LongestTitle();
    // The names of the used slots in slot order (table-map bytes).
    const std::vector<std::string>& ListEntries() const { return list_; }
    // Changes with every fill, so the window rebuilds its list then and drops its selection.
    unsigned ListGeneration() const { return listGeneration_; }
    // The shown image on grey, clipped to the picture.
    PictureWords Picture() const;
    static PictureWords DrawPicture(const ImageRecord& image);

private:
    // The shown image again from the table, by its name, with its size in the members.
    void FollowTable();

    pelmariter& engine_;
    EditorHost& host_;
    CDataPoint& pointEditor_;

    // Never reset: the parity of the presses so far picks the next direction.
    std::uint32_t sortPresses_ = 0;
    std::unique_ptr<ImageRecord> shown_; // 32 KB: kept off the stack
    Values values_;
    std::vector<std::string> list_;
    unsigned listGeneration_ = 0;
};
