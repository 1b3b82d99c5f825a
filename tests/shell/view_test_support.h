// Shared pieces of the capture view's tests: a UI fake that also records the chooser's title, and a region
// record builder.
#pragma once

#include "model/region_table.h"
#include "tests/support/fake_ui_services.h"

#include <string>
#include <vector>

class RecordingUi : public FakeUiServices {
public:
    std::vector<std::string> chooserTitles;

    int ChooseFromList(const std::string& title, const std::vector<std::string>& items,
                       int& selected) override {
        chooserTitles.push_back(title);
        return FakeUiServices::ChooseFromList(title, items, selected);
    }
};

inline RegionRecord ViewRegion(const char* name, std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom, std::uint32_t flags = 0) {
    RegionRecord record{};
    SafeStrCopy(record.name, name, kNameWidth);
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    record.flags = flags;
    return record;
}
