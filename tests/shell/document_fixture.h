// A temporary folder and small table maps for the document and application tests. The table map being
// edited is an engine's: the fixture's own, or the one of the application under test (UseEngine).
#pragma once

#include "engine/pelmariter.h"
#include "model/table_map.h"
#include "tests/support/record_builders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Makes the folder the current one for the lifetime of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmarite-doc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    pelmariter& Engine() { return *engine_; }
    TableMap& Map() { return engine_->tableMap; }
    // The helpers below work on this engine's table map from now on.
    void UseEngine(pelmariter& engine) { engine_ = &engine; }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    void AddRegion(const char* name, int left, int top, int right, int bottom) {
        ASSERT_NE(Map().regions.Add(MakeRegion(name, left, top, right, bottom, "T0", 0x00ff8800u)), 0);
    }
    void AddSymbol(const char* name, const char* text) {
        ASSERT_NE(Map().symbols.Add(MakeSymbol(name, text)), 0);
    }
    // An image whose every pixel is `pixel` (or a pattern when `pixel` is 0).
    void AddImage(const char* name, int width, int height, std::uint32_t pixel) {
        auto image = std::make_unique<ImageRecord>();
        SafeStrCopy(image->name, name, kNameWidth);
        image->width = width;
        image->height = height;
        for (int i = 0; i < width * height; ++i) {
            image->pixels[i] = pixel != 0 ? pixel : 0x9E3779B9u * static_cast<std::uint32_t>(i + 1) + name[1];
        }
        ASSERT_NE(Map().images.Add(*image), 0);
    }

    // The whole text of the current table map, with the changing lines fixed.
    std::string TextOfMap() {
        std::string text;
        TextStamp stamp;
        stamp.timeStamp = "2010-05-16 22:12:14";
        stamp.buildDate = "2010 May 16 22:12:14";
        Map().WriteText(text, 32, stamp);
        return text;
    }

    std::filesystem::path folder_;

private:
    std::unique_ptr<pelmariter> ownEngine_ = std::make_unique<pelmariter>(); // far too big for the stack
    pelmariter* engine_ = ownEngine_.get();
};
