// The font editor's logic: the glyphs of one font group as a list, the glyph picked there held in an edit
// buffer and drawn four times enlarged, and the changes a person makes to a group: another character for a
// glyph, erasing one, copying the shown glyph into the group, sorting by width or by character. It exists
// from start-up; its dialog window, when there is one, is reached through DialogFields. Without a window
// every call changes only the state, which the window shows once it exists.
#pragma once

#include "editing/field_editor.h"
#include "model/font_table.h"
#include "model/table_map.h"

#include <cstdint>
#include <string>
#include <vector>

class EditorHost;
class UiServices;
class pelmariter;

class CDataFont : public FieldEditor {
public:
    // The dialog's controls.
    enum Control : int {
        kCharText = 1057,
        kSave = 1058, // the default button
        kCodeText = 1059,
        kList = 1060,
        kPicture = 1061,
        kRefresh = 1063,
        kErase = 1064,
        kSort = 1065,
        kSortAscii = 1107,
        kTabs = 1119,
    };

    static constexpr int kGroupCount = kGroups;
    // Four pixels per bit: 31 columns across, 32 rows up.
    static constexpr int kScale = 4;
    static constexpr int kPictureWidth = kScale * kGlyphColumns;
    static constexpr int kPictureHeight = kScale * 32;
    static constexpr std::uint32_t kPaper = 0xFFFFFF;
    static constexpr std::uint32_t kInk = 0x000000;
    static constexpr const char* kCaption = "Data Font Editor";
    static constexpr const char* kCountedUnit = "characters";

    // One list entry: the glyph's character as a one-byte table-map text, and the slot it was listed from.
    struct Entry {
        std::string text;
        int slot = 0;
    };

    // The host hears of every glyph this editor names, stores, erases or sorts.
    CDataFont(pelmariter& engine, UiServices& ui, EditorHost& host);

    // The window's start: the list of the current group, and the members into the new fields.
    void OnInitDialog();
    // Being shown refills the list; being hidden does nothing.
    void OnShowWindow(bool shown);

    // After glyphs were added from outside (Collect Text, the glyph import): the list again, then a push.
    void Refill();
    // The reset-editors command (also after File Open and the wizard's text collection): the list again
    // with no entry selected and an empty buffer, so that newly collected glyphs show at once.
    void Reset();

    // The buttons: each pulls, makes its change and pushes (the picture and both texts from the buffer).
    void OnSave();
    void OnErase();
    void OnRefresh();
    void OnSort();
    void OnSortAscii();
    // Runs the button with that control id; false when it is no button.
    bool OnButton(int control);

    // The person selected this list entry (-1: none): its glyph is loaded and shown.
    void OnItemChanged(int entry);
    // The person ended editing the label of this entry with the text (UTF-8): the glyph takes its
    // character by Save's rule and the entry shows what was stored. A cancelled edit does not come here.
    void OnEndLabelEdit(int entry, const std::string& text);
    // The person picked the tab of a font group.
    void OnTabSelChange(int tab);

    // The font group, clamped to 0..3, and its list.
    void SetFontIndex(int group);
    // Lists the glyphs of the group in slot order and selects the entry at the position selected before,
    // loading its glyph; when the list is now shorter, no entry is selected and the buffer stays.
    void FillList();
    // The buffer becomes slot `slot` of the group (slot 0: an empty glyph).
    void LoadGlyph(int slot);

    // The character a text gives a glyph: its first byte, or '?' for an empty text and for a blank or a
    // control byte, which the table-map reader would refuse.
    static std::uint8_t CharacterOf(const std::string& latin1);
    // The glyph enlarged: white, a black kScale x kScale square per ink bit, column 0 at the left and bit 0
    // at the bottom. kPictureWidth x kPictureHeight words 0x00RRGGBB, top row first.
    static std::vector<std::uint32_t> GlyphPicture(const GlyphRecord& glyph);
    // "TEXT0" to "TEXT3".
    static std::string TabText(int group);

    // What the window shows.
    int FontGroup() const { return fontGroup_; }
    const GlyphRecord& Glyph() const { return glyph_; }
    const std::vector<Entry>& ListEntries() const { return entries_; }
    int SelectedEntry() const { return selected_; }
    // "Data Font Editor (%d/%d characters)" once the list was filled.
    const std::string& Title() const { return title_; }
    // The title with every slot in use, the longest it gets.
    static std::string LongestTitle();
    // The exchanged members: the character (table-map byte) and its code in decimal.
    const std::string& CharText() const { return charText_; }
    const std::string& CodeText() const { return codeText_; }
    // The picture as of the last push.
    const std::vector<std::uint32_t>& Picture() const { return picture_; }

private:
    FontTable& Font();
    // The entries and the title from the group, nothing selected.
    void ListGlyphs();
    // Selects the entry and loads its glyph.
    void Select(int entry);
    // Save's and the label edit's common end: the character to the glyph that the selected entry shows.
    // True when the glyph's character changed.
    bool NameSelectedGlyph(std::uint8_t character);
    void PreparePush() override;
    void UpdateCharTexts();

    pelmariter& engine_;
    EditorHost& host_;

    GlyphRecord glyph_{};
    int fontGroup_ = 0;
    std::string codeText_;
    std::string charText_;
    std::vector<Entry> entries_;
    int selected_ = -1;
    std::string title_ = "Data Font Editor";
    std::vector<std::uint32_t> picture_;
};
