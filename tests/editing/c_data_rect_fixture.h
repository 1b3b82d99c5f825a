// The region editor over an engine on the heap, with a window's fields whose type drop-down selects by
// prefix as the real one does, a recording host and a scripted UI.
#pragma once

#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The type drop-down takes the first item that begins with the text, letter case ignored, and keeps its
// selection when none does or the text is empty; its text is always an item (or empty before the first
// selection).
class RegionEditorFields : public FakeDialogFields {
public:
    void SetText(int control, const std::string& text) override {
        if (control != CDataRect::kType) {
            FakeDialogFields::SetText(control, text);
            return;
        }
        if (text.empty()) return; // names no item
        for (const char* item : CDataRect::kTypeItems) {
            if (BeginsWithIgnoringCase(item, text)) {
                texts[control] = item;
                return;
            }
        }
    }

private:
    static bool BeginsWithIgnoringCase(const std::string& item, const std::string& prefix) {
        if (prefix.size() > item.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(item[i])) !=
                std::tolower(static_cast<unsigned char>(prefix[i])))
                return false;
        return true;
    }
};

class RegionEditorTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    TableMap& map = engine->tableMap;
    FakeUiServices ui;
    FakeEditorHost host;
    RegionEditorFields fields;
    std::unique_ptr<CDataRect> editor = std::make_unique<CDataRect>(*engine, ui, host);

    std::int32_t frameWidth = 0;
    std::vector<std::uint32_t> frame; // rows top first

    // The window opens: the editor's state is pushed into its fields once.
    void OpenWindow() {
        editor->SetFields(&fields);
        editor->OnInitDialog();
        editor->Push();
        host.calls.clear();
        fields.stateChanges = 0;
    }

    // The state's rectangle and type, as a loaded region or the view would leave them.
    void Hold(const Rect& rect, const std::string& type = "Color") {
        CDataRect::Values& v = editor->EditValues();
        v.type = type;
        v.left = rect.left;
        v.top = rect.top;
        v.right = rect.right;
        v.bottom = rect.bottom;
    }

    void MakeFrame(std::int32_t width, std::int32_t height, std::uint32_t fill = 0) {
        frameWidth = width;
        frame.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
        Show();
    }
    void Paint(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
        frame[static_cast<std::size_t>(y) * frameWidth + x] = pixel;
    }
    std::uint32_t FramePixel(std::int32_t x, std::int32_t y) const {
        return frame[static_cast<std::size_t>(y) * frameWidth + x];
    }
    void Show() {
        const auto height = static_cast<std::int32_t>(frame.size() / static_cast<std::size_t>(frameWidth));
        ASSERT_TRUE(engine->grabber.InjectFrame(frameWidth, height, frame));
    }

    int AddRegion(const RegionRecord& region) {
        const int slot = map.regions.Add(region);
        EXPECT_NE(slot, 0) << region.name;
        return slot;
    }
    const RegionRecord& StoredRegion(const char* name) const {
        return map.regions.Slot(map.regions.Find(name));
    }
};

inline bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
