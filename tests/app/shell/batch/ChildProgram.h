#pragma once
// The program (or another tool built beside it) run as its own process in a
// home of its own, and the ways a test waits for it: to its own end within a
// deadline, or until something it writes appears, after which the test quits
// it the way a harness does.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace child_program {

using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    int status = -1;    // as wait reports it
    long maxRssKb = 0;  // peak resident memory, once it has ended
    double cpuSeconds = 0;  // user and system time it took, once it has ended: a
                            // busy child is told from one that waits
    bool reaped = false;
};

// How the child is started. The endpoints are the program's own: its content
// server and address probe at contentPort (9: closed), its stick at loopback.
struct Launch {
    explicit Launch(std::string home, std::string workingFolder = "", std::string errorFile = "")
        : home(std::move(home)), workingFolder(std::move(workingFolder)), errorFile(std::move(errorFile)) {}
    std::string home;           // HOME, with XDG_DATA_HOME inside it
    std::string workingFolder;  // empty: the test's own
    std::string errorFile;      // empty: the test's own standard error
    bool quietOutput = false;   // standard output to /dev/null
    int contentPort = 9;
};

inline std::string program(const std::string& name) { return std::string(MARUVEL_BINARY_DIR) + "/" + name; }

inline std::vector<std::string> closedEndpoints(int contentPort) {
    const std::string port = std::to_string(contentPort);
    return {"-content-server", "127.0.0.1", "-content-port",  port,        "-probe-host",   "127.0.0.1",
            "-probe-port",     port,        "-stick-address", "127.0.0.1", "-stick-subnet", "127.0.0.254.",
            "-address-probe",  "127.0.0.1"};
}

// Starts the tool named name with args. The program gets the endpoints
// first, so args may override them.
inline Child start(const std::string& name, const std::vector<std::string>& args, const Launch& launch) {
    std::vector<std::string> all = {program(name)};
    if (name == "maruvel") {
        const std::vector<std::string> endpoints = closedEndpoints(launch.contentPort);
        all.insert(all.end(), endpoints.begin(), endpoints.end());
    }
    all.insert(all.end(), args.begin(), args.end());
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        setenv("HOME", launch.home.c_str(), 1);
        setenv("XDG_DATA_HOME", (launch.home + "/.local/share").c_str(), 1);
        // Leaks are reported at the child's end, so a test that looks for a
        // sanitizer report sees them. The window's GL library keeps an
        // allocation the program cannot free, and SDL unloads the library at
        // shutdown, which would make it a leak: loaded first, it stays
        // (as the in-process tests hold it), and the sanitizer is told that
        // its runtime need not come first.
        if (name == "maruvel") setenv("LD_PRELOAD", "libEGL.so.1", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=1:verify_asan_link_order=0", 1);
        if (!launch.workingFolder.empty() && chdir(launch.workingFolder.c_str()) != 0) _exit(126);
        if (!launch.errorFile.empty()) {
            const int errors = open(launch.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (errors < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(125);
        }
        if (launch.quietOutput) {
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0) _exit(124);
        }
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// The exit status, or -1 when a signal ended it.
inline int exitStatus(const Child& child) { return WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1; }

inline void keepUsage(Child& child, const rusage& usage) {
    child.maxRssKb = usage.ru_maxrss;
    child.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    child.reaped = true;
}

// True once the child has ended (it is then reaped); never blocks.
inline bool hasEnded(Child& child) {
    if (child.reaped) return true;
    rusage usage{};
    if (wait4(child.pid, &child.status, WNOHANG, &usage) != child.pid) return false;
    keepUsage(child, usage);
    return true;
}

// Waits for the child however long it takes.
inline void reap(Child& child) {
    if (child.reaped) return;
    rusage usage{};
    wait4(child.pid, &child.status, 0, &usage);
    keepUsage(child, usage);
}

// Waits for the child to end by itself; false on time-out (it is then killed).
inline bool waitEnd(Child& child, Clock::duration limit,
                    std::chrono::milliseconds poll = std::chrono::milliseconds(100)) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (!hasEnded(child)) {
        if (Clock::now() >= deadline) {
            kill(child.pid, SIGKILL);
            reap(child);
            return false;
        }
        std::this_thread::sleep_for(poll);
    }
    return true;
}

// Waits until ready() holds; false when the child ends first (it is then
// reaped) or the deadline passes.
inline bool waitUntil(Child& child, const std::function<bool()>& ready, Clock::time_point deadline,
                      std::chrono::milliseconds poll) {
    while (Clock::now() < deadline) {
        if (ready()) return true;
        if (hasEnded(child)) return false;
        std::this_thread::sleep_for(poll);
    }
    return false;
}

// Quits the child as a harness does (SIGTERM, which SDL turns into a quit
// event); false when it had already been reaped, having ended by itself, or
// has not ended within limit (it is then killed).
inline bool quit(Child& child, Clock::duration limit) {
    if (child.reaped) return false;
    kill(child.pid, SIGTERM);
    return waitEnd(child, limit);
}

}  // namespace child_program
