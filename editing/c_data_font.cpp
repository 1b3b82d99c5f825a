#include "editing/c_data_font.h"

#include "editing/editor_buttons.h"
#include "editing/editor_host.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"

#include <algorithm>
#include <cstring>

namespace {

bool SameColumns(const GlyphRecord& a, const GlyphRecord& b) {
    return std::memcmp(a.columns, b.columns, sizeof a.columns) == 0;
}

} // namespace

CDataFont::CDataFont(pelmariter& engine, UiServices& ui, EditorHost& host)
    : FieldEditor(ui), engine_(engine), host_(host), picture_(GlyphPicture(glyph_)) {
    Exchange().Text(kCodeText, codeText_);
    Exchange().Text(kCharText, charText_, 1);
    UpdateCharTexts();
}

FontTable& CDataFont::Font() {
    return engine_.tableMap.fonts[fontGroup_];
}

std::uint8_t CDataFont::CharacterOf(const std::string& latin1) {
    if (latin1.empty()) return '?';
    const auto first = static_cast<std::uint8_t>(latin1[0]);
    return first <= ' ' ? '?' : first;
}

std::vector<std::uint32_t> CDataFont::GlyphPicture(const GlyphRecord& glyph) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(kPictureWidth) * kPictureHeight, kPaper);
    for (int c = 0; c < kGlyphColumns; ++c) {
        for (int b = 0; b < 32; ++b) {
            if ((glyph.columns[c] >> b & 1u) == 0) continue;
            const int top = kPictureHeight - kScale * (b + 1);
            for (int y = top; y < top + kScale; ++y)
                std::fill_n(words.begin() + y * kPictureWidth + kScale * c, kScale, kInk);
        }
    }
    return words;
}

std::string CDataFont::TabText(int group) {
    return "TEXT" + std::to_string(group);
}

void CDataFont::OnInitDialog() {
    // The buffer is kept: what was loaded before the window existed shows in it.
    FillList();
    Push();
}

void CDataFont::OnShowWindow(bool shown) {
    if (shown) FillList();
}

void CDataFont::Refill() {
    FillList();
    Push();
}

void CDataFont::Reset() {
    // Nothing is pulled: the push replaces both texts with the empty buffer's.
    ListGlyphs();
    LoadGlyph(0);
    Push();
}

void CDataFont::PreparePush() {
    picture_ = GlyphPicture(glyph_);
    UpdateCharTexts();
}

void CDataFont::UpdateCharTexts() {
    charText_ = glyph_.character != 0 ? std::string(1, static_cast<char>(glyph_.character)) : std::string();
    codeText_ = std::to_string(glyph_.character);
}

void CDataFont::SetFontIndex(int group) {
    fontGroup_ = std::clamp(group, 0, kGroupCount - 1);
    FillList();
}

void CDataFont::ListGlyphs() {
    entries_.clear();
    selected_ = -1;
    const FontTable& font = Font();
    for (int slot = 1; slot < kFontSlots; ++slot) {
        const int character = font.CharAt(slot);
        if (character != 0) entries_.push_back(Entry{std::string(1, static_cast<char>(character)), slot});
    }
    title_ = CountedTitle(kCaption, static_cast<int>(entries_.size()), kFontSlots, kCountedUnit);
}

std::string CDataFont::LongestTitle() {
    return CountedTitle(kCaption, kFontSlots, kFontSlots, kCountedUnit);
}

void CDataFont::FillList() {
    const int previous = selected_;
    ListGlyphs();
    // The same position again: after a sort, an erase or a change of group it shows the glyph now there.
    if (previous >= 0 && previous < static_cast<int>(entries_.size())) {
        Select(previous);
        Push();
    } else {
        ShowState();
    }
}

void CDataFont::LoadGlyph(int slot) {
    glyph_ = Font().Get(slot);
}

void CDataFont::Select(int entry) {
    selected_ = entry;
    LoadGlyph(entries_[static_cast<std::size_t>(entry)].slot);
}

bool CDataFont::NameSelectedGlyph(std::uint8_t character) {
    FontTable& font = Font();
    const int listed = entries_[static_cast<std::size_t>(selected_)].slot;
    // The listed slot is trusted only while it still holds the shown columns: a sort this editor did not
    // make, or a new table map, moves or wipes glyphs under a list that was not filled since.
    const int slot = SameColumns(font.Slot(listed), glyph_) ? listed : font.FindIdentical(glyph_);
    if (font.CharAt(slot) == 0) {
        // The shown glyph is not in the group any more; a free slot must not turn into a glyph.
        FillList();
        return false;
    }
    GlyphRecord named = font.Get(slot);
    const bool renamed = named.character != character;
    named.character = character;
    glyph_ = font.Set(slot, named);
    if (slot == listed) {
        entries_[static_cast<std::size_t>(selected_)].text = std::string(1, static_cast<char>(character));
        return renamed;
    }
    ListGlyphs();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].slot == slot) Select(static_cast<int>(i));
    return renamed;
}

void CDataFont::OnSave() {
    if (!Pull()) return;
    const std::uint8_t character = CharacterOf(charText_);
    bool changed = false;
    if (selected_ >= 0) {
        changed = NameSelectedGlyph(character);
    } else {
        // Only a glyph that the group lacks is stored (Add finds the same columns under any character), for
        // one loaded from another group before the tab was changed.
        FontTable& font = Font();
        if (font.FindIdentical(glyph_) == 0) {
            GlyphRecord copy = glyph_;
            copy.character = character;
            changed = font.Add(copy) != 0;
            if (changed) glyph_.character = character;
        }
        FillList();
    }
    Push();
    if (changed) host_.TablesChanged(kFontsChanged);
}

void CDataFont::OnErase() {
    if (!Pull()) return;
    FontTable& font = Font();
    const int slot = font.FindIdentical(glyph_);
    if (slot >= 1) font.Remove(slot);
    glyph_ = GlyphRecord{};
    FillList();
    Push();
    if (slot >= 1) host_.TablesChanged(kFontsChanged);
}

void CDataFont::OnRefresh() {
    if (!Pull()) return;
    Push();
}

void CDataFont::OnSort() {
    if (!Pull()) return;
    Font().Sort();
    FillList();
    Push();
    host_.TablesChanged(kFontsChanged | kOnlyOrderChanged);
}

void CDataFont::OnSortAscii() {
    if (!Pull()) return;
    Font().SortByChar();
    FillList();
    Push();
    host_.TablesChanged(kFontsChanged | kOnlyOrderChanged);
}

bool CDataFont::OnButton(int control) {
    static constexpr EditorButton<CDataFont> kButtons[] = {
        {kSave, &CDataFont::OnSave}, {kErase, &CDataFont::OnErase},         {kRefresh, &CDataFont::OnRefresh},
        {kSort, &CDataFont::OnSort}, {kSortAscii, &CDataFont::OnSortAscii},
    };
    return PressButton(*this, kButtons, control);
}

void CDataFont::OnItemChanged(int entry) {
    if (entry >= 0 && entry < static_cast<int>(entries_.size()))
        Select(entry);
    else
        selected_ = -1;
    Push();
}

void CDataFont::OnEndLabelEdit(int entry, const std::string& text) {
    if (entry >= 0 && entry < static_cast<int>(entries_.size())) {
        if (entry != selected_) Select(entry);
        if (NameSelectedGlyph(CharacterOf(Utf8ToLatin1(text)))) {
            Push();
            host_.TablesChanged(kFontsChanged);
            return;
        }
    }
    Push();
}

void CDataFont::OnTabSelChange(int tab) {
    SetFontIndex(tab);
}
