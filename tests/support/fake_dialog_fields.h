// A dialog's fields without a window: texts and check states by control id, and where the focus went.
#pragma once

#include "editing/dialog_fields.h"

#include <map>
#include <string>
#include <vector>

class FakeDialogFields : public DialogFields {
public:
    std::map<int, std::string> texts;
    std::map<int, int> checks;
    std::vector<int> focused;
    int stateChanges = 0;

    std::string GetText(int control) override { return texts[control]; }
    void SetText(int control, const std::string& text) override { texts[control] = text; }
    int GetCheck(int control) override { return checks[control]; }
    void SetCheck(int control, int checked) override { checks[control] = checked; }
    void Focus(int control) override { focused.push_back(control); }
    void StateChanged() override { ++stateChanges; }
};
