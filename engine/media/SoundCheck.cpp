// A sound file checked without decoding it: an MP3 walked frame by frame
// from its first frame to its end (a cut, a hole or junk between frames is
// found), a WAV's chunks walked the same way, an Ogg stream's pages. Kept to
// plain C++ so that it builds for every target, the web included.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/media/Assets.h"

namespace eng {

namespace {

using Bytes = std::vector<unsigned char>;

uint32_t le32(const unsigned char* p) {
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// Length of the MPEG audio frame whose header starts at p, or 0 if p holds
// no valid header; *freeFormat is set for a free-format frame, which has no
// length to walk by.
size_t mpegFrameLength(const unsigned char* p, bool* freeFormat) {
    static const int kBitrates[2][3][15] = {
        // MPEG-1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG-2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    *freeFormat = false;
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
    int version = (p[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    int bitrateIndex = p[2] >> 4;
    int rateIndex = (p[2] >> 2) & 3;
    int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    if (bitrateIndex == 0) {
        *freeFormat = true;
        return 0;
    }
    bool mpeg1 = version == 3;
    int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    int bitrate = kBitrates[mpeg1 ? 0 : 1][3 - layer][bitrateIndex] * 1000;
    if (layer == 3) return static_cast<size_t>((12 * bitrate / rate + padding) * 4);
    int perFrame = (layer == 1 && !mpeg1) ? 72 : 144;
    return static_cast<size_t>(perFrame * bitrate / rate + padding);
}

bool tagAt(const Bytes& b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(&b[at], tag, n) == 0;
}

bool checkMp3(const Bytes& b, std::string& error) {
    size_t at = 0;
    // ID3v2 tags in front (a size in 7-bit bytes, plus a footer if flagged).
    while (tagAt(b, at, "ID3") && at + 10 <= b.size()) {
        size_t size = size_t{b[at + 6] & 0x7Fu} << 21 | size_t{b[at + 7] & 0x7Fu} << 14 |
                      size_t{b[at + 8] & 0x7Fu} << 7 | size_t{b[at + 9] & 0x7Fu};
        at += 10 + size + ((b[at + 5] & 0x10) ? 10 : 0);
    }
    if (at >= b.size()) {
        error = "no sound frames";
        return false;
    }
    int frames = 0;
    while (at < b.size()) {
        if (tagAt(b, at, "TAG") && b.size() - at == 128) break;  // ID3v1 at the end
        if (tagAt(b, at, "APETAGEX") || tagAt(b, at, "LYRICS")) break;
        bool freeFormat = false;
        size_t len = at + 4 <= b.size() ? mpegFrameLength(&b[at], &freeFormat) : 0;
        if (freeFormat) return true;  // nothing to walk by; the decoder copes
        if (len == 0) {
            char buf[96];
            if (frames) {
                std::snprintf(buf, sizeof buf, "junk after frame %d (byte %zu)", frames, at);
            } else {
                std::snprintf(buf, sizeof buf, "not an MP3 stream (byte %zu)", at);
            }
            error = buf;
            return false;
        }
        if (at + len > b.size()) {
            error = "cut short in frame " + std::to_string(frames + 1);
            return false;
        }
        at += len;
        ++frames;
    }
    if (frames == 0) {
        error = "no sound frames";
        return false;
    }
    return true;
}

bool checkWav(const Bytes& b, std::string& error) {
    if (b.size() < 12 || std::memcmp(&b[8], "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return false;
    }
    bool format = false, data = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = le32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) format = size >= 16;
        if (std::memcmp(&b[at], "data", 4) == 0) data = true;
        if (size > b.size() - at - 8) {
            error = "cut short in a chunk";
            return false;
        }
        at += 8 + size + (size & 1);
    }
    if (!format || !data) {
        error = "no sound data";
        return false;
    }
    return true;
}

bool checkOgg(const Bytes& b, std::string& error) {
    size_t at = 0;
    int pages = 0;
    while (at < b.size()) {
        if (at + 27 > b.size() || !tagAt(b, at, "OggS")) {
            error = "broken Ogg page " + std::to_string(pages + 1);
            return false;
        }
        size_t segments = b[at + 26];
        if (at + 27 + segments > b.size()) {
            error = "cut short in Ogg page " + std::to_string(pages + 1);
            return false;
        }
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s)
            body += b[at + 27 + s];
        at += 27 + segments + body;
        if (at > b.size()) {
            error = "cut short in Ogg page " + std::to_string(pages + 1);
            return false;
        }
        ++pages;
    }
    return true;
}

}  // namespace

bool checkSoundFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "missing file";
        return false;
    }
    Bytes b{std::istreambuf_iterator<char>(in), {}};
    if (b.empty()) {
        error = "empty file";
        return false;
    }
    if (tagAt(b, 0, "RIFF")) return checkWav(b, error);
    if (tagAt(b, 0, "OggS")) return checkOgg(b, error);
    return checkMp3(b, error);
}

}  // namespace eng
