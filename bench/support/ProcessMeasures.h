#pragma once
// What a benchmark program measures of itself and reads off its command
// line: its memory as the system counts it, the paints of a widget, and
// options of the form --name=value.
#include <QEvent>
#include <QObject>
#include <cstring>
#include <fstream>
#include <string>

namespace bench_support {

// Resident memory now or at its peak ("VmRSS:", "VmHWM:"), in bytes.
inline long long ProcessMemory(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    long long kb = 0;
    while (status >> word)
        if (word == key) {
            status >> kb;
            return kb * 1024;
        }
    return 0;
}

// The peak (VmHWM) starts again from the memory held now.
inline void RestartPeakMemory() {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
}

// Counts the paints of a widget, so a step is known to have reached the screen.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The value of the option `name` ("--csv="), or nullptr when it is not given.
inline const char* Option(int argc, char** argv, const char* name) {
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0) return argv[i] + length;
    return nullptr;
}

}  // namespace bench_support
