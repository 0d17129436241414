// The readers that take bytes from outside the game (scripts, property lists,
// pictures, sounds, the store file), each as one entry that the libFuzzer programs
// and the corpus replay test share. An entry returns normally for any input;
// a fault shows as a sanitizer report or a trap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Target {
    std::string name;  // also its corpus folder: fuzz/corpus/<name>
    void (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& targets();
const Target* find(const std::string& name);

}  // namespace fuzz
