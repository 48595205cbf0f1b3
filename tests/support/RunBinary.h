// Running the built ttt3d program as a player's script would.
#pragma once

#include "support/FileText.h"
#include "support/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ttt3d::test {

// Three whole games a player typed, kept with the benchmarks that time them.
inline const std::string threeGamesKeys = TTT3D_TEST_DATA "/../bench/three-games.keys";

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs ttt3d with the arguments (already quoted for the shell) in `dir`, standard input from
// /dev/null unless `streams` says otherwise.
inline RunResult runTtt3d(const std::filesystem::path& dir, const std::string& arguments,
                          const std::string& streams = "</dev/null >stdout.txt") {
    const std::string command = "cd '" + dir.string() + "' && '" TTT3D_BINARY "' " + arguments +
                                " " + streams + " 2>stderr.txt";
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readFile(dir / "stdout.txt");
    result.err = readFile(dir / "stderr.txt");
    return result;
}

// Starts ttt3d in `dir` with the arguments, standard input and output from the descriptors
// given, standard error into dir/stderr.txt; returns at once with its process id.
inline pid_t startTtt3d(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                        int input, int output) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    std::vector<char*> argv{const_cast<char*>(TTT3D_BINARY)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int error = open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(dir.c_str()) != 0 || error < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 ||
        dup2(error, 2) < 0) {
        _exit(99);
    }
    execv(argv[0], argv.data());
    _exit(98);
}

// The exit status of the process once it has ended (128 + the signal's number when one killed
// it, as a shell gives it), -1 if it has not ended within the time (it is then killed).
inline int waitForExit(pid_t pid, int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        }
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

} // namespace ttt3d::test
