// press_ok PID [READ_MS [SECONDS]]: plays the pupil at the real program's start on X, for figures of
// the program itself. Waits for the second window that the process PID shows (the introduction, after
// the splash), reads it for READ_MS milliseconds (300), presses Return in it ("OK" is its default
// button), waits for the third window (the key window) and returns 0 once that one is mapped; 1 if
// SECONDS (60) pass first.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> own(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto reply =
        own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// The mapped top-level windows of the process `pid` (by the _NET_WM_PID that Qt sets on them).
std::vector<xcb_window_t> shownWindows(xcb_connection_t* c, xcb_window_t root, xcb_atom_t pidAtom,
                                       std::uint32_t pid) {
    std::vector<xcb_window_t> found;
    auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return found;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes =
            own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        auto property = own(xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (property && xcb_get_property_value_length(property.get()) == 4 &&
            *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get())) == pid)
            found.push_back(children[i]);
    }
    return found;
}

xcb_keycode_t returnKey(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = own(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, std::uint8_t(count)), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int key = 0; key < count; ++key)
        for (int i = 0; i < map->keysyms_per_keycode; ++i)
            if (syms[key * map->keysyms_per_keycode + i] == 0xff0d) // XK_Return
                return xcb_keycode_t(setup->min_keycode + key);
    return 0;
}

void sendKey(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_keycode_t key) {
    for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = key;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = window;
        event.child = XCB_WINDOW_NONE;
        event.same_screen = 1;
        // No event mask: the event goes to the client that made the window.
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(c);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: press_ok PID [READ_MS [SECONDS]]\n", stderr);
        return 2;
    }
    const auto pid = std::uint32_t(std::strtoul(argv[1], nullptr, 10));
    const std::chrono::milliseconds reading(argc > 2 ? std::atoi(argv[2]) : 300);
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 60;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("press_ok: no X display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    const xcb_keycode_t key = returnKey(c);
    if (key == 0) {
        std::fputs("press_ok: no key for Return on this display\n", stderr);
        return 1;
    }
    // The windows in the order they are shown; a window seen once is never counted again.
    std::vector<xcb_window_t> seen;
    using Clock = std::chrono::steady_clock;
    Clock::time_point introductionSeen, lastPress;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        const std::vector<xcb_window_t> shown = shownWindows(c, root, pidAtom, pid);
        for (const xcb_window_t w : shown) {
            if (std::find(seen.begin(), seen.end(), w) != seen.end())
                continue;
            seen.push_back(w);
            if (seen.size() == 2)
                introductionSeen = Clock::now();
        }
        if (seen.size() >= 3) {
            xcb_disconnect(c);
            return 0;
        }
        // Once the introduction has been read, and again should a press come before it took keys.
        const auto now = Clock::now();
        if (seen.size() == 2 && std::find(shown.begin(), shown.end(), seen[1]) != shown.end() &&
            now - introductionSeen > reading &&
            (lastPress == Clock::time_point() || now - lastPress > std::chrono::seconds(2))) {
            sendKey(c, root, seen[1], key);
            lastPress = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fputs("press_ok: the program did not reach its key window in time\n", stderr);
    xcb_disconnect(c);
    return 1;
}
