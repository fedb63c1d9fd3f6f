#pragma once

// The model's arithmetic needs the x87 unit at 64-bit precision, rounding to
// nearest. Linux starts every program so; Windows x64 documents 53 bits as
// its standard control word, and any DLL or window procedure may set it back
// while a run processes events. Where the unit is not x87 (ARM) there is
// nothing to guard and these do nothing.

#include <cstdint>

namespace Precision {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
using Word = std::uint16_t;

inline Word Read() {
    Word w;
    __asm__ __volatile__("fnstcw %0" : "=m"(w));
    return w;
}

inline void Write(Word w) { __asm__ __volatile__("fldcw %0" : : "m"(w)); }

// Precision control 11 (64-bit significand), rounding control 00 (nearest);
// the exception masks as they are.
constexpr Word ForModel(Word w) { return Word((w | 0x0300) & ~0x0C00); }
#else
using Word = int;
inline Word Read() { return 0; }
inline void Write(Word) {}
constexpr Word ForModel(Word w) { return w; }
#endif

// Sets the unit as the model needs it, if something changed it.
inline void Ensure() {
    const Word w = Read();
    if (w != ForModel(w)) Write(ForModel(w));
}

}  // namespace Precision
