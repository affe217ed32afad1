#pragma once

#include <fstream>
#include <string>

// Resident memory of this process from /proc, in kB.
namespace memory {

inline long statusField(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

inline long residentKb() { return statusField("VmRSS"); }
inline long peakResidentKb() { return statusField("VmHWM"); }

// Starts a new peak from the current resident size.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace memory
