// Shared pieces of the capture view's tests: a UI fake that also records the chooser's title.
#pragma once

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
