#include "dialogs/region_editor_state.h"

// One RegionEditorState shared by every caller, built on the first call.
RegionEditorState& GlobalRegionEditorState() {
    static RegionEditorState state;
    return state;
}
