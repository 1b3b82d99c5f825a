// The wizard's logic: lays the ten chairs of a table out over the captured frame (anchors on a circle, chair
// 0's regions, copies of them to any chair), collects balance and name glyphs, finds card hash points and
// rehashes chips and cards, exports the bot's master table maps without images and shortens card images.
// Every command works on the engine's table map and frame; the wizard keeps no data of its own beyond a
// scratch table map for the export.
#pragma once

#include "model/rect.h"
#include "model/table_map.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class EditorHost;
class RegionTable;
class UiServices;
class pelmariter;

class CAppBruskavel {
public:
    // The dialog's buttons, in the order Tab walks them.
    enum Control : int {
        kCreateAnchors = 1075,
        kCreateChair0 = 1073,
        kCloneChair0 = 1074,
        kCollectBalanceText = 1076,
        kCalcChipHashPoints = 1079,
        kReHashChips = 1081,
        kSetChipRegionsH1 = 1108,
        kCalcCardHashPoints = 1078,
        kReHashCards = 1082,
        kSetCardRegionsH2 = 1109,
        kExportAllMasters = 1118,
        kCollectNameText = 1077,
        kShorterCardImages = 1119,
    };

    // The host hears of every change the buttons make to the table map.
    CAppBruskavel(pelmariter& engine, UiServices& ui, EditorHost& host);
    ~CAppBruskavel();
    CAppBruskavel(const CAppBruskavel&) = delete;
    CAppBruskavel& operator=(const CAppBruskavel&) = delete;

    // The bot's installation folder (the "InstallFolder" setting), read when the export runs.
    void SetInstallFolderSource(std::function<std::string()> source) { installFolder_ = std::move(source); }
    // The screen's bits per pixel, recorded in exported files as in saved ones.
    void SetBitsPerPixelSource(std::function<int()> source) { bitsPerPixel_ = std::move(source); }

    // Runs the button with that id; false when it is no button.
    bool OnButton(int control);

    // Chair layout (c_app_bruskavel.cpp).
    void OnCreateAnchors();
    void OnCreateChair0();
    void OnCloneChair0();
    // Glyph collection (c_app_bruskavel_collect.cpp).
    void OnCollectBalanceText();
    void OnCollectNameText();
    // Hash points, rehash and hash codes (c_app_bruskavel_hash.cpp).
    void OnCalcChipHashPoints();
    void OnReHashChips();
    void OnSetChipRegionsH1();
    void OnCalcCardHashPoints();
    void OnReHashCards();
    void OnSetCardRegionsH2();
    // Master export and card heights (c_app_bruskavel_export.cpp).
    void OnExportAllMasters();
    void OnShorterCardImages();

    pelmariter& Engine() { return engine_; }

private:
    // Regions or glyphs laid out or collected in bulk: the editors start again from their empty slot.
    void TellManyChanged(unsigned changes);
    // Adds the ink runs that the frame shows in every text region whose name contains the key to the font
    // group, as glyphs '?' of at most 30 columns; an identical glyph is not stored twice.
    void CollectTextGlyphs(const char* key, int group);

    pelmariter& engine_;
    UiServices& ui_;
    EditorHost& host_;
    std::function<std::string()> installFolder_;
    std::function<int()> bitsPerPixel_;
    // The export's working table maps, one per worker, made on first use and kept; their memory is taken
    // from the system only where a master's records fill it.
    std::vector<TableMapPtr> scratch_;
};
