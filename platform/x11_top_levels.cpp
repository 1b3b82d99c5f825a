#include "platform/x11_top_levels.h"

#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

// Requests that have a reply deliver their errors with it (here freed unread), never to Xlib's error handler,
// and may be sent many at once before the first reply is read.
template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The reply of a request, null when it failed; `read` is that request's reply function.
template <class Reply, class Cookie>
Owned<Reply> Take(xcb_connection_t* c, Cookie cookie,
                  Reply* (*read)(xcb_connection_t*, Cookie, xcb_generic_error_t**)) {
    xcb_generic_error_t* error = nullptr;
    Owned<Reply> reply(read(c, cookie, &error), &std::free);
    std::free(error);
    return reply;
}

Owned<xcb_query_tree_reply_t> TreeReply(xcb_connection_t* c, xcb_query_tree_cookie_t cookie) {
    return Take(c, cookie, &xcb_query_tree_reply);
}

// Children bottom to top, as the server stacks them; none for a window that is gone.
std::vector<xcb_window_t> ChildrenOf(const xcb_query_tree_reply_t* tree) {
    if (tree == nullptr) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree);
    return std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree));
}

Owned<xcb_get_property_reply_t> PropertyReply(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    return Take(c, cookie, &xcb_get_property_reply);
}

// Asks only whether the property is there: no bytes of it come back.
xcb_get_property_cookie_t AskPresence(xcb_connection_t* c, xcb_window_t window, Atom property) {
    return xcb_get_property(c, 0, window, static_cast<xcb_atom_t>(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
}

bool Present(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    const auto reply = PropertyReply(c, cookie);
    return reply != nullptr && reply->type != XCB_NONE;
}

// The window manager's stacking list of its clients; empty when it keeps none.
std::vector<xcb_window_t> StackingList(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    const auto reply = PropertyReply(c, cookie);
    if (reply == nullptr || reply->type != XCB_ATOM_WINDOW || reply->format != 32) return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4;
    return std::vector<xcb_window_t>(windows, windows + count);
}

// The clients of the listed windows, by the top-level window each lies in: its parents are asked for a
// level at a time, all windows at once. A window without WM_STATE, one gone, one deeper than `searchDepth`
// below its top level, or a second one in the same top level accounts for nothing, so that top level is
// searched.
std::unordered_map<xcb_window_t, xcb_window_t>
ListedClients(xcb_connection_t* c, const std::vector<xcb_window_t>& listed,
              const std::unordered_set<xcb_window_t>& topLevels, Atom wmState, int searchDepth) {
    std::vector<xcb_get_property_cookie_t> states;
    std::vector<xcb_query_tree_cookie_t> trees;
    for (const xcb_window_t window : listed) {
        states.push_back(AskPresence(c, window, wmState));
        trees.push_back(xcb_query_tree(c, window));
    }
    struct Climb {
        xcb_window_t client;
        xcb_window_t at;
    };
    std::vector<Climb> climbing;
    std::unordered_map<xcb_window_t, xcb_window_t> clients;
    std::unordered_set<xcb_window_t> shared;
    const auto found = [&](xcb_window_t topLevel, xcb_window_t client) {
        if (!clients.emplace(topLevel, client).second) shared.insert(topLevel);
    };
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const bool marked = Present(c, states[i]);
        const auto tree = TreeReply(c, trees[i]);
        if (!marked || tree == nullptr) continue;
        if (topLevels.count(listed[i]) != 0) {
            found(listed[i], listed[i]);
        } else if (tree->parent != tree->root) {
            climbing.push_back({listed[i], tree->parent});
        }
    }
    for (int depth = 1; depth <= searchDepth && !climbing.empty(); ++depth) {
        std::vector<Climb> next;
        trees.clear();
        for (const Climb& climb : climbing) {
            if (topLevels.count(climb.at) != 0) {
                found(climb.at, climb.client);
            } else if (depth < searchDepth) {
                next.push_back(climb);
                trees.push_back(xcb_query_tree(c, climb.at));
            }
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            const auto tree = TreeReply(c, trees[i]);
            next[i].at =
                tree != nullptr && tree->parent != tree->root ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
        }
        climbing = std::move(next);
    }
    for (const xcb_window_t topLevel : shared)
        clients.erase(topLevel);
    return clients;
}

// The depth-first search for a client below each of many windows, its levels asked for in batches: every
// window whose answer could matter is asked about at once, and the next batch goes deeper.
class ClientSearch {
public:
    ClientSearch(xcb_connection_t* c, Atom wmState) : c_(c), wmState_(wmState) {}

    // The client of each window, or the window itself when none is found.
    std::vector<xcb_window_t> Run(const std::vector<xcb_window_t>& windows, int searchDepth) {
        std::vector<xcb_window_t> clients(windows);
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            open.push_back(i);
            nodes_.push_back(Node{windows[i], searchDepth});
        }
        // Each window's node is its index among the windows.
        while (!open.empty()) {
            std::vector<std::size_t> pending, stillOpen;
            for (const std::size_t i : open) {
                xcb_window_t client = XCB_WINDOW_NONE;
                const Outcome outcome = Resolve(i, &pending, &client);
                if (outcome == Outcome::kUnknown) {
                    stillOpen.push_back(i);
                } else if (outcome == Outcome::kFound) {
                    clients[i] = client;
                }
            }
            Ask(pending);
            open = std::move(stillOpen);
        }
        return clients;
    }

private:
    enum class Outcome { kFound, kNone, kUnknown };

    struct Node {
        Node(xcb_window_t w, int levels) : window(w), depth(levels) {}
        xcb_window_t window;
        int depth; // levels below it still searched
        bool asked = false;
        bool marked = false;               // carries WM_STATE
        std::vector<std::size_t> children; // front first
    };

    // Follows the search as far as the answers go, gathering the nodes to ask about next: every one not yet
    // asked about before the first client found, so that siblings are asked about together.
    Outcome Resolve(std::size_t index, std::vector<std::size_t>* pending, xcb_window_t* client) {
        const Node& node = nodes_[index];
        if (!node.asked) {
            pending->push_back(index);
            return Outcome::kUnknown;
        }
        if (node.marked) {
            *client = node.window;
            return Outcome::kFound;
        }
        bool unknown = false;
        for (const std::size_t child : node.children) {
            const Outcome outcome = Resolve(child, pending, client);
            if (outcome == Outcome::kFound) return unknown ? Outcome::kUnknown : Outcome::kFound;
            unknown = unknown || outcome == Outcome::kUnknown;
        }
        return unknown ? Outcome::kUnknown : Outcome::kNone;
    }

    void Ask(const std::vector<std::size_t>& pending) {
        std::vector<xcb_get_property_cookie_t> states;
        std::vector<xcb_query_tree_cookie_t> trees;
        for (const std::size_t index : pending) {
            states.push_back(AskPresence(c_, nodes_[index].window, wmState_));
            if (nodes_[index].depth > 0) trees.push_back(xcb_query_tree(c_, nodes_[index].window));
        }
        std::size_t tree = 0;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const std::size_t index = pending[i];
            nodes_[index].asked = true;
            nodes_[index].marked = Present(c_, states[i]);
            if (nodes_[index].depth == 0) continue;
            const std::vector<xcb_window_t> children = ChildrenOf(TreeReply(c_, trees[tree++]).get());
            if (nodes_[index].marked) continue;
            const int depth = nodes_[index].depth - 1;
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                nodes_[index].children.push_back(nodes_.size());
                nodes_.push_back(Node{*child, depth});
            }
        }
    }

    xcb_connection_t* c_;
    Atom wmState_;
    std::vector<Node> nodes_;
};

} // namespace

std::vector<Window> TopLevelClients(Display* display, Window root, Atom wmState, Atom stackingList,
                                    int searchDepth) {
    xcb_connection_t* c = XGetXCBConnection(display);
    // The list's length is given in 32-bit items; far more than any desktop has windows.
    constexpr std::uint32_t kListItems = 1u << 16;
    const auto treeCookie = xcb_query_tree(c, static_cast<xcb_window_t>(root));
    const auto listCookie =
        xcb_get_property(c, 0, static_cast<xcb_window_t>(root), static_cast<xcb_atom_t>(stackingList),
                         XCB_ATOM_WINDOW, 0, kListItems);
    const std::vector<xcb_window_t> all = ChildrenOf(TreeReply(c, treeCookie).get()); // bottom to top
    const std::vector<xcb_window_t> listed = StackingList(c, listCookie);

    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_property_cookie_t> states;
    for (const xcb_window_t window : all) {
        attributes.push_back(xcb_get_window_attributes(c, window));
        states.push_back(AskPresence(c, window, wmState));
    }
    const std::unordered_map<xcb_window_t, xcb_window_t> clients = ListedClients(
        c, listed, std::unordered_set<xcb_window_t>(all.begin(), all.end()), wmState, searchDepth);

    // Front first from here on.
    std::vector<xcb_window_t> searched;
    std::vector<Window> result;
    for (std::size_t i = all.size(); i-- > 0;) {
        const auto attribute = Take(c, attributes[i], &xcb_get_window_attributes_reply);
        const bool marked = Present(c, states[i]);
        if (attribute == nullptr || attribute->map_state != XCB_MAP_STATE_VIEWABLE ||
            attribute->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        const auto listedClient = clients.find(all[i]);
        if (marked) {
            result.push_back(all[i]);
        } else if (listedClient != clients.end()) {
            result.push_back(listedClient->second);
        } else {
            result.push_back(None);
            searched.push_back(all[i]);
        }
    }
    if (searched.empty()) return result;
    const std::vector<xcb_window_t> found = ClientSearch(c, wmState).Run(searched, searchDepth);
    std::size_t next = 0;
    for (Window& window : result)
        if (window == None) window = found[next++];
    return result;
}

} // namespace platform
