// What the editors and command groups ask of the editor around them. The shell implements it; tests fake
// it, so that the deciding code runs without widgets. It is the one way a change reaches the other editors
// and the view: whoever changes the table map says what it touched, and whatever shows that follows.
#pragma once

#include <string>
#include <vector>

// What one change touched, as bits to combine.
enum TableChange : unsigned {
    kRegionsChanged = 1u << 0, // regions stored, erased, renamed, moved or sorted
    kImagesChanged = 1u << 1,  // images stored, removed, cut, sorted or renamed
    kFontsChanged = 1u << 2,   // glyphs added, removed, renamed or sorted
    kPointsChanged = 1u << 3,  // a hash group's sample points
    kSizesChanged = 1u << 7,   // sizes stored or sorted
    kSymbolsChanged = 1u << 8, // symbols stored or erased
    kHashesChanged = 1u << 11, // a hash group's values rebuilt
    // Beyond the tables, what the view draws over them: a new capture, or the rectangle of the region being
    // edited.
    kFrameChanged = 1u << 4,
    kEditedRegionChanged = 1u << 5,
    // Too many records changed for an editor to follow (a bulk command, another table map): the region,
    // image and font editors start again from their empty slot. Alone it is that reset and no change (the
    // band selection asks for it).
    kManyRecordsChanged = 1u << 6,
    // Another table map altogether (New, Open): every editor starts again and the result windows forget
    // the results of the previous one.
    kTableMapReplaced = 1u << 10,
    // With table bits: their records only moved to other slots (a sort), so the table map holds what it held
    // and has nothing new to save; the editors that show the tables still follow.
    kOnlyOrderChanged = 1u << 9,
};

// Every bit that stands for a table of the table map.
inline constexpr unsigned kAnyTableChanged = kRegionsChanged | kImagesChanged | kFontsChanged |
                                             kPointsChanged | kSizesChanged | kSymbolsChanged |
                                             kHashesChanged;

// Whether a change with these bits leaves the table map other than it was.
inline constexpr bool ChangesTableMap(unsigned changes) {
    return (changes & kAnyTableChanged) != 0 && (changes & kOnlyOrderChanged) == 0;
}

// A region or image that a rename gave a new name; both names are table-map bytes.
struct RenamedName {
    std::string oldName;
    std::string newName;
    bool operator==(const RenamedName&) const = default;
};

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The table map, the frame or the edited region changed: `changes` combines TableChange bits.
    virtual void TablesChanged(unsigned changes) = 0;
    // Regions or images (`table` is kRegionsChanged or kImagesChanged) renamed, in the order they were:
    // whatever keeps them by name follows them. The table change itself is told after this.
    virtual void Renamed(TableChange table, const std::vector<RenamedName>& renamed) = 0;
    // After every capture: why it failed and what is shown instead, or empty when it gave a new frame. The
    // status bar's message pane shows it; a good capture clears the failure wherever it is shown.
    virtual void CaptureOutcome(const std::string& failure) = 0;
};
