// Starts a program and reports, as a user sees it, how long it took until its first top-level
// window was mapped, the CPU time its main thread had taken by then (the kernel's scheduler
// statistics) and its resident memory once idle:
//   bench_startup_probe PROGRAM [ARGS...]
//     ->  "<ms to map> <VmRSS kB after 1.5 s idle> <main thread's CPU ms at the map>"
// Needs an X server without a window manager (Xvfb), so that the map is the program's own.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// The CPU time the process's main thread has run, from /proc/PID/task/PID/schedstat.
double mainThreadCpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    unsigned long long runNs = 0;
    if (!(stat >> runNs))
        return -1;
    return double(runNs) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 3;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    double mappedMs = -1;
    double cpuMs = -1;
    const auto deadline = start + std::chrono::seconds(20);
    while (mappedMs < 0 && std::chrono::steady_clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && mappedMs < 0) {
                cpuMs = mainThreadCpuMs(pid);
                mappedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
        }
        if (mappedMs < 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const long rss = residentKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.2f %ld %.2f\n", mappedMs, rss, cpuMs);
    return mappedMs < 0 ? 1 : 0;
}
