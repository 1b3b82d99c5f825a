/*
 * Passes change notices from the editing code to the application's editors, result lists, capture
 * view and main frame. TablesChanged hands the change bits to the application first, then refills
 * or resets each editor whose table changed. It clears the results when the table map was
 * replaced, and redraws the view when something drawn changed. Renamed keeps editors and the
 * view's selection on renamed names. CaptureOutcome reports a capture's failure text to the frame.
 */
#include "shell/shell_editor_host.h"

#include "editing/c_bk_scraper.h"
#include "editing/c_data_font.h"
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "editing/c_data_rect.h"
#include "editing/c_data_size.h"
#include "editing/c_data_string.h"
#include "editing/c_scraper.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_app.h"
#include "shell/pelmarite_view.h"

void ShellEditorHost::TablesChanged(unsigned changes) {
    app_.NoteTableChanges(changes);
    const bool replaced = (changes & kTableMapReplaced) != 0;
    // Before the reset below, which shows the region editor emptied.
    if (replaced) app_.RegionEditor().ForgetResults();
    // Many changed records mean one refresh of the region, image and font editors instead of
    // separate refills.
    if ((changes & kManyRecordsChanged) != 0) {
        // The region, image and font editors back to their empty slot, once their windows exist.
        app_.Editors().OnRefreshEditors();
    } else {
        if ((changes & kRegionsChanged) != 0) app_.RegionEditor().RefillList();
        if ((changes & kImagesChanged) != 0) app_.ImageEditor().Refill();
        if ((changes & kFontsChanged) != 0) app_.FontEditor().Refill();
    }
    // The point editor shows an image and a group's points; no reset brings it back to either.
    if ((changes & (kImagesChanged | kPointsChanged)) != 0) app_.PointEditor().Refill();
    // A replaced map resets the size and symbol editors; otherwise they only refill.
    if ((changes & kSizesChanged) != 0) replaced ? app_.SizeEditor().Reset() : app_.SizeEditor().Refill();
    if ((changes & kSymbolsChanged) != 0)
        replaced ? app_.SymbolEditor().Reset() : app_.SymbolEditor().Refill();
    if (replaced) {
        app_.RawResults().Clear();
        app_.TableStateResults().Clear();
    }
    // Only these bits affect what the view draws.
    constexpr unsigned kDrawn = kRegionsChanged | kFrameChanged | kEditedRegionChanged | kManyRecordsChanged;
    if ((changes & kDrawn) != 0) {
        if (CPelmariteView* view = app_.View()) view->OnRefresh();
    }
}

void ShellEditorHost::Renamed(TableChange table, const std::vector<RenamedName>& renamed) {
    // Image renames reach the image and point editors only. Tables other than images and regions
    // are ignored.
    if (table == kImagesChanged) {
        app_.ImageEditor().FollowRenames(renamed);
        app_.PointEditor().FollowRenames(renamed);
        return;
    }
    if (table != kRegionsChanged) return;
    app_.RegionEditor().FollowRenames(renamed);
    CPelmariteView* view = app_.View();
    if (view == nullptr) return;
    // The view's selection is renamed too, so selected regions stay selected.
    for (const RenamedName& name : renamed)
        view->Selection().Rename(name.oldName, name.newName);
}

void ShellEditorHost::CaptureOutcome(const std::string& failure) {
    // The text is passed even when empty.
    if (CMainFrame* frame = app_.MainFrame()) frame->SetMessageText(failure);
    // Notices are cleared only after a capture that succeeded.
    if (!failure.empty()) return;
    app_.RawResults().ClearNotice();
    app_.TableStateResults().ClearNotice();
}
