#include "shell/shell_editor_host.h"

#include "editing/c_data_font.h"
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "editing/c_data_rect.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_app.h"
#include "shell/pelmarite_view.h"

void ShellEditorHost::TablesChanged(unsigned changes) {
    app_.NoteTableChanges(changes);
    if ((changes & kManyRecordsChanged) != 0) {
        // The reset-editors command: the region, image and font editors back to their empty slot, once their
        // windows exist.
        SendCommand(ID_REFRESH_EDITORS);
    } else {
        if ((changes & kRegionsChanged) != 0) app_.RegionEditor().RefillList();
        if ((changes & kImagesChanged) != 0) app_.ImageEditor().Refill();
        if ((changes & kFontsChanged) != 0) app_.FontEditor().Refill();
    }
    // The point editor shows an image and a group's points; no reset brings it back to either.
    if ((changes & (kImagesChanged | kPointsChanged)) != 0) app_.PointEditor().Refill();
    constexpr unsigned kDrawn = kRegionsChanged | kFrameChanged | kEditedRegionChanged | kManyRecordsChanged;
    if ((changes & kDrawn) != 0) SendCommand(ID_REFRESH);
}

void ShellEditorHost::Renamed(TableChange table, const std::vector<RenamedName>& renamed) {
    if (table == kImagesChanged) {
        app_.ImageEditor().FollowRenames(renamed);
        app_.PointEditor().FollowRenames(renamed);
        return;
    }
    CPelmariteView* view = app_.View();
    if (table != kRegionsChanged || view == nullptr) return;
    for (const RenamedName& name : renamed)
        view->Selection().Rename(name.oldName, name.newName);
}

void ShellEditorHost::SetMessageText(const std::string& text) {
    if (CMainFrame* frame = app_.MainFrame()) frame->SetMessageText(text);
}

void ShellEditorHost::SendCommand(CommandId id) {
    if (CMainFrame* frame = app_.MainFrame()) frame->SendCommand(id);
}
