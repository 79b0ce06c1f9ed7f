#pragma once

#include <string>
#include <vector>

namespace sonorith {

// Mono 16-bit WAV files through libsndfile.
class WaveFile {
public:
    // False when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<short>& samples, int rate);
    // True when the file is a WAV that libsndfile reads, with at least one frame.
    static bool IsReadable(const std::string& path);
    // Reads a mono file's samples and rate; false when it cannot be read.
    static bool Read(const std::string& path, std::vector<short>& samples, int& rate);
};

} // namespace sonorith
