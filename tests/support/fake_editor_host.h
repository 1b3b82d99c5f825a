// A stand-in for the editor around the editors: it records what they ask of it, in order.
#pragma once

#include "editing/editor_host.h"

#include <string>
#include <vector>

class FakeEditorHost : public EditorHost {
public:
    // One entry per call: "refresh", "reset", "show <n>", "status <text>", "send <id>", "post <id>".
    std::vector<std::string> calls;
    std::string statusText;

    void RefreshView() override { calls.push_back("refresh"); }
    void ResetEditors() override { calls.push_back("reset"); }
    void ShowEditor(EditorDialog editor) override { calls.push_back("show " + std::to_string(editor)); }
    void SetStatusText(const std::string& text) override {
        statusText = text;
        calls.push_back("status " + text);
    }
    void SendCommand(CommandId id) override { calls.push_back("send " + std::to_string(id)); }
    void PostCommand(CommandId id) override { calls.push_back("post " + std::to_string(id)); }
};
