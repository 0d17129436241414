// Reads a PNG with libpng into 8-bit RGBA, for checking sizes and pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Png {
    int width = 0, height = 0;
    int colourType = -1;        // as stored in the file
    std::vector<uint8_t> rgba;  // rows top to bottom
    uint8_t alphaAt(int x, int y) const {
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
};

// False (with why in *error) when the file is missing or does not decode.
bool readPng(const std::string& path, Png* out, std::string* error);
