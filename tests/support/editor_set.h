// One engine with the editors and command groups that store into its table map, all telling one fake host.
#pragma once

#include "editing/bulk_region_commands.h"
#include "editing/c_app_bruskavel.h"
#include "editing/c_data_font.h"
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "editing/c_data_rect.h"
#include "editing/c_data_size.h"
#include "editing/c_data_string.h"
#include "editing/rename_commands.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

struct EditorSet {
    // A 40 x 12 capture, black but for `ink` in rows 3 to 6 of the columns given.
    bool InjectInkColumns(std::initializer_list<int> columns, std::uint32_t ink) {
        constexpr int kWidth = 40;
        constexpr int kHeight = 12;
        std::vector<std::uint32_t> frame(static_cast<std::size_t>(kWidth) * kHeight, 0);
        for (int y = 3; y < 7; ++y)
            for (const int x : columns)
                frame[static_cast<std::size_t>(y) * kWidth + x] = ink;
        return engine->grabber.InjectFrame(kWidth, kHeight, frame);
    }

    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>(); // 9 MB: never on the stack
    FakeUiServices ui;
    FakeEditorHost host;
    CDataRect regionEditor{*engine, ui, host};
    CDataPoint pointEditor{*engine, ui, host};
    CDataImage imageEditor{*engine, ui, host, pointEditor};
    CDataFont fontEditor{*engine, ui, host};
    CDataString symbolEditor{*engine, ui, host};
    CDataSize sizeEditor{*engine, ui, host};
    CAppBruskavel wizard{*engine, ui, host};
    BulkRegionCommands bulk{engine->tableMap.regions, ui, host, [] { return std::make_pair(4, 4); }};
    RenameCommands renames{engine->tableMap, ui, host};
};
