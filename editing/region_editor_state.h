// What the region editor is working on: the name and the rectangle of its current region. The capture view
// draws that rectangle blinking in place of the table's region of the same name, so the state exists from
// start-up, before (and apart from) the editor's window.
#pragma once

#include "model/named_table.h"
#include "model/text_helpers.h"

class RegionEditorState {
public:
    // The region's name as the editor holds it; empty for the empty slot 0.
    const char* Name() const { return name_; }
    void SetName(const char* name) { SafeStrCopy(name_, name != nullptr ? name : "", kNameWidth); }

    // The editor's rectangle (right and bottom exclusive), also before it is stored in the table.
    Rect GetRect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }

private:
    char name_[kNameWidth] = {};
    Rect rect_{0, 0, 0, 0};
};

// The region editor's state of the running editor.
RegionEditorState& GlobalRegionEditorState();
