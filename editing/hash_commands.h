// Tools, Images, Calculate Default Hash and Calculate Hash N: the hash groups' value tables rebuilt from
// the table map's reference images. The images themselves are never changed.
#pragma once

#include <memory>
#include <string>

class EditorHost;
class ImageTable;
class UiServices;
struct TableMap;

class HashCommands {
public:
    // The host hears of the default hash's change after its report.
    HashCommands(TableMap& map, UiServices& ui, EditorHost& host);
    ~HashCommands();
    HashCommands(const HashCommands&) = delete;
    HashCommands& operator=(const HashCommands&) = delete;

    // Group 0 from every image's default hash, its points cleared; reports the images refused for a value
    // another image had given, then the host hears of the change (the editors start again from their empty
    // slot and the point editor shows the points as they are).
    void OnCalculateDefaultHash();

    // Asks for a group 1 to 3 and a name pattern, then rebuilds that group's table from the matching
    // images (an image whose value an earlier name gave is dropped, and counted in a report) with the kind
    // of the group's h<n>type symbol over the group's points. True when the group was rebuilt; false when
    // a prompt was cancelled, the number refused or no image matched: the group is unchanged then.
    bool OnCalculateHashN();

private:
    TableMap& map_;
    UiServices& ui_;
    EditorHost& host_;
    // The matching images, sorted by name so that the first name wins a tie; 8 MB, kept once made.
    std::unique_ptr<ImageTable> working_;
};
