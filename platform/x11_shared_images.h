// Shared-memory segments that the server writes images into (MIT-SHM), kept from capture to capture. A
// capture hands its segment on to whoever keeps the pixels; the pool fills only segments nobody holds any
// more, so a frame never changes under its reader.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class X11SharedImages {
public:
    // Segments kept at most: the frame shown, a frame a copied engine still holds, and the one being filled.
    static constexpr std::size_t kMaxSegments = 3;

    // wanted false, or a server that shares no memory with us (another machine), makes every Grab fail.
    X11SharedImages(Display* display, bool wanted);
    ~X11SharedImages();
    X11SharedImages(const X11SharedImages&) = delete;
    X11SharedImages& operator=(const X11SharedImages&) = delete;

    bool Usable() const { return usable_; }

    // The width x height pixels of the drawable at (x, y), in its format (visual, depth), written by the
    // server into a segment nobody holds. The image (a header over the segment) stays valid until the next
    // Grab; *owner keeps the segment's memory and keeps the pool from filling it again. Null, and nothing
    // held, when shared memory cannot be used, every segment is held, or the server refused the request.
    XImage* Grab(Drawable drawable, Visual* visual, int depth, int x, int y, int width, int height,
                 std::shared_ptr<void>* owner);

private:
    struct Segment;

    Segment* FreeSegment(std::size_t bytes);
    std::unique_ptr<Segment> NewSegment(std::size_t bytes);
    void Detach(Segment& segment);
    bool Header(Visual* visual, int depth, int width, int height);

    Display* display_;
    bool usable_;
    std::vector<std::unique_ptr<Segment>> segments_;
    XImage* header_ = nullptr; // of the last grab's size and format, reused while they stay
    Visual* headerVisual_ = nullptr;
    int headerDepth_ = 0;
};

} // namespace platform
