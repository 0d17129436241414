// How the engine's value types read in a failed check: "(8, 12)" rather
// than gtest's bytes. Included into every test unit by the build.
#pragma once

#include <ostream>

#include "../../engine/core/Math.h"

namespace eng {

// gtest finds these overloads by argument-dependent lookup, so they must stay in the value types'
// own namespace; inline lets many test units include them without duplicate definitions.
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
// Shows the two edges on each axis, not origin and size.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "[" << r.origin.x << ".." << r.maxX() << ", " << r.origin.y << ".." << r.maxY() << "]";
}
inline void PrintTo(const Affine& m, std::ostream* os) {
    *os << "[a=" << m.a << " b=" << m.b << " c=" << m.c << " d=" << m.d << " tx=" << m.tx
        << " ty=" << m.ty << "]";
}
// int{} widens the channel, since a byte would be streamed as a character: 65 would read as A.
inline void PrintTo(const Color3B& c, std::ostream* os) {
    *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
inline void PrintTo(const Color4F& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// std::hex sticks to the stream, so it covers both factors; without std::dec later integers in the
// same message would print in hex.
inline void PrintTo(const BlendFunc& f, std::ostream* os) {
    *os << "blend(0x" << std::hex << f.src << ", 0x" << f.dst << std::dec << ")";
}

}  // namespace eng
