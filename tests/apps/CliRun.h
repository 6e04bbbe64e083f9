#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Runs the built castlewatch as a user would, from a shell, and keeps what it said.
namespace cli {

struct Result {
    int code = -1;
    std::string out, err;
};

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `program` (a copy of castlewatch somewhere else) the same way as Run below.
inline Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& env = "", const std::string& input = "") {
    static int n = 0;
    const std::filesystem::path tmp =
        std::filesystem::temp_directory_path() /
        ("cw-cli-run-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::string cmd = "cd " + Quote(std::filesystem::temp_directory_path().string()) + " && ";
    if (!env.empty()) cmd += "env " + env + " ";
    cmd += Quote(program);
    for (const std::string& a : args) cmd += " " + Quote(a);
    if (!input.empty()) {
        std::ofstream(tmp.string() + ".in", std::ios::binary) << input;
        cmd += " <" + Quote(tmp.string() + ".in");
    } else {
        cmd += " </dev/null";
    }
    cmd += " >" + Quote(tmp.string() + ".out") + " 2>" + Quote(tmp.string() + ".err");
    const int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Slurp(tmp.string() + ".out");
    r.err = Slurp(tmp.string() + ".err");
    for (const char* ext : {".in", ".out", ".err"}) std::filesystem::remove(tmp.string() + ext);
    return r;
}

// `env` is a prefix of VAR=value words for the command ("SDL_VIDEODRIVER=offscreen").
inline Result Run(const std::vector<std::string>& args, const std::string& env = "",
                  const std::string& input = "") {
    return RunProgram(CW_CASTLEWATCH_BIN, args, env, input);
}

}  // namespace cli
