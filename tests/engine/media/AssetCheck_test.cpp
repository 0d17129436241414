// A picture, sound or particle file is checked in full when first used, as
// the window's loaders would read it: a cut or damaged file is a missing
// asset with its reason, also in a headless run; a file mended on disk is
// checked again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/media/Assets.h"
#include "engine/media/Sound.h"
#include "tests/engine/EngineFixture.h"

namespace {

// A noisy picture, so that its compressed data spans most of the file.
std::string noisyPng() {
    // The folder lives only as long as this call: the bytes are copied into the returned string
    // before the locals are destroyed, and the input stream, declared later, closes before the
    // folder is removed.
    enginetest::TempDir dir;
    eng::Image img{64, 64, {}};
    // A fixed seed gives the same picture on every run, so the cuts and the damaged byte of the
    // cases fall at the same pixels' data each time; the unsigned arithmetic wraps by design.
    uint32_t x = 12345;
    for (int i = 0; i < 64 * 64 * 4; ++i) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after a few steps,
        // and a repeating pattern would compress well.
        img.rgba.push_back(static_cast<uint8_t>(x >> 24));
    }
    std::string err;
    eng::writePng(dir.file("n.png"), img, err);
    std::ifstream in(dir.file("n.png"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417-byte frames (418 padded).
std::string mp3(int frames) {
    std::string s;
    for (int i = 0; i < frames; ++i) {
        // Frames 3, 6, 9 and so on are padded, so a reader that assumes one fixed frame length
        // loses its place at the fourth frame.
        bool padded = i % 3 == 2;
        // 0x92 is 0x90 with the padding bit set. The four header bytes and 413 or 414 filler bytes
        // make up the 417 or 418 of the frame.
        s += std::string("\xFF\xFB", 2) + (padded ? '\x92' : '\x90') + '\x00';
        s += std::string(padded ? 414 : 413, '\x55');
    }
    return s;
}

std::string id3(const std::string& body) {
    // The explicit length keeps the zero bytes, at which a plain literal would end. The last size
    // byte, 0x0A, counts the ten 'T' bytes and not the ten bytes of the header itself.
    return std::string("ID3\x04\x00\x00\x00\x00\x00\x0A", 10) + std::string(10, 'T') + body;
}

// `dataBytes` is what the file really holds and `claimed` what its data chunk header says; a claim
// above the real size makes a file that was cut short.
std::string wav(size_t dataBytes, size_t claimed) {
    auto le = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    // The body is 16 bytes, as its size field says: PCM, one channel, 8000 samples a second, 16000
    // bytes a second, 2 bytes a sample frame, 16 bits a sample.
    std::string fmt = "fmt " + le(16) + std::string("\x01\x00\x01\x00", 4) + le(8000) + le(16000) +
                      std::string("\x02\x00\x10\x00", 4);
    std::string data = "data" + le(static_cast<uint32_t>(claimed)) + std::string(dataBytes, '\0');
    // The RIFF size comes from the bytes really present, so only the data chunk's claim can be
    // wrong. wav(100, 100) gives 4 + 24 + 108 = 136.
    return "RIFF" + le(static_cast<uint32_t>(4 + fmt.size() + data.size())) + "WAVE" + fmt + data;
}

enum class Kind { Picture, Sound, Particles };

// One file to write and the verdict expected of it. `name` becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct AssetCase {
    const char* name;
    const char* file;
    Kind kind;
    // A plain function pointer, so the lambdas of the table must not capture; the bytes are built
    // when the test runs, not when the table is initialised.
    std::string (*bytes)();
    const char* reason;  // nullptr: the file is good
};

const AssetCase kAssets[] = {
    {"aWholePicture", "p.png", Kind::Picture, [] { return noisyPng(); }, nullptr},
    {"aPictureCutShort", "p.png", Kind::Picture,
     [] {
         std::string s = noisyPng();
         return s.substr(0, s.size() * 6 / 10);
     },
     "corrupt PNG"},
    {"aPictureWithADamagedByte", "p.png", Kind::Picture,
     [] {
         std::string s = noisyPng();
         // XOR with a value other than zero is sure to change the byte, while the file keeps its
         // length; the middle of a noisy picture lies in its compressed data.
         s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 0x5A);
         return s;
     },
     "corrupt PNG"},
    {"aPictureThatIsText", "p.png", Kind::Picture, [] { return std::string("hello"); },
     "not a PNG"},
    {"aWholeMp3", "s.mp3", Kind::Sound, [] { return id3(mp3(12)); }, nullptr},
    {"anMp3WithItsEndTag", "s.mp3", Kind::Sound,
     [] { return mp3(5) + "TAG" + std::string(125, ' '); }, nullptr},
    {"anMp3CutShort", "s.mp3", Kind::Sound,
     [] {
         // Twelve frames are 8 x 417 + 4 x 418 = 5008 bytes. Without the last 100, frame 12 keeps
         // 318 of its 418 bytes and the first eleven stay whole.
         std::string s = mp3(12);
         return s.substr(0, s.size() - 100);
     },
     "cut short in frame 12"},
    {"anMp3WithAHole", "s.mp3", Kind::Sound,
     [] { return mp3(4) + std::string(300, '\0') + mp3(4); }, "junk after frame 4"},
    {"aSoundThatIsText", "s.mp3", Kind::Sound, [] { return std::string("not a sound at all"); },
     "not an MP3"},
    {"anEmptySound", "s.mp3", Kind::Sound, [] { return std::string(); }, "empty"},
    {"onlyATag", "s.mp3", Kind::Sound, [] { return id3(""); }, "no sound frames"},
    {"aWholeWav", "s.wav", Kind::Sound, [] { return wav(100, 100); }, nullptr},
    {"aWavCutShort", "s.wav", Kind::Sound, [] { return wav(100, 4000); }, "cut short"},
    {"aWholeParticleFile", "p.plist", Kind::Particles,
     [] { return std::string("<plist><dict><key>duration</key><real>1</real></dict></plist>"); },
     nullptr},
    {"aParticleFileCutShort", "p.plist", Kind::Particles,
     [] { return std::string("<plist><dict><key>duration</key><real>1</re"); },
     "broken particle file"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AssetCase; without it a failure would print the struct's raw bytes.
void PrintTo(const AssetCase& c, std::ostream* os) {
    *os << c.name;
}

// EngineTest is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AssetCheck : public enginetest::EngineTest, public ::testing::WithParamInterface<AssetCase> {
  protected:
    // Uses the file by the route of its kind and returns whether it was accepted. Call it after
    // the file is written, as this is the first use that triggers the check.
    bool use(const AssetCase& c) {
        auto& assets = eng::Assets::instance();
        switch (c.kind) {
            case Kind::Picture:
                return assets.imageSize(c.file).has_value();
            case Kind::Sound: {
                // Through the headless sound engine, as the game plays it.
                eng::RecordingSoundEngine sound(nullptr);
                // The sound is reached twice, by this call and by checkSound below, so the test's
                // count of one log line also shows that the second use does not log again.
                sound.playEffect(c.file, false, 1, 0, 1);
                return assets.checkSound(c.file);
            }
            case Kind::Particles:
                // create() is dereferenced without a test: a broken file still has to give a node,
                // one that says it is not valid.
                return eng::ParticleSystem::create(c.file)->isValid();
        }
        return false;
    }
    bool missing(const std::string& file) const {
        auto m = eng::Assets::instance().misses();
        return std::find(m.begin(), m.end(), file) != m.end();
    }
};

TEST_P(AssetCheck, ABrokenFileIsAMissingAssetWithItsReason) {
    const AssetCase& c = GetParam();
    assets_.write(c.file, c.bytes());
    // Cleared after the set-up and just before the use, so that the lines counted below come from
    // this file's check alone.
    eng::Log::instance().clear();
    EXPECT_EQ(use(c), c.reason == nullptr);
    EXPECT_EQ(missing(c.file), c.reason != nullptr);
    if (c.reason) {
        int lines = 0;
        // A line counts only if it holds both the file name and the reason; the comparison adds 0
        // or 1. The reason is a fragment, so the rest of the message may change freely.
        for (const auto& l : eng::Log::instance().lines())
            lines += l.find(c.file) != std::string::npos && l.find(c.reason) != std::string::npos;
        EXPECT_EQ(lines, 1) << "logged once, with the reason";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, AssetCheck, ::testing::ValuesIn(kAssets),
                         [](const auto& info) { return std::string(info.param.name); });

class AssetRecheck : public enginetest::EngineTest {};

TEST_F(AssetRecheck, AFileMendedOnDiskIsCheckedAgain) {
    auto& assets = eng::Assets::instance();
    std::string good = noisyPng();
    assets_.write("p.png", good.substr(0, good.size() / 2));
    // Three frames take 417 + 417 + 418 = 1252 bytes; 900 leaves two whole frames and 66 bytes of
    // the third.
    assets_.write("s.mp3", mp3(3).substr(0, 900));
    EXPECT_FALSE(assets.imageSize("p.png"));
    EXPECT_FALSE(assets.checkSound("s.mp3"));
    assets_.write("p.png", good);
    assets_.write("s.mp3", mp3(3));
    // The mended files keep their names, so the cache is dropped after the writing and before they
    // are asked for again.
    assets.clearCache();
    EXPECT_TRUE(assets.imageSize("p.png"));
    EXPECT_TRUE(assets.checkSound("s.mp3"));
}

}  // namespace

namespace {

// Calls the checking functions directly on full paths, without the Assets instance or the engine
// fixture. The listing does not go into subfolders.
TEST(AssetCheckPack, EveryFileOfTheDefaultPackPassesTheFullCheck) {
    int checked = 0;
    for (const auto& e : std::filesystem::directory_iterator(SHAADI_SOURCE_DIR "/assets")) {
        std::string path = e.path().string(), ext = e.path().extension().string(), err;
        bool ok = true;
        int w = 0, h = 0;
        if (ext == ".png") {
            ok = eng::checkPng(path, w, h, err);
        } else if (ext == ".mp3") {
            ok = eng::checkSoundFile(path, err);
        } else if (ext == ".plist") {
            std::ifstream in(path, std::ios::binary);
            ok = eng::parsePlist({std::istreambuf_iterator<char>(in), {}}, err).has_value();
        } else {
            // Other extensions are neither checked nor counted.
            continue;
        }
        ++checked;
        EXPECT_TRUE(ok) << path << ": " << err;
    }
    // Without this the test would pass on a folder that holds none of the three kinds.
    EXPECT_GT(checked, 0);
}

}  // namespace
