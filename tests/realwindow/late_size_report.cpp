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
    // An event goes as 32 bytes; the notice's own structure is shorter.
    char event[32] = {};
    std::memcpy(event, &notice, sizeof notice);
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event));
    if (error)
        std::fprintf(stderr, "late-size-report: the X server refused the notice (error %d)\n", error->error_code);
    const int failed = error ? 1 : 0;
    std::free(error);
    xcb_disconnect(connection);
    return failed;
}
