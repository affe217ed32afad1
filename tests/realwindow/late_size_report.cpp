// Sends a window the notice a window manager sends of the size and place it holds the window
// at (a synthetic ConfigureNotify), as one that is handled late would arrive:
//   late-size-report WINDOW X Y WIDTH HEIGHT      (screen pixels; WINDOW as xdotool prints it)
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: late-size-report WINDOW X Y WIDTH HEIGHT\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "late-size-report: no X display\n");
        return 1;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = window;
    notice.window = window;
    notice.x = static_cast<int16_t>(std::atoi(argv[2]));
    notice.y = static_cast<int16_t>(std::atoi(argv[3]));
    notice.width = static_cast<uint16_t>(std::atoi(argv[4]));
    notice.height = static_cast<uint16_t>(std::atoi(argv[5]));
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&notice));
    const int failed = xcb_flush(connection) > 0 ? 0 : 1;
    xcb_disconnect(connection);
    return failed;
}
