// The engine object: the captured frame, the table map being edited and one result text per region slot.
// The editor's application owns the one engine of a run; the interpreter's engine derives from it and takes
// that engine's state by assignment before each pass.
#pragma once

#include <cstdint>

#include "engine/frame_grabber.h"
#include "engine/window_fit.h"
#include "model/region_table.h"
#include "model/table_map.h"
#include "model/text_helpers.h"
#include "platform/window_system.h"

inline constexpr int kResultWidth = 32;  // a result text: at most 31 characters and a terminating zero
inline constexpr int kResultSlots = 256; // one per region slot; slot 0 is never written

struct ResultSlots {
    char text[kResultSlots][kResultWidth];
};

class pelmariter {
public:
    // An empty table map, no frame, the pixel mask off, every result empty.
    pelmariter();
    // The same, capturing through the given window system, which must outlive the engine.
    explicit pelmariter(platform::WindowSystem& windows);
    virtual ~pelmariter();

    // A copy is made only by assignment, into an engine that already exists.
    pelmariter(const pelmariter&) = delete;
    // Takes the source's whole state: the grabber (sharing its frame, which lives as long as either engine
    // holds it), the whole table map and every result text. The target keeps its own kind, so an
    // interpreter engine assigned from the editor's engine stays an interpreter engine.
    pelmariter& operator=(const pelmariter& source);

    // Sorts the region table, then rewrites the result of every slot 1 to 255: the empty text for a free
    // slot and for a region whose name contains the filter (when the filter is not null), else the region's
    // evaluation on the stored frame. No capture happens here. Returns 255.
    virtual int ScrapeAll(const char* filter);

    // The result of slot 1 to 255; one shared empty text for any other number.
    const char* ResultOf(int slot) const;
    // The result of the region of that name in the current region table; the shared empty text when none.
    const char* ResultByName(const char* name) const;

    // Evaluates one region on the stored frame by its transform code into `output` (32 bytes): "1" or "0"
    // for C, an image name for I, a hash entry name for H0 to H3, the recognised characters for T0 to T3,
    // and the empty text for any other code, a missing match, and for I, H and T when the rectangle is
    // inverted. Pixels outside the frame read as 0 for I and H and as no ink for T; I and H give the empty
    // text for more than 8192 pixels.
    void EvaluateRegion(RegionRecord region, char* output);
    void EvaluateColor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::uint32_t color, std::int32_t radius, char* output);
    void EvaluateImage(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       char* output);
    void EvaluateHash(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, int group,
                      std::int32_t radius, char* output);
    // Sets font group `group`'s tolerance from its "t%dtype" symbol first (it stays in the table map).
    void EvaluateText(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      std::uint32_t color, std::int32_t radius, int group, char* output);
    // The text of the symbol "h0type".."h3type" / "t0type".."t3type" of the group; null when the group is
    // not 0 to 3 or there is no such symbol (a symbol with an empty text gives the empty text).
    const char* HashTypeOf(int group) const;
    const char* TextTypeOf(int group) const;

    std::uint32_t GetPixelMask() const { return grabber.GetPixelMask(); }
    void SetPixelMask(std::uint32_t mask) { grabber.SetPixelMask(mask); }
    // Reads the hexadecimal text of the symbol "pixelmask" into the pixel mask (which acts from the next
    // capture); a missing or empty symbol, or one that does not start with a number, leaves it. Returns the
    // pixel mask after the call.
    std::uint32_t ApplyPixelMaskSymbol();

    // Loads a table-map file into the table map without clearing it, then applies "pixelmask". Returns 0 or
    // the negative code of TableMap::LoadFile.
    int LoadTableMap(const char* path);
    // -1 for a null path (nothing changes); else clears the table map (namesOnly for the images), loads the
    // file, applies "pixelmask" whatever the load gave, and returns TableMap::LoadFile's code.
    int ReloadTableMap(const char* path, int namesOnly);

    // Slides a copy of the handle along the slider one pixel at a time, rightwards when the slider is at
    // least as wide as high, else upwards, starting at the handle's own position, for at most the slider's
    // width (height) positions and only where the moved handle meets the frame. Found: the evaluated text
    // is "1" or contains "handle" and does not start with '0'. Returns 1 with the handle's rectangle there,
    // else 0 with the empty rectangle.
    int FindSliderHandle(const RegionRecord& slider, const RegionRecord& handle, Rect* output);

    // Window fit tests, through the grabber's window system. They read the live window, not the frame.
    // 1 when client size, title and table points all fit.
    int MatchesWindow(platform::WindowId window);
    // 1 for the size "clientsize" exactly, or within "clientsizemin" to "clientsizemax" (inclusive).
    int MatchClientSize(std::int32_t width, std::int32_t height) const;
    // 1 when some symbol whose name contains "titletext" has all its words in the title and none whose
    // name also begins with '!' does; 0 for a null title.
    int MatchTitleText(const char* title) const;
    // 1 when every region whose name contains "tablepoint" has, at its (left, top) in the window's client
    // area, a pixel (ANDed with the pixel mask) that matches its colour and radius; a point outside the
    // client area does not match. 0 when the window is gone.
    int MatchTablePoints(platform::WindowId window);
    // The text of the symbol "site", or "Pelma" when there is no such symbol.
    const char* SiteName() const;

    FrameGrabber grabber;
    TableMap tableMap;

protected:
    ResultSlots results_;
};
