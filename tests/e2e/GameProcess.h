// Runs the built game as a child process for the whole-game shell tests.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestTempPath.h"

extern char** environ;

namespace game_process {

struct RunResult {
    int status = -1;     // exit status, or -1 when the game did not exit normally
    std::string errors;  // what it wrote on stderr
    std::string output;  // what it wrote on stdout
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::istringstream text(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Starts `program` with `args` in `workingDirectory` (empty: the current one), its output to
// the files named; returns its process id, or 0 when it could not be started.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workingDirectory, const std::string& outputPath,
                          const std::string& errorsPath) {
    std::vector<char*> argv;
    std::string exe = program;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs `program` with `args` in `workingDirectory` (empty: the current one).
inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingDirectory = "") {
    const std::string errorsPath = TestTempPath("stderr.txt");
    const std::string outputPath = TestTempPath("stdout.txt");
    RunResult result;
    if (const pid_t pid = StartProgram(program, args, workingDirectory, outputPath, errorsPath)) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    }
    result.errors = ReadFile(errorsPath);
    result.output = ReadFile(outputPath);
    unlink(errorsPath.c_str());
    unlink(outputPath.c_str());
    return result;
}

// Runs the built game with `args` in `workingDirectory` (empty: the current one).
inline RunResult RunGame(const std::vector<std::string>& args, const std::string& workingDirectory = "") {
    return RunProgram(ZD_EXE, args, workingDirectory);
}

}  // namespace game_process
