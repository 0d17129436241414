// Sounds are made by the command-line tools: sox synthesises effects and
// music, espeak-ng speaks the voice lines, lame encodes mono MP3 without any
// tag so that the bytes depend only on the audio.
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pack.h"

namespace assetgen {

// Arguments go straight to the program, so spaces and quotes in spoken words need no escaping. The
// caller waits until the program ends. argv must start with the program name, which is looked up
// on PATH.
int run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp needs a null at the end of the list. The pointers borrow from argv, and building the
    // list before the fork leaves the child no memory to allocate for it.
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(args[0], args.data());
        // Reached only when the program could not be started. _exit skips exit handlers and does
        // not flush output buffers copied from the parent, which would print their contents twice.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A program killed by a signal has no exit status and counts as -1, so callers that test for 0
    // see a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a command and returns what it wrote on its standard error (sox writes
// its measurements there); "" when it could not run.
std::string runCapture(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return "";
    }
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        dup2(fds[1], 2);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

bool haveTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        // Empty PATH entries are skipped rather than taken as the current directory.
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool haveSoundTools() {
    return haveTool("sox") && haveTool("espeak-ng") && haveTool("lame");
}

namespace {

// Kept as text because it is passed as an argument. wavSeconds relies on it for lengths, and the
// lame call in writeSound names the same rate in kHz, so these must change together.
const char* kRate = "22050";

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// sox with repeatable randomness and no dither, mono at the pack's rate.
std::vector<std::string> soxNew(const std::string& out) {
    return {"sox", "-R", "-D", "-n", "-r", kRate, "-c", "1", "-b", "16", out};
}

void add(std::vector<std::string>& v, std::initializer_list<std::string> more) {
    v.insert(v.end(), more);
}

double noteHz(int semitonesFromA4) {
    // Twelve semitones double the pitch: 12 gives 880 Hz, and -9 gives about 261.6 Hz, middle C.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Effects, by name.
bool effect(const std::string& name, const std::string& wav) {
    // soxNew ends with the output file, and sox expects effects after it, so each branch only
    // appends its own chain.
    std::vector<std::string> c = soxNew(wav);
    if (name == "tap") {
        add(c, {"synth", "0.09", "sine", "900-1700", "fade", "q", "0.002", "0.09", "0.08", "norm",
                "-4"});
    } else if (name == "sparkle") {
        add(c, {"synth", "0.8",   "pluck", "2093", "pluck", "2637", "pluck", "3136", "pluck",
                "4186",  "delay", "0",     "0.08", "0.16",  "0.24", "remix", "-",    "reverb",
                "40",    "fade",  "q",     "0",    "1.0",   "0.4",  "norm",  "-3"});
    } else if (name == "back") {
        add(c, {"synth", "0.25", "sine", "900-380", "fade", "q", "0.005", "0.25", "0.15", "norm",
                "-4"});
    } else if (name == "forward") {
        add(c, {"synth", "0.25", "sine", "420-960", "fade", "q", "0.005", "0.25", "0.15", "norm",
                "-4"});
    } else if (name == "whoosh") {
        add(c, {"synth", "0.55", "pinknoise", "highpass", "400", "lowpass", "3500", "fade", "h",
                "0.25", "0.55", "0.3", "norm", "-6"});
    } else if (name == "rub2") {
        add(c, {"synth", "0.6", "brownnoise", "tremolo", "9", "80", "band", "700", "500", "fade",
                "h", "0.05", "0.6", "0.12", "norm", "-4"});
    } else if (name == "rub3") {
        add(c, {"synth", "0.7", "pinknoise", "tremolo", "13", "70", "band", "1800", "1200", "fade",
                "h", "0.05", "0.7", "0.12", "norm", "-5"});
    } else if (name == "rub4") {
        add(c, {"synth", "0.8", "pinknoise", "tremolo", "6", "80", "band", "1200", "900", "fade",
                "h", "0.05", "0.8", "0.15", "norm", "-5"});
    } else if (name == "rub5") {
        add(c, {"synth", "1.6", "pinknoise", "tremolo", "3.5", "85", "band", "2400", "1600", "fade",
                "h", "0.1", "1.6", "0.3", "norm", "-6"});
    } else if (name == "shower") {
        add(c, {"synth", "1.0", "whitenoise", "highpass", "1500", "lowpass", "7000", "tremolo",
                "23", "25", "fade", "h", "0.05", "1.0", "0.2", "norm", "-7"});
    } else if (name == "blower") {
        // plays looped: steady level, only a few milliseconds of fade at the seam
        add(c, {"synth", "1.0", "brownnoise", "sine", "mix", "115", "lowpass", "1200", "fade", "q",
                "0.01", "1.0", "0.01", "norm", "-6"});
    } else if (name == "shimmer") {
        add(c, {"synth", "1.5", "sine", "1760", "sine", "mix", "2637", "tremolo", "8", "60", "fade",
                "q", "0.01", "1.5", "0.01", "norm", "-9"});
    } else if (name == "pluck") {
        add(c,
            {"synth", "0.18", "pluck", "1600", "fade", "q", "0.001", "0.18", "0.12", "norm", "-3"});
    } else if (name == "plop") {
        add(c,
            {"synth", "0.2", "sine", "700-180", "fade", "q", "0.003", "0.2", "0.15", "norm", "-3"});
    } else {
        // An unknown name fails here, before sox runs, so a misspelt recipe is reported instead of
        // yielding an empty sound.
        return false;
    }
    return run(c) == 0;
}

double wavSeconds(const std::string& wav) {
    std::ifstream f(wav, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // 16-bit mono at the pack's rate after conversion; header is 44 bytes
    if (data.size() < 44) return 0;
    // Two bytes make one sample: a file of 44144 bytes has 22050 samples and lasts one second.
    return (data.size() - 44) / 2.0 / std::atof(kRate);
}

bool sameFile(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    const std::string da((std::istreambuf_iterator<char>(fa)), std::istreambuf_iterator<char>());
    const std::string db((std::istreambuf_iterator<char>(fb)), std::istreambuf_iterator<char>());
    // Empty data never matches, so two missing or unreadable files do not count as agreeing.
    return !da.empty() && da == db;
}

// Speech: a voice, an optional time budget (the scene plays the next line
// after a fixed delay) and the words.
bool speech(const std::string& line, const std::string& wav, const std::string& scratch) {
    // The form is voice:budget:words, and both colons are needed. In "m:2.5:Wait: now" the voice
    // is m, the budget 2.5 seconds and the words "Wait: now", since later colons stay in the text.
    // An empty budget reads as 0, meaning no limit.
    const size_t a = line.find(':'), b = line.find(':', a + 1);
    const std::string voice = line.substr(0, a);
    const double budget = std::atof(line.substr(a + 1, b - a - 1).c_str());
    const std::string words = line.substr(b + 1);
    std::string v = "en+f3", pitch = "62";
    int speed = 155;
    if (voice == "m") v = "en+m3", pitch = "40";
    if (voice == "q") v = "en+m1", pitch = "30", speed = 180;
    // Each retry speaks 15 faster until the line fits its budget. The twelve tries run from 155 to
    // 320, or from 180 to 345 for voice q.
    for (int attempt = 0; attempt < 12; ++attempt, speed += 15) {
        const std::string raw = scratch + "/raw.wav", raw2 = scratch + "/raw2.wav";
        // espeak-ng has been seen to differ on a first run; take a rendering
        // only once two runs in a row agree
        bool stable = false;
        for (int k = 0; k < 4 && !stable; ++k) {
            if (run({"espeak-ng", "-v", v, "-p", pitch, "-s", std::to_string(speed), "-w", raw,
                     words}) != 0)
                return false;
            if (run({"espeak-ng", "-v", v, "-p", pitch, "-s", std::to_string(speed), "-w", raw2,
                     words}) != 0)
                return false;
            stable = sameFile(raw, raw2);
        }
        // The silence effect trims only the start, so the sound is reversed, trimmed again and
        // turned back to cut the tail too. Short pads of 0.03 and 0.05 seconds are then added, and
        // they count towards the budget.
        std::vector<std::string> c = {
            "sox",  "-R",   "-D",      raw,   "-r",   kRate,  "-c",      "1",       "-b",
            "16",   wav,    "silence", "1",   "0.02", "0.5%", "reverse", "silence", "1",
            "0.02", "0.5%", "reverse", "pad", "0.03", "0.05", "norm",    "-1"};
        if (run(c) != 0) return false;
        if (budget <= 0 || wavSeconds(wav) <= budget) return true;
    }
    // No speed was fast enough. Failing is deliberate here, because a line over budget would run
    // into the next one.
    return false;
}

// A looping tune: melody of plucked notes over a drone and a drum pattern.
bool music(const std::string& name, const std::string& wav, const std::string& scratch) {
    // The three parts are rendered to separate files of equal length and mixed at the end. Both
    // tunes have 32 beats, and their drum patterns of 16 and 8 beats divide that evenly, so the
    // pattern is complete when the tune loops.
    struct Tune {
        double beat;
        std::vector<int> notes;  // semitones from A4; 99 = rest, 98 = hold
        std::string drums;       // per beat: D low, t tick, . none
    };
    const bool launch = name == "launch";
    // Yaman-like phrases for the launch, a brisk major tune for the game.
    const Tune t = launch ? Tune{0.4,
                                 {7, 5, 3,  5,  7,  10, 7, 98, 5, 3, 2, 3, 5, 98, 98, 99,
                                  7, 9, 10, 12, 10, 7,  5, 98, 3, 5, 7, 5, 3, 98, 98, 99},
                                 "D.t.D.t.D.t.DttD"}
                          : Tune{0.3,
                                 {3, 7, 10, 7, 8, 12, 10, 98, 7,  10, 15, 10, 12, 10, 7, 98,
                                  8, 7, 5,  7, 3, 5,  7,  10, 12, 10, 7,  5,  3,  98, 3, 99},
                                 "DtDtD.tt"};
    // The drone needs the full length up front: 32 beats of 0.4 seconds make 12.8 seconds, and of
    // 0.3 seconds 9.6.
    const double total = t.beat * t.notes.size();
    const std::string mel = scratch + "/mel.wav", drm = scratch + "/drm.wav",
                      drn = scratch + "/drn.wav";
    std::vector<std::string> m = soxNew(mel);
    for (size_t k = 0; k < t.notes.size(); ++k) {
        // A hold was already counted in the length of the note before it, so giving it time of its
        // own would push the melody out of step with the drums.
        if (t.notes[k] == 98) continue;
        size_t len = 1;
        // A note followed by two holds gets len 3, which at 0.4 seconds a beat is 1.2 seconds.
        while (k + len < t.notes.size() && t.notes[k + len] == 98)
            ++len;
        const double d = t.beat * len;
        // A colon starts a new sox effects chain whose sound follows the last one in the same
        // file. The list is still at its starting size before the first note, which must have no
        // colon ahead of it.
        if (!(m.size() == soxNew(mel).size())) m.push_back(":");
        if (t.notes[k] == 99) {
            // A rest is a muted tone of full length, so that the notes after it keep their place.
            add(m, {"synth", num(d), "sine", "0", "vol", "0"});
        } else {
            add(m, {"synth", num(d), "pluck", num(noteHz(t.notes[k])), "fade", "q", "0.003", num(d),
                    num(std::min(0.08, d / 3))});
        }
    }
    if (run(m) != 0) return false;
    std::vector<std::string> dr = soxNew(drm);
    for (size_t k = 0; k < t.notes.size(); ++k) {
        // The pattern repeats by wrapping the index, and every beat, silent ones included, adds
        // exactly one beat of sound.
        const char p = t.drums[k % t.drums.size()];
        if (k) dr.push_back(":");
        const std::string d = num(t.beat);
        if (p == 'D') {
            add(dr, {"synth", d, "sine", "160-55", "fade", "q", "0.002", d, num(t.beat * 0.8),
                     "vol", "0.9"});
        } else if (p == 't') {
            add(dr, {"synth", d, "pinknoise", "highpass", "2500", "fade", "q", "0.001", d,
                     num(t.beat * 0.9), "vol", "0.35"});
        } else {
            add(dr, {"synth", d, "sine", "0", "vol", "0"});
        }
    }
    if (run(dr) != 0) return false;
    const double root = launch ? noteHz(-9) / 2 : noteHz(-6) / 2;  // C3 or D#3 drone
    std::vector<std::string> dn = soxNew(drn);
    // The drone stacks the root, the fifth above it at 1.5 times and the octave at twice the
    // frequency: about 130.8, 196.2 and 261.6 Hz for the launch tune.
    add(dn, {"synth", num(total), "sine", num(root), "sine", "mix", num(root * 1.5), "sine", "mix",
             num(root * 2), "tremolo", "0.5", "20", "vol", "0.3"});
    if (run(dn) != 0) return false;
    // Each -v sets the volume of the file named right after it, so these pairs must stay together.
    // The level is normalised only after mixing.
    return run({"sox", "-R", "-D", "-m",  "-v", "1.0", mel,  "-v", "0.7", drm,    "-v",
                "0.5", drn,  "-r", kRate, "-c", "1",   "-b", "16", wav,   "norm", "-2"}) == 0;
}

// One number of `sox FILE -n stats`, e.g. "RMS lev dB"; NaN when missing.
double soxStat(const std::string& wav, const std::string& key) {
    const std::string out = runCapture({"sox", wav, "-n", "stats"});
    const size_t at = out.find(key);
    if (at == std::string::npos) return std::nan("");
    return std::strtod(out.c_str() + at + key.size(), nullptr);
}

// Every sound of the pack plays at one loudness: its RMS level brought to
// kLoudness, a limiter keeping its peaks under kPeak so that nothing clips
// (the MP3 encoder's own overshoot stays inside the margin). Two passes,
// because the limiter takes a little off the level of peaky sounds.
constexpr double kLoudness = -17, kPeak = -2;

bool level(const std::string& wav, const std::string& scratch) {
    const std::string tmp = scratch + "/level.wav";
    for (int pass = 0; pass < 2; ++pass) {
        const double rms = soxStat(wav, "RMS lev dB");
        if (!std::isfinite(rms)) return false;
        const double gain = kLoudness - kPeak - rms;  // the limiter works up to 0 dBFS
        if (run({"sox", "-R", "-D", wav, tmp, "gain", "-l", num(gain), "gain", num(kPeak)}) != 0)
            return false;
        if (std::rename(tmp.c_str(), wav.c_str()) != 0) return false;
    }
    return true;
}

}  // namespace

bool writeSound(const Entry& e, const std::string& path, const std::string& scratchDir) {
    const std::string recipe = e.row->text;
    const std::string wav = scratchDir + "/out.wav";
    bool ok = false;
    if (recipe.rfind("sfx:", 0) == 0) {
        ok = effect(recipe.substr(4), wav);
    } else if (recipe.rfind("say:", 0) == 0) {
        ok = speech(recipe.substr(4), wav, scratchDir);
    } else if (recipe.rfind("music:", 0) == 0) {
        ok = music(recipe.substr(6), wav, scratchDir);
    }
    if (!ok || !level(wav, scratchDir)) return false;
    // -t: no Xing/LAME info frame, and no ID3 tag is asked for, so the file
    // holds nothing but frames of this audio
    return run({"lame", "-m", "m", "-b", "32", "--resample", "22.05", "--silent", "-t", wav,
                path}) == 0;
}

}  // namespace assetgen
