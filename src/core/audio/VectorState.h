#pragma once

namespace sonorith {

// Code built for wider vector instructions (the painting of some libraries)
// may return with the upper halves of the vector registers still marked in
// use. Plain vector loops that run after it on the same thread then pay on
// every instruction on some processors: going over a word's samples took
// five times as long right after a paint. A loop over many samples calls
// this first; it costs one instruction, or nothing where there is no such
// state.
void ClearUpperVectorState();

} // namespace sonorith
