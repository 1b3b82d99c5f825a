#include "platform/x11_shared_images.h"

#include "platform/x11_error_trap.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace platform {
namespace {

// A segment's memory in this process. Frames hold it past the pool, even past the connection: only the
// mapping goes when the last holder lets go.
struct Mapping {
    char* address = nullptr;
    explicit Mapping(char* at) : address(at) {}
    ~Mapping() { shmdt(address); }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
};

} // namespace

struct X11SharedImages::Segment {
    XShmSegmentInfo info{};
    std::size_t bytes = 0;
    bool attached = false; // known to the server
    std::shared_ptr<Mapping> memory;

    bool Free() const { return memory.use_count() == 1; }
};

X11SharedImages::X11SharedImages(Display* display, bool wanted)
    : display_(display), usable_(wanted && XShmQueryExtension(display) == True) {}

X11SharedImages::~X11SharedImages() {
    for (const auto& segment : segments_)
        Detach(*segment);
    if (header_ != nullptr) {
        header_->data = nullptr;
        XDestroyImage(header_);
    }
}

void X11SharedImages::Detach(Segment& segment) {
    if (!segment.attached) return;
    XErrorTrap trap(display_);
    XShmDetach(display_, &segment.info);
    segment.attached = false;
}

std::unique_ptr<X11SharedImages::Segment> X11SharedImages::NewSegment(std::size_t bytes) {
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    auto segment = std::make_unique<Segment>();
    void* address = shmat(id, nullptr, 0);
    bool ok = address != reinterpret_cast<void*>(-1);
    if (ok) {
        segment->memory = std::make_shared<Mapping>(static_cast<char*>(address));
        segment->info.shmid = id;
        segment->info.shmaddr = static_cast<char*>(address);
        segment->info.readOnly = False;
        XErrorTrap trap(display_);
        ok = XShmAttach(display_, &segment->info) == True && !trap.Failed();
        segment->attached = ok;
    }
    // Marked for removal now, so the segment goes away with its last user even if we crash.
    shmctl(id, IPC_RMID, nullptr);
    if (!ok) {
        usable_ = false; // typically a server on another machine
        return nullptr;
    }
    segment->bytes = bytes;
    return segment;
}

X11SharedImages::Segment* X11SharedImages::FreeSegment(std::size_t bytes) {
    Segment* best = nullptr;
    for (const auto& segment : segments_)
        if (segment->Free() && segment->bytes >= bytes && (best == nullptr || segment->bytes < best->bytes))
            best = segment.get();
    if (best != nullptr) return best;
    if (segments_.size() >= kMaxSegments) {
        // A free segment that is too small makes room for one of the size wanted.
        const auto small =
            std::find_if(segments_.begin(), segments_.end(), [](const auto& s) { return s->Free(); });
        if (small == segments_.end()) return nullptr;
        Detach(**small);
        segments_.erase(small);
    }
    auto segment = NewSegment(bytes);
    if (!segment) return nullptr;
    segments_.push_back(std::move(segment));
    return segments_.back().get();
}

bool X11SharedImages::Header(Visual* visual, int depth, int width, int height) {
    if (header_ != nullptr && header_->width == width && header_->height == height &&
        headerVisual_ == visual && headerDepth_ == depth)
        return true;
    if (header_ != nullptr) {
        header_->data = nullptr;
        XDestroyImage(header_);
        header_ = nullptr;
    }
    XShmSegmentInfo none{};
    header_ = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &none,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (header_ == nullptr) return false;
    header_->obdata = nullptr; // set to the segment of each grab
    headerVisual_ = visual;
    headerDepth_ = depth;
    return true;
}

XImage* X11SharedImages::Grab(Drawable drawable, Visual* visual, int depth, int x, int y, int width,
                              int height, std::shared_ptr<void>* owner) {
    if (!usable_ || width <= 0 || height <= 0 || !Header(visual, depth, width, height)) return nullptr;
    const std::size_t bytes =
        static_cast<std::size_t>(header_->bytes_per_line) * static_cast<std::size_t>(height);
    Segment* segment = FreeSegment(bytes);
    if (segment == nullptr) return nullptr;
    header_->data = segment->info.shmaddr;
    header_->obdata = reinterpret_cast<char*>(&segment->info);
    // A request with a reply: a refusal arrives in its place, so no extra round trip is needed to see it.
    XErrorTrap trap(display_);
    if (XShmGetImage(display_, drawable, header_, x, y, AllPlanes) != True || trap.Failed()) return nullptr;
    *owner = segment->memory;
    return header_;
}

} // namespace platform
