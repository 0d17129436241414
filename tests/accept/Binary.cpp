/*
 * Runs the game binary through the shell and collects its exit status and output. Both public
 * runners go through run(), which builds one command line; the window runner only adds an xvfb-run
 * prefix and two variables. Output goes to files inside the working directory and is read back, so
 * runs at the same time need separate directories.
 */
#include "tests/accept/Binary.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace accept {

namespace {

// A single quote cannot appear inside single quotes, so it closes them, adds an escaped quote and
// reopens: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

Exit run(const std::vector<std::string>& prefix, const std::vector<std::string>& args,
         const std::string& dir, const std::vector<std::string>& env) {
    // env takes assignments up to the first other word, so the variables must precede the prefix
    // and the binary.
    std::string cmd = "cd " + quote(dir) + " && env";
    for (const auto& e : env)
        cmd += " " + quote(e);
    for (const auto& p : prefix)
        cmd += " " + quote(p);
    cmd += " " + quote(SHAADI_BIN);
    for (const auto& a : args)
        cmd += " " + quote(a);
    const std::string out = dir + "/.stdout", err = dir + "/.stderr";
    cmd += " </dev/null >" + quote(out) + " 2>" + quote(err);
    const int rc = std::system(cmd.c_str());
    Exit e;
    // A -1 from system() is no wait status, so it is tested before the macros.
    e.status = rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    e.out = readFile(out);
    e.err = readFile(err);
    return e;
}

}  // namespace

Exit runShaadi(const std::vector<std::string>& args, const std::string& dir,
               const std::vector<std::string>& env) {
    return run({}, args, dir, env);
}

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

Exit runWindow(int server, const std::vector<std::string>& args, const std::string& dir,
               const std::vector<std::string>& env) {
    std::vector<std::string> e = env;
    // Added after the caller's variables, because env lets the last assignment of a name win.
    e.push_back("ASAN_OPTIONS=detect_leaks=0");
    e.push_back("SDL_AUDIODRIVER=dummy");
    return run({"xvfb-run", "-a", "-n", std::to_string(server), "-s", "-screen 0 1280x1024x24"},
               args, dir, e);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

nlohmann::json readJson(const std::string& path) {
    return nlohmann::json::parse(readFile(path), nullptr, false);
}

}  // namespace accept
