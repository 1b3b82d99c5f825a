// Shared pieces of the capture view's tests: a UI fake that also records the chooser's title, and a host
// that has the view drawn after a capture, as the editor's own does.
#pragma once

#include "shell/pelmarite_view.h"
#include "tests/support/fake_editor_host.h"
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

class ViewDrawingHost : public FakeEditorHost {
public:
    CPelmariteView* view = nullptr;

    void TablesChanged(unsigned changes) override {
        FakeEditorHost::TablesChanged(changes);
        if (view != nullptr) view->OnRefresh();
    }
};
