// The editor host of the running editor: every change that the editors and command groups tell reaches
// the editors that show it and the capture view, and messages reach the main frame's message pane. It
// belongs to the application, which it asks for the editors, the view and the frame when a change comes;
// before the frame exists, changes reach the editors' logic only.
#pragma once

#include "editing/editor_host.h"

class CPelmariteApp;

class ShellEditorHost : public EditorHost {
public:
    explicit ShellEditorHost(CPelmariteApp& app) : app_(app) {}
    ShellEditorHost(const ShellEditorHost&) = delete;
    ShellEditorHost& operator=(const ShellEditorHost&) = delete;

    void TablesChanged(unsigned changes) override;
    void Renamed(TableChange table, const std::vector<RenamedName>& renamed) override;
    void CaptureOutcome(const std::string& failure) override;

private:
    CPelmariteApp& app_;
};
