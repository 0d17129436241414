// Asset lookup by the exact file names the game gives, under one root
// folder. A picture is decoded in full the first time it is asked for and a
// sound walked to its end, as the window's loaders would, so a headless run
// finds a cut or broken file too; each file is checked once per process (and
// again only if it changes). Every name that could not be loaded is recorded
// (and logged once), so a run can fail on a typo in either the game or the
// pack.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Assets {
  public:
    static Assets& instance();
    void setRoot(std::string dir);
    const std::string& root() const { return root_; }
    std::string pathOf(const std::string& name) const;
    bool exists(const std::string& name) const;

    // Pixel size of an image; nullopt (and a recorded miss) if it is missing
    // or not a PNG that decodes to its end.
    std::optional<Size> imageSize(const std::string& name);
    // Whether a sound file is whole; a recorded miss if not. "" is no sound.
    bool checkSound(const std::string& name);
    // Small stable ids for textures, so renderers need not hash names per quad.
    int textureId(const std::string& name);  // > 0; "" -> 0
    std::string textureName(int id) const;

    std::optional<std::string> readText(const std::string& name);

    void recordMiss(const std::string& name, const std::string& reason);
    std::vector<std::string> misses() const;
    void clearCache();

  private:
    std::string root_ = "assets";
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::optional<Size>> sizes_;
    std::unordered_map<std::string, int> ids_;
    std::vector<std::string> names_{""};
    std::map<std::string, std::string> misses_;
    std::unordered_map<std::string, bool> sounds_;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, top row first
};

// libpng wrappers. Errors come back as text, never as a crash.
bool readPngSize(const std::string& path, int& width, int& height, std::string& error);
bool decodePng(const std::string& path, Image& out, std::string& error);
// Reads the whole file as decodePng does, without keeping the pixels.
bool checkPng(const std::string& path, int& width, int& height, std::string& error);
bool writePng(const std::string& path, const Image& img, std::string& error);

// Property lists (XML): the top-level dictionary as key -> text value
// (reals, integers, strings; true/false as "1"/"0").
using PlistDict = std::map<std::string, std::string>;
std::optional<PlistDict> parsePlist(const std::string& xml, std::string& error);

// MP3 (frames walked), WAV (chunks) or Ogg (pages), read to the end.
bool checkSoundFile(const std::string& path, std::string& error);

}  // namespace eng
